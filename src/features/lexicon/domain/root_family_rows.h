#pragma once

#include "features/lexicon/application/root_families.h"

#include <QList>
#include <QString>

// What a word's root-family list shows: which members, in what order with the word's own
// ancestors put in, each row's texts and bar, and the lines around the list.
namespace RootFamilyRows {

// A family of more than ten listed words folds to its first eight until "Show all".
inline constexpr int kCollapseAbove = 10;
inline constexpr int kCollapsedCount = 8;
inline constexpr double kGreekLemmaColumn = 136;
inline constexpr double kHebrewLemmaColumn = 104;

struct Row
{
    RootFamilyMember member;
    bool current = false;
    bool onChain = false;
    // count ÷ the family's largest count within 0..1; 0 when that is 0.
    double fraction = 0;
    // The transliteration, "root", the flags, "from <parent>" on a chain row, the gloss,
    // joined by " · ".
    QString detail;
    // "12×", or "—" below 1.
    QString count;
    // "ἀγάπη, this word." or "ἀγαπάω, to love. Open this word.".
    QString accessibleLabel;

    bool operator==(const Row &) const = default;
};

struct Plan
{
    QList<Row> rows;
    double lemmaColumn = kHebrewLemmaColumn;
    bool collapsible = false;
    // "Show all 14 words" or "Show fewer"; empty when not collapsible.
    QString toggleText;
};

Plan plan(const RootFamily &family, const QString &currentId, bool expanded);
QString detailText(const RootFamilyMember &member, const RootFamily &family, bool onChain);
QString countText(qint64 count);

// Whether the family reaches across the language line: a borrowed member, or a word on
// the current word's chain in the other language.
bool isMixed(const RootFamily &family, const QString &currentId);
// "Hebrew", "Greek", or with the other language: "Hebrew and Greek".
QString languageText(const RootFamily &family, const QString &currentId);
// "Counts are occurrences in the tagged Hebrew text. Tap a word to open its page." ("…
// Hebrew and Greek texts." when mixed).
QString footnote(const RootFamily &family, const QString &currentId);

// "/lexicon/" and the id as one encoded path segment: ids come from an asset that packs
// can replace.
QString lexemeRoute(const QString &id);

QString mapIntro();
QString mapRootNote();

} // namespace RootFamilyRows
