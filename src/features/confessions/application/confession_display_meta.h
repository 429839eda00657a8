#pragma once

#include "models/confession_document.h"

#include <QString>

#include <optional>

// When a document was written and who stands behind it, as cards, heroes and compare
// columns show it; `year` is the chronological sort key and `century` the century facet.
struct ConfessionDisplayMeta
{
    std::optional<int> year;
    QString dateLabel; // "1646", "325 AD", "5th–6th Century"; empty when nothing is known
    std::optional<int> century; // 16 for the 1500s
    std::optional<QString> origin; // the body or authors behind the document

    // The built-in entry of the document's id, else one read from its period: the first
    // word-bounded run of three or four digits is the year (its century rounded up, the
    // label the period itself when it says "AD", else the year and " AD"); else an
    // ordinal century ("4th century"); else the trimmed period as the label. An entry read
    // from the period never has an origin.
    static ConfessionDisplayMeta forMeta(const ConfessionMeta &meta);
    // "16th Century".
    static QString centuryLabel(int century);
    // "16th".
    static QString centuryShort(int century);

    bool operator==(const ConfessionDisplayMeta &) const = default;
};
