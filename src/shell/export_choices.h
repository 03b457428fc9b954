#pragma once

#include <QString>

#include <array>

namespace partscope {

class Session;

inline constexpr int kExportFieldCount = 20;
inline constexpr int kExportLinkCount = 12;
inline constexpr int kLinkLanguageCount = 24;

// The order of the export's fields: a true permutation of 0 … 19 as given, anything else the fields'
// own order, since a field twice or missing would be lost from the export.
std::array<int, kExportFieldCount> fieldOrderOrDefault(const std::array<int, kExportFieldCount> &order);

// One entry of the drop-downs of additional link languages: the text shown (ending in a tab) and the
// country and language of the shop's addresses ("de/de").
struct LinkLanguage
{
    QString entry;
    QString countryPath;
};

// The languages the exports can add links in, by the index the settings keep.
const std::array<LinkLanguage, kLinkLanguageCount> &linkLanguages();

// The pictures as the main window's picture commands name them.
struct PictureCaptions
{
    QString photo;
    QString drawing;
    QString symbol;
};

PictureCaptions pictureCaptions(const Session &session);

// The export's fields by field number, in the current language; empty for an extension column whose
// file is not loaded and for the customer key without a search-key file.
std::array<QString, kExportFieldCount> exportFieldCaptions(const Session &session);

// The link kinds of the export by link number; "*" marks those that can be added in other languages.
std::array<QString, kExportLinkCount> exportLinkCaptions(const Session &session, const PictureCaptions &pictures);

} // namespace partscope
