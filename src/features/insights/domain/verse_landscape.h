#pragma once

#include "features/insights/domain/insights_scope.h"
#include "services/insights/book_insights_index.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// How a verse stands out in its book; in this order.
enum class VerseTag { mostCommented, hiddenGem, none };

// "Most commented", "Hidden gem", "".
QString verseTagLabel(VerseTag tag);

// A verse the insights tie to topics, with how many commentators discuss it.
struct VerseHighlight
{
    int chapter = 0;
    int verse = 0;
    // The larger of the index's count and the distinct installed authors.
    int commentators = 0;
    // Century -> commentators, from the index; empty when it has none.
    QMap<int, int> centuries;
    // Confessional, citation, inferred; within each by topic id.
    QList<VerseTopicLink> topics;
    // The links' weights summed.
    double weight = 0;
    VerseTag tag = VerseTag::none;

    // "3:16".
    QString reference() const;

    bool operator==(const VerseHighlight &) const = default;
};

// A scope's verses to study, ranked.
struct VerseLandscape
{
    QList<VerseHighlight> highlights;
    // The larger of the book's commentator total and the most commentators of a verse.
    int commentatorTotal = 0;
    // How many rows the card shows before it is asked for more.
    int initialShown = 0;

    bool isEmpty() const { return highlights.isEmpty(); }

    static const VerseLandscape &empty();

    bool operator==(const VerseLandscape &) const = default;
};

namespace VerseLandscapeRanking {

using VerseCount = std::function<int(int chapter, int verse)>;
using VerseCheck = std::function<bool(int chapter, int verse)>;

struct Ranked
{
    VerseLandscape landscape;
    // Indexed verses `verseExists` rejected.
    int dropped = 0;
};

// The ranking of the verses the index gives topic entries in the scope: tagged, ordered
// by commentators ÷ most + weight ÷ heaviest (ties by chapter, then verse), at most three
// "Most commented", the first hidden gem brought into the first rows. Without
// `verseExists` every indexed verse counts as present.
Ranked rank(const BookInsightsIndex &index, const InsightsScope &scope, const VerseCount &localCount, const VerseCheck &verseExists);

// The links in the order a highlight keeps them.
QList<VerseTopicLink> ordered(QList<VerseTopicLink> links);

} // namespace VerseLandscapeRanking

// What the card lists of a landscape: how many rows, the legend of the tags among them, the
// buttons and the count line.
struct VerseLandscapeListPlan
{
    // Rows shown, held in 0..highlights.
    int shown = 0;
    // Hidden gems after the shown rows.
    int gemsBelow = 0;
    // Empty when no shown row is tagged.
    QString legend;
    // "Show 15 more", "Show the last 2"; empty when nothing is hidden.
    QString more;
    // "Show fewer" is offered.
    bool fewer = false;
    // "3 of 20 verses · 1 hidden gem further down", "All 20 verses shown"; empty when the
    // list ends with its rows.
    QString countLine;
};

namespace VerseLandscapeList {

constexpr int kStep = 15;

// `shownOverride` none: the landscape's first rows.
VerseLandscapeListPlan plan(const VerseLandscape &landscape, std::optional<int> shownOverride);

} // namespace VerseLandscapeList
