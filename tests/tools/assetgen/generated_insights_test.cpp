// The insights files the build generates: confessional links where the proof texts put
// them, commentary rows, bits and centuries that agree, what the app reads back from them,
// and a second run that writes the same bytes.

#include "book_codes.h"

#include "features/insights/domain/commentary_affinity.h"
#include "services/insights/book_insights_index.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

// Resolves a book's file below the shared generated asset root by default, or below another root,
// so the rerun test can read its own output by the same relative path.
QString generatedInsightsPath(const QString &bookId, const QString &root = TestSupport::generatedAssetRoot())
{
    return root + QStringLiteral("/assets/insights/%1.json").arg(bookId);
}

// Throws when the file can't be opened, which fails the calling test. Returning empty bytes
// instead would let two missing files compare equal in the rerun test.
QByteArray generatedInsightsBytes(const QString &bookId, const QString &root = TestSupport::generatedAssetRoot())
{
    QFile file(generatedInsightsPath(bookId, root));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("missing generated insights of " + bookId.toStdString());
    }
    return file.readAll();
}

// Ids come in the order of canonBooks(). The list is built on the first call and then shared, so
// callers get a reference that stays valid.
const QStringList &everyBook()
{
    static const QStringList books = [] {
        QStringList ids;
        for (const SourceBook &book : BookCodes::canonBooks()) {
            ids.append(book.id);
        }
        return ids;
    }();
    return books;
}

// Walks chapter, then verse, then that verse's links, where link[0] is the topic id and link[1]
// the kind, "c" being the confessional one. An empty topicId accepts a confessional link to any
// topic.
bool hasConfessionalLink(const Json &topics, const QString &topicId = {})
{
    for (const auto &[chapter, verses] : topics.items()) {
        for (const auto &[verse, links] : verses.items()) {
            for (const Json &link : links) {
                if (link[1] == "c" && (topicId.isEmpty() || link[0] == ss(topicId))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on. Romans alone is checked as the sign that the
// step ran.
#define REQUIRE_INSIGHTS()                                                                                                                 \
    if (!QFile::exists(generatedInsightsPath(QStringLiteral("romans")))) {                                                                 \
        GTEST_SKIP() << "the insights files were not generated";                                                                           \
    }

} // namespace

TEST(GeneratedInsights, ProofTextsLinkTheirTopicsAndCommentaryRowsAgreeWithTheirBits)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    REQUIRE_INSIGHTS();
    int files = 0;
    for (const QString &book : everyBook()) {
        files += QFile::exists(generatedInsightsPath(book)) ? 1 : 0;
    }
    EXPECT_EQ(files, 66);

    const Json romans = parseJsonObject(generatedInsightsBytes(QStringLiteral("romans")));
    const Json at324 = romans["topics"]["3"]["24"];
    // The whole link is compared, so an entry for justification of another kind, or with an extra
    // element, does not count.
    EXPECT_NE(std::find(at324.begin(), at324.end(), Json::array({"justification", "c"})), at324.end()) << at324.dump();
    for (const QString &book : {QStringLiteral("genesis"), QStringLiteral("psalms"), QStringLiteral("hebrews")}) {
        EXPECT_TRUE(hasConfessionalLink(parseJsonObject(generatedInsightsBytes(book))["topics"])) << ss(book);
    }

    std::set<int> centuries;
    for (const QString &book : everyBook()) {
        const Json commentary = parseJsonObject(generatedInsightsBytes(book))["commentary"];
        // The number of author rows sets how many low bits a verse's author mask may use, so it is
        // needed before the masks are checked.
        const int rows = int(commentary["byAuthor"].size());
        EXPECT_EQ(commentary["total"].get<int>(), rows) << ss(book);
        for (const auto &[chapter, verses] : commentary["authorBits"].items()) {
            for (const auto &[verse, bits] : verses.items()) {
                EXPECT_NE(bits.get<qint64>(), 0) << ss(book) << ' ' << chapter << ':' << verse;
                // No bit may point past the last row. With 3 rows, a mask of 7 shifted right by 3
                // leaves 0 and passes, while 8 leaves 1 and fails.
                EXPECT_EQ(bits.get<qint64>() >> rows, 0) << ss(book) << ' ' << chapter << ':' << verse;
            }
        }
        for (const auto &[chapter, verses] : commentary["byVerse"].items()) {
            for (const auto &[verse, counts] : verses.items()) {
                // The chapter is tested first, so the verse is looked up only in a chapter that
                // exists. The check runs one way: a verse with century counts must also have
                // author bits.
                EXPECT_TRUE(commentary["authorBits"].contains(chapter) && commentary["authorBits"][chapter].contains(verse))
                    << ss(book) << ' ' << chapter << ':' << verse;
                for (const auto &[century, n] : counts.items()) {
                    // Centuries are object keys and therefore text; std::stoi throws on a key that
                    // does not start with a number, which fails the test.
                    centuries.insert(std::stoi(century));
                }
            }
        }
    }
    // Gathered over all books, so equality means both that no other century occurs and that each
    // of the three occurs at least once.
    EXPECT_EQ(centuries, (std::set<int>{18, 19, 20}));
    const Json psalms = parseJsonObject(generatedInsightsBytes(QStringLiteral("psalms")))["commentary"]["byAuthor"];
    QStringList ids;
    for (const Json &row : psalms) {
        ids.append(qs(row[0].get<std::string>()));
    }
    EXPECT_TRUE(ids.contains(QStringLiteral("mhcc")) && ids.contains(QStringLiteral("tdavid"))) << ss(ids.join(' '));

    QFile manifestFile(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/bible/generated-manifest.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const Json manifest = parseJsonObject(manifestFile.readAll())["insights"];
    for (const char *key : {"aliases", "matched", "unmatched", "books", "links_per_document"}) {
        EXPECT_FALSE(manifest[key].empty()) << key;
    }
    // Checked apart from the loop above, which would accept a manifest with a single book.
    EXPECT_EQ(manifest["books"].size(), 66u);
}

TEST(GeneratedInsights, TheAppReadsRomansWithItsCommentatorsAndWordStudyFindsJustification)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    REQUIRE_INSIGHTS();
    const BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(QString::fromUtf8(generatedInsightsBytes(QStringLiteral("romans"))));
    const auto index = std::make_shared<const BookInsightsIndex>(parsed.topics, parsed.commentary);
    EXPECT_FALSE(index->isEmpty());
    // Every hosted commentator with a passage in Romans: Matthew Henry and Scofield.
    EXPECT_EQ(index->commentary().total, 2);
    EXPECT_EQ(index->commentary().byAuthor.size(), 2);

    // The replacement loader ignores the book id and always hands out the Romans index parsed
    // above. The lambda is a coroutine that reads its capture, so it must stay installed until the
    // task has finished.
    BookInsightsIndex::setLoaderForTesting([index](QString) -> Task<BookInsightsIndex::Ptr> { co_return index; });
    const TopicScriptureQueries queries;
    const QSet<QString> topics = TestSupport::runTask(queries.authoritativeTopicIdsForVerse(QStringLiteral("romans"), 3, 24));
    // The loader is shared by the whole process, so it is cleared once the query is done and
    // before the expectation, or later tests would get Romans for every book.
    BookInsightsIndex::setLoaderForTesting({});
    EXPECT_TRUE(topics.contains(QStringLiteral("justification"))) << ss(QStringList(topics.begin(), topics.end()).join(' '));
}

TEST(GeneratedInsights, PsalmsHasThreeHostedReadersToCompareAndPsalmTwentyThreeTooFew)
{
    REQUIRE_INSIGHTS();
    const BookInsightsIndex::Parsed psalms = BookInsightsIndex::parse(QString::fromUtf8(generatedInsightsBytes(QStringLiteral("psalms"))));
    const CommentaryAffinityService &service = CommentaryAffinityService::instance();
    // No chapter in the scope means the whole book, whose units are then chapters: 150 for Psalms.
    // The last check of this test passes chapter 23 instead.
    const CommentaryAffinity book = service.build(psalms.commentary, InsightsScope{QStringLiteral("psalms"), std::nullopt});
    ASSERT_FALSE(book.isEmpty());
    EXPECT_TRUE(book.byChapter);
    EXPECT_EQ(book.units.size(), 150);
    QStringList ids;
    for (const AffinityRow &row : book.rows) {
        ids << row.authorId;
    }
    // Sorted because the order of the rows is not what is tested here.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"mhcc", "scofield", "tdavid"}));
    // The Treasury of David goes through every psalm.
    EXPECT_GE(book.throughCount, 1);
    // Psalm 23 is commented at its first verse only: one unit is too few to compare.
    EXPECT_TRUE(service.build(psalms.commentary, InsightsScope{QStringLiteral("psalms"), 23}).isEmpty());
}

TEST(GeneratedInsights, ASecondRunWritesTheSameBytes)
{
    REQUIRE_INSIGHTS();
#if !defined(VELLUMAR_HAS_ASSETGEN) || !defined(VELLUMAR_SWORD_LIBRARY_DIR)
    GTEST_SKIP() << "no asset generator in this build";
#else
    QTemporaryDir out;
    QProcess generator;
    // Runs the real generator on the same shared data but into a temporary folder, so the files
    // under test are not overwritten.
    generator.start(TestSupport::assetgenBinary(),
        {QStringLiteral("generate"), QStringLiteral("--out"), out.path(), QStringLiteral("--sword"),
            QStringLiteral(VELLUMAR_SWORD_LIBRARY_DIR), QStringLiteral("--data"), TestSupport::sharedDataDir(), QStringLiteral("--only"),
            QStringLiteral("commentaries,insights")});
    // The limit is in milliseconds, two minutes. waitForFinished also returns false when the
    // program could not be started, so the exit code is read only after a finished run.
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().constData();
    for (const QString &book : everyBook()) {
        // Compared inside EXPECT_TRUE so that a difference prints the book id and not two whole
        // files.
        EXPECT_TRUE(generatedInsightsBytes(book) == generatedInsightsBytes(book, out.path())) << ss(book);
    }
#endif
}
