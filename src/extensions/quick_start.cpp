/*
 * Turns a configured quick-start command into a plan for what to launch, filling in the
 * placeholders from QuickStartValues as well as environment variables. planQuickStart chooses
 * between a web link, a process and a document. For a process it splits the command into parts
 * first and substitutes each part on its own through substituteQuickStart. substituteQuickStart
 * runs two passes over the text: environment variables first, then the placeholders from the list
 * built by placeholders.
 */
#include "quick_start.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <utility>
#include <vector>

namespace partscope {

namespace {

QString matchcode(QString type)
{
    // Each of these characters is dropped, so "AB-12/3 X" becomes "AB123X".
    for (const QChar c : {u'+', u'-', u'/', u' ', u'.', u','}) {
        type.remove(c);
    }
    return type;
}

// The placeholders in their order of replacement.
std::vector<std::pair<QString, QString>> placeholders(const QuickStartValues &v)
{
    std::vector<std::pair<QString, QString>> out = {{QStringLiteral("%customerno%"), v.customerNo}};
    for (int k = 1; k <= 9; ++k) {
        out.emplace_back(QStringLiteral("%additionalinformation%1%").arg(k),
                         v.information[static_cast<std::size_t>(k - 1)]);
    }
    out.insert(out.end(), {{QStringLiteral("%additionalsearchkey%"), v.additionalSearchKey},
                           {QStringLiteral("%partno%"), v.partNo},
                           {QStringLiteral("%type%"), v.type},
                           {QStringLiteral("%typeshort%"), v.type.section(QLatin1Char('-'), 0, 0)},
                           {QStringLiteral("%matchcode%"), matchcode(v.type)},
                           {QStringLiteral("%edit1%"), v.edit1},
                           {QStringLiteral("%edit2%"), v.edit2},
                           {QStringLiteral("%exedir%"), v.exeDir}});
    return out;
}

} // namespace

QString substituteQuickStart(const QString &text, const QuickStartValues &values,
                             const QProcessEnvironment &environment, bool percentEncode)
{
    const auto names = placeholders(values);
    auto isPlaceholder = [&names](QStringView candidate) {
        for (const auto &[name, value] : names) {
            if (candidate == name) {
                return true;
            }
        }
        return false;
    };
    // Environment variables first, as the command is written; placeholders are left for below.
    QString expanded;
    for (qsizetype i = 0; i < text.size();) {
        // end > i + 1 needs at least one character between the two "%", so "%%" is copied as it
        // stands.
        const qsizetype end = text[i] == u'%' ? text.indexOf(u'%', i + 1) : -1;
        if (end > i + 1) {
            const QStringView candidate = QStringView(text).mid(i, end - i + 1);
            const QString name = text.mid(i + 1, end - i - 1);
            // For example, "%partno%PATH%" keeps "%partno%" whole and goes on after it, so
            // "%PATH%" is never formed from its closing "%".
            if (isPlaceholder(candidate)) {
                expanded += candidate; // its closing "%" opens no variable
                i = end + 1;
                continue;
            }
            // A "%" that opens neither a placeholder nor a known variable is copied alone and the
            // scan moves one character on, so the "%" that closes it can still open the next name.
            if (environment.contains(name)) {
                expanded += environment.value(name);
                i = end + 1;
                continue;
            }
        }
        expanded += text[i];
        ++i;
    }
    // Each position takes the first placeholder that starts there; the inserted text is not read again.
    QString out;
    // This pass scans the expanded text, so a placeholder name brought in by an environment value
    // is replaced as well.
    for (qsizetype i = 0; i < expanded.size();) {
        bool replaced = false;
        if (expanded[i] == u'%') {
            for (const auto &[name, value] : names) {
                if (QStringView(expanded).mid(i).startsWith(name)) {
                    // For links each value is percent-encoded; a part number "A B" goes in as
                    // "A%20B".
                    out += percentEncode ? QString::fromLatin1(QUrl::toPercentEncoding(value)) : value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += expanded[i];
            ++i;
        }
    }
    return out;
}

QuickStartPlan planQuickStart(const QuickStartButton &button, const QuickStartValues &values,
                              const QProcessEnvironment &environment)
{
    QuickStartPlan plan;
    const QString command = button.command.trimmed();
    if (command.isEmpty()) {
        // An empty or blank command leaves kind at None.
        return plan;
    }
    plan.closeAfterwards = button.closeOnStart;
    // Any command starting with "http", in any case, is a link, and the whole command is
    // substituted as one text.
    if (command.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        plan.kind = QuickStartPlan::Kind::Link;
        plan.url = substituteQuickStart(command, values, environment, true);
        return plan;
    }
    // Splitting before substitution is what keeps each inserted value inside a single argument.
    const QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty()) {
        return plan;
    }
    // The program is the configuration's own: only the program folder and environment variables are
    // filled in there, so no shown value can choose what runs.
    QuickStartValues programValues;
    // Every other placeholder is empty here, so a "%partno%" in the program part is simply
    // removed.
    programValues.exeDir = values.exeDir;
    plan.program = substituteQuickStart(parts.first(), programValues, environment);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        plan.arguments.append(substituteQuickStart(parts[i], values, environment));
    }
    // For example, "%exedir%manual.pdf" has one part and is no executable file, so it opens as a
    // document; any argument makes it a process.
    const bool tool =
        command.contains(QLatin1String("IdentCodeTool")) || parts.size() > 1 || QFileInfo(plan.program).isExecutable();
    plan.kind = tool ? QuickStartPlan::Kind::Process : QuickStartPlan::Kind::Document;
    return plan;
}

} // namespace partscope
