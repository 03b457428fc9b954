#pragma once

#include <QString>

namespace partscope {

// Texts of this program that the language packs do not carry (messages, legends, menus and the
// About dialog). They live in data/app-texts/<language>.tsv, one "name<TAB>text" line each; a
// text missing from a language falls back to English.
enum class AppText : int
{
    NoProductFound, // %1: the text searched for
    RowCounterLabel,
    LegendTitle,
    LegendTreeGroup,
    LegendTreeFamily,
    LegendTreeQuickFamily,
    AboutTitle,
    AboutVersion,   // %1: program version
    AboutCatalogue, // %1: products, %2: language packs
    AboutLibraries,
    MenuExpandAll,
    MenuCollapseAll,
    LaterVersion,
    LegendHint, // hint of the mark column's header
    AboutQt,
    OnlineSearchLabel, // %1: the pack's search label, %2: the code searched for
    SupportPortalHint, // %1: the pack's search placeholder
    StaffTools,
    CopyTableStar,
    CopyTableColourCodes,
    CopyTableQuickDatasheet,
    CopyTableTooMany,    // %1: the row count above which pictures are left out
    HandOffFolderFailed, // %1: the folder
    HandOffWriteFailed,  // %1: the file, %2: the system's reason
    HandOffNoHandler,    // %1: the file
    Count
};

class AppTexts final
{
public:
    // The text of `id` in the language of pack `pack` (English for unknown packs).
    static QString text(int pack, AppText id);
    // The language file a pack reads ("en", "ja", "zh-hant" …).
    static QString languageOfPack(int pack);
    // The name of a text as it stands in the files.
    static QString name(AppText id);
    // Every language file, for checks: language code → names it lacks.
    static QStringList languages();
    static QStringList missingNames(const QString &language);
};

} // namespace partscope
