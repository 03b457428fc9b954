#include "about_view.h"

#include "language/app_texts.h"
#include "language/language_packs.h"

namespace partscope {

AboutView aboutView(const LanguagePacks &packs, const AboutInputs &in)
{
    AboutView v;
    v.title = AppTexts::text(in.pack, AppText::AboutTitle);
    v.programName = QStringLiteral("Partscope");
    v.versionLine = AppTexts::text(in.pack, AppText::AboutVersion).arg(in.programVersion);
    // The catalogue carries no version of its own; it is built into the program.
    v.catalogueLine = AppTexts::text(in.pack, AppText::AboutCatalogue)
                          .arg(QString::number(in.productCount), QString::number(in.packCount));
    v.librariesTitle = AppTexts::text(in.pack, AppText::AboutLibraries);
    // Only what the program links today; libraries of the system that Qt itself loads come with
    // their own packages.
    v.libraries.push_back(
        {QStringLiteral("Qt"), in.qtVersion, QStringLiteral("GNU Lesser General Public License v3 (LGPL-3.0-only)")});
#if defined(__GLIBCXX__)
    v.libraries.push_back({QStringLiteral("GNU C++ Library (libstdc++)"), QString::number(_GLIBCXX_RELEASE),
                           QStringLiteral("GPL-3.0 with the GCC Runtime Library Exception")});
#endif
    v.aboutQtCaption = AppTexts::text(in.pack, AppText::AboutQt);
    v.closeCaption = packs.text(in.pack, TextId::Close);
    return v;
}

} // namespace partscope
