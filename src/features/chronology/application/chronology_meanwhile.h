#pragma once

#include "models/pericope.h"

#include <QList>
#include <QString>

#include <optional>

class ChronologyIndex;
class HarmonyIndex;

// What else Scripture dates to the time of a passage. The searches themselves are
// operations of the chronology index (chronology_meanwhile.cpp); this header holds their
// values and the grouped list the Meanwhile sheet shows.

// One passage found for a reference passage.
struct MeanwhileMatch
{
    // Signed years from the reference to this passage: negative when this one lies earlier,
    // positive when later, 0 when they overlap or cannot be measured. For a passage before
    // the record, the gap in years from creation instead.
    int apart = 0;
    // Set when the row stands for a whole book dated as one block: its chapter count.
    std::optional<int> bookChapters;
    // The book's place in the chronology index's book order; the row's colour.
    int canonIndex = 0;
    Pericope pericope;

    bool operator==(const MeanwhileMatch &) const = default;
};

// A heading or a row of the grouped list: exactly one is set.
struct MeanwhileItem
{
    std::optional<QString> heading;
    std::optional<MeanwhileMatch> row;

    static MeanwhileItem headed(const QString &text) { return MeanwhileItem{text, std::nullopt}; }
    static MeanwhileItem rowOf(const MeanwhileMatch &match) { return MeanwhileItem{std::nullopt, match}; }

    bool operator==(const MeanwhileItem &) const = default;
};

// The Meanwhile list of `pericope`: its parallel accounts under "Also told in", then the
// other books' passages of the same years (under "The same years" only after parallels),
// then those within the era's reach under "Within <reach> years". Loads neither index: an
// unloaded chronology gives nothing, an unloaded harmony no parallels.
QList<MeanwhileItem> meanwhileEntries(const Pericope &pericope, const ChronologyIndex &chronology, const HarmonyIndex &harmony);
// Over the app's two indexes.
QList<MeanwhileItem> meanwhileEntries(const Pericope &pericope);

// The number of rows of the list (headings are not passages).
qsizetype meanwhileRowCount(const QList<MeanwhileItem> &items);
