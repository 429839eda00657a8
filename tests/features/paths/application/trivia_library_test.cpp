// The trivia library over fixture assets: one read per file, a failed read tried again, the
// lookups by id and heading, the Spanish texts and the rounds dealt through it; and, when the
// build generated the bank, every file of it.

#include "features/paths/application/trivia_library.h"

#include "features/paths/application/paths_settings.h"
#include "features/paths/application/trivia_headings_provider.h"
#include "services/preferences/preference_store.h"

#include "features/paths/domain/trivia_deal.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json_decode.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using TestSupport::runTask;

namespace {

// Builds one question in the bank's JSON. Chained arg calls fill the lowest-numbered marker still
// left, so the calls must run id, difficulty, answer to match %1, %2 and %3, even though %3 stands
// before %2 in the text; the id goes into both the id and the question text.
QByteArray triviaQuestionText(const QString &id, int difficulty, const QString &answer = QStringLiteral("light"))
{
    return QStringLiteral(R"({"id": "%1", "q": "Complete %1: _____", "a": "%3", "w": ["dark", "day", "night"], "v": [3], "d": %2})")
        .arg(id)
        .arg(difficulty)
        .arg(answer)
        .toUtf8();
}

// Genesis with chapters 1 (easy, hard), 2 (medium) and a chapter key that is no number;
// Ruth with chapter 1 (easy); the index lists both and a chapter of Genesis without questions.
struct TriviaFixture
{
    FakeAssetSource assets;
    TriviaLibrary library{&assets};

    TriviaFixture()
    {
        // The index promises one question for Genesis 3, but the book file below has no chapter 3.
        // Its four chapters, three of Genesis and one of Ruth, are the count the index tests
        // expect.
        assets.add(TriviaLibrary::kIndexPath, QByteArrayLiteral(R"({"books": {"genesis": {"1": 2, "2": 1, "3": 1}, "ruth": {"1": 1}}})"));
        // The "x" entry must be dropped without spoiling the rest of the book: neither its key nor
        // the bare 1 in its list makes a chapter or a question.
        assets.add(QStringLiteral("assets/trivia/genesis.json"),
            "{\"chapters\": {\"1\": [" + triviaQuestionText(QStringLiteral("genesis.1.3"), 1) + ", "
                + triviaQuestionText(QStringLiteral("genesis.1.16"), 3) + "], \"2\": ["
                + triviaQuestionText(QStringLiteral("genesis.2.7"), 2) + "], \"x\": [1]}}");
        assets.add(QStringLiteral("assets/trivia/ruth.json"),
            "{\"chapters\": {\"1\": [" + triviaQuestionText(QStringLiteral("ruth.1.16"), 1) + "]}}");
        // The padded " The Creation " is there to be trimmed, and only Genesis 2 has a heading
        // that is not at verse 1. Ruth has none.
        assets.add(TriviaLibrary::kHeadingsPath,
            QByteArrayLiteral(
                R"({"books": {"genesis": {"1": {"t": " The Creation ", "v": 1}, "2": {"t": "Eden", "v": 4}, "3": {"t": "The Fall", "v": 1}}}})"));
        assets.add(TriviaLibrary::kSpanishHeadingsPath, QByteArrayLiteral(R"({"books": {}})"));
        // genesis.1.3 is complete, genesis.1.16 has no question text and too few wrong options,
        // and genesis.2.7 is absent, which gives one translated case and two that stay English.
        assets.add(QStringLiteral("assets/trivia/es/genesis.json"),
            QByteArrayLiteral(
                R"({"chapters": {"1": [{"id": "genesis.1.3", "q": "Completa Génesis 1:3: «_____»", "a": "luz", "w": ["tinieblas", "día", "noche"]}, {"id": "genesis.1.16", "a": "lumbreras", "w": ["uno"]}]}})"));
    }

    static QStringList idsOf(const QList<TriviaQuestion> &questions)
    {
        QStringList ids;
        for (const TriviaQuestion &question : questions) {
            ids.append(question.id);
        }
        return ids;
    }
};

TEST(TriviaLibrary, ReadsABookOnceForConcurrentRequests)
{
    TriviaFixture fixture;
    // A book long enough to be decoded on a worker, so that the two requests overlap.
    QByteArray big = "{\"chapters\": {\"1\": [" + triviaQuestionText(QStringLiteral("ruth.1.16"), 1) + "]}"
        + QByteArray(kBackgroundDecodeThreshold, ' ') + "}";
    // Replaces the fixture's small file at the same path. The padding is whitespace between two
    // closing braces, which JSON allows, so the book still decodes to its one question.
    fixture.assets.add(QStringLiteral("assets/trivia/ruth.json"), big);
    // Both requests start before either is awaited. Running the first to its end here would leave
    // the second to be answered from the kept book, and the shared read would go untested.
    auto first = TestSupport::start(fixture.library.book(QStringLiteral("ruth")));
    auto second = TestSupport::start(fixture.library.book(QStringLiteral("ruth")));
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    EXPECT_EQ(TestSupport::resultOf(first).questionCount(), 1);
    EXPECT_EQ(TestSupport::resultOf(second).questionCount(), 1);
    // A request after the load has finished must not read again either, so the count covers both
    // sharing a running load and keeping a finished one.
    runTask(fixture.library.book(QStringLiteral("ruth")));
    EXPECT_EQ(fixture.assets.readCount(QStringLiteral("assets/trivia/ruth.json")), 1);

    const TriviaBook genesis = runTask(fixture.library.book(QStringLiteral("genesis")));
    ASSERT_EQ(genesis.chapters.size(), 2);
    EXPECT_EQ(genesis.chapters[0].first, 1);
    EXPECT_EQ(genesis.chapter(1).last().difficulty, TriviaDifficulty::hard);
    // The question's JSON has no book or chapter field, so the library has to fill in both.
    EXPECT_EQ(genesis.chapter(1).last().book, QStringLiteral("genesis"));
    EXPECT_EQ(genesis.chapter(2).first().chapter, 2);
    EXPECT_TRUE(runTask(fixture.library.chapter(QStringLiteral("genesis"), 3)).isEmpty());
    EXPECT_TRUE(runTask(fixture.library.chapter(QStringLiteral("exodus"), 1)).isEmpty());
}

TEST(TriviaLibrary, AFailedReadIsTriedAgain)
{
    TriviaFixture fixture;
    const QString ruth = QStringLiteral("assets/trivia/ruth.json");
    // This read goes through the same source and adds one to the count checked below. The bytes
    // are kept so that the good file can be put back.
    const QByteArray good = *fixture.assets.read(ruth);

    // Missing, then not JSON, then a question without its answer: empty each time, read each time.
    fixture.assets.remove(ruth);
    EXPECT_TRUE(runTask(fixture.library.book(QStringLiteral("ruth"))).isEmpty());
    fixture.assets.add(ruth, QByteArrayLiteral("{\"chapters\": "));
    EXPECT_TRUE(runTask(fixture.library.book(QStringLiteral("ruth"))).isEmpty());
    // Works on a copy, as replace changes the array in place. The text to cut must match the
    // helper's output down to the spaces; otherwise nothing is removed and the book loads.
    fixture.assets.add(ruth, QByteArray(good).replace("\"a\": \"light\", ", ""));
    EXPECT_TRUE(runTask(fixture.library.book(QStringLiteral("ruth"))).isEmpty());
    fixture.assets.add(ruth, good);
    EXPECT_EQ(runTask(fixture.library.book(QStringLiteral("ruth"))).questionCount(), 1);
    runTask(fixture.library.book(QStringLiteral("ruth")));
    // The test's own read, the three failures and the one that was kept.
    EXPECT_EQ(fixture.assets.readCount(ruth), 5);

    // The same for the index.
    const QByteArray index = *fixture.assets.read(TriviaLibrary::kIndexPath);
    // Valid JSON whose root is an array: it parses, so the rejection has to come from its shape.
    fixture.assets.add(TriviaLibrary::kIndexPath, QByteArrayLiteral("[1]"));
    EXPECT_EQ(runTask(fixture.library.index()).chapterCount(), 0);
    fixture.assets.add(TriviaLibrary::kIndexPath, index);
    EXPECT_EQ(runTask(fixture.library.index()).chapterCount(), 4);
}

TEST(TriviaLibrary, AnswersTheIndexAndTheHeadings)
{
    TriviaFixture fixture;
    const TriviaIndex index = runTask(fixture.library.index());
    EXPECT_EQ(index.bookOrder, (QStringList{QStringLiteral("genesis"), QStringLiteral("ruth")}));
    EXPECT_EQ(index.chapterNumbersOf(QStringLiteral("genesis")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(index.chaptersOf(QStringLiteral("exodus")).isEmpty());
    EXPECT_EQ(TriviaIndex::fromJson(Json::object()).chapterCount(), 0);
    // The count is of chapters, not questions: "1" counts once although it holds 2, while "one"
    // and "2.5" are dropped because a chapter key must be a whole number.
    EXPECT_EQ(
        TriviaIndex::fromJson(parseJson(QByteArrayLiteral(R"({"books": {"ruth": {"1": 2, "one": 3, "2.5": 1}}})"))).chapterCount(), 1);

    const TriviaHeadings english = runTask(fixture.library.headings(StudyLanguage::en));
    EXPECT_EQ(english.books.value(QStringLiteral("genesis")).value(1), (TriviaChapterHeading{QStringLiteral("The Creation"), 1}));
    EXPECT_TRUE(runTask(fixture.library.headings(StudyLanguage::es)).isEmpty());
    // A verse-1 heading of a later chapter wins over an earlier heading at another verse.
    EXPECT_EQ(english.levelTitle(QStringLiteral("genesis"), {2, 3}), QStringLiteral("The Fall"));
    // Chapter 4 has no heading and that of chapter 2 is at verse 4, yet it is used, because no
    // verse-1 heading competes with it.
    EXPECT_EQ(english.levelTitle(QStringLiteral("genesis"), {2, 4}), QStringLiteral("Eden"));
    EXPECT_EQ(english.levelTitle(QStringLiteral("genesis"), {4}), std::nullopt);
    EXPECT_EQ(english.levelTitle(QStringLiteral("ruth"), {1}), std::nullopt);
}

TEST(TriviaLibrary, FindsQuestionsByIdInTheGivenOrder)
{
    TriviaFixture fixture;
    // Of seven ids three are found. "genesis.1" has too few parts, "a.b.c.d" too many,
    // "genesis.x.2" a chapter that is no number, and "genesis.2.99" is well formed but not in the
    // book; each is left out without leaving a gap. Ruth comes first because it was asked for
    // first.
    const QList<TriviaQuestion> found
        = runTask(fixture.library.byIds({QStringLiteral("ruth.1.16"), QStringLiteral("genesis.1"), QStringLiteral("genesis.x.2"),
            QStringLiteral("genesis.2.7"), QStringLiteral("genesis.2.99"), QStringLiteral("genesis.1.3"), QStringLiteral("a.b.c.d")}));
    EXPECT_EQ(TriviaFixture::idsOf(found),
        (QStringList{QStringLiteral("ruth.1.16"), QStringLiteral("genesis.2.7"), QStringLiteral("genesis.1.3")}));
}

TEST(TriviaLibrary, RefusesABookIdThatCouldLeaveTheFolder)
{
    TriviaFixture fixture;
    fixture.assets.add(QStringLiteral("assets/x.json"), QByteArrayLiteral(R"({"chapters": {"1": []}})"));
    // Empty answers alone would prove little, since a read that finds nothing gives the same; the
    // total of reads staying put shows that the id was turned away before it became a path.
    const int before = fixture.assets.totalReads();
    EXPECT_TRUE(runTask(fixture.library.book(QStringLiteral("../x"))).isEmpty());
    EXPECT_TRUE(runTask(fixture.library.byIds({QStringLiteral("../x.1.1")})).isEmpty());
    TriviaQuestion stray;
    stray.id = QStringLiteral("../x.1.1");
    stray.book = QStringLiteral("../x");
    EXPECT_EQ(runTask(fixture.library._inLanguage({stray}, StudyLanguage::es)), QList<TriviaQuestion>{stray});
    EXPECT_EQ(fixture.assets.totalReads(), before);
}

TEST(TriviaLibrary, TranslatesIntoSpanishKeepingLengthAndOrder)
{
    TriviaFixture fixture;
    const QList<TriviaQuestion> questions = runTask(fixture.library.byIds(
        {QStringLiteral("genesis.2.7"), QStringLiteral("genesis.1.3"), QStringLiteral("ruth.1.16"), QStringLiteral("genesis.1.16")}));
    ASSERT_EQ(questions.size(), 4);
    EXPECT_EQ(runTask(fixture.library._inLanguage(questions, StudyLanguage::en)), questions);

    const QList<TriviaQuestion> spanish = runTask(fixture.library._inLanguage(questions, StudyLanguage::es));
    EXPECT_EQ(TriviaFixture::idsOf(spanish), TriviaFixture::idsOf(questions));
    EXPECT_EQ(spanish[0], questions[0]);
    EXPECT_EQ(spanish[1].answer, QStringLiteral("luz"));
    // Must hold before the dereference on the next line. A translated question carries its whole
    // English form with it.
    ASSERT_TRUE(spanish[1].englishOriginal);
    EXPECT_EQ(*spanish[1].englishOriginal, questions[1]);
    // Ruth has no Spanish file; the Spanish entry of genesis.1.16 has one wrong option for three.
    EXPECT_EQ(spanish[2], questions[2]);
    EXPECT_EQ(spanish[3], questions[3]);
    // The second translation is answered from the kept Spanish book, although three of the four
    // questions need it.
    runTask(fixture.library._inLanguage(questions, StudyLanguage::es));
    EXPECT_EQ(fixture.assets.readCount(QStringLiteral("assets/trivia/es/genesis.json")), 1);
}

TEST(TriviaLibrary, DealsRoundsForEachScope)
{
    TriviaFixture fixture;
    const QStringList canon{QStringLiteral("genesis"), QStringLiteral("ruth"), QStringLiteral("matthew")};

    // The final 0 sets no limit here: both questions of the chapter are dealt, the easy one (d 1)
    // before the hard one (d 3).
    const TriviaPlayRequest chapter{TriviaScopeKind::chapter, QStringLiteral("genesis"), 1, TriviaLevel::ramp, 0};
    EXPECT_EQ(TriviaFixture::idsOf(runTask(loadTriviaRound(chapter, canon, fixture.library, {}, 1))),
        (QStringList{QStringLiteral("genesis.1.3"), QStringLiteral("genesis.1.16")}));

    const TriviaPlayRequest oldTestament{TriviaScopeKind::oldTestament, std::nullopt, std::nullopt, TriviaLevel::any, 5};
    // The last argument is the seed; the same seed must deal the same round again, which the
    // repeated call with 11 checks.
    const QList<TriviaQuestion> round = runTask(loadTriviaRound(oldTestament, canon, fixture.library, {}, 11));
    EXPECT_EQ(round.size(), 3); // one a chapter: genesis 1 and 2 and ruth 1
    EXPECT_EQ(TriviaFixture::idsOf(runTask(loadTriviaRound(oldTestament, canon, fixture.library, {}, 11))), TriviaFixture::idsOf(round));
    const TriviaPlayRequest gospels{TriviaScopeKind::gospels, std::nullopt, std::nullopt, TriviaLevel::any, 5};
    EXPECT_TRUE(runTask(loadTriviaRound(gospels, canon, fixture.library, {}, 11)).isEmpty());

    // The missed round resolves what it can of the first twenty ids, in an order of the seed.
    const TriviaPlayRequest missed{TriviaScopeKind::missed, std::nullopt, std::nullopt, TriviaLevel::any, 20};
    const QStringList missedIds{
        QStringLiteral("genesis.1.3"), QStringLiteral("gone.1.1"), QStringLiteral("ruth.1.16"), QStringLiteral("genesis.2.7")};
    const QStringList dealt = TriviaFixture::idsOf(runTask(loadTriviaRound(missed, canon, fixture.library, missedIds, 5)));
    EXPECT_EQ(dealt.size(), 3);
    EXPECT_EQ(TriviaFixture::idsOf(runTask(loadTriviaRound(missed, canon, fixture.library, missedIds, 5))), dealt);
    EXPECT_TRUE(runTask(loadTriviaRound(missed, canon, fixture.library, {}, 5)).isEmpty());
}

TEST(TriviaLibrary, HeadingsProviderFollowsThePathsLanguage)
{
    TriviaFixture fixture;
    MemoryPreferenceStore prefs;
    PathsSettings settings(&prefs);
    PathsLanguageProvider language(settings);
    TriviaHeadingsProvider headings(fixture.library, language);
    QSignalSpy changed(&headings, &TriviaHeadingsProvider::changed);

    const SharedFuture<TriviaHeadings> english = headings.value();
    // Equal states mean that both calls share one load; asking again does not start another.
    EXPECT_EQ(headings.value().state(), english.state());
    ASSERT_TRUE(TestSupport::waitUntilReady(english, std::chrono::seconds(10)));
    EXPECT_FALSE(TestSupport::resultOf(english).isEmpty());

    runTask(settings.setLanguage(StudyLanguage::es));
    EXPECT_EQ(changed.count(), 1);
    const SharedFuture<TriviaHeadings> spanish = headings.value();
    // The language change must replace the future, or a reader asking again would still get the
    // English headings.
    EXPECT_NE(spanish.state(), english.state());
    ASSERT_TRUE(TestSupport::waitUntilReady(spanish, std::chrono::seconds(10)));
    EXPECT_TRUE(TestSupport::resultOf(spanish).isEmpty());
}

// The bank the build generated, when it did.
struct GeneratedTriviaBank
{
    FileAssetSource assets{{TestSupport::generatedAssetRoot()}};
    TriviaLibrary library{&assets};
    bool available() const { return assets.exists(TriviaLibrary::kIndexPath); }
};

TEST(TriviaLibrary, LoadsEveryBookOfTheGeneratedBank)
{
    GeneratedTriviaBank bank;
    if (!bank.available()) {
        GTEST_SKIP() << "the trivia bank was not generated";
    }
    const TriviaIndex index = runTask(bank.library.index());
    ASSERT_FALSE(index.isEmpty());
    for (const QString &book : index.bookOrder) {
        const TriviaBook questions = runTask(bank.library.book(book));
        ASSERT_FALSE(questions.isEmpty()) << book.toStdString();
        for (const auto &[chapter, count] : index.chaptersOf(book)) {
            // The listed counts must match exactly here, unlike in the fixture, whose index names
            // a chapter the file lacks.
            EXPECT_EQ(questions.chapter(chapter).size(), count) << book.toStdString() << " " << chapter;
        }
        // The loop checks only chapters the index lists; comparing the sizes also catches a
        // chapter in the book that the index leaves out.
        EXPECT_EQ(questions.chapters.size(), index.chaptersOf(book).size()) << book.toStdString();
    }
}

} // namespace
