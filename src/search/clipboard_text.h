#pragma once

#include <QString>

#include <optional>

namespace partscope {

// What a clipboard change offers the search: texts of 1 to 398 characters (the clipboard blocks of
// 4 to 799 bytes that other programs' copies of codes fit in); a tab among the first six
// characters ends a leading column (a spreadsheet row's line number); only printable ASCII stays,
// without white space and parentheses. nullopt for a text of another size.
std::optional<QString> clipboardSearchText(const QString &copied);

// A configuration code: 11 characters of the 31-symbol alphabet whose last is the check symbol.
enum class ConfigurationCodeCheck
{
    Valid,
    WrongLength,
    ForeignCharacter,
    WrongCheckCharacter
};
ConfigurationCodeCheck checkConfigurationCode(const QString &text);

} // namespace partscope
