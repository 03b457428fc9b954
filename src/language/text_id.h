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
    OkButton = 42,
    Designation = 43,
    Type = 44,
    DeleteAllItems = 45,
    DeleteSelectedItems = 46,
    CompareProducts = 47,
    Engineering = 48,
    PartsList = 53, // a list's default name, followed by a blank and its number
    ShowAccessories = 67,
    OnlineShop = 74,
    NewProducts = 110,
    NewVersionForDownload = 126,
    OnRequest = 116,
    ShippingDate = 117,
    CancelButton = 119,
    ShowPartsListWindow = 133,
    HidePartsListWindow = 134,
    AddToPartsList = 135,
    InsertInCircuitPad = 136,
    StopwatchRange = 138,
    CatalogueRange = 139,
    XLength = 140,
    Configurable = 141,
    Accessory = 142,
    PackagingUnit = 143,
    PackingUnit = 144,
    IsAccessoryOf = 148,
    ProductsSelected = 150,
    MoveToTop = 151,
    MoveUp = 152,
    MoveDown = 153,
    MoveToBottom = 154,
    PartsListAlignedAutomatically = 156,
    XkbrInsert = 158,       // "Insert items from xKBR basket"
    XkbrInstructions = 159, // "Please do the following in your xKBR basket:"
    XkbrSelectItems = 160,
    XkbrOpenMenu = 161,
    XkbrCopyItems = 163,
    RenameList = 169,
    NewName = 170,
    ConsolidateSameItems = 171,
    ShowPhasedOut = 175,
    Links = 177,
    WithLineNumbers = 185, // caption of the phased-out products' check box in the tree
    PhasedOutBanner = 176,
    PartsListAlignment = 186,
    AlignTop = 187,
    AlignLeft = 188,
    AlignRight = 189,
    AlignBottom = 190,
    AlignIntegrated = 191,
    AlignUndocked = 192,
    SelectAll = 181,
    PhasedOutProducts = 182,
    History = 183,
    CompleteInformation = 193,
    TableLine = 194,
    CopyToClipboard = 196,
    CurrentSelection = 198, // "Current selection.."
    ShowMenu = 197,         // "Show..."
    Country = 202,
    Remarks = 206,
    AutoFitColumns = 209,
    ReallySortBy = 210,
    NoUndo = 211,
    ReliabilityDatasheet = 216,
    ResetListNames = 220,
    DownloadPicturesNow = 225,
    DownloadSuccessful = 230,
    WillRestart = 231, // "Partscope will restart now"
    LoadList = 223,
    SaveList = 224,
    FilterBy = 243,
    ShowOnline = 247,
    Replace = 249,
    With = 250,
    Insert = 251,
    After = 252,
    Above = 255,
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
    OnlyPacksAboveOne = 260,
    PreparingDownload = 280,
    SavingFile = 281,
    CancelDownload = 283,
    DownloadCanceled = 288,
    DownloadFailed = 289,
};

} // namespace partscope
