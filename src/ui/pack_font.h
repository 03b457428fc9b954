#pragma once

#include <QFont>

namespace partscope {

struct LanguageContext;

// The application font for a pack. Han characters have national forms, and without a preference
// the font fallback draws those of every pack in one country's forms (the Japanese ones); the
// Chinese, Japanese and Korean packs ask for their own after the base family.
QFont fontForPack(const QFont &base, const LanguageContext &language);

} // namespace partscope
