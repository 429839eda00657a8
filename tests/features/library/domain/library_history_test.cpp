// The library history's shelf parser, era table and featured entry of the day.

#include "features/library/domain/library_history.h"
#include "features/library/domain/library_history_queries.h"
#include "services/daily/daily_rotation.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// One row of the parser table: the name appears in the failure message, and an empty id list means
// that no entry was read.
struct HistoryParseCase
{
    const char *name;
    const char *text;
    // The ids read, in order.
    QStringList ids;
};

// The number of events is what decides entry to the featured pool, so it is a parameter here. The
// anchor stays at its default and must be set by tests that compare years.
HistoryEntry historyEntryWithEvents(HistoryKind kind, const QString &id, int events, bool person = true)
{
    HistoryEntry entry;
    entry.kind = kind;
    entry.id = id;
    entry.name = id;
    entry.isPerson = person;
    for (int i = 0; i < events; ++i) {
        entry.events.append({1500 + i, false, QStringLiteral("event")});
    }
    return entry;
}

QStringList historyIds(const QList<HistoryEntry> &entries)
{
    QStringList ids;
    for (const HistoryEntry &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

} // namespace

TEST(LibraryHistoryParse, ReadsOnlyAnObjectWithAnItemsListAndRefusesTheShelfForAWrongOptionalType)
{
    // Two kinds of damage are kept apart. A missing or wrong required key (id, name, anchor) skips
    // that entry alone, while a wrong type in an optional key of a valid entry empties the whole
    // shelf. Required keys are judged first, so an entry already skipped cannot empty the shelf
    // through its summary. 1520.0 equals 1520 in value but is refused, so the parser must keep the
    // two spellings apart.
    const HistoryParseCase cases[] = {
        {"a top-level list", R"([{"id":"a","name":"A","anchor":1}])", {}},
        {"items missing", R"({"entries":[{"id":"a","name":"A","anchor":1}]})", {}},
        {"items not a list", R"({"items":{"id":"a"}})", {}},
        {"malformed text", R"({"items":[)", {}},
        {"a real-number anchor is skipped", R"({"items":[{"id":"a","name":"A","anchor":1520.0},{"id":"b","name":"B","anchor":1520}]})",
            {"b"}},
        {"a missing name or a numeric id is skipped", R"({"items":[{"id":"a","anchor":1},{"id":2,"name":"B","anchor":1},7]})", {}},
        {"a numeric summary empties the shelf",
            R"({"items":[{"id":"a","name":"A","anchor":1},{"id":"b","name":"B","anchor":1,"summary":5}]})", {}},
        {"events that are a text empty the shelf", R"({"items":[{"id":"a","name":"A","anchor":1,"events":"x"}]})", {}},
        {"null optional keys are absent", R"({"items":[{"id":"a","name":"A","anchor":1,"summary":null,"events":null,"letters":null}]})",
            {"a"}},
        {"a skipped entry's bad key does not count", R"({"items":[{"id":"a","anchor":1,"summary":5},{"id":"b","name":"B","anchor":2}]})",
            {"b"}},
    };
    for (const HistoryParseCase &c : cases) {
        EXPECT_EQ(historyIds(parseHistory(HistoryKind::person, QString::fromUtf8(c.text))), c.ids) << c.name;
    }
}

TEST(LibraryHistoryParse, ReadsEveryFieldWithItsDefaultsAndKeepsOnlyWholeEventsAndSources)
{
    // Of the six events only the first two have a whole-number year and a text. The others fail by
    // a fractional year, a missing year, a numeric text and a bare string. Unlike a wrong type for
    // the whole events key, a bad item inside the list costs only itself. Of the three sources
    // only A has a text for its url.
    const QString text = QString::fromUtf8(R"({"items":[
        {"id":"luther","name":"Martin Luther","anchor":1523,"entity":"person","period":"1483–1546","commentary":"luther-c",
         "lettersAuthor":"Luther","kind":"confession","events":[
            {"year":1483,"text":"Born","circa":true},{"year":1484,"text":"Baptised","circa":"yes"},
            {"year":1500.5,"text":"bad year"},{"text":"no year"},{"year":1546,"text":7},"loose"],
         "sources":[{"title":"A","url":"https://example.org/a"},{"title":"B","url":5},{"title":"C"}]},
        {"id":"x","name":"X","anchor":-44,"entity":true}]})");
    const QList<HistoryEntry> entries = parseHistory(HistoryKind::person, text);
    // The fatal check comes first because the lines below index entries 0 and 1.
    ASSERT_EQ(entries.size(), 2);
    const HistoryEntry &luther = entries[0];
    // The kind comes from the argument of parseHistory. The JSON key "kind" is stored separately
    // in docKind, so "confession" does not turn this person into a creed.
    EXPECT_EQ(luther.kind, HistoryKind::person);
    EXPECT_TRUE(luther.isPerson);
    EXPECT_EQ(luther.anchor, 1523);
    EXPECT_EQ(luther.period, QStringLiteral("1483–1546"));
    EXPECT_EQ(luther.commentary, QStringLiteral("luther-c"));
    // An absent link stays null rather than becoming an empty text, a difference shelvesOf relies
    // on, while an absent summary becomes empty.
    EXPECT_EQ(luther.letters, std::nullopt);
    EXPECT_EQ(luther.lettersAuthor, QStringLiteral("Luther"));
    EXPECT_EQ(luther.docKind, "confession");
    EXPECT_EQ(luther.summary, "");
    ASSERT_EQ(luther.events.size(), 2);
    EXPECT_TRUE(luther.events[0].circa);
    EXPECT_EQ(luther.events[1].text, "Baptised");
    EXPECT_FALSE(luther.events[1].circa) << "only the JSON value true is approximate";
    ASSERT_EQ(luther.sources.size(), 1);
    EXPECT_EQ(luther.sources[0].url, "https://example.org/a");
    EXPECT_FALSE(entries[1].isPerson) << "entity must be the text \"person\"";
    EXPECT_EQ(entries[1].anchor, -44);
}

TEST(LibraryHistoryEras, FindsErasByIdAndYearAtTheirBounds)
{
    EXPECT_EQ(eraById(QStringLiteral("c17")).name, "17th century");
    // The lookup by id has a fallback, the first era, so it can return a reference. The lookup by
    // year has none and returns a null pointer.
    EXPECT_EQ(eraById(QStringLiteral("x")).id, "early");
    EXPECT_EQ(eraById(std::nullopt).id, "early");
    // The pairs test both sides of a boundary: 600 is still early and 601 medieval, 1499 is
    // medieval and 1500 already c16. A null id marks a year that lies in no era.
    const std::pair<int, const char *> years[] = {{-9999, "early"}, {600, "early"}, {601, "medieval"}, {1499, "medieval"}, {1500, "c16"},
        {1599, "c16"}, {1600, "c17"}, {1699, "c17"}, {1700, "c18"}, {1800, "c19"}, {9999, "c19"}, {-20000, nullptr}, {12000, nullptr}};
    for (const auto &[year, id] : years) {
        const HistoryEra *era = eraOfYear(year);
        if (id) {
            // Being fatal, this stops the test before a null era is dereferenced on the next line.
            ASSERT_NE(era, nullptr) << year;
            EXPECT_EQ(era->id, id) << year;
        } else {
            EXPECT_EQ(era, nullptr) << year << " lies in no era";
        }
    }
    QStringList ids;
    for (const HistoryEra &era : historyEras()) {
        ids.append(era.id);
    }
    EXPECT_EQ(ids, (QStringList{"early", "medieval", "c16", "c17", "c18", "c19"}));
}

TEST(LibraryHistoryFeatured, PoolsPersonsWithMoreThanThreeEventsAndCreedsWithMoreThanTwoSortedById)
{
    LibraryHistory history;
    // p4 has 4 events and passes the limit of more than 3, while p3 stops exactly on it. The third
    // entry has enough events but is not a person.
    history.people = {historyEntryWithEvents(HistoryKind::person, "p4", 4), historyEntryWithEvents(HistoryKind::person, "p3", 3),
        historyEntryWithEvents(HistoryKind::person, "Z-not-a-person", 6, false)};
    history.creeds
        = {historyEntryWithEvents(HistoryKind::creed, "c3", 3, false), historyEntryWithEvents(HistoryKind::creed, "c2", 2, false)};
    history.hymns = {historyEntryWithEvents(HistoryKind::hymn, "a-hymn", 9, false)};
    // The hymn is absent despite its nine events. c3 precedes p4 because the joined pool is sorted
    // by id, although people are stored first.
    EXPECT_EQ(historyIds(featuredPool(history)), (QStringList{"c3", "p4"}));
    EXPECT_EQ(featuredHistory(LibraryHistory{}, QDateTime::currentDateTime()), std::nullopt);
}

TEST(LibraryHistoryFeatured, ChangesAtLocalMidnightRepeatsForTheDayAndVisitsEveryEntryOncePerCycle)
{
    LibraryHistory history;
    for (int i = 0; i < 5; ++i) {
        // Four events is the smallest number that lets a person into the pool, so all five entries
        // take part.
        history.people.append(historyEntryWithEvents(HistoryKind::person, QStringLiteral("p%1").arg(i), 4));
    }
    const QDate first(2026, 3, 1);
    // Without a time zone argument QDateTime uses local time, which is the clock the pick must
    // follow.
    const QDateTime morning(first, QTime(0, 0, 1));
    const QDateTime night(first, QTime(23, 59, 59));
    ASSERT_TRUE(featuredHistory(history, morning).has_value());
    EXPECT_EQ(featuredHistory(history, morning)->id, featuredHistory(history, night)->id);
    const qint64 day = dailyRotationDayIndex(first);
    // Ties the pick to its parts: the day index is the step, 5 is the pool size, and the result is
    // a position in the id-sorted pool. Changing any of these changes which entry a given day
    // shows.
    EXPECT_EQ(featuredHistory(history, morning)->id, featuredPool(history).at(shuffledIndexForStep(day, 7919, 5)).id);
    // A cycle starts at a multiple of the pool size.
    const QDate cycleStart = first.addDays(-(day % 5));
    QSet<QString> seen;
    for (int d = 0; d < 5; ++d) {
        seen.insert(featuredHistory(history, QDateTime(cycleStart.addDays(d), QTime(12, 0)))->id);
    }
    EXPECT_EQ(seen.size(), 5);
    int changes = 0;
    // Each step compares the last second of one day with the first second of the next. Only one
    // change is required, because visiting each entry once per cycle does not by itself rule out a
    // repeat where two cycles meet.
    for (int d = 0; d < 10; ++d) {
        const QDate date = first.addDays(d);
        changes += featuredHistory(history, QDateTime(date, QTime(23, 59, 59)))->id
            != featuredHistory(history, QDateTime(date.addDays(1), QTime(0, 0)))->id;
    }
    EXPECT_GT(changes, 0) << "the pick turns over at midnight";
}

TEST(LibraryHistoryQueries, RoutesCaptionsErasAndContemporaries)
{
    HistoryEntry hymn;
    hymn.kind = HistoryKind::hymn;
    hymn.id = QStringLiteral("a mighty/fortress?");
    hymn.author = QStringLiteral(" Luther, Martin (1483-1546);Hedge, Frederick");
    EXPECT_EQ(hymn.route(), "/library/history/hymn/a%20mighty%2Ffortress%3F");
    // The caption shortens further than the semicolon: "Luther, Martin (1483-1546)" is also cut at
    // its comma.
    EXPECT_EQ(hymn.caption(), "Luther");
    HistoryEntry creed;
    creed.kind = HistoryKind::creed;
    creed.docKind = QStringLiteral("confession of FAITH");
    creed.tradition = QStringLiteral("Reformed");
    EXPECT_EQ(creed.caption(), "Confession of FAITH · Reformed") << "only the first letter changes";
    creed.tradition.clear();
    EXPECT_EQ(creed.caption(), "Confession of FAITH");
    creed.docKind.clear();
    creed.tradition = QStringLiteral("Lutheran");
    EXPECT_EQ(creed.caption(), "Lutheran") << "an empty kind leaves no separator";

    LibraryHistory history;
    // Seen from 1600, p1 and p2 are both 40 years away and keep list order, and p5 is exactly 45.
    // p3 at 46, p6 at 90 and p4 at 100 are out.
    const int anchors[] = {1600, 1640, 1560, 1646, 1700, 1555, 1690};
    for (int i = 0; i < 7; ++i) {
        HistoryEntry person = historyEntryWithEvents(HistoryKind::person, QStringLiteral("p%1").arg(i), 0);
        person.anchor = anchors[i];
        history.people.append(person);
    }
    EXPECT_EQ(historyIds(history.contemporaries(history.people[0])), (QStringList{"p1", "p2", "p5"})) << "1646 is 46 years off";
    // The limit is applied after sorting, so the nearest two remain.
    EXPECT_EQ(historyIds(history.contemporaries(history.people[0], 2)), (QStringList{"p1", "p2"}));
    EXPECT_EQ(historyIds(history.inEra(HistoryKind::person, eraById(QStringLiteral("c17")))), (QStringList{"p0", "p1", "p3", "p6"}));
}
