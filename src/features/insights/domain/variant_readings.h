#pragma once

#include "features/insights/data/book_readings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What an alternative reading changes against its base, and the words that say so.

// In this order: `UnitEnglish::short` names each.
enum class ReadingKind { omission, addition, particle, wordOrder, spelling, differentWords };

// Whether a folded Greek word is an article or one of the small particles whose presence
// changes nothing in English (ο, του, και, δε, γαρ, …: 26 forms).
bool isReadingParticle(const QString &foldedWord);

// The folded words of a reading: a leading "+" dropped, split on whitespace, each word
// folded as ancient text, empty results left out.
QStringList readingKeys(const QString &text);

// What the reading does against the base: an omission, an addition, only articles or
// particles, only word order, one close spelling, or different words.
ReadingKind classifyReading(const QString &reading, const QString &base);

// The English of one alternative of a unit.
struct AlternativeEnglish
{
    ReadingKind kind = ReadingKind::differentWords;
    std::optional<QString> english;
    QStringList strongs;

    bool operator==(const AlternativeEnglish &) const = default;
};

// A unit explained in English: the base's words, their Strong's ids and one entry per
// alternative, in the unit's order.
struct UnitEnglish
{
    std::optional<QString> baseEnglish;
    QStringList baseStrongs;
    QList<AlternativeEnglish> alternatives;
    // The verse's English words that render the base, sorted.
    QList<int> englishWords;

    // A unit's label: "3 readings", or for a single alternative what it does ("omitted",
    // "word order", …). `readingCount` counts the base too.
    QString shortLabel(int readingCount) const;
    // One sentence per alternative, joined by spaces ("WH omits it (“…”)."). The base's
    // sigla list `baseLabel` first when `withBaseLabel`.
    QString verdict(const QString &baseLabel, bool withBaseLabel, const VariationUnit &unit) const;

    bool operator==(const UnitEnglish &) const = default;
};
