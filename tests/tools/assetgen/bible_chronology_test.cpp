// The chronology converter over a small table shaped like the event passages of the shared
// data: the passage a shared span keeps, the order that puts an enclosed passage first, the
// six ages and their years, the harmony of the gospels, the kings and prophets, and the
// rows that stop the run naming their line.

#include "bible_chronology.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/harmony_index.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Tab-separated column names, matched by position with the twelve cells of each row. The
// start_date and iso_year cells both carry the year, and the converter refuses a row where they
// disagree or a table whose first line is not this header.
const char *const kChronologyHeader
    = "event_id\ttitle\tstart_date\tiso_year\tduration\tpart_of\tbook\tstart_chapter\tstart_verse\tend_chapter\tend_verse\tverse_count";

// Line 2 onwards; the line of row i is i + 2.
const QStringList kChronologyRows = {
    "1\tCreation of all things\t-4003\t-4003\t6D\t\tGen\t1\t1\t2\t3\t34",
    "2\tLifetime of Adam\t-4003\t-4003\t930Y\t\tGen\t2\t4\t5\t5\t100",
    "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\tGen\t2\t4\t2\t25\t22",
    "4\tThe Great Flood\t-2347\t-2347\t1Y\t\tGen\t7\t11\t7\t24\t14",
    "5\tBirth of Abraham\t-1996\t-1996\t1D\t\tGen\t11\t26\t11\t26\t1",
    "6\tReign of David\t-1054\t-1054\t40Y\tUnited Kingdom\t2Sam\t5\t1\t5\t5\t5",
    "7\tReign of Rehoboam\t-974\t-974\t17Y\tSouthern Kingdom (Judah)\t1Kgs\t14\t21\t14\t31\t11",
    // The kingdom before its first king: the shorter reign keeps their one verse.
    "8\tNorthern Kingdom (Israel)\t-974\t-974\t254Y\t\t1Kgs\t12\t20\t12\t20\t1",
    "9\tReign of Jeroboam I\t-974\t-974\t22Y\tNorthern Kingdom (Israel)\t1Kgs\t12\t20\t12\t20\t1",
    "10\tProphecies of Elijah\t-909\t-909\t13Y\t\t1Kgs\t17\t1\t17\t24\t24",
    "11\tReign of Jeconiah\t-597\t-597\t3M10D\tSouthern Kingdom (Judah)\t2Kgs\t24\t8\t24\t9\t2",
    // After the last king: not one of the divided kingdom's prophets.
    "12\tProphecies of Haggai\t-519\t-519\t1Y\t\tHag\t1\t1\t2\t23\t38",
    "13\tBirth of Jesus\t-3\t-3\t1D\t\tMatt\t1\t18\t1\t25\t8",
    "13\tBirth of Jesus\t-3\t-3\t1D\t\tLuke\t2\t1\t2\t7\t7",
    "14\tHealing the Leper\t0028-01-01\t28\t1D\t\tMatt\t8\t1\t8\t4\t4",
    "14\tHealing the Leper\t0028-01-01\t28\t1D\t\tMark\t1\t40\t1\t44\t5",
    "14\tHealing the Leper\t0028-01-01\t28\t1D\t\tLuke\t5\t12\t5\t14\t3",
    "15\tJesus Leaves Judea toward Galilee\t27\t27\t1D\t\tMatt\t4\t12\t4\t12\t1",
    "15\tJesus Leaves Judea toward Galilee\t27\t27\t1D\t\tMark\t1\t14\t1\t14\t1",
    "16\tJesus visits Galilee\t27\t27\t1D\t\tMatt\t4\t12\t4\t12\t1",
    "16\tJesus visits Galilee\t27\t27\t1D\t\tMark\t1\t14\t1\t15\t2",
    "17\tMission to Ephesus\t0053-09-01\t53\t2.5Y\t\tActs\t19\t1\t19\t22\t22",
};

QByteArray chronologyTable(const QStringList &rows = kChronologyRows)
{
    return (QString::fromUtf8(kChronologyHeader) + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The converter's files served to the app's own indexes.
struct ChronologyReadBack
{
    // All four files are added before any index loads, since each load reads its file from assets.
    // QCoro::waitFor blocks until a load has finished, so a test can query the indexes as soon as
    // this object exists.
    explicit ChronologyReadBack(const BibleChronology::Output &out)
    {
        assets.add(ChronologyIndex::kErasAsset, out.eras);
        assets.add(ChronologyIndex::kPericopesAsset, out.pericopes);
        assets.add(HarmonyIndex::kAsset, out.harmony);
        assets.add(FigureIndex::kAsset, out.figures);
        QCoro::waitFor(chronology.ensureLoaded());
        QCoro::waitFor(harmony.ensureLoaded());
        QCoro::waitFor(figures.ensureLoaded());
    }

    // Declared before the three indexes, which are given its address: members are built in this
    // order and destroyed in reverse, so assets outlives them.
    FakeAssetSource assets;
    ChronologyIndex chronology{&assets};
    HarmonyIndex harmony{&assets};
    FigureIndex figures{&assets};
};

// Keeps the order of the passages, so comparing the result with a list of titles also checks the
// sorting.
QStringList chronologyTitles(const QList<Pericope> &passages)
{
    QStringList titles;
    for (const Pericope &p : passages) {
        titles.append(p.title);
    }
    return titles;
}

TEST(BibleChronology, PassagesKeepOneEventPerSpanAndComeAfterThoseTheyEnclose)
{
    const BibleChronology::Output out = BibleChronology::build(chronologyTable(), QStringLiteral("fixture.tsv"));
    // Two spans occur twice, 1 Kings 12:20 (events 8 and 9) and Matthew 4:12 (events 15 and 16).
    // Each keeps one passage, so 22 rows give 20. Mark 1:14-1:14 and 1:14-1:15 start alike but end
    // apart, so both stay.
    EXPECT_EQ(out.rows, 22);
    EXPECT_EQ(out.sharedSpans, 2);
    EXPECT_EQ(out.passages, 20);
    const ChronologyReadBack read(out);
    ASSERT_TRUE(read.chronology.isLoaded());
    // Books come in Bible order, each once, although the rows of Matthew, Mark and Luke are
    // interleaved in the table.
    EXPECT_EQ(read.chronology.books(), (QStringList{"genesis", "2-samuel", "1-kings", "2-kings", "haggai", "matthew", "mark", "luke", "acts"}));

    // Within a book by end; the lifetime after the creation it encloses.
    EXPECT_EQ(chronologyTitles(read.chronology.forBook(QStringLiteral("genesis"))),
        (QStringList{"Creation of all things", "Creation of Adam and Eve", "Lifetime of Adam", "The Great Flood", "Birth of Abraham"}));
    // Genesis 2:7 lies in both 2:4-2:25 and 2:4-5:5, and the enclosed passage wins because it
    // sorts first. Genesis 3:1, on the next line, is past the end of the shorter one and falls to
    // the lifetime.
    EXPECT_EQ(read.chronology.forVerse(QStringLiteral("genesis"), 2, 7)->title, "Creation of Adam and Eve");
    EXPECT_EQ(read.chronology.forVerse(QStringLiteral("genesis"), 3, 1)->title, "Lifetime of Adam");
    EXPECT_EQ(read.chronology.forVerse(QStringLiteral("1-kings"), 12, 20)->title, "Reign of Jeroboam I");
    // Matthew 4:12: the first of two events of one day.
    EXPECT_EQ(read.chronology.forVerse(QStringLiteral("matthew"), 4, 12)->title, "Jesus Leaves Judea toward Galilee");

    struct Dated
    {
        const char *book;
        int chapter;
        int verse;
        // Where the event starts, counted as a BC year: 1 minus iso_year, so -4003 gives 4004. AD
        // years keep their number with a minus sign.
        std::optional<int> low;
        // The last year the event touches, empty when that is the starting year. Adam's 930 years
        // count the first one, so they end in 4004 - 929 = 3075, and David's 40 run from 1055 to
        // 1016.
        std::optional<int> high;
        // Years from creation, with 4004 BC as year 1: the flood in 2348 is 4005 - 2348 = 1657.
        // Unlike high, amEnd is filled in even when the event stays within one year.
        std::optional<int> amStart;
        std::optional<int> amEnd;
        int era;
    };
    const QList<Dated> dated = {
        {"genesis", 1, 1, 4004, std::nullopt, 1, 1, 1},
        {"genesis", 4, 1, 4004, 3075, 1, 930, 1},
        // A flood of one year: no range.
        {"genesis", 7, 11, 2348, std::nullopt, 1657, 1657, 2},
        // From Abraham on, no count from creation.
        {"genesis", 11, 26, 1997, std::nullopt, std::nullopt, std::nullopt, 3},
        {"2-samuel", 5, 1, 1055, 1016, std::nullopt, std::nullopt, 4},
        {"2-kings", 24, 8, 598, std::nullopt, std::nullopt, std::nullopt, 5},
        {"matthew", 1, 18, 4, std::nullopt, std::nullopt, std::nullopt, 6},
        // AD years are negative; two and a half years reach into a third.
        {"matthew", 8, 1, -28, std::nullopt, std::nullopt, std::nullopt, 6},
        {"acts", 19, 1, -53, -55, std::nullopt, std::nullopt, 6},
    };
    for (const Dated &d : dated) {
        SCOPED_TRACE(std::string(d.book) + " " + std::to_string(d.chapter));
        const std::optional<Pericope> p = read.chronology.forVerse(QString::fromUtf8(d.book), d.chapter, d.verse);
        // Ends the test if no passage covers the verse, because the lines below dereference p.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->low, d.low);
        EXPECT_EQ(p->high, d.high);
        EXPECT_EQ(p->amStart, d.amStart);
        EXPECT_EQ(p->amEnd, d.amEnd);
        EXPECT_EQ(p->era, d.era);
        EXPECT_EQ(p->confidence, "approximate");
    }
}

TEST(BibleChronology, TheSixAgesOpenInTheYearsOfTheirEvents)
{
    const BibleChronology::Output out = BibleChronology::build(chronologyTable(), QStringLiteral("fixture.tsv"));
    const ChronologyReadBack read(out);
    struct Age
    {
        const char *name;
        const char *shortName;
        // An age starts in the year of its opening event and ends the year before the next one
        // opens: the flood in 2348 closes the first age at 2349. The sixth has no successor and
        // runs to the last year of the mission to Ephesus, AD 55, written -55.
        int from;
        int to;
        // The verse counts of the age's passages, written as sums to show what goes in.
        // Overlapping passages both count in full, so Genesis 2:4-2:25 is in the 100 and again in
        // the 22. A span shared by two events counts once, as the single 1 for 1 Kings 12:20
        // shows.
        int textShare;
        const char *reading;
    };
    const QList<Age> ages = {
        {"Adam to the Flood", "First Age", 4004, 2349, 34 + 100 + 22, "Told in Genesis."},
        {"The Flood to Abraham", "Second Age", 2348, 1998, 14, "Told in Genesis."},
        {"Abraham to David", "Third Age", 1997, 1056, 1, "Told in Genesis."},
        {"David to the Exile", "Fourth Age", 1055, 599, 5 + 11 + 1 + 24, "Told in 2 Samuel and 1 Kings."},
        {"The Exile to Christ", "Fifth Age", 598, 5, 2 + 38, "Told in 2 Kings and Haggai."},
        // Three gospels in a row, never past Malachi.
        {"Christ and the Apostles", "Sixth Age", 4, -55, 8 + 7 + 4 + 5 + 3 + 1 + 1 + 2 + 22, "Told in Matthew–Luke and Acts."},
    };
    const QList<BibleEra> eras = read.chronology.eras();
    // Stops here on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(eras.size(), ages.size());
    for (qsizetype i = 0; i < ages.size(); ++i) {
        SCOPED_TRACE(ages[i].name);
        // Ids start at 1 and are the numbers a passage carries in its era field.
        EXPECT_EQ(eras[i].id, i + 1);
        EXPECT_EQ(eras[i].name, ages[i].name);
        EXPECT_EQ(eras[i].shortName, ages[i].shortName);
        EXPECT_EQ(eras[i].from, ages[i].from);
        EXPECT_EQ(eras[i].to, ages[i].to);
        EXPECT_EQ(eras[i].textShare, ages[i].textShare);
        EXPECT_EQ(eras[i].reach, 15);
        EXPECT_EQ(eras[i].reading, ages[i].reading);
        EXPECT_TRUE(eras[i].world.isEmpty());
    }
}

TEST(BibleChronology, TheGospelsSharedEventsAndTheKingsAndProphets)
{
    const BibleChronology::Output out = BibleChronology::build(chronologyTable(), QStringLiteral("fixture.tsv"));
    // Events 13 to 16 are each told in at least two gospels. The mission to Ephesus is told in
    // Acts alone and is left out.
    EXPECT_EQ(out.harmonyEvents, 4);
    // Matthew 4:12 of two events is one entry.
    EXPECT_EQ(out.harmonyEntries, 8);
    const ChronologyReadBack read(out);
    ASSERT_TRUE(read.harmony.isLoaded());
    // Finds the passage covering a verse and returns the keys of its parallels, without its own.
    // Any verse inside the passage will do: Matthew 8:3 finds 8:1-8:4.
    const auto parallels = [&](const char *book, int chapter, int verse) {
        QStringList keys;
        for (const Pericope &p : read.harmony.alsoToldIn(*read.chronology.forVerse(QString::fromUtf8(book), chapter, verse), read.chronology)) {
            keys.append(HarmonyIndex::keyOf(p));
        }
        return keys;
    };
    EXPECT_EQ(parallels("matthew", 8, 3), (QStringList{"mark 1:40-1:44", "luke 5:12-5:14"}));
    EXPECT_EQ(parallels("luke", 5, 12), (QStringList{"matthew 8:1-8:4", "mark 1:40-1:44"}));
    // The chronology keeps only the first event's title for Matthew 4:12, yet the harmony entry
    // for that span belongs to both events, so Mark's passage for each of them is returned.
    EXPECT_EQ(parallels("matthew", 4, 12), (QStringList{"mark 1:14-1:14", "mark 1:14-1:15"}));
    EXPECT_EQ(parallels("luke", 2, 1), (QStringList{"matthew 1:18-1:25"}));
    // Told in one gospel only.
    EXPECT_TRUE(parallels("acts", 19, 1).isEmpty());

    ASSERT_TRUE(read.figures.loaded());
    // Last years are counted as for passages: Rehoboam's 17 years from 975 end in 959, and
    // Jeconiah's three months and ten days stay within 598. David, under the United Kingdom, is
    // not listed, nor is the Northern Kingdom's own row, which has no part_of.
    const QList<BibleFigure> expected = {{"Rehoboam", "judah", 975, 959}, {"Jeroboam I", "israel", 975, 954},
        {"Elijah", "prophets", 910, 898}, {"Jeconiah", "judah", 598, 598}};
    EXPECT_EQ(read.figures.figures(), expected);
    EXPECT_TRUE(read.figures.source().contains(QLatin1String("Theographic Bible Metadata")));
    EXPECT_TRUE(read.figures.source().contains(QLatin1String("Ussher")));
}

TEST(BibleChronology, ABadRowStopsTheRunNamingItsLine)
{
    // Each case puts one damaged row in place of a good one. Messages are matched by a fragment,
    // so the rest of their wording may change.
    struct BadRow
    {
        int row;           // index into the fixture rows; its line is row + 2
        const char *value; // the row as it is damaged
        const char *what;  // what the message says
    };
    const QList<BadRow> cases = {
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\t\t2\t4\t2\t25\t22", "book \"\" is not one of the 66"},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\tAdam\t2\t4\t2\t25\t22", "book \"Adam\""},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\tGen\t2\t25\t2\t4\t22", "ends at 2:4 before it starts at 2:25"},
        {2, "3\tCreation of Adam and Eve\tlong ago\tlong ago\t1D\tLifetime of Adam\tGen\t2\t4\t2\t25\t22", "iso_year \"long ago\""},
        {2, "3\tCreation of Adam and Eve\t-4002\t-4003\t1D\tLifetime of Adam\tGen\t2\t4\t2\t25\t22", "start_date \"-4002\""},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\ta day\tLifetime of Adam\tGen\t2\t4\t2\t25\t22", "duration \"a day\""},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\tGen\t2\t0\t2\t25\t22", "start_verse \"0\""},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tLifetime of Adam\tGen\t2\t4\t2\t25\t21", "verse_count 21"},
        {2, "3\tCreation of Adam and Eve\t-4003\t-4003\t1D\tGen\t2\t4\t2\t25\t22", "11 fields, 12 expected"},
        // One event told with two years.
        {13, "13\tBirth of Jesus\t-4\t-4\t1D\t\tLuke\t2\t1\t2\t7\t7", "event 13"},
    };
    for (const BadRow &bad : cases) {
        SCOPED_TRACE(bad.value);
        // A fresh copy for each case, so that the damage of one does not reach the next.
        QStringList rows = kChronologyRows;
        rows[bad.row] = QString::fromUtf8(bad.value);
        try {
            BibleChronology::build(chronologyTable(rows), QStringLiteral("event_passages.tsv"));
            // Reached only when build did not throw. It records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("event_passages.tsv: line %1: ").arg(bad.row + 2))) << error.what();
            EXPECT_TRUE(message.contains(QString::fromUtf8(bad.what))) << error.what();
        }
    }

    // The table without the flood cannot open the second age.
    QStringList withoutFlood = kChronologyRows;
    // Index 3 is the flood row. Every row left is valid, so the error concerns the table as a
    // whole and is checked for the missing event's title, not for a line.
    withoutFlood.removeAt(3);
    EXPECT_THROW(
        {
            try {
                BibleChronology::build(chronologyTable(withoutFlood), QStringLiteral("event_passages.tsv"));
            } catch (const std::runtime_error &error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String("\"The Great Flood\""))) << error.what();
                // Passes the exception on to EXPECT_THROW, which would otherwise see none and
                // fail. The inner catch exists only to look at the message.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(BibleChronology::build("not the header\n", QStringLiteral("event_passages.tsv")), std::runtime_error);
}

// The empty output still holds files the indexes can be pointed at: loading completes, and each
// index then reports itself as not loaded. The passages file is a JSON object whose "pericopes"
// key is present and empty.
TEST(BibleChronology, TheEmptyFilesAreAChronologyTheAppReadsAsNone)
{
    const ChronologyReadBack read(BibleChronology::empty());
    EXPECT_FALSE(read.chronology.isLoaded());
    EXPECT_FALSE(read.harmony.isLoaded());
    EXPECT_FALSE(read.figures.loaded());
    EXPECT_TRUE(parseJsonObject(BibleChronology::empty().pericopes).at("pericopes").empty());
}

} // namespace
