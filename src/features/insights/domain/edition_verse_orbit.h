#pragma once

#include "features/insights/application/edition_verse_english.h"
#include "features/insights/data/book_readings.h"
#include "features/insights/domain/edition_family_orbit.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The variants of one verse as a graph: the verse ("v") at the root, its variation units
// ("u0", "u1", …), each unit's readings ("u0r0" the base, then the alternatives) and the
// witnesses that carry them ("w:WH"). The stemma draws it; nothing is laid out.

struct EditionVersePayload final : OrbitHostData
{
    QString reference;
    // In the base edition; may be empty.
    QString text;
    QString baseLabel;
    int unitCount = 0;
    // Every siglum of the graph in witness order.
    QStringList witnesses;
};

struct EditionUnitPayload final : OrbitHostData
{
    int index = 0;
    VariationUnit unit;
    // Base first.
    QStringList readingIds;
    // None without English.
    std::optional<QString> verdict;
};

struct EditionReadingPayload final : OrbitHostData
{
    int unitIndex = 0;
    // As stored: the unit's base for the base reading, else the alternative's text.
    QString text;
    QString baseText;
    bool isBase = false;
    QStringList witnesses;
    std::optional<QString> english;

    bool isOmission() const { return text == QStringLiteral("–") || text == QStringLiteral("-"); }
    bool isAddition() const { return text.startsWith(QLatin1Char('+')); }
};

struct EditionWitnessPayload final : OrbitHostData
{
    QString siglum;
    QStringList readingIds;
    // Units in which it carries the base.
    int withBase = 0;
    int unitCount = 0;
};

// "omitted" for "–" or "-", "adds και" for "+ και", "reads differently" for nothing, else
// the text.
QString editionReadingDisplay(const QString &text);

// White space collapsed; past `max` characters cut at the last space at or before `max`
// (at `max` when there is none or it lies before max / 2), trailing blanks and , . ; : …
// dropped, then "…".
QString editionPillLabel(const QString &text, int max = 22);

struct EditionVerseOrbitInput
{
    QString reference;
    QList<VariationUnit> units;
    QString verseText;
    QString baseLabel;
    // The SBL text is the base: "SBL" carries every base reading.
    bool baseIsSbl = false;
    // None while not loaded or without any.
    std::shared_ptr<const EditionVerseEnglish> english;
    EditionMapPalette palette;
    Color witnessColor;
};

// The verse's graph, rooted at "v": nodes in the order root, each unit followed by its
// readings, then the witnesses (SBL, WH, Treg, NA28, RP first, then by first appearance).
std::shared_ptr<const OrbitGraph> buildEditionVerseOrbit(const EditionVerseOrbitInput &input);

// What the cards of the verse graph say.
namespace EditionVerseOrbitTexts {
// "2 variation units · witnesses SBL, WH. Tap a unit for its readings."
QString verseMeta(const EditionVersePayload &payload);
// "The base reading.", "Omits “…”.", "Adds … after “…”." or "Read instead of “…”.", then
// " In English: “…”." when it has English.
QString readingSentence(const EditionReadingPayload &payload);
// "Here it reads with the base in 1 of 2 units."
QString witnessSentence(const EditionWitnessPayload &payload);
// "BSB", or "BSB · shown in place of NIV, which has no word tags".
QString englishCaption(const OriginalTextAlignment &alignment);
} // namespace EditionVerseOrbitTexts

// A stretch of the verse tinted in a unit's colour, in UTF-16 code units.
struct EditionTintRange
{
    Color color;
    int start = 0;
    int end = 0;

    bool operator==(const EditionTintRange &) const = default;
};

// The tinted stretches of `text`: the first occurrence of each unit's base (never a base
// with "…"), sorted by start; a range starting inside an earlier one is dropped whole.
// With `unitIndex`, only that unit's.
QList<EditionTintRange> editionTintRanges(const QString &text, const OrbitGraph &graph, std::optional<int> unitIndex = std::nullopt);

// The colour of each English token that renders a unit's base, the first unit's where two
// list the same token. With `unitIndex`, only that unit's.
QHash<int, Color> editionEnglishTokenColors(
    const EditionVerseEnglish &english, const OrbitGraph &graph, std::optional<int> unitIndex = std::nullopt);
