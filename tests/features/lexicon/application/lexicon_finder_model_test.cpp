// The word finder's state over a fake finder service and a fake scheduler: the typing
// pause, Enter, clear and spaces, mode changes and the English offer, the verse steps and
// a picked verse, a result that lands after the finder closed, and a search that fails.

#include "features/lexicon/application/lexicon_finder_model.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Shared between a test and the fake services, which hold a plain pointer to it. It belongs to the
// fixture and so outlives the models the tests create.
struct FinderSearches
{
    // "mode:text:translation", in the order the searches started.
    QStringList asked;
    // When set, an English search hangs until the test gives this promise a value. It must be set
    // before the search starts, since the fake looks at it once, at the start.
    std::optional<Promise<FinderEnglishResult>> heldEnglish;
    bool englishThrows = false;
};

// Failing comes first, then holding, then a ready answer with one lemma. The text is taken by
// value because the coroutine may be resumed after its caller has gone.
Task<FinderEnglishResult> finderEnglish(FinderSearches *searches, QString text)
{
    if (searches->englishThrows) {
        throw StateError(QStringLiteral("renderings unreadable"));
    }
    if (searches->heldEnglish) {
        co_return co_await searches->heldEnglish->future();
    }
    FinderLemma love;
    love.id = QStringLiteral("G0026");
    co_return FinderEnglishResult{text.toLower(), {{love, 86}}, {}, {}};
}

// Nothing matches any text.
Task<QList<FinderLemma>> finderOriginal(QString)
{
    co_return QList<FinderLemma>{};
}

Task<std::optional<FinderVerseResult>> finderVerse(QString text)
{
    // Matches this exact spelling only; any other text stands for a verse that is not there.
    if (text == QLatin1String("John 3:16")) {
        co_return FinderVerseResult{QStringLiteral("john"), 3, 16, {}, QStringLiteral("For God so loved the world")};
    }
    co_return std::nullopt;
}

QList<CanonBook> finderBooks()
{
    // Three further names contain "John", which makes typing "john" ambiguous. Jude is there to
    // show that a book without the typed name is not offered.
    return {{"john", "John", 21}, {"1john", "1 John", 5}, {"2john", "2 John", 1}, {"3john", "3 John", 1}, {"jude", "Jude", 1}};
}

class LexiconFinderModelTest : public ::testing::Test
{
protected:
    std::unique_ptr<LexiconFinderModel> make(FinderMode mode = FinderMode::english)
    {
        LexiconFinderModelDeps deps;
        deps.scheduler = &scheduler;
        FinderSearches *s = &searches;
        // The search is logged before its coroutine is created, so asked shows searches that
        // started even if they hang or fail.
        deps.english = [s](QString text, QString translation) {
            s->asked.append(QStringLiteral("english:") + text + QLatin1Char(':') + translation);
            return finderEnglish(s, std::move(text));
        };
        deps.original = [s](QString text) {
            s->asked.append(QStringLiteral("original:") + text);
            return finderOriginal(std::move(text));
        };
        deps.verse = [s](QString text, QString translation) {
            s->asked.append(QStringLiteral("verse:") + text + QLatin1Char(':') + translation);
            return finderVerse(std::move(text));
        };
        // Read through the fixture at each call, so a test can change the translation between two
        // searches.
        deps.translationId = [this] { return translation; };
        deps.books = []() -> Task<QList<CanonBook>> { co_return finderBooks(); };
        deps.index = []() -> Task<std::shared_ptr<const LexemeIndex>> { co_return std::make_shared<const LexemeIndex>(); };
        deps.copy = []() -> Task<std::shared_ptr<const LexemeCopy>> { co_return std::make_shared<const LexemeCopy>(); };
        auto model = std::make_unique<LexiconFinderModel>(std::move(deps), mode);
        // Lets whatever the model started on construction finish before a test begins typing.
        TestSupport::pumpEvents();
        return model;
    }

    // Enters the text, moves the fake clock by the pause, then runs the events so that a search
    // that came due can deliver its result. With 0ms the pause is still running afterwards.
    void type(LexiconFinderModel &model, const QString &text, std::chrono::milliseconds pause)
    {
        model.textEdited(text);
        scheduler.advance(pause);
        TestSupport::pumpEvents();
    }

    FakeScheduler scheduler;
    FinderSearches searches;
    QString translation = QStringLiteral("web");
};

} // namespace

TEST_F(LexiconFinderModelTest, TypingSearchesOnceAPauseAfterTheLastKeyAndEnterAtOnce)
{
    auto model = make();
    // The keys come 100 ms apart and a further 219 ms follow, 519 ms in all without a search. That
    // works only if each key starts the pause of 220 ms afresh.
    for (const char *keys : {"l", "lo", "lov"}) {
        type(*model, QString::fromLatin1(keys), 100ms);
    }
    type(*model, QStringLiteral("love"), 219ms);
    EXPECT_TRUE(searches.asked.isEmpty());
    // The 220th millisecond after the last key: the single search starts here.
    scheduler.advance(1ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(searches.asked, (QStringList{"english:love:web"})) << "one search, in the translation read as it starts";
    EXPECT_TRUE(model->hasSearched());
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(model->englishResult().query, "love");

    translation = QStringLiteral("kjv");
    model->textEdited(QStringLiteral("a"));
    model->submit();
    TestSupport::pumpEvents();
    // More than twice the pause, so a timer that survived Enter would have fired and added a third
    // search.
    scheduler.advance(500ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(searches.asked.size(), 2) << "Enter searches at once and drops the pending one";
    EXPECT_EQ(searches.asked.last(), "english:a:kjv") << "no minimum length";

    // Clear (and spaces alone) reset the results after the pause, without a search.
    for (const char *empty : {"", "   "}) {
        // Puts real results in place first; otherwise the reset checked below would have nothing
        // to remove.
        type(*model, QStringLiteral("love"), 300ms);
        const qsizetype asked = searches.asked.size();
        type(*model, QString::fromLatin1(empty), 219ms);
        EXPECT_TRUE(model->hasSearched()) << "not yet";
        scheduler.advance(1ms);
        TestSupport::pumpEvents();
        EXPECT_EQ(searches.asked.size(), asked);
        EXPECT_FALSE(model->hasSearched());
        // Back to the default result, with an empty query, and not merely to empty lists.
        EXPECT_EQ(model->englishResult(), FinderEnglishResult{});
    }
}

TEST_F(LexiconFinderModelTest, AModeChangeSearchesAtOnceAndLatinTextIsOfferedInEnglish)
{
    auto model = make();
    type(*model, QStringLiteral("love"), 220ms);
    // The clock is not moved after this, so the new search cannot have come from the typing pause.
    model->setMode(FinderMode::original);
    TestSupport::pumpEvents();
    EXPECT_EQ(searches.asked.last(), "original:love");
    EXPECT_TRUE(model->originalHits().isEmpty());
    // The offer needs both things seen here: Latin letters in the field and no hit in the original
    // languages.
    EXPECT_TRUE(model->offersEnglish());
    const qsizetype asked = searches.asked.size();
    model->setMode(FinderMode::original);
    EXPECT_EQ(searches.asked.size(), asked) << "the same mode again does nothing";

    // Keeps the typed text and searches it at once, without another key or pause.
    model->switchToEnglish();
    TestSupport::pumpEvents();
    EXPECT_EQ(model->mode(), FinderMode::english);
    EXPECT_EQ(searches.asked.last(), "english:love:web");

    model->setMode(FinderMode::original);
    type(*model, QStringLiteral("ἀγάπη"), 220ms);
    EXPECT_TRUE(model->hasSearched());
    // The fake finds nothing for this text either, so it is the script that decides against the
    // offer, not the hits.
    EXPECT_FALSE(model->offersEnglish()) << "Greek letters are not offered in English";
}

TEST_F(LexiconFinderModelTest, VerseTypingOnlyStepsAndAPickedVerseSearches)
{
    auto model = make(FinderMode::verse);
    // Far beyond the 220 ms after which the other modes would have searched.
    type(*model, QStringLiteral("john"), 500ms);
    EXPECT_TRUE(searches.asked.isEmpty()) << "typing a verse never searches";
    const std::optional<FinderReferenceStep> step = model->referenceStep();
    ASSERT_TRUE(step);
    // The exact name settles on John and asks for a chapter, while the books whose names contain
    // it come along as alternatives.
    ASSERT_TRUE(std::holds_alternative<FinderPickChapter>(*step));
    QStringList others;
    for (const CanonBook &book : othersOf(*step)) {
        others.append(book.name);
    }
    EXPECT_EQ(others, (QStringList{"1 John", "2 John", "3 John"}));

    // With the chapter typed the next step is the verse. A pause of 0ms shows that the steps do
    // not wait for the timer.
    type(*model, QStringLiteral("john 3"), 0ms);
    ASSERT_TRUE(model->referenceStep());
    EXPECT_TRUE(std::holds_alternative<FinderPickVerse>(*model->referenceStep()));

    QStringList written;
    // The model is also the context object, so the connection ends with it. Connecting after the
    // typing leaves just the text that the pick writes.
    QObject::connect(model.get(), &LexiconFinderModel::fieldTextSet, model.get(), [&](const QString &text) { written.append(text); });
    // A pick writes its reference back into the field and searches without any pause, unlike
    // typing in this mode.
    model->pickReference(QStringLiteral("John 3:16"), true);
    TestSupport::pumpEvents();
    EXPECT_EQ(written, (QStringList{"John 3:16"}));
    EXPECT_EQ(searches.asked, (QStringList{"verse:John 3:16:web"}));
    ASSERT_TRUE(model->verseResult());
    EXPECT_EQ(model->verseResult()->verse, 16);
    EXPECT_FALSE(model->referenceStep()) << "the verse shows, not a step";

    type(*model, QStringLiteral("John 3:1"), 0ms);
    EXPECT_FALSE(model->verseResult()) << "a keystroke drops the verse shown";
    EXPECT_FALSE(model->hasSearched());
    model->submit();
    TestSupport::pumpEvents();
    // Searched but without a result differs from not searched yet, and the two flags together tell
    // these states apart.
    EXPECT_TRUE(model->hasSearched());
    EXPECT_FALSE(model->verseResult()) << "a verse the text does not hold";
}

TEST_F(LexiconFinderModelTest, AResultAfterTheFinderClosedChangesNothing)
{
    searches.heldEnglish.emplace();
    auto model = make();
    type(*model, QStringLiteral("love"), 220ms);
    EXPECT_TRUE(model->isLoading());
    // Destroys the model while its search is suspended, so the value set below resumes a search
    // whose owner is gone.
    model.reset();
    searches.heldEnglish->setValue(FinderEnglishResult{QStringLiteral("love"), {}, {}, {}});
    TestSupport::pumpEvents();
    // There is nothing left to inspect. The test passes by getting here, as touching the destroyed
    // model could crash or be caught by a memory checker.
    SUCCEED() << "no finder was touched after it closed";
}

TEST_F(LexiconFinderModelTest, AFailedSearchEndsLoadingWithItsModesEmptyResult)
{
    searches.englishThrows = true;
    QStringList logged;
    const int sink = addLogSink([&logged](const QString &line) { logged.append(line); });
    auto model = make();
    type(*model, QStringLiteral("Secret"), 220ms);
    // The sink writes into a local list, so it is removed before the first ASSERT, which could
    // leave the test early.
    removeLogSink(sink);
    EXPECT_FALSE(model->isLoading());
    EXPECT_TRUE(model->hasSearched());
    // The fake threw before it could answer, so the lower-case query comes from the model itself.
    EXPECT_EQ(model->englishResult(), (FinderEnglishResult{QStringLiteral("secret"), {}, {}, {}}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().startsWith("[LexiconFinder] english search failed: ")) << logged.first().toStdString();
    // Leaves out the first letter so that both "Secret" as typed and "secret" in lower case would
    // be found.
    EXPECT_FALSE(logged.first().contains("ecret")) << "the text searched for is not logged";
}
