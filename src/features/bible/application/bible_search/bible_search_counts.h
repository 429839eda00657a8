#pragma once

#include "features/bible/application/bible_search/bible_search_index.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How many verses a query finds in one edition, as a translation chip shows it: "…"
// while loading, the number once known, "–" when it cannot be had.
enum class BibleSearchCountState { loading, known, unavailable };

struct BibleSearchCount
{
    BibleSearchCountState state = BibleSearchCountState::loading;
    // Meant only while known.
    int count = 0;

    static BibleSearchCount loading() { return {BibleSearchCountState::loading, 0}; }
    static BibleSearchCount known(int count) { return {BibleSearchCountState::known, count}; }
    static BibleSearchCount unavailable() { return {BibleSearchCountState::unavailable, 0}; }

    bool operator==(const BibleSearchCount &) const = default;
};

// What a translation chip shows: "…", the number or "–".
QString bibleSearchCountText(const BibleSearchCount &count);

// One edition's entry of a controller's counts.
struct BibleSearchEditionCount
{
    QString translationId;
    BibleSearchCount count;

    bool operator==(const BibleSearchEditionCount &) const = default;
};

// A verse other editions match and the searched translation's own results lack.
struct BibleSearchAlsoMatch
{
    BibleSearchHit hit;
    // The labels of the editions that match it, in edition order.
    QStringList labels;
    // The edition whose text `hit` carries; none when it is the searched translation's.
    std::optional<QString> own;

    bool operator==(const BibleSearchAlsoMatch &) const = default;
};

namespace BibleSearchEditions {

inline constexpr int kMaxAlsoMatches = 20;
// Also-matches are looked for only while no more hits are shown than this.
inline constexpr int kAlsoMatchHitLimit = 500;

// The editions whose counts every search shows, in chip order.
const QStringList &countEditions();
// The editions whose matches are offered beside the results, in order.
const QStringList &alsoMatchEditions();
// The abbreviation of the translation table, else the id in upper case.
QString label(const QString &translationId);
// "john:3:16", the form verses are compared in across editions.
QString verseTag(const QString &bookId, int chapter, int verse);

} // namespace BibleSearchEditions

// What the also-matches are computed from.
struct BibleSearchAlsoMatchInput
{
    // Lower case.
    QString translationId;
    BibleSearchQuery query;
    // Only verses of this testament ("OT" or "NT") when set, and of this book when set.
    std::optional<QString> testament;
    std::optional<QString> bookId;
    // The verse tags of the searched translation's results.
    QSet<QString> shown;
    // The searched translation's index in a search on the device, whose text the matches
    // then carry and which must hold the verse; null for an online search, whose matches
    // carry the other edition's text.
    BibleSearchIndexPtr ownIndex;
    // The built index of an edition, or null.
    std::function<BibleSearchIndexPtr(const QString &)> peekIndex;
};

// The verses the already built indexes of the also-match editions (other than the
// searched one) find for the query within the testament and book, that the searched
// translation did not show, in verse order, at most 20; a verse two editions match is
// one entry with both labels.
QList<BibleSearchAlsoMatch> computeBibleSearchAlsoMatches(const BibleSearchAlsoMatchInput &input);
