/*
 * Builds the application font for a language pack. When the pack's texts are Chinese, Japanese or
 * Korean, a CJK family is added after the base family; every other pack gets the base font
 * unchanged.
 */
#include "pack_font.h"

#include "language/app_texts.h"
#include "language/language_packs.h"

#include <QStringList>

namespace partscope {

namespace {

// The family of the CJK fonts that scripts/setup installs, by the forms a pack's readers expect.
QString hanFamily(const LanguageContext &language)
{
    const QString texts = AppTexts::languageOfPack(language.pack);
    if (texts == QLatin1String("zh-hans")) {
        return QStringLiteral("Noto Sans CJK SC");
    }
    if (texts == QLatin1String("zh-hant")) {
        // Traditional Chinese takes the Hong Kong forms when the locale ends in _hk, and the
        // Taiwan forms otherwise.
        return language.locale.endsWith(QLatin1String("_hk")) ? QStringLiteral("Noto Sans CJK HK")
                                                              : QStringLiteral("Noto Sans CJK TC");
    }
    if (texts == QLatin1String("ja")) {
        return QStringLiteral("Noto Sans CJK JP");
    }
    if (texts == QLatin1String("ko")) {
        return QStringLiteral("Noto Sans CJK KR");
    }
    return {};
}

} // namespace

QFont fontForPack(const QFont &base, const LanguageContext &language)
{
    QFont font = base;
    if (const QString han = hanFamily(language); !han.isEmpty()) {
        // The base family stays first, so text it can draw keeps its look; only characters it
        // lacks fall through to the CJK family.
        font.setFamilies(QStringList{base.family(), han});
    }
    return font;
}

} // namespace partscope
