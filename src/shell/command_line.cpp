/*
 * Turns command-line arguments into switch flags, and decides staff mode from those flags and the
 * user's domain.
 */
#include "command_line.h"

namespace partscope {

CommandLineSwitches parseCommandLineSwitches(const QStringList &arguments)
{
    CommandLineSwitches s;
    for (const QString &arg : arguments) {
        // Only two-character arguments count, so "-SS" and arguments without a prefix are skipped;
        // letters other than S and N are ignored.
        if (arg.size() != 2 || (arg[0] != QLatin1Char('-') && arg[0] != QLatin1Char('/'))) {
            continue;
        }
        const QChar c = arg[1].toUpper();
        if (c == QLatin1Char('S')) {
            s.noStaffMode = true;
        } else if (c == QLatin1Char('N')) {
            s.skipExtensionInformation = true;
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            // Digits map to array slots from 0, so "/3" sets index 2.
            s.skipInformationFile[static_cast<std::size_t>(c.unicode() - u'1')] = true;
        }
    }
    return s;
}

bool staffModeFor(const QString &userDomain, const CommandLineSwitches &switches)
{
    return userDomain == QLatin1String("VARNOK") && !switches.noStaffMode;
}

} // namespace partscope
