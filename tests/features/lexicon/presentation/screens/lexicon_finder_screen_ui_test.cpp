// The word finder page over fake searches and a fake scheduler, driven through its own
// field and chips: typing and clearing, the running bar, a mode change with the English
// offer, the verse steps from "john" to a picked John 3:16, a result opening its word
// through the router, Back on the navigator, and a query given at the start.

#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"

#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "features/lexicon/presentation/widgets/finder_step_chips.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"
#include "shared/widgets/settings_switch_row.h"
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The id is plain ASCII and the lemma may be Greek or Hebrew, so they are decoded differently.
// Gloss and count are the same for every lemma made here, so a test can tell two of them apart
// only by id, lemma or transliteration.
FinderLemma finderScreenLemma(const char *id, const char *lemma, const char *translit)
{
    FinderLemma l;
    l.id = QString::fromLatin1(id);
    l.lemma = QString::fromUtf8(lemma);
    l.translit = QString::fromUtf8(translit);
    l.gloss = QStringLiteral("love");
    l.count = 116;
    return l;
}

// A verse word holds a list of tokens; here the list has exactly one, so a verse of two calls
// counts as two words.
FinderVerseWord finderScreenWord(const char *text, const char *strong, const char *gloss)
{
    LexemeToken token;
    token.text = QString::fromUtf8(text);
    token.strong = QString::fromLatin1(strong);
    token.gloss = QString::fromUtf8(gloss);
    return {token};
}

class LexiconFinderScreenTest : public ::testing::Test
{
protected:
    // Builds the page's dependencies from fakes that answer out of this fixture. The page keeps
    // raw pointers to the router and scheduler, so it must be gone before the fixture is; pages
    // held in a test body are, because locals die before the fixture does.
    LexiconFinderScreenDeps deps()
    {
        LexiconFinderScreenDeps d;
        d.router = &router;
        d.model.scheduler = &scheduler;
        // The lambdas capture pointers to the members instead of copies, so a test can read the
        // log, or set heldEnglish, after the page has taken its dependencies.
        QStringList *a = &asked;
        auto *held = &heldEnglish;
        // Each search is logged before it answers, so the log counts searches started, including
        // one still held back. The explicit Task return type is needed because co_return gives the
        // compiler nothing to deduce it from.
        d.model.english = [a, held](QString text, QString translation) -> Task<FinderEnglishResult> {
            a->append(QStringLiteral("english:") + text + QLatin1Char(':') + translation);
            // With a promise in place the search hangs until the test sets its value. Captures
            // live in the closure and not in the coroutine frame, and none of them is read after
            // this co_await.
            if (*held) {
                co_return co_await (*held)->future();
            }
            // Matching ignores case. Any word but "love" gets an empty result that still carries
            // its own text, so "Hell" comes back as "hell" with no rows.
            if (text.toLower() == QLatin1String("love")) {
                co_return FinderEnglishResult{QStringLiteral("love"), {{finderScreenLemma("G0026", "ἀγάπη", "agapē"), 86}}, {}, {}};
            }
            co_return FinderEnglishResult{text.toLower(), {}, {}, {}};
        };
        d.model.original = [a](QString text) -> Task<QList<FinderLemma>> {
            a->append(QStringLiteral("original:") + text);
            co_return QList<FinderLemma>{};
        };
        // Only the exact text "John 3:16" has an answer, so a changed space or an unfinished
        // reference would come back as none.
        d.model.verse = [a](QString text, QString translation) -> Task<std::optional<FinderVerseResult>> {
            a->append(QStringLiteral("verse:") + text + QLatin1Char(':') + translation);
            if (text == QLatin1String("John 3:16")) {
                co_return FinderVerseResult{QStringLiteral("john"), 3, 16,
                    {finderScreenWord("Οὕτως", "G3779", "thus"), finderScreenWord("ἠγάπησεν", "G0025", "loved")},
                    QStringLiteral("For God so loved the world")};
            }
            co_return std::nullopt;
        };
        d.model.translationId = [] { return QStringLiteral("web"); };
        // Three more names contain "john", which gives the verse steps other books to offer beside
        // the exact match.
        d.model.books = []() -> Task<QList<CanonBook>> {
            co_return QList<CanonBook>{{"john", "John", 21}, {"1john", "1 John", 5}, {"2john", "2 John", 1}, {"3john", "3 John", 1}};
        };
        d.model.index = []() -> Task<std::shared_ptr<const LexemeIndex>> { co_return std::make_shared<const LexemeIndex>(); };
        d.model.copy = []() -> Task<std::shared_ptr<const LexemeCopy>> { co_return std::make_shared<const LexemeCopy>(); };
        // Every chapter of every book gets verses 1 to 36, so in the grid cell n stands for verse
        // n + 1.
        d.taggedVerses = [](QString, int) -> Task<QList<int>> {
            QList<int> verses;
            for (int v = 1; v <= 36; ++v) {
                verses.append(v);
            }
            co_return verses;
        };
        return d;
    }

    // Shows the page at phone size and lets queued events run, so work begun at construction has
    // been handled before the test looks. Scheduler time does not move here.
    std::unique_ptr<LexiconFinderScreen> screen(FinderMode mode = FinderMode::english, const QString &query = QString())
    {
        auto page = std::make_unique<LexiconFinderScreen>(mode, query, deps());
        page->resize(390, 844);
        page->show();
        TestSupport::pumpEvents();
        return page;
    }

    // Sends real key events to the field at its cursor. The scheduler stands still, so a search
    // waiting for its pause stays pending until settle() is called.
    void type(LexiconFinderScreen &page, const QString &text)
    {
        QTest::keyClicks(page.field(), text);
        TestSupport::pumpEvents();
    }

    // The default is the whole typing pause, so one call runs a pending search and then delivers
    // its answer. Shorter values let a test stop just before the limit.
    void settle(std::chrono::milliseconds pause = 220ms)
    {
        scheduler.advance(pause);
        TestSupport::pumpEvents();
    }

    FakeScheduler scheduler;
    StackRouter router{QStringLiteral("/lexicon")};
    // One entry for each search in call order, as kind:text:translation, for example
    // "english:love:web". Original searches take no translation, so theirs end after the text.
    QStringList asked;
    // Empty unless a test needs to look at the page while a search is running; it has to be filled
    // before that search starts.
    std::optional<Promise<FinderEnglishResult>> heldEnglish;
};

} // namespace

TEST_F(LexiconFinderScreenTest, TypingSearchesAfterThePauseAndClearingBringsTheInvitationBack)
{
    auto page = screen();
    EXPECT_EQ(page->field()->placeholderText(), "Type an English word — love, hell, spirit");
    EXPECT_TRUE(page->field()->hasFocus());
    EXPECT_FALSE(page->clearButton()->isShown());
    ASSERT_EQ(page->modeChips().size(), 3);
    EXPECT_EQ(page->modeChips().at(2)->text(), "Greek / Hebrew");

    type(*page, QStringLiteral("love"));
    EXPECT_TRUE(page->clearButton()->isShown());
    // 219 ms is one short of the pause and must start nothing; the single millisecond after it
    // makes 220 and starts the search.
    settle(219ms);
    EXPECT_TRUE(asked.isEmpty());
    settle(1ms);
    EXPECT_EQ(asked, QStringList{"english:love:web"});
    // The class of the body widget shows which view is up, so the cast is itself a check.
    auto *english = qobject_cast<FinderEnglishView *>(page->body());
    ASSERT_TRUE(english);
    ASSERT_EQ(english->rows().size(), 1);
    TestSupport::saveGrab(page->grab().toImage(), "finder-screen-english-love");

    // An opened word goes through the router; the finder stays as it was.
    TestSupport::tapCentre(english->rows().first());
    EXPECT_EQ(router.location(), "/lexicon/G0026");
    EXPECT_EQ(page->field()->text(), "love");
    // Compares pointers: the very same view must still be there, not an equal one built afresh.
    EXPECT_EQ(page->body(), english);

    page->clearButton()->button()->click();
    TestSupport::pumpEvents();
    EXPECT_EQ(page->field()->text(), "");
    EXPECT_FALSE(page->clearButton()->isShown());
    // Runs a full pause after the clearing, so a search still pending would show up in the log.
    settle();
    // The body is fetched again because the pointer from before the clearing may belong to a view
    // that has been replaced.
    english = qobject_cast<FinderEnglishView *>(page->body());
    ASSERT_TRUE(english);
    EXPECT_TRUE(english->rows().isEmpty());
    EXPECT_EQ(asked.size(), 1) << "an empty field resets without a search";
}

TEST_F(LexiconFinderScreenTest, TheBarRunsOnlyWhileASearchDoesAndEnterSearchesAtOnce)
{
    heldEnglish.emplace();
    auto page = screen();
    type(*page, QStringLiteral("hell"));
    // Typing alone only starts the pause; the bar stays hidden until a search is really under way.
    EXPECT_TRUE(page->progressBar()->isHidden());
    QTest::keyClick(page->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    EXPECT_EQ(asked, QStringList{"english:hell:web"});
    EXPECT_FALSE(page->progressBar()->isHidden());
    // Resumes the held coroutine. An empty result ends the search just as a full one would.
    heldEnglish->setValue(FinderEnglishResult{QStringLiteral("hell"), {}, {}, {}});
    TestSupport::pumpEvents();
    EXPECT_TRUE(page->progressBar()->isHidden());
    // If Enter had left the delayed search in place, it would run now and make a second entry.
    settle();
    EXPECT_EQ(asked.size(), 1) << "Enter took the place of the pending search";
}

TEST_F(LexiconFinderScreenTest, ChangingModeSearchesAtOnceAndTheOfferReturnsToEnglish)
{
    auto page = screen();
    type(*page, QStringLiteral("love"));
    // Tapped before any scheduler time has passed, so the pending English search has not run; the
    // log must hold the original search alone.
    TestSupport::tapCentre(page->modeChips().at(2));
    TestSupport::pumpEvents();
    EXPECT_EQ(asked, QStringList{"original:love"});
    EXPECT_EQ(page->field()->placeholderText(), "agape · ἀγάπη · chesed · חסד · G26");
    auto *original = qobject_cast<FinderOriginalView *>(page->body());
    ASSERT_TRUE(original);
    ASSERT_TRUE(original->englishButton());
    TestSupport::saveGrab(page->grab().toImage(), "finder-screen-original-love-offer");
    original->englishButton()->click();
    TestSupport::pumpEvents();
    EXPECT_EQ(page->model().mode(), FinderMode::english);
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(asked, (QStringList{"original:love", "english:love:web"}));
    EXPECT_TRUE(qobject_cast<FinderEnglishView *>(page->body()));
}

TEST_F(LexiconFinderScreenTest, TheVerseStepsLeadFromJohnToAPickedVerseThatOpensAtOnce)
{
    auto page = screen();
    TestSupport::tapCentre(page->modeChips().at(1));
    TestSupport::pumpEvents();
    type(*page, QStringLiteral("john"));
    settle();
    EXPECT_TRUE(asked.isEmpty()) << "typing a verse never searches";
    auto *steps = qobject_cast<FinderReferenceStepsView *>(page->body());
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->heading()->text(), "John — pick a chapter");
    ASSERT_TRUE(steps->others());
    EXPECT_EQ(steps->others()->labels(), (QStringList{"1 John", "2 John", "3 John"}));
    TestSupport::saveGrab(page->grab().toImage(), "finder-screen-steps-john");

    // Cells count from 0, so cell 2 is chapter 3. The pick writes "John 3:" into the field, and
    // the open colon leads on to the verse grid.
    steps->picker()->tapCell(2);
    TestSupport::pumpEvents();
    EXPECT_EQ(page->field()->text(), "John 3:");
    steps = qobject_cast<FinderReferenceStepsView *>(page->body());
    ASSERT_TRUE(steps);
    ASSERT_TRUE(steps->verseGrid());
    // The verse list comes from a task, so the grid can exist for a while before it has chips.
    ASSERT_TRUE(TestSupport::waitFor([&] { return steps->verseGrid()->chips() != nullptr; }));
    TestSupport::saveGrab(page->grab().toImage(), "finder-screen-grid-john-3");
    EXPECT_TRUE(asked.isEmpty());

    // Cell 15 is verse 16, which completes the one reference that the fake verse search knows.
    steps->verseGrid()->chips()->tapCell(15);
    TestSupport::pumpEvents();
    EXPECT_EQ(page->field()->text(), "John 3:16");
    // Nine is the length of "John 3:16", so the cursor stands at the end and further typing
    // appends.
    EXPECT_EQ(page->field()->cursorPosition(), 9);
    // No settle() comes before this: a picked verse is searched without the typing pause.
    EXPECT_EQ(asked, QStringList{"verse:John 3:16:web"});
    auto *verse = qobject_cast<FinderVerseView *>(page->body());
    ASSERT_TRUE(verse);
    EXPECT_EQ(verse->words().size(), 2);
    TestSupport::saveGrab(page->grab().toImage(), "finder-screen-verse-john-3-16");

    // A keystroke drops the verse shown and searches nothing.
    type(*page, QStringLiteral("x"));
    verse = qobject_cast<FinderVerseView *>(page->body());
    ASSERT_TRUE(verse);
    EXPECT_TRUE(verse->words().isEmpty());
    EXPECT_EQ(asked.size(), 1);
}

TEST_F(LexiconFinderScreenTest, ItOpensOnTheNavigatorAsAFullScreenPageThatBackCloses)
{
    // Declared before the navigator, which refers to it and so has to be destroyed first.
    ManualTickerProvider frames;
    Navigator navigator(frames);
    navigator.resize(390, 844);
    // open() gets its navigator through a widget that lies inside it; this label serves as that
    // widget.
    auto *anchor = new QLabel(QStringLiteral("landing"));
    navigator.push(new PageRoute([anchor](PageRoute &) { return anchor; }));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    ASSERT_TRUE(LexiconFinderScreen::open(anchor, FinderMode::english, QString(), deps()));
    // Frame time moves only by hand, so the page's transition has to be run through here, and
    // again after Back before the routes are counted.
    frames.advance(400ms);
    ASSERT_EQ(navigator.routes().size(), 2);
    Route *top = navigator.topRoute();
    EXPECT_TRUE(top->fullscreenDialog());
    auto *finder = top->view()->findChild<LexiconFinderScreen *>();
    ASSERT_TRUE(finder);
    finder->backButton()->click();
    frames.advance(400ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(navigator.routes().size(), 1);
    // Without a widget there is no navigator to be found, and the call reports failure by
    // returning false.
    EXPECT_FALSE(LexiconFinderScreen::open(nullptr));
}

TEST_F(LexiconFinderScreenTest, AQueryGivenAtTheStartFillsTheFieldAndSearches)
{
    // Neither typing nor settle() is used, so the search in the log was started by the page itself
    // without waiting for the pause.
    auto page = screen(FinderMode::original, QStringLiteral("agape"));
    EXPECT_EQ(page->field()->text(), "agape");
    EXPECT_EQ(asked, QStringList{"original:agape"});
    EXPECT_TRUE(qobject_cast<FinderOriginalView *>(page->body()));
}
