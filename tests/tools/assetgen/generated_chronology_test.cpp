// The chronology the build generates from the shared event passages: what the app's indexes
// read from it, counted against the table itself, the passage the reader finds for a
// verse, and a second run that writes the same bytes.

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/harmony_index.h"
#include "services/assets/asset_source.h"

#include "test_support.h"
#include "utils/task.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Relative to the generated asset root; its presence decides whether the fixture runs or skips.
const char *const kGeneratedPericopes = "assets/chronology/pericopes.json";

// The shared table's rows, split into fields; empty when the data folder is absent.
QList<QStringList> eventPassageRows()
{
    QFile file(TestSupport::sharedDataDir() + QStringLiteral("/bible_events/event_passages.tsv"));
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly)) {
        return rows;
    }
    // Skipping empty parts drops the blank piece after the last newline.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to pass over the heading line. Empty fields inside a row are kept by this split,
    // so column numbers stay fixed for every row.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        rows.append(lines[i].split(QLatin1Char('\t')));
    }
    return rows;
}

// Joins the book in column 6 with the four numbers after it, so two rows of different events on
// the same verses get the same key. Fields Matt, 8, 2, 8, 4 would give "Matt 8 2 8 4". The row
// must have at least eleven fields.
QString eventSpanKey(const QStringList &row)
{
    return QStringList{row[6], row[7], row[8], row[9], row[10]}.join(QLatin1Char(' '));
}

// GoogleTest builds a new fixture for every test, so each one reads the table and loads the three
// indexes again and no state passes between them.
class GeneratedChronology : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows = eventPassageRows();
        // Both are needed: the table to count from and the generated asset to compare with. A skip
        // raised in SetUp also keeps the test body from running.
        if (rows.isEmpty() || !TestSupport::generatedAssetExists(kGeneratedPericopes)) {
            GTEST_SKIP() << "no chronology generated: the shared event passages are absent";
        }
        // ensureLoaded is a coroutine, and waitFor blocks until it is done, so test bodies can use
        // the indexes directly.
        QCoro::waitFor(chronology.ensureLoaded());
        QCoro::waitFor(harmony.ensureLoaded());
        QCoro::waitFor(figures.ensureLoaded());
        // Only the chronology is asserted here. The harmony and figure tests assert their own
        // index before they rely on it.
        ASSERT_TRUE(chronology.isLoaded());
    }

    // Joins the books' passages in the order of books(), each book's in its own order.
    QList<Pericope> allPassages() const
    {
        QList<Pericope> all;
        for (const QString &book : chronology.books()) {
            all.append(chronology.forBook(book));
        }
        return all;
    }

    QList<QStringList> rows;
    // Must stay above the indexes: they are given its address, and members are built in
    // declaration order and destroyed in reverse.
    FileAssetSource assets{{TestSupport::generatedAssetRoot()}};
    ChronologyIndex chronology{&assets};
    HarmonyIndex harmony{&assets};
    FigureIndex figures{&assets};
};

TEST_F(GeneratedChronology, EveryDistinctSpanOfTheTableIsOnePassageOfItsBook)
{
    QSet<QString> spans;
    QSet<QString> books;
    for (const QStringList &row : std::as_const(rows)) {
        // Events that share a span collapse into one key here: 501 rows less the 17 on a span
        // already taken leave 484.
        spans.insert(eventSpanKey(row));
        books.insert(row[6]);
    }
    const QList<Pericope> all = allPassages();
    EXPECT_EQ(all.size(), spans.size());
    EXPECT_EQ(chronology.books().size(), books.size());
    // The staged table: 501 runs, 17 of them on a span another event's run has.
    EXPECT_EQ(rows.size(), 501);
    EXPECT_EQ(all.size(), 484);
    EXPECT_EQ(chronology.books().size(), 35);
    EXPECT_EQ(chronology.books().first(), "genesis");
    EXPECT_EQ(chronology.books().last(), "hebrews");
    for (const Pericope &p : all) {
        // Later checks dereference low, so every passage must have a year.
        EXPECT_TRUE(p.low) << ss(p.title);
        EXPECT_FALSE(p.isPrehistory()) << ss(p.title);
        EXPECT_TRUE(chronology.eraById(p.era)) << ss(p.title);
    }
}

TEST_F(GeneratedChronology, AVerseFindsTheInnermostPassageThatCoversIt)
{
    struct Case
    {
        const char *book;
        int chapter;
        int verse;
        const char *title;
        const char *date;
    };
    // Covers single years on both sides of the era change and ranges of years. The Isaiah and
    // Hezekiah rows check that a range prints its earlier year first, with BC written once.
    const QList<Case> cases = {
        {"genesis", 1, 1, "Creation of all things", "4004 BC"},
        {"genesis", 2, 7, "Creation of Adam and Eve", "4004 BC"},
        {"matthew", 8, 3, "Healing the Leper", "AD 28"},
        {"isaiah", 6, 1, "Prophecies of Isaiah", "759 – 698 BC"},
        {"2-kings", 18, 1, "Reign of Hezekiah", "726 – 698 BC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const std::optional<Pericope> p = chronology.forVerse(QString::fromUtf8(c.book), c.chapter, c.verse);
        // An ASSERT, because the passage is dereferenced on the next lines.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->title, c.title);
        EXPECT_EQ(p->dateLabel(), c.date);
    }
    // No passage of a book comes before one it encloses, so the first to cover a verse is
    // never around another that covers it too.
    for (const QString &book : chronology.books()) {
        const QList<Pericope> passages = chronology.forBook(book);
        for (qsizetype i = 0; i < passages.size(); ++i) {
            // Compares every pair within a book, not only neighbours, since an enclosing passage
            // could stand far ahead of the one inside it.
            for (qsizetype j = i + 1; j < passages.size(); ++j) {
                const Pericope &outer = passages[i];
                const Pericope &inner = passages[j];
                // Pairs compare by chapter first and verse second, so (1, 31) comes before (2, 1).
                // A passage 36:1 to 39:8 encloses 38:1 to 38:22. Equal spans count as enclosing
                // too, so a span listed twice in one book also fails.
                const bool encloses = std::pair(outer.startChapter, outer.startVerse) <= std::pair(inner.startChapter, inner.startVerse)
                    && std::pair(inner.endChapter, inner.endVerse) <= std::pair(outer.endChapter, outer.endVerse);
                EXPECT_FALSE(encloses) << ss(outer.title) << " before " << ss(inner.title);
            }
        }
    }
}

TEST_F(GeneratedChronology, SixAgesHoldEveryPassageByItsYear)
{
    const QList<BibleEra> eras = chronology.eras();
    // The names list and the index by era number below both rely on exactly six eras.
    ASSERT_EQ(eras.size(), 6);
    const QStringList names = {"Adam to the Flood", "The Flood to Abraham", "Abraham to David", "David to the Exile", "The Exile to Christ",
        "Christ and the Apostles"};
    // Back to back from creation to the last year of Acts.
    EXPECT_EQ(eras.first().from, 4004);
    EXPECT_EQ(eras.last().to, -62);
    for (const Pericope &p : allPassages()) {
        // Era ids start at 1 and list positions at 0; the loop below confirms that the two stay
        // one apart.
        const BibleEra &era = eras[p.era - 1];
        // With years counting down, the test runs from to up to from. The year 759 lies in the
        // fourth era, which goes from 1055 to 599.
        EXPECT_TRUE(era.to <= *p.low && *p.low <= era.from) << ss(p.title);
    }
    for (qsizetype i = 0; i < eras.size(); ++i) {
        EXPECT_EQ(eras[i].id, i + 1);
        EXPECT_EQ(eras[i].name, names[i]);
        EXPECT_GE(eras[i].textShare, 1);
        EXPECT_TRUE(eras[i].reading.startsWith(QLatin1String("Told in "))) << ss(eras[i].reading);
        if (i > 0) {
            // No year is left out or shared. The second era ends in 1998, so the third must begin
            // in 1997.
            EXPECT_EQ(eras[i].from, eras[i - 1].to - 1);
        }
    }
    // The opening events' years.
    EXPECT_EQ(eras[1].from, 2348);
    EXPECT_EQ(eras[2].from, 1997);
    EXPECT_EQ(eras[3].from, 1055);
    EXPECT_EQ(eras[4].from, 598);
    EXPECT_EQ(eras[5].from, 4);
    // Every era opens somewhere in the reader.
    EXPECT_EQ(chronology.eraOpenings().size(), 6);
}

TEST_F(GeneratedChronology, TheHarmonyPairsTheGospelRunsOfOneEvent)
{
    // The table's events told in two or more gospels, and their gospel runs' spans.
    const QSet<QString> gospels{"Matt", "Mark", "Luke", "John"};
    // Maps an event's id to the gospels that tell it. Because it is a set, two runs of one event
    // in the same gospel count once and do not make a parallel.
    QHash<QString, QSet<QString>> gospelsOf;
    for (const QStringList &row : std::as_const(rows)) {
        if (gospels.contains(row[6])) {
            gospelsOf[row[0]].insert(row[6]);
        }
    }
    QSet<QString> keys;
    int events = 0;
    int runs = 0;
    // Needs a second pass, since the number of gospels for an event is known only when the whole
    // table has been read. value() gives an empty set for an event with no gospel run, without
    // adding it to the map.
    for (const QStringList &row : std::as_const(rows)) {
        if (gospelsOf.value(row[0]).size() >= 2) {
            keys.insert(eventSpanKey(row));
            ++runs;
        }
    }
    for (const QSet<QString> &told : std::as_const(gospelsOf)) {
        // Counts events where the loop above counted their rows, which is why 35 events stand
        // against 104 runs.
        events += told.size() >= 2 ? 1 : 0;
    }
    EXPECT_EQ(events, 35);
    EXPECT_EQ(runs, 104);
    ASSERT_TRUE(harmony.isLoaded());
    int entries = 0;
    for (const Pericope &p : allPassages()) {
        if (!harmony.targetsOf(HarmonyIndex::keyOf(p)).isEmpty()) {
            ++entries;
            // Every parallel is a passage of the chronology.
            EXPECT_EQ(harmony.alsoToldIn(p, chronology).size(), harmony.targetsOf(HarmonyIndex::keyOf(p)).size()) << ss(p.title);
        }
    }
    // Compared with the distinct spans and not with the 104 runs, because runs on one span are a
    // single passage.
    EXPECT_EQ(entries, keys.size());
    const std::optional<Pericope> leper = chronology.forVerse(QStringLiteral("matthew"), 8, 3);
    ASSERT_TRUE(leper);
    QStringList parallels;
    for (const Pericope &p : harmony.alsoToldIn(*leper, chronology)) {
        parallels.append(HarmonyIndex::keyOf(p));
    }
    // The order is checked as well: Mark before Luke, and Matthew's own passage is not among its
    // parallels.
    EXPECT_EQ(parallels, (QStringList{"mark 1:40-1:44", "luke 5:12-5:14"}));
}

TEST_F(GeneratedChronology, TheKingsOfJudahAndIsraelAndTheirProphets)
{
    ASSERT_TRUE(figures.loaded());
    QHash<QString, int> lanes;
    QStringList prophets;
    for (const BibleFigure &figure : figures.figures()) {
        ++lanes[figure.lane];
        // Years count down here too, so a figure's first year is never smaller than its last.
        EXPECT_GE(figure.from, figure.to) << ss(figure.name);
        if (figure.lane == QLatin1String("prophets")) {
            prophets.append(figure.name);
        }
    }
    // Every reign the table files under the two kingdoms.
    int judah = 0;
    int israel = 0;
    QSet<QString> seen;
    for (const QStringList &row : std::as_const(rows)) {
        // An event can have several rows, one for each run of verses, so its id is remembered and
        // each reign is counted once.
        if (!row[1].startsWith(QLatin1String("Reign of ")) || seen.contains(row[0])) {
            continue;
        }
        seen.insert(row[0]);
        // A contains test and not equality, so a row that names both kingdoms adds one to each
        // count.
        judah += row[5].contains(QLatin1String("Southern Kingdom (Judah)")) ? 1 : 0;
        israel += row[5].contains(QLatin1String("Northern Kingdom (Israel)")) ? 1 : 0;
    }
    EXPECT_EQ(lanes.value(QStringLiteral("judah")), judah);
    EXPECT_EQ(lanes.value(QStringLiteral("israel")), israel);
    // Those whose ministry begins while a king reigns: not Obadiah, after the fall of
    // Jerusalem, nor the prophets of the return.
    EXPECT_EQ(prophets, (QStringList{"Elijah", "Elisha", "Jonah", "Joel", "Amos", "Hosea", "Isaiah", "Micah", "Nahum", "Jeremiah",
                            "Zephaniah", "Habakkuk", "Daniel", "Ezekiel"}));
    // The figures start with the first king after the kingdom divided, in the year that also opens
    // the bounds checked next.
    EXPECT_EQ(figures.figures().first(), (BibleFigure{"Rehoboam", "judah", 975, 959}));
    // The earliest first year and the latest last year, again the larger number first.
    EXPECT_EQ(figures.bounds(), std::make_pair(975, 535));
}

TEST_F(GeneratedChronology, ASecondRunWritesTheSameBytes)
{
#if !defined(VELLUMAR_HAS_ASSETGEN)
    GTEST_SKIP() << "no asset generator in this build";
#else
    // The folder and all that is written to it are removed when the test ends, so the build's own
    // assets are not touched.
    QTemporaryDir out;
    QProcess generator;
    // Runs the chronology step alone, on the same shared data folder the fixture reads its rows
    // from.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--only"), QStringLiteral("chronology"),
            QStringLiteral("--data"), TestSupport::sharedDataDir()});
    // Waits at most two minutes; the result is also false when the program could not be started.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    for (const QString &asset : {ChronologyIndex::kErasAsset, ChronologyIndex::kPericopesAsset, HarmonyIndex::kAsset, FigureIndex::kAsset}) {
        QFile built(TestSupport::generatedAssetRoot() + QLatin1Char('/') + asset);
        QFile again(out.path() + QLatin1Char('/') + asset);
        // Both files have to open, or two failed reads would compare equal as empty bytes.
        ASSERT_TRUE(built.open(QIODevice::ReadOnly) && again.open(QIODevice::ReadOnly)) << ss(asset);
        // Compared inside EXPECT_TRUE so that a difference prints the asset's name and not two
        // whole files.
        EXPECT_TRUE(built.readAll() == again.readAll()) << ss(asset);
    }
#endif
}

} // namespace
