#pragma once

#include "settings_keys.h"

#include <QString>

#include <array>

namespace partscope {

class SettingsStore;

struct ExportOptions
{
    bool symbol{};                             // ExpSym
    bool drawing{};                            // ExpDrw
    bool photo{};                              // ExpPhoto
    bool asLinks{};                            // AsLinks
    bool typeLink{};                           // TypeLink
    bool qrCode{};                             // QRCode
    bool qrCodeType{};                         // QRCodeType
    bool qrCodePartNo{};                       // QRCodePartNo
    bool quickData{};                          // QuickData
    bool quickDataSingleCell{};                // QuickDataSingleCell
    bool multiLine{};                          // MultiLine
    std::array<bool, 4> addLinkLanguage{};     // AddLinkLanguage1 … 4
    std::array<int, 4> addLinkLanguageIndex{}; // AddLinkLanguageItemIndex1 … 4
    bool withTableHeader{};                    // WithTableHeader
    bool basketLink{};                         // CBBasketLink
    bool withLineNumbers{};                    // WithLineNumbers
    bool colourCodes{};                        // ColourCodes
    std::array<bool, 20> columns{};            // Exp0 … Exp19
    std::array<int, 20> columnOrder{};         // SortExp0 … SortExp19
    std::array<bool, 12> linkColumns{};        // ExpL0 … ExpL11

    friend bool operator==(const ExportOptions &, const ExportOptions &) = default;
};

// The export dialog's options and folder, and what copying several selected products includes.
struct ExportSettings
{
    ExportOptions options;
    QString path;                       // Export_Path
    bool withLineNumbersMulti{};        // WithLineNumbersMulit
    bool starMulti{};                   // CB_StarMulit
    bool colourCodesMulti{};            // CB_ColourCodesMulit
    std::array<bool, 25> multiSelect{}; // MulitSelect1 … 25

    friend bool operator==(const ExportSettings &, const ExportSettings &) = default;
};

ExportSettings loadExportSettings(const SettingsStore &store, const SettingsContext &context);
// Writes without syncing; false when a value did not reach the store.
bool saveExportSettings(SettingsStore &store, const ExportSettings &settings);

} // namespace partscope
