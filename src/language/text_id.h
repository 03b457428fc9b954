#pragma once

namespace partscope {

// Lines of a language pack that code reads by name. Lines 0 to 8 describe the pack itself; the
// program texts start at line 9. Every text the program shows is looked up through one of these.
enum class TextId : int
{
    // The pack's own description.
    Title = 0,
    Languages = 2,         // "L,M": product-string and node-name language
    SalesOrganisation = 3, // up to four digits
    Locale = 4,            // e.g. "en-gb_gb"
    ArchiveCode = 5,
    CustomerNumber = 6,
    WebLanguage = 7,
    CountrySite = 8, // host of the country's web site

    // Program texts.
    StrokeLength = 11,
    LanguageCaption = 12, // "Language"
    SearchLabel = 13,
    PartNo = 14,
    Quantity = 15,
    Documentation = 17,
    Datasheet = 18,
    Accessories = 19,
    Cad = 20,
    Photo = 21, // also the line-drawing menus, with " ◻"
    Symbol = 23,
    SpareParts = 24,
    AddToOnlineBasket = 25,
    Close = 26,
    SearchPlaceholder = 27,
    Copy = 28,
    OperatingInstructions = 29,
    CheckForNewVersionNow = 39,
    LatestVersion = 41, // "You are already running the latest version"
    Designation = 43,
    Type = 44,
    CompareProducts = 47,
    Engineering = 48,
    PartsList = 53, // a list's default name, followed by a blank and its number
    ShowAccessories = 67,
    OnlineShop = 74,
    NewProducts = 110,
    NewVersionForDownload = 126,
    ShippingDate = 117,
    AddToPartsList = 135,
    InsertInCircuitPad = 136,
    StopwatchRange = 138,
    CatalogueRange = 139,
    XLength = 140,
    Configurable = 141,
    Accessory = 142,
    PackingUnit = 144,
    IsAccessoryOf = 148,
    ProductsSelected = 150,
    ShowPhasedOut = 175,
    Links = 177,
    WithLineNumbers = 185, // caption of the phased-out products' check box in the tree
    PhasedOutBanner = 176,
    SelectAll = 181,
    PhasedOutProducts = 182,
    CompleteInformation = 193,
    TableLine = 194,
    CopyToClipboard = 196,
    ShowMenu = 197, // "Show..."
    Country = 202,
    ReliabilityDatasheet = 216,
    DownloadPicturesNow = 225,
    DownloadSuccessful = 230,
    WillRestart = 231, // "Partscope will restart now"
    FilterBy = 243,
    ShowOnline = 247,
    NewVersionAvailable = 264,
    YourVersionDate = 265,
    OnlineVersionDate = 266,
    PleaseDownload = 267,
    AndCopyTo = 268,
    OfflineFiles = 269,
    OfflineFilesHint = 270,
    NotAnAccessory = 279, // "is NOT an accessory of a product."
    SizeOfPack = 276,
    QuicklyAvailable = 277,
    ShowTreePicturePopup = 278,
    PreparingDownload = 280,
    SavingFile = 281,
    CancelDownload = 283,
    DownloadCanceled = 288,
    DownloadFailed = 289,
};

} // namespace partscope
