// The history's queries, labels, routes and era accents.

#include "features/library/domain/history_accents.h"
#include "features/library/domain/library_history_queries.h"
#include "shared/state/app_colors.h"

#include <gtest/gtest.h>

namespace {

// The id doubles as the name, so a test can tell entries apart by id alone. The kind is left at
// its default, and tests that need a creed or hymn set it afterwards.
HistoryEntry historyPerson(const QString &id, int anchor, bool person = true)
{
    HistoryEntry entry;
    entry.id = id;
    entry.name = id;
    entry.isPerson = person;
    entry.anchor = anchor;
    return entry;
}

QStringList entryIds(const QList<HistoryEntry> &entries)
{
    QStringList ids;
    for (const HistoryEntry &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

} // namespace

TEST(LibraryHistoryQueries, ContemporariesAreHumanBeingsWithin45YearsNearestFirstInListOrder)
{
    LibraryHistory history;
    // Distances from 1600 sit on both sides of the limit: 1645 and 1555 are 45 years off and stay,
    // 1646 and 1554 are 46 off and drop out. 1610 and 1590 tie at 10, so their list order decides.
    history.people = {historyPerson("self", 1600), historyPerson("late-out", 1646), historyPerson("late-in", 1645),
        historyPerson("early-out", 1554), historyPerson("early-in", 1555), historyPerson("an-order", 1610, false),
        historyPerson("younger", 1610), historyPerson("older", 1590)};
    const HistoryEntry self = history.people.first();
    EXPECT_EQ(entryIds(history.contemporaries(self)), (QStringList{"younger", "older", "late-in", "early-in"}))
        << "46 years is out, the entry itself and a non-person never show, equal distances keep list order";

    // A creed and a hymn of the same year get the same people.
    for (HistoryKind kind : {HistoryKind::creed, HistoryKind::hymn}) {
        // This entry is not in the people list, so nothing is left out as the entry itself, and
        // "self" comes first at distance 0.
        HistoryEntry work = historyPerson("a-work", 1600, false);
        work.kind = kind;
        EXPECT_EQ(entryIds(history.contemporaries(work)), (QStringList{"self", "younger", "older", "late-in", "early-in"}));
    }

    LibraryHistory crowd;
    crowd.people.append(historyPerson("centre", 1700));
    // Odd numbers lie after 1700 and even ones before it, so p1 is 1701 and p2 is 1698. Each pN is
    // N years away, which makes the expected order plain p1, p2, p3.
    for (int i = 1; i <= 10; ++i) {
        crowd.people.append(historyPerson(QStringLiteral("p%1").arg(i), 1700 + (i % 2 ? i : -i)));
    }
    // Without a second argument the list stops at eight. Asking for 12 gives 10, since the centre
    // itself is left out.
    EXPECT_EQ(entryIds(crowd.contemporaries(crowd.people.first())), (QStringList{"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"}));
    EXPECT_EQ(crowd.contemporaries(crowd.people.first(), 12).size(), 10);
}

TEST(LibraryHistoryQueries, InEraIsAFreshListEarliestFirstWithEqualAnchorsInListOrder)
{
    LibraryHistory history;
    // Both 1650 entries tie, so b must stay ahead of c, while a moves to the front. 1700 already
    // belongs to the next century.
    history.people = {historyPerson("b", 1650), historyPerson("a", 1600), historyPerson("c", 1650), historyPerson("out", 1700)};
    EXPECT_EQ(entryIds(history.inEra(HistoryKind::person, eraById(QStringLiteral("c17")))), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(entryIds(history.people), (QStringList{"b", "a", "c", "out"})) << "the history's own list is not reordered";
}

TEST(LibraryHistoryQueries, KeyEventsSpreadOverTheLifeRoundingHalvesAwayFromZero)
{
    // The indices follow i * (events - 1) / (count - 1), rounded, so the first and last events are
    // kept. For 6 events and 4 asked the steps are 0, 1.67, 3.33 and 5, giving 0, 2, 3, 5. For 8
    // and 3 the middle is 3.5, which becomes 4. With fewer events than asked, all are returned.
    const struct
    {
        int events;
        int count;
        QList<int> indices;
    } cases[] = {
        {3, 3, {0, 1, 2}},
        {2, 3, {0, 1}},
        {5, 3, {0, 2, 4}},
        {6, 4, {0, 2, 3, 5}},
        {8, 3, {0, 4, 7}},
        {7, 4, {0, 2, 4, 6}},
        {7, 3, {0, 3, 6}},
    };
    for (const auto &c : cases) {
        HistoryEntry entry;
        for (int i = 0; i < c.events; ++i) {
            // The text holds the event's own index, so the loop below can read back which events
            // were picked.
            entry.events.append({1500 + i, false, QString::number(i)});
        }
        QList<int> indices;
        for (const HistoryEvent &event : keyEvents(entry, c.count)) {
            indices.append(event.text.toInt());
        }
        EXPECT_EQ(indices, c.indices) << c.events << " events, " << c.count << " asked";
    }
}

TEST(LibraryHistoryQueries, InitialsOfNamesAndAbbreviations)
{
    // A word counts only when it starts with a plain capital: "of", "à" and "É" add nothing, and
    // O’Brien gives a single O. A name without such a word has empty initials.
    const struct
    {
        const char *name;
        const char *abbreviation;
        const char *initials;
    } cases[] = {
        {"of the saints", "", ""},
        {"Augustine", "", "A"},
        {"Westminster Confession of Faith", "WCF", "WCF"},
        {"Thomas à Kempis", "", "TK"},
        {"John O\u2019Brien", "", "JO"},
        {"Ignatius of Antioch", "", "IA"},
        {"Éloi", "", ""},
    };
    for (const auto &c : cases) {
        HistoryEntry entry;
        entry.name = QString::fromUtf8(c.name);
        entry.abbreviation = QString::fromUtf8(c.abbreviation);
        EXPECT_EQ(entry.initials(), QString::fromUtf8(c.initials)) << c.name;
    }
}

TEST(LibraryHistoryQueries, LabelsRoutesAndShelves)
{
    const struct
    {
        int year;
        bool circa;
        const char *label;
    } years[] = {{-300, false, "300 BC"}, {1517, false, "1517"}, {1200, true, "c. 1200"}, {-4, true, "c. 4 BC"}, {0, false, "0"}};
    for (const auto &y : years) {
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((HistoryEvent{y.year, y.circa, {}}.yearLabel()), y.label);
    }

    HistoryEntry hymn;
    hymn.kind = HistoryKind::hymn;
    hymn.id = QStringLiteral("a b(c)é'!*~_.-");
    // The space and é are escaped, é as its two UTF-8 bytes C3 A9, while the brackets and the
    // marks after it pass through unchanged.
    EXPECT_EQ(hymn.route(), "/library/history/hymn/a%20b(c)%C3%A9'!*~_.-");
    // A raw slash, question mark or hash would split the path or start a query or fragment, so the
    // id must be escaped as a single segment.
    hymn.id = QStringLiteral("x/y?z#");
    EXPECT_EQ(hymn.route(), "/library/history/hymn/x%2Fy%3Fz%23");
    hymn.author = QStringLiteral("  Isaac Watts; tr. John Wesley");
    // The text is cut at the first semicolon and trimmed, so the translator is dropped.
    EXPECT_EQ(hymn.authorShort(), "Isaac Watts");
    EXPECT_EQ(hymn.caption(), "Isaac Watts");

    HistoryEntry person = historyPerson("p", 1600);
    EXPECT_EQ(shelvesOf(person), "");
    person.letters = QString();
    EXPECT_EQ(shelvesOf(person), "Letters") << "an empty link still counts";
    person.commentary = QStringLiteral("gill");
    // Commentary comes first although it was set last: the order is fixed, not taken from the
    // assignments.
    EXPECT_EQ(shelvesOf(person), "Commentary · Letters");

    EXPECT_EQ(timelineRoute(eraById(QStringLiteral("c17"))), "/library/timeline?era=c17");
}

TEST(LibraryHistoryAccents, ErasShareOneAccentAndMarksStayReadable)
{
    // An unknown era id still gets a colour, the same one an entry outside every era takes below.
    EXPECT_EQ(eraAccent(QStringLiteral("x")), Color::argb(0xFF8E3B2F));
    EXPECT_EQ(eraAccent(QStringLiteral("c17")), Color::argb(0xFF3B7054));
    HistoryEntry creed = historyPerson("c", 1646, false);
    creed.kind = HistoryKind::creed;
    HistoryEntry hymn = historyPerson("h", 1674, false);
    hymn.kind = HistoryKind::hymn;
    // 1646 and 1674 both fall in the 17th century, so the accent depends on the era and not on the
    // kind.
    EXPECT_EQ(entryAccent(creed), entryAccent(hymn));
    EXPECT_EQ(entryAccent(historyPerson("far", 12000)), Color::argb(0xFF8E3B2F)) << "an anchor in no era takes the fallback";

    const Color dark = Color::rgb(0x0D1B2A);
    // The mark is measured against the background it is drawn on, so the same era may need a
    // different shade on a dark page.
    EXPECT_GE(contrastRatio(eraMark(QStringLiteral("early"), dark), dark), 3.0);
    EXPECT_EQ(eraMark(QStringLiteral("c18"), Color::rgb(0xFFFFFF)), Color::argb(0xFF946712)) << "already readable at 3.0";
    EXPECT_EQ(inkOnLightChip(Color::argb(0x80FF6420)), Color::argb(0xC6732D0E));
}
