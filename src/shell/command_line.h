#pragma once

#include <QStringList>

#include <array>

namespace partscope {

// Switches of the program's command line: "S", "N" and "1" to "9", each with a leading "-" or
// "/", in any case and anywhere on the line.
struct CommandLineSwitches
{
    bool noStaffMode = false;                  // S
    bool skipExtensionInformation = false;     // N
    std::array<bool, 9> skipInformationFile{}; // 1 to 9
};

// arguments without the program name.
CommandLineSwitches parseCommandLineSwitches(const QStringList &arguments);

// On when the user's domain is the maker's (exact comparison) and "S" was not given.
bool staffModeFor(const QString &userDomain, const CommandLineSwitches &switches);

} // namespace partscope
