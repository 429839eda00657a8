#pragma once

#include "features/library/domain/history_kind.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The library's history: the people behind its works, the creeds and confessions, and
// the hymns, each with dated events and further reading, placed on a timeline of six eras.

struct HistoryEvent
{
    int year = 0;
    // The year is approximate.
    bool circa = false;
    QString text;

    // Defined in library_history_queries.cpp.
    // The absolute year and " BC" for a negative one, else the plain year; "c. " in front
    // when approximate.
    QString yearLabel() const;
};

struct HistorySource
{
    QString title;
    QString url;
};

struct HistoryEra;

struct HistoryEntry
{
    HistoryKind kind = HistoryKind::person; // the shelf it was read from
    QString id;
    QString name;
    bool isPerson = false;
    QString summary = {};
    // The year that places the entry in time: its era, its contemporaries, the order of faces.
    int anchor = 0;
    QString period = {};
    std::optional<QString> commentary = {}; // the commentary (and commentator page) of this person
    std::optional<QString> letters = {}; // the letter collection of this person
    std::optional<QString> lettersAuthor = {}; // the author name the letters are filed under
    std::optional<QString> portrait = {};
    QString abbreviation = {};
    QString docKind = {}; // the kind of document ("confession", "catechism")
    QString tradition = {};
    QString author = {};
    QList<HistoryEvent> events = {};
    QList<HistorySource> sources = {};

    // Defined in library_history_queries.cpp.
    // "/library/history/<kind>/<id>", the id encoded as a path component.
    QString route() const;
    // The line under the name: a hymn's author, a person's period, a creed's kind of
    // document and tradition.
    QString caption() const;
    // The author text up to the first ";" or ",", trimmed.
    QString authorShort() const;
    // The abbreviation when there is one; else the first letters of the first and last
    // capitalised words of the name (one letter for one word, empty for none).
    QString initials() const;
};

class LibraryHistory
{
public:
    QList<HistoryEntry> people;
    QList<HistoryEntry> creeds;
    QList<HistoryEntry> hymns;

    // The entry of that shelf with that id.
    std::optional<HistoryEntry> find(HistoryKind kind, const QString &id) const;
    // The first person, in file order, whose commentary is the id.
    std::optional<HistoryEntry> forCommentary(const QString &commentaryId) const;
    bool isEmpty() const { return people.isEmpty() && creeds.isEmpty() && hymns.isEmpty(); }
    const QList<HistoryEntry> &shelf(HistoryKind kind) const;

    // Defined in library_history_queries.cpp.
    // The era's entries of a shelf, by anchor year (file order among equal years).
    QList<HistoryEntry> inEra(HistoryKind kind, const HistoryEra &era) const;
    // The people other than the entry within 45 years of its anchor, nearest first (file
    // order among equals), at most `limit`.
    QList<HistoryEntry> contemporaries(const HistoryEntry &entry, int limit = 8) const;
};

struct HistoryEra
{
    QString id;
    QString name;
    QString shortName; // "short" in the era table; a keyword in C++
    QString span; // the label of the years
    QString blurb;
    int from = 0; // first year, inclusive
    int to = 0; // last year, inclusive

    bool holds(int year) const { return year >= from && year <= to; }
};

// The six eras, earliest first.
const QList<HistoryEra> &historyEras();
// The era with that id; the first era ("early") for an unknown or absent id.
const HistoryEra &eraById(const std::optional<QString> &id);

// One shelf file's entries in file order. A text that is not an object with an "items"
// list gives none, as does an entry with an optional key of the wrong type or an
// "events" or "sources" that is not a list (the whole shelf is refused). Entries without
// a text id and name and an integer anchor, and events and sources without their
// required keys, are skipped.
QList<HistoryEntry> parseHistory(HistoryKind kind, const QString &text);

// Persons with more than 3 events and creeds with more than 2, by id in code-unit order.
QList<HistoryEntry> featuredPool(const LibraryHistory &history);
// The day's entry of the pool for the local date of `now`; none for an empty pool.
std::optional<HistoryEntry> featuredHistory(const LibraryHistory &history, const QDateTime &now);
