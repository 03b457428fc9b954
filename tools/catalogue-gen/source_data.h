#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace catgen {

struct KindInfo
{
    QString key;
    QString category;
    QString grammar;
    int weight = 1;
    bool symbol = false;
    QStringList quals;
    QStringList accGroups;
};

struct PackInfo
{
    QString title;
    QString languages; // "L,M"
    QString salesOrg;
    QString locale;
    QString archiveCode;
    QString customerNumber;
    QString webLanguage;
    QString domain;
    QString texts; // language of its program texts (packs/texts.<code>.tsv)
};

// Everything the generator reads from data/.
struct SourceData
{
    std::vector<KindInfo> kinds;
    QStringList categories;                        // in catalogue order
    QStringList accGroupKeys;                      // the 28 accessory group keys, in order
    QStringList productLanguages;                  // vocabulary code of L = 1..31
    QStringList nodeLanguages;                     // vocabulary code of M = 1..26
    QHash<QString, QHash<QString, QString>> vocab; // code -> key -> text
    std::vector<PackInfo> packs;
    QStringList programTexts;                      // English texts of indexes 9..292
    QHash<QString, QStringList> translatedTexts;   // language code -> texts of indexes 9..291
    QHash<int, QHash<int, QString>> textOverrides; // pack position -> index -> text
    QList<QPair<QString, QString>> exclusivePairs; // qualifiers that contradict each other

    QString text(const QString &language, const QString &key) const;
    // The language's own word, or empty: for forms only some languages have (plurals, genders).
    QString ownText(const QString &language, const QString &key) const;
    bool excludes(const QString &a, const QString &b) const;
};

// Reads every table; returns an error text, empty on success.
QString loadSourceData(const QString &dataDir, SourceData &out);

} // namespace catgen
