#pragma once

#include "extensions/extension_inputs.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>

namespace partscope {

// What the placeholders of a quick-start command stand for at the moment of the click.
struct QuickStartValues
{
    QString customerNo;                 // %customerno%: last word of the customer-number box
    std::array<QString, 9> information; // %additionalinformation1% … 9%
    QString additionalSearchKey;        // %additionalsearchkey%
    QString partNo;                     // %partno%
    QString type;                       // %type%
    QString edit1;                      // %edit1%
    QString edit2;                      // %edit2%
    QString exeDir;                     // %exedir%, with its trailing separator
};

// How a quick-start button runs its command. The configured command is split into program and
// arguments before anything is inserted, and each placeholder's text goes into its own argument
// as it stands: a part number or extension value with blanks, quotes or ";" can never add an
// argument or a command, and nothing runs through a shell. Web links carry inserted texts
// percent-encoded and open through the link opener.
struct QuickStartPlan
{
    enum class Kind
    {
        None,    // an empty command
        Process, // start program with arguments (a tool, "IdentCodeTool" among them)
        Link,    // open url in the browser
        Document // open the file with the desktop's default application
    };
    Kind kind = Kind::None;
    QString program;
    QStringList arguments;
    QString url;
    bool closeAfterwards = false;
};

QuickStartPlan planQuickStart(const QuickStartButton &button, const QuickStartValues &values,
                              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Every placeholder replaced in one text, left to right, inserted text not scanned again;
// environment variables (%NAME%) that are no placeholder expand first.
QString substituteQuickStart(const QString &text, const QuickStartValues &values,
                             const QProcessEnvironment &environment, bool percentEncode = false);

} // namespace partscope
