// The daily-verse pools and reading plans of assets/ (written by
// tools/devotional/make_devotional_assets.py) against the KJV the build generates: every
// reference names a real book, chapter and verses, every citation reads back as its
// reference, and the plans cover what they promise.

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_reference_parser.h"
#include "services/daily/daily_verse_pools.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using TestSupport::runTask;

namespace {

using Chapter = std::pair<QString, int>;

// The reference the assets are measured against: the books, their chapters in order and the verse
// count of each chapter. A chapter is keyed by book id and its number counted from 1.
struct Canon
{
    QList<BibleBookMeta> books;
    std::map<QString, QList<int>> verseCounts; // book id → verses of each chapter
    std::map<Chapter, int> position; // canon order of every chapter
    QList<Chapter> chapters;

    // Built on first use and shared by the tests, so the Bible text is loaded once per process.
    // The asset source and the service live only inside the lambda; what the tests need is copied
    // into the result.
    static const Canon &kjv()
    {
        static const Canon canon = [] {
            Canon c;
            FileAssetSource generated({TestSupport::generatedAssetRoot()});
            BibleJsonService::Deps deps;
            deps.assets = &generated;
            BibleJsonService texts(deps);
            // The load has to finish before the index and the verse counts are asked for.
            runTask(texts.loadBibleData(QStringLiteral("kjv")));
            c.books = texts.getBibleIndex(QStringLiteral("kjv")).books;
            for (const BibleBookMeta &book : c.books) {
                c.verseCounts[book.id] = runTask(texts.getChapterVerseCounts(book.id, QStringLiteral("kjv")));
                for (int chapter = 1; chapter <= c.verseCounts[book.id].size(); ++chapter) {
                    // Taken before the append, so the stored number is the index the chapter is
                    // about to get in chapters: the first chapter gets 0.
                    c.position[{book.id, chapter}] = int(c.chapters.size());
                    c.chapters.append({book.id, chapter});
                }
            }
            return c;
        }();
        return canon;
    }

    bool hasChapter(const QString &book, int chapter) const { return position.count({book, chapter}) > 0; }
    // Call hasChapter first: an unknown book makes the map's at() throw, and a chapter outside the
    // list breaks the precondition of the list's at(). Chapter 1 sits at index 0.
    int versesIn(const QString &book, int chapter) const { return verseCounts.at(book).at(chapter - 1); }
};

// Static because the pools and plans are handed its address; it has to outlive each of them.
FileAssetSource &authored()
{
    static FileAssetSource source({TestSupport::sourceRoot()});
    return source;
}

// A missing file throws, which fails the running test with the path in the message instead of
// going on with an empty document.
Json readDevotionalAsset(const QString &path)
{
    const auto bytes = authored().read(path);
    if (!bytes) {
        throw std::runtime_error("missing asset " + path.toStdString());
    }
    return parseJsonObject(*bytes);
}

// A verse citation reads back as exactly its reference; a chapter citation ("Psalms
// 1–5") as its book and first chapter, with the last chapter after the dash.
QString verseProblem(const Canon &canon, const DailyVerseRef &ref)
{
    // Has to come before the verse check, which looks the chapter up without testing that it
    // exists.
    if (!canon.hasChapter(ref.bookId, ref.chapter)) {
        return "no such chapter";
    }
    if (ref.verseStart < 1 || ref.verseEnd < ref.verseStart || ref.verseEnd > canon.versesIn(ref.bookId, ref.chapter)) {
        return "verses out of range";
    }
    const auto parsed = BibleReferenceParser::parse(ref.citation, canon.books);
    // A citation that cannot be parsed gives an empty optional, which differs from any reference,
    // so failure to parse and a wrong result are both reported here.
    if (parsed != ParsedBibleReference{ref.bookId, ref.chapter, ref.verseStart, ref.verseEnd}) {
        return "citation does not read back";
    }
    return QString();
}

// Returns an empty string when the reading is sound, otherwise the first problem found. Single
// chapters are passed with first equal to last.
QString chapterProblem(const Canon &canon, const QString &book, int first, int last, const QString &citation)
{
    if (!canon.hasChapter(book, first) || !canon.hasChapter(book, last) || last < first) {
        return "no such chapters";
    }
    // Splits at the en dash, not at a hyphen. "Psalms 1–5" gives "Psalms 1", which is parsed as a
    // reference, and "5", which is compared as plain text. Without a dash the whole citation is
    // the one part.
    const QStringList parts = citation.split(QChar(0x2013));
    const auto parsed = BibleReferenceParser::parse(parts.first(), canon.books);
    // The colon test keeps out verse citations, which could otherwise parse to the right book and
    // chapter.
    if (!parsed || parsed->bookId != book || parsed->chapter != first || citation.contains(QLatin1Char(':'))) {
        return "citation does not read back";
    }
    // The dash has to be there exactly when the range spans more than one chapter. For 1 to 5
    // there must be two parts, the second "5"; for 3 to 3, "Psalms 3–3" is refused as well as
    // "Psalms 3–4".
    if ((first == last) != (parts.size() == 1) || (parts.size() == 2 && parts.last() != QString::number(last))) {
        return "citation does not name the last chapter";
    }
    return QString();
}

struct WeeklyEntry
{
    QString bookId;
    int chapter;
    int end;
};

// Checks every entry and returns the chapters each track reads, in plan order.
std::map<int, QList<Chapter>> checkWeeklyPlan(const QString &path, QStringList &problems)
{
    const Canon &canon = Canon::kjv();
    // The plan class loads the same file through its own reader, while the checks below work on
    // the raw JSON.
    WeeklyReadingPlan plan(path, WeeklyReadingPlan::Deps{&authored()});
    runTask(plan.ensureLoaded());
    const Json json = readDevotionalAsset(path);
    std::map<int, QList<Chapter>> tracks;
    int week = 0;
    for (const Json &entries : json["weeks"]) {
        ++week;
        // A track is the position of an entry within its week, so track 0 collects the first
        // reading of each week.
        int track = 0;
        for (const Json &entry : entries) {
            const QString book = qs(entry["bookId"]);
            const int first = entry["chapter"];
            const int last = entry["end"];
            const QString problem = chapterProblem(canon, book, first, last, qs(entry["citation"]));
            if (!problem.isEmpty()) {
                problems.append(QStringLiteral("%1 week %2: %3").arg(path).arg(week).arg(problem));
            }
            // A range is spread into single chapters, so 1 to 5 adds five to the track and
            // coverage can be counted by chapter.
            for (int chapter = first; chapter <= last; ++chapter) {
                tracks[track].append({book, chapter});
            }
            ++track;
        }
    }
    return tracks;
}

// Neighbours may be equal, so a chapter read twice in a row passes; only a step backwards fails.
// Chapters must be in the canon, since the lookup throws for others.
bool inCanonOrder(const QList<Chapter> &chapters)
{
    const Canon &canon = Canon::kjv();
    for (qsizetype i = 1; i < chapters.size(); ++i) {
        if (canon.position.at(chapters[i - 1]) > canon.position.at(chapters[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(DevotionalAssets, KeyVersesNameEveryChapterOnce)
{
    const Canon &canon = Canon::kjv();
    ASSERT_EQ(canon.chapters.size(), 1189);
    DailyVersePools pools{DailyVersePools::Deps{&authored()}};
    const QList<DailyVerseRef> keys = runTask(pools.load(DailyVersePool::wholeCanon));
    // Stops the test on a wrong count, because the loop uses one index for both lists. With equal
    // lengths, a match at each index also proves that no chapter is missing or repeated.
    ASSERT_EQ(keys.size(), 1189);
    QStringList problems;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const DailyVerseRef &key = keys[i];
        if (Chapter{key.bookId, key.chapter} != canon.chapters[i]) {
            problems.append(key.citation + ": out of canon order");
        }
        if (const QString problem = verseProblem(canon, key); !problem.isEmpty()) {
            problems.append(key.citation + ": " + problem);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
}

TEST(DevotionalAssets, CuratedVersesAreRealAndDistinct)
{
    const Canon &canon = Canon::kjv();
    DailyVersePools pools{DailyVersePools::Deps{&authored()}};
    const QList<DailyVerseRef> curated = runTask(pools.load(DailyVersePool::curated));
    EXPECT_GE(curated.size(), 200);
    QStringList problems;
    std::set<QString> seen;
    for (const DailyVerseRef &verse : curated) {
        // Duplicates are recognised by citation text, and the insert reports whether the text was
        // new.
        if (!seen.insert(verse.citation).second) {
            problems.append(verse.citation + ": listed twice");
        }
        if (const QString problem = verseProblem(canon, verse); !problem.isEmpty()) {
            problems.append(verse.citation + ": " + problem);
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
}

TEST(DevotionalAssets, FourfoldPlanReadsTheWholeBibleInFourTracks)
{
    const Canon &canon = Canon::kjv();
    FourfoldPlan plan{FourfoldPlan::Deps{&authored()}};
    runTask(plan.ensureLoaded());
    const Json json = readDevotionalAsset(QString::fromLatin1(FourfoldPlan::kAssetPath));
    std::map<int, QList<Chapter>> tracks;
    // A set, since chapters may be read more than once: 365 days of four readings make 1460 for
    // 1189 chapters.
    std::set<Chapter> read;
    QStringList problems;
    int day = 0;
    for (const Json &readings : json["days"]) {
        ++day;
        if (readings.size() != 4) {
            problems.append(QStringLiteral("day %1: %2 readings").arg(day).arg(readings.size()));
        }
        int track = 0;
        for (const Json &reading : readings) {
            const Chapter chapter{qs(reading["bookId"]), int(reading["chapter"])};
            const QString problem = chapterProblem(canon, chapter.first, chapter.second, chapter.second, qs(reading["citation"]));
            if (!problem.isEmpty()) {
                problems.append(QStringLiteral("day %1: %2").arg(day).arg(problem));
                // Skipping leaves the track number where it was, so later readings that day would
                // land one track too low. The assertion after the loop ends the test before such
                // tracks are used.
                continue;
            }
            tracks[track++].append(chapter);
            read.insert(chapter);
        }
    }
    ASSERT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
    EXPECT_EQ(day, 365);
    // The readings were checked against the canon above, so 1189 different ones are the whole
    // Bible.
    EXPECT_EQ(read.size(), 1189u);
    for (const auto &[track, chapters] : tracks) {
        EXPECT_TRUE(inCanonOrder(chapters)) << "track " << track;
    }
}

TEST(DevotionalAssets, WeeklyPlansCoverTheirBooks)
{
    const Canon &canon = Canon::kjv();
    QStringList problems;

    // A different genre each day, the whole Bible once.
    const auto genres = checkWeeklyPlan("assets/devotional/genre_weekly_plan.json", problems);
    // The multiset keeps repeats. Its size is the number of readings and the size of the set built
    // from it the number of different chapters; both being 1189 means each is read once.
    std::multiset<Chapter> genreChapters;
    for (const auto &[track, chapters] : genres) {
        EXPECT_TRUE(inCanonOrder(chapters)) << "genre track " << track;
        genreChapters.insert(chapters.cbegin(), chapters.cend());
    }
    EXPECT_EQ(genres.size(), 7u);
    EXPECT_EQ(genreChapters.size(), 1189u);
    EXPECT_EQ(std::set<Chapter>(genreChapters.cbegin(), genreChapters.cend()).size(), 1189u);

    // The New Testament, Monday to Friday, in order.
    const auto nt = checkWeeklyPlan("assets/devotional/nt_year_plan.json", problems);
    QList<Chapter> ntChapters;
    for (int week = 0; week < 52; ++week) {
        for (int day = 0; day < 5; ++day) {
            // Reads across the tracks, all five days of a week before the next week. The week
            // works as an index only because each entry of this plan is a single chapter; a longer
            // range would shift the weeks after it.
            ntChapters.append(nt.at(day).at(week));
        }
    }
    EXPECT_EQ(nt.size(), 5u);
    // Everything from Matthew 1 to the end of the canon, 260 chapters, which is 52 weeks of five
    // days. Comparing whole lists checks order and completeness together.
    EXPECT_EQ(ntChapters, canon.chapters.mid(canon.position.at({"matthew", 1})));
    EXPECT_EQ(readDevotionalAsset("assets/devotional/nt_year_plan.json")["weekdays"], Json::array({1, 2, 3, 4, 5}));

    // Psalms and Proverbs, each twice, nothing else.
    const auto psalmsProverbs = checkWeeklyPlan("assets/devotional/psalms_proverbs_plan.json", problems);
    // Counts over all tracks together, so the two readings of a chapter may fall on different days
    // of the week.
    std::map<Chapter, int> times;
    for (const auto &[track, chapters] : psalmsProverbs) {
        for (const Chapter &chapter : chapters) {
            times[chapter] += 1;
        }
    }
    // 150 psalms and 31 chapters of Proverbs. Together with the count of 2 for each, the plan
    // comes to 362 chapter readings.
    EXPECT_EQ(times.size(), 150u + 31u);
    for (const auto &[chapter, count] : times) {
        EXPECT_TRUE(chapter.first == "psalms" || chapter.first == "proverbs") << chapter.first.toStdString();
        EXPECT_EQ(count, 2) << chapter.first.toStdString() << " " << chapter.second;
    }

    // The three plans share one list, so a single run reports the faulty entries of all of them,
    // each with its path and week.
    EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
}
