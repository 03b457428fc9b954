#pragma once

#include <QString>

#include <vector>

namespace partscope {

class LanguagePacks;

struct LibraryNotice
{
    QString name;
    QString version;
    QString licence;
};

struct AboutInputs
{
    int pack = 10;
    QString programVersion;
    int productCount = 0; // product rows of the catalogue
    int packCount = 0;
    QString qtVersion; // of the Qt the program runs with
};

// What the About dialog shows.
struct AboutView
{
    QString title;
    QString programName;
    QString versionLine;
    QString catalogueLine;
    QString librariesTitle;
    std::vector<LibraryNotice> libraries;
    QString aboutQtCaption;
    QString closeCaption;
};

// The libraries are those the program links; keep them in step with the build.
AboutView aboutView(const LanguagePacks &packs, const AboutInputs &inputs);

} // namespace partscope
