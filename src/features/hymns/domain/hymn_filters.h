#pragma once

#include "models/hymns/hymn.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <set>

class HymnIndex;

// The kinds as the hymns home lists and labels them, in its own order (not the enum's).
inline constexpr std::array<HymnKind, 4> kHymnFilterKinds{HymnKind::hymn, HymnKind::psalm, HymnKind::canticle, HymnKind::doxology};

// "Hymn", "Psalm", "Canticle", "Doxology".
QString hymnKindLabel(HymnKind kind);

// What narrows the hymns home's list: a search, kinds, one tradition and one topic. The
// screen owns the state; this is the logic that reads and changes it.
struct HymnFilterState
{
    // Already trimmed and lower-cased by the screen; empty means no search.
    QString query;
    // At most one name (toggleTradition keeps it so).
    QSet<QString> selectedTraditions;
    // Any of the four kinds; the selected ones are alternatives.
    std::set<HymnKind> selectedKinds;
    std::optional<QString> selectedTopicId;
    // Hymn id -> topic ids; empty until the associations have loaded.
    QHash<QString, QStringList> hymnTopicIds;

    // The query within the lower-cased title, author, first line or meter (missing ones as
    // empty text); an empty query matches.
    bool matchesSearch(const Hymn &hymn) const;
    bool matchesKind(const Hymn &hymn) const;
    // Some tradition of the hymn in the index is selected; nothing selected matches.
    bool matchesTradition(const Hymn &hymn, const HymnIndex &index) const;
    // The hymn's topics hold the selected one; a hymn without topics never matches a
    // selected topic.
    bool matchesTopic(const Hymn &hymn) const;

    // The hymns that are playable (by the index) and match the search, kinds, tradition
    // and topic, tested in that order, then sorted by compareHymnTitles.
    QList<Hymn> passingHymns(const QList<Hymn> &hymns, const HymnIndex &index) const;

    // Selecting the chosen tradition again empties the selection; any other becomes the
    // only one.
    void toggleTradition(const QString &tradition);
    void toggleKind(HymnKind kind);
    void selectTopic(const QString &topicId);
    void clearTopic();
    // "Clear all" of the filter sheet: traditions and kinds; the topic and search stay.
    void clearFilters();

    bool operator==(const HymnFilterState &) const = default;
};

// The list's order: titles lower-cased, compared by code units (an accented capital
// comes after every unaccented letter). True when `a` goes before `b`; titles equal after
// lower-casing have no fixed order.
bool compareHymnTitles(const Hymn &a, const Hymn &b);

// A built-in topic and how many hymns carry it.
struct HymnTopicCount
{
    Topic topic;
    int count = 0;

    bool operator==(const HymnTopicCount &) const = default;
};

enum class HymnTopicTallyShape {
    // The explore band: the 14 most used, ties in no fixed order.
    exploreBand,
    // The topics sheet: every used topic, ties by name in code-unit order.
    topicsSheet,
};

// Hymns per built-in topic over the hymn-to-topics map, highest count first; topic ids
// the built-in table lacks are skipped.
QList<HymnTopicCount> hymnTopicTally(const QHash<QString, QStringList> &hymnTopicIds, HymnTopicTallyShape shape);

// The built-in topic's name, or the id itself when no built-in topic has it.
QString hymnTopicNameFor(const QString &topicId);

// A topic colour from "#RRGGBB" or "AARRGGBB": the first "#" (wherever it stands) taken
// out, blanks trimmed, six digits made opaque; anything else than eight hexadecimal
// digits then gives none, and callers use the primary colour.
std::optional<Color> parseHymnHexColor(const QString &text);
