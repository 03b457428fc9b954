// Every source folder is one layer; a file includes only its own folder and those below it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The layer order is read once from the comma-separated PARTSCOPE_LAYERS. A lower index means a
// lower layer: catalogue may not include language, so catalogue comes first.
const QStringList &layers()
{
    static const QStringList order = QStringLiteral(PARTSCOPE_LAYERS).split(QLatin1Char(','));
    return order;
}

// The layer an include names: the first folder of a quoted path, when that folder is a layer.
QString includedLayer(const QString &path)
{
    // A path without "/", such as "session.h" or "catalogue_data.h", gives an empty string. So
    // does a first folder that is not a layer, such as "qrencode".
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : path.left(slash);
    return layers().contains(folder) ? folder : QString();
}

// Whether a file of the given layer may include the path.
bool allowed(const QString &fromLayer, const QString &includePath)
{
    const QString target = includedLayer(includePath);
    // An empty target always passes. Otherwise the target's index must not exceed the includer's,
    // so ui may include shell but not app.
    return target.isEmpty() || layers().indexOf(target) <= layers().indexOf(fromLayer);
}

} // namespace

// Checks both the rule itself, on fixed rows, and every quoted include in the source tree.
class TestIncludeOrder final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void everyFolderIsALayer();
    void sourcesIncludeOnlyLowerLayers();
};

void TestIncludeOrder::rule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("include");
    QTest::addColumn<bool>("ok");
    QTest::newRow("own folder") << "catalogue"
                                << "catalogue/product_list.h" << true;
    QTest::newRow("own folder, bare name") << "shell"
                                           << "session.h" << true;
    QTest::newRow("one layer down") << "language"
                                    << "catalogue/lookup_list.h" << true;
    QTest::newRow("bottom from the top") << "app"
                                         << "extensions/extension_inputs.h" << true;
    QTest::newRow("one layer up") << "catalogue"
                                  << "language/language_packs.h" << false;
    QTest::newRow("core into windows") << "presentation"
                                       << "ui/main/main_window.h" << false;
    QTest::newRow("shell below ui") << "ui"
                                    << "shell/session.h" << true;
    QTest::newRow("windows into programs") << "ui"
                                           << "app/main.h" << false;
    QTest::newRow("generated header") << "catalogue"
                                      << "catalogue_data.h" << true;
    QTest::newRow("folder that is no layer") << "catalogue"
                                             << "qrencode/qrencode.h" << true;
}

void TestIncludeOrder::rule()
{
    QFETCH(QString, from);
    QFETCH(QString, include);
    QFETCH(bool, ok);
    QCOMPARE(allowed(from, include), ok);
}

void TestIncludeOrder::everyFolderIsALayer()
{
    // Every folder directly under the source folder must be a layer. Otherwise includedLayer would
    // treat includes into it as naming no layer and let them pass.
    const QDir src(QStringLiteral(PARTSCOPE_SOURCE_DIR));
    const QStringList folders = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    for (const QString &folder : folders) {
        QVERIFY2(layers().contains(folder), qPrintable(QStringLiteral("src/%1 has no place in the layer order "
                                                                      "(PARTSCOPE_LAYERS in src/CMakeLists.txt)")
                                                           .arg(folder)));
    }
}

void TestIncludeOrder::sourcesIncludeOnlyLowerLayers()
{
    // Only quoted includes are matched, so angle-bracket includes are never checked.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const QDir src(QStringLiteral(PARTSCOPE_SOURCE_DIR));
    QStringList violations;
    int files = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = src.relativeFilePath(path);
        // A file directly in the source folder gets its own file name as its layer. indexOf then
        // gives -1, so any include naming a layer fails for that file.
        const QString layer = relative.section(QLatin1Char('/'), 0, 0);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        ++files;
        int lineNumber = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++lineNumber;
            const QRegularExpressionMatch m = include.match(line);
            // Every offending line is collected, and all are reported together instead of stopping
            // at the first.
            if (m.hasMatch() && !allowed(layer, m.captured(1))) {
                violations.append(QStringLiteral("src/%1:%2: includes \"%3\", a layer above %4")
                                      .arg(relative)
                                      .arg(lineNumber)
                                      .arg(m.captured(1), layer));
            }
        }
    }
    // Keeps a wrong or empty source path from passing with nothing checked.
    QVERIFY(files > 0);
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestIncludeOrder)
#include "test_include_order.moc"
