/*
 * Builds library histories in memory from loop counters and fixed text, with no files and no
 * random numbers, so each call gives the same data. The first function returns a new history by
 * value. The second appends to the history it is given and returns a copy of its entry, so a
 * caller builds the history first, adds the page entry next, and only then passes both to a view
 * or a query.
 */
#pragma once

// A synthetic library history for the history benchmarks: 400 people, 120 creeds and 300
// hymns spread over 1500 years, each person with a period and two events; and one page's
// entry with 20 events among at least 12 people of its time.

#include "features/library/domain/library_history.h"

namespace BenchSupport {

inline LibraryHistory syntheticLibraryHistory()
{
    LibraryHistory history;
    const QString names[] = {QStringLiteral("Thomas à Kempis"), QStringLiteral("John Owen"), QStringLiteral("Isaac Watts"),
        QStringLiteral("Gregory of Nazianzus"), QStringLiteral("Charles Haddon Spurgeon")};
    for (int i = 0; i < 400; ++i) {
        HistoryEntry person;
        person.kind = HistoryKind::person;
        // Unlike the creed and hymn ids, this one holds a space and a non-ASCII letter, which a
        // URL can carry only in escaped form.
        person.id = QStringLiteral("person %1 (é)").arg(i);
        person.name = names[i % 5] + QStringLiteral(" ") + QString::number(i);
        // False for every twentieth entry from 0 on, 20 of the 400.
        person.isPerson = i % 20 != 0;
        // Years fall in 400–1899 and out of order: i = 1 gives 437, i = 41 gives 417. As 37 and
        // 1500 share no factor, no two of the 400 people have the same year.
        person.anchor = 400 + (i * 37) % 1500;
        person.period = QStringLiteral("%1–%2").arg(person.anchor - 30).arg(person.anchor + 30);
        person.events = {{person.anchor - 30, false, QStringLiteral("Born")}, {person.anchor + 30, false, QStringLiteral("Died")}};
        if (i % 7 == 0) {
            person.commentary = QStringLiteral("c%1").arg(i);
        }
        history.people.append(person);
    }
    for (int i = 0; i < 120; ++i) {
        HistoryEntry creed;
        creed.kind = HistoryKind::creed;
        creed.id = QStringLiteral("creed-%1").arg(i);
        creed.name = QStringLiteral("Confession of Faith %1").arg(i);
        // Years in 325–1924; i = 31 gives 1643 % 1600 = 43, so 368.
        creed.anchor = 325 + (i * 53) % 1600;
        creed.docKind = QStringLiteral("confession");
        creed.tradition = QStringLiteral("Reformed");
        history.creeds.append(creed);
    }
    for (int i = 0; i < 300; ++i) {
        HistoryEntry hymn;
        hymn.kind = HistoryKind::hymn;
        hymn.id = QStringLiteral("hymn_%1").arg(i);
        hymn.name = QStringLiteral("O God our help in ages past %1").arg(i);
        // Years in 1500–1949; i = 41 gives 451 % 450 = 1, so 1501.
        hymn.anchor = 1500 + (i * 11) % 450;
        hymn.author = QStringLiteral("Isaac Watts; tr. John Wesley");
        history.hymns.append(hymn);
    }
    return history;
}

// An entry at 1650 with 20 events; the history gains 12 people within its years.
inline HistoryEntry syntheticPageEntry(LibraryHistory &history)
{
    HistoryEntry entry;
    entry.kind = HistoryKind::person;
    entry.id = QStringLiteral("page-entry");
    entry.name = QStringLiteral("Richard Baxter");
    entry.isPerson = true;
    entry.anchor = 1650;
    entry.period = QStringLiteral("1615–1691");
    entry.summary = QStringLiteral("A Puritan pastor at Kidderminster whose practical writings were read for centuries after him.");
    for (int i = 0; i < 20; ++i) {
        // Years run from 1615 to 1615 + 19 × 4 = 1691, the ends of the period above.
        entry.events.append({1615 + i * 4, i % 3 == 0, QStringLiteral("An event of the year, told in a sentence or two of its own.")});
    }
    entry.sources = {{QStringLiteral("A source"), QStringLiteral("https://example.org/a")}};
    // The entry joins the history as well, so queries about it run over a list that contains it.
    history.people.append(entry);
    for (int i = 0; i < 12; ++i) {
        HistoryEntry person;
        person.kind = HistoryKind::person;
        person.id = QStringLiteral("near-%1").arg(i);
        person.name = QStringLiteral("Near Contemporary %1").arg(i);
        person.isPerson = true;
        // Years 1640 to 1651, at most ten from the entry's 1650.
        person.anchor = 1640 + i;
        history.people.append(person);
    }
    return entry;
}

} // namespace BenchSupport
