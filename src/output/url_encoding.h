#pragma once

#include <QString>
#include <QStringView>

namespace partscope {

// Path form: A-Z, a-z, 0-9 and "-._~" stay; every other Latin-1 character becomes "%" and its
// code in two upper-case hexadecimal digits (" " -> %20, "ä" -> %E4), a character above Latin-1
// its UTF-8 bytes so ("€" -> %E2%82%AC).
QString PathEncode(QStringView text);
// Form form: UTF-8; letters, digits and "!'()*-._~" stay, a blank becomes "+", every other byte
// "%" and two upper-case hexadecimal digits.
QString FormEncode(QStringView text);
// The text without any white space.
QString removeWhiteSpace(QStringView text);

} // namespace partscope
