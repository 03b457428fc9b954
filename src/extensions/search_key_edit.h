#pragma once

#include "extensions/extension_cipher.h"

#include <QString>

#include <array>

namespace partscope {

// What the search-key editor writes for a customer key: the line of the key file,
// key "=" part number ";" ID1 ";" ID2 ";" documentation ";" photo ";" symbol ";" information 1 to 4.
struct SearchKeyRecord
{
    QString key;
    QString partNo;
    QString id1;
    QString id2;
    QString documentLink;
    QString photo;
    QString symbol;
    std::array<QString, 4> information;

    QString line() const;
};

// A text that would break the line it goes into (";", "=" or a line break): the name of the first
// such field, empty when every field can be written.
QString unwritableField(const SearchKeyRecord &record);
bool writableValue(const QString &text);

// Adds the key line to the key file's section "Additional_SearchKey" (at its end, also when another
// section follows), or replaces the line of selectedKey. The file must exist; a selected key whose
// line is gone changes nothing. Each returns an error text, empty on success; the file keeps its
// encoding and is replaced only when fully written.
QString saveSearchKey(const QString &path, const SearchKeyRecord &record, const QString &selectedKey);
// Puts a part number into a product-filter file's section "PartNumbers", or removes every line of it.
QString setFilterMembership(const QString &path, const QString &partNo, bool member);
// Sets the value of a part number in an information file: every line of the part number, or a new
// line at the end of section "Additional_Information". An enciphered file gets the value enciphered
// its own way; a file this user cannot encipher for is refused rather than given a plain value.
QString setInformationValue(const QString &path, const QString &partNo, const QString &value,
                            const CipherContext &cipher);

} // namespace partscope
