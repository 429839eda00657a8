// Finding, reading and caching the word-study source files.

#include "word_study_fixture.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::runTask;

namespace {

const QString kWordStudyJohn = QStringLiteral("assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm");
const QString kManifest = AssetPacks::kBuiltInManifestPath;

} // namespace

TEST(WordStudySources, BookMapsComeFromTheListingAndEmptyOnesAreForgottenOnPackChanges)
{
    WordStudyWorld world;
    world.addListedFile(kWordStudyJohn, QStringLiteral("\\c 3\n\\v 16 For God"));
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv/01-GENESIS.usfm"), QStringLiteral("\\c 1\n\\v 1 x"));
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv/notes.txt"), QStringLiteral("x"));
    // Two files of one book: the later path in sorted order is read.
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv/02-GENeng-old.usfm"), QStringLiteral("\\c 1\n\\v 1 old"));
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv/02-GENeng-new.usfm"), QStringLiteral("\\c 1\n\\v 1 new"));
    world.addListedFile(QStringLiteral("assets/bible/sources/kjv2/73-JHNeng.usfm"), QStringLiteral("\\c 1\n\\v 1 other source"));

    const WordStudyService::SourceBookMap kjv = runTask(world.service.loadSourceBookAssetMap("kjv"));
    EXPECT_EQ(kjv.books, QStringList({"genesis", "john"}));
    EXPECT_EQ(kjv.pathByBook.value("john"), kWordStudyJohn);
    EXPECT_EQ(kjv.pathByBook.value("genesis"), "assets/bible/sources/kjv/02-GENeng-old.usfm");
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("genesis", 1, "kjv", 1))->text, "old");

    // A source without files is an empty map, cached like any other.
    EXPECT_TRUE(runTask(world.service.loadSourceBookAssetMap("web")).books.isEmpty());
    EXPECT_TRUE(runTask(world.service.loadSourceBookAssetMap("web")).books.isEmpty());
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("john", 3, "web", 16)), nullptr);
    // One listing of the manifest serves every source.
    EXPECT_EQ(world.assets.readCount(kManifest), 1);

    // Installing the pack: only the empty map is listed again.
    world.addListedFile(QStringLiteral("assets/bible/sources/web/73-JHNeng-web.usfm"), QStringLiteral("\\c 3\n\\v 16 For God"));
    world.packChanges.notify();
    EXPECT_EQ(runTask(world.service.loadSourceBookAssetMap("web")).books, QStringList({"john"}));
    EXPECT_EQ(runTask(world.service.loadSourceBookAssetMap("kjv")).books, QStringList({"genesis", "john"}));
    EXPECT_EQ(world.assets.readCount(kManifest), 2);
    // The verses of the source that came with the pack are found, also one asked before.
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("john", 3, "web", 16))->text, "For God");
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("john", 3, "web", 17)), nullptr);
    EXPECT_NE(runTask(world.service.loadVerseFromSource("john", 3, "kjv", 16)), nullptr);
}

TEST(WordStudySources, TheVersesOfAChapterAskedAtOnceReadTheManifestOnce)
{
    WordStudyWorld world;
    QString chapter = QStringLiteral("\\c 3\n");
    for (int verse = 1; verse <= 36; ++verse) {
        chapter += QStringLiteral("\\v %1 \\w For|strong=\"G1063\"\\w* God\n").arg(verse);
    }
    world.addListedFile(kWordStudyJohn, chapter);
    world.addListedFile(QStringLiteral("assets/bible/sources/web/73-JHNeng-web.usfm"), chapter);

    // As the reader's prefetch asks while John 3 is prepared: every verse at once, then
    // another source.
    QList<SharedFuture<ParsedUsfmVersePtr>> verses;
    for (int verse = 1; verse <= 36; ++verse) {
        verses.append(share(world.service.loadVerseFromSource("john", 3, "kjv", verse)));
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return std::all_of(verses.begin(), verses.end(), [](const auto &v) { return v.isReady(); }); }));
    for (int verse = 1; verse <= 36; ++verse) {
        ASSERT_NE(verses[verse - 1].state()->value.value_or(nullptr), nullptr) << verse;
    }
    EXPECT_NE(runTask(world.service.loadVerseFromSource("john", 3, "web", 16)), nullptr);
    EXPECT_EQ(world.assets.readCount(kManifest), 1);
    EXPECT_EQ(world.assets.readCount(kWordStudyJohn), 1);
}

TEST(WordStudySources, AFileIsParsedOnceAndAFailedReadIsTriedAgain)
{
    WordStudyWorld world;
    world.addListedFile(kWordStudyJohn, QStringLiteral("\\c 3\n\\v 16 \\w For|strong=\"G1063\"\\w* God\n\\v 17 For God sent"));
    const QString acts = QStringLiteral("assets/bible/sources/kjv/75-ACTeng-kjv2006.usfm");
    world.addListedFile(acts, QString());
    world.assets.remove(acts);

    // Concurrent readers share one parse.
    auto first = TestSupport::start(world.service.loadParsedUsfm(kWordStudyJohn));
    auto second = TestSupport::start(world.service.loadParsedUsfm(kWordStudyJohn));
    ASSERT_TRUE(TestSupport::waitFor([&] { return first.isReady() && second.isReady(); }));
    EXPECT_EQ(TestSupport::resultOf(first).get(), TestSupport::resultOf(second).get());
    EXPECT_EQ(TestSupport::resultOf(first)->size(), 2);
    EXPECT_EQ(world.assets.readCount(kWordStudyJohn), 1);

    // Verses, misses included, answer from the book kept parsed.
    const ParsedUsfmVersePtr verse = runTask(world.service.loadVerseFromSource("john", 3, "kjv", 16));
    ASSERT_NE(verse, nullptr);
    EXPECT_EQ(verse->tokens.size(), 1);
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("john", 3, "kjv", 99)), nullptr);
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("john", 3, "kjv", 16)).get(), verse.get());
    EXPECT_EQ(world.assets.readCount(kWordStudyJohn), 1);

    // A listed file that cannot be read fails the read, and is read again next time.
    EXPECT_EQ(TestSupport::failureOf(world.service.loadVerseFromSource("acts", 1, "kjv", 1)), "Unable to load asset: " + acts);
    world.assets.add(acts, QByteArray("\\c 1\n\\v 1 The former treatise"));
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("acts", 1, "kjv", 1))->text, "The former treatise");
}

TEST(WordStudySources, TheBooksOfTheLastVersesReadStayParsedAndABookHeldElsewhereIsNotParsedAgain)
{
    WordStudyWorld world;
    // Six books of one source, as a long read passes them.
    const QList<WordStudyWorld::Book> books = {{"matthew", "Matthew", "NT", 40}, {"mark", "Mark", "NT", 41}, {"luke", "Luke", "NT", 42},
        {"john", "John", "NT", 43}, {"acts", "Acts", "NT", 44}, {"romans", "Romans", "NT", 45}};
    const QStringList codes = {"MAT", "MRK", "LUK", "JHN", "ACT", "ROM"};
    world.addIndex(QStringLiteral("kjv"), books);
    QStringList paths;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        paths.append(QStringLiteral("assets/bible/sources/kjv/%1-%2eng.usfm").arg(70 + i).arg(codes[i]));
        world.addListedFile(paths.last(), QStringLiteral("\\c 1\n\\v 1 \\w Word|strong=\"G3056\"\\w*\n\\v 2 \\w and|x-src=\"kjv\"\\w*"));
    }
    const auto readAll = [&] {
        for (const WordStudyWorld::Book &book : books) {
            ASSERT_NE(runTask(world.service.loadVerseFromSource(book.id, 1, "kjv", 1)), nullptr) << book.id;
        }
    };
    const ParsedUsfmVersePtr held = runTask(world.service.loadVerseFromSource("mark", 1, "kjv", 2));
    readAll();
    EXPECT_EQ(world.service.keptParsedBooks(), QStringList({paths[5], paths[4], paths[3], paths[2]}).mid(0, WordStudyService::kKeptParsedBooks));
    for (const QString &path : paths) {
        EXPECT_EQ(world.assets.readCount(path), 1) << path.toStdString();
    }

    // Back to the first book: parsed again. A book whose verse is still held, and the one
    // just read, are not.
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("matthew", 1, "kjv", 2))->tokens.size(), 1);
    EXPECT_EQ(world.assets.readCount(paths[0]), 2);
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("mark", 1, "kjv", 2)).get(), held.get());
    EXPECT_EQ(world.assets.readCount(paths[1]), 1);
    EXPECT_EQ(runTask(world.service.loadVerseFromSource("mark", 1, "kjv", 9)), nullptr);
    EXPECT_EQ(world.assets.readCount(paths[1]), 1);

    // The Strong's index holds every book it was built over: once it is built no book is
    // read again, however far the reading goes, and the scan does not run again.
    WordStudyResult word;
    word.word = word.normalizedWord = QStringLiteral("word");
    word.sourceId = QStringLiteral("kjv");
    word.strongNumber = QStringLiteral("G3056");
    word.hasStrongNumber = true;
    EXPECT_EQ(runTask(world.service.ensureFullOccurrences(word)).occurrences.size(), 6);
    QList<int> reads;
    for (const QString &path : paths) {
        reads.append(world.assets.readCount(path));
    }
    readAll();
    readAll();
    EXPECT_EQ(runTask(world.service.ensureFullOccurrences(word)).occurrences.size(), 6);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(world.assets.readCount(paths[i]), reads[i]) << paths[i].toStdString();
    }
}
