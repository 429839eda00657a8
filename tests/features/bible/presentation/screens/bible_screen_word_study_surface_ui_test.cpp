// Word study through the reader's own presses, in the desktop inspector beside the column
// and in a bottom sheet below the desktop width.

#include "reader_screen_fixture.h"

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "features/bible/presentation/widgets/word_study/word_study_verses_drawer.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "shared/state/app_colors.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/widgets/persistent_sheet.h"

#include <QPushButton>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;
using TestSupport::visibleChildren;

// John 3:16 in the KJV: For(0) God(2) so(4) loved(6) the(8) world(10) ...
const QString kSurfaceVerse = QStringLiteral("john:3:16");

struct WordStudySurfaceCase
{
    const char *name;
    QSize window;
    bool panel;
};

class ReaderWordStudyTest : public ::testing::Test
{
protected:
    ReaderWordStudyTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }
    ~ReaderWordStudyTest() override { AppColors::resetToInitial(); }

    std::unique_ptr<ReaderWindow> open(QSize size)
    {
        router.go("/bible?book=john&chapter=3&verse=16&translation=kjv");
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        settle(*window);
        return window;
    }

    void settle(ReaderWindow &window)
    {
        frames.advanceInFrames(450ms);
        window.pumpFrames(4);
    }

    // Where the window shows the token `token` of `verseId`, in the navigator's coordinates.
    static std::optional<QPointF> tokenAt(ReaderWindow &window, int token, const QString &verseId = kSurfaceVerse)
    {
        const auto rect = window.state().wordStudy().registry().wordTokenGlobalRect(verseId, token);
        if (!rect) {
            return std::nullopt;
        }
        return window.navigator.mapFromGlobal(rect->center());
    }

    // A finger held on the window at `at` until it is a long press, then lifted: the press
    // goes to whatever the window shows there.
    void longPressAt(ReaderWindow &window, QPointF at)
    {
        QWidget *target = window.navigator.childAt(at.toPoint());
        ASSERT_TRUE(target);
        const QPointF local = target->mapFrom(&window.navigator, at);
        TestSupport::sendMouse(target, QEvent::MouseButtonPress, local);
        stores.scheduler.advance(600ms);
        TestSupport::sendMouse(target, QEvent::MouseButtonRelease, local);
        window.pumpFrames(3);
    }

    void longPress(ReaderWindow &window, int token)
    {
        const std::optional<QPointF> at = tokenAt(window, token);
        ASSERT_TRUE(at);
        longPressAt(window, *at);
    }

    // The word study the reader shows now, in the panel or in its sheet.
    static LiveWordStudySheet *shownStudy(BibleScreenState &state)
    {
        if (state.desktopInspector().scope() == DesktopInspectorScope::wordStudy) {
            QWidget *content = state.desktopInspector().content();
            auto *live = qobject_cast<LiveWordStudySheet *>(content);
            return live ? live : content->findChild<LiveWordStudySheet *>();
        }
        PersistentSheetController *sheet = state.wordStudySheets().sheet();
        if (!sheet) {
            return nullptr;
        }
        auto *live = qobject_cast<LiveWordStudySheet *>(sheet->content());
        return live ? live : sheet->content()->findChild<LiveWordStudySheet *>();
    }

    // Whether the word `token` of John 3:16 would be built underlined now.
    bool underlined(BibleScreenState &state, int token)
    {
        const std::optional<QList<BibleVerseData>> verses = text.text.getChapterVersesSync("john", 3, "kjv");
        const InteractiveVersePlan plan = state.wordStudy().planVerse("kjv", "john", 3, 16, verses->at(15).text, std::nullopt, false, {});
        return plan.tokens.at(token).look && plan.tokens.at(token).look->underlineThickness.has_value();
    }

    // "loved" of John 3:16 long pressed, once the words know their lexical data, and its
    // study risen.
    void studyLoved(ReaderWindow &window)
    {
        waitForNumbers(window);
        longPress(window, 6);
        settle(window);
    }

    // The study's "Found N verses" pill once the verses are counted.
    static VerseCountPill *countedVersesPill(LiveWordStudySheet *live)
    {
        WordStudyResultView *view = live->body()->resultView();
        const QList<VerseCountPill *> pills = view ? visibleChildren<VerseCountPill>(view) : QList<VerseCountPill *>();
        return pills.size() == 1 && pills.first()->counted() ? pills.first() : nullptr;
    }

    void waitForNumbers(ReaderWindow &window)
    {
        BibleScreenWordStudy &words = window.state().wordStudy();
        ASSERT_TRUE(TestSupport::waitFor(
            [&] {
                VerseInteractiveToken loved{QStringLiteral("loved"), true, 0};
                return words.tokenHasLexicalData("kjv", "john", 3, 16, loved);
            },
            30s));
        // The rows built before the numbers came know it too.
        window.state().markNeedsBuild();
        window.pumpFrames(3);
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

// On a desktop-wide window and below it, where word study opens in a bottom sheet.
class WordStudySurfaceTest : public ReaderWordStudyTest, public ::testing::WithParamInterface<WordStudySurfaceCase>
{
protected:
    std::unique_ptr<ReaderWindow> open() { return ReaderWordStudyTest::open(GetParam().window); }
};

class WordStudySheetClosingTest : public ReaderWordStudyTest
{
protected:
    std::unique_ptr<ReaderWindow> open() { return ReaderWordStudyTest::open(QSize(1100, 900)); }
};

#define REQUIRE_GENERATED_WORD_STUDY()                                                                                                     \
    if (!generatedText() || !generated().exists(QStringLiteral("assets/word_study/strong_index_kjv.json"))) {                              \
        GTEST_SKIP() << "the KJV and its word study were not generated";                                                                   \
    }

} // namespace

TEST_P(WordStudySurfaceTest, ALongPressedWordIsStudiedMarkedSwitchedAndClosed)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open();
    BibleScreenState &state = window->state();
    waitForNumbers(*window);
    EXPECT_FALSE(underlined(state, 2)) << "no underlines while nothing is studied";

    longPress(*window, 6);
    settle(*window);
    ASSERT_TRUE(state.wordStudySheets().isWordStudySurfaceOpen());
    EXPECT_EQ(state.desktopInspector().isOpen(), GetParam().panel);
    EXPECT_EQ(state.wordStudySheets().sheet() != nullptr, !GetParam().panel);
    LiveWordStudySheet *live = shownStudy(state);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->bodyIdentity(), "word:kjv:" + kSurfaceVerse + "|6");
    // While the study is open the words with lexical data are underlined, and a tap on one
    // studies it instead of opening its verse.
    EXPECT_TRUE(underlined(state, 2));

    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    WordStudyResultView *view = live->body()->resultView();
    EXPECT_EQ(view->shownSections().first(), WordStudySection::lexiconHeader);
    ASSERT_EQ(visibleChildren<VerseCountPill>(view).size(), 1);
    VerseCountPill *pill = visibleChildren<VerseCountPill>(view).first();
    if (!pill->counted()) {
        EXPECT_EQ(pill->text(), QStringLiteral("Counting verses…"));
    }
    // The view builds its sections again as the lexicon sources settle, so the pill is found
    // anew each time rather than held across the wait.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            const QList<VerseCountPill *> pills = visibleChildren<VerseCountPill>(view);
            pill = pills.size() == 1 ? pills.first() : nullptr;
            return pill && pill->counted();
        },
        60s));
    EXPECT_TRUE(pill->text().startsWith("Found ") && pill->text().endsWith(" verses")) << pill->text().toStdString();
    settle(*window);
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), QStringLiteral("word_study_surface_%1").arg(GetParam().name));

    // "Found N verses" opens the verses drawer over the reader.
    pill = visibleChildren<VerseCountPill>(view).value(0);
    ASSERT_TRUE(pill);
    tapCentre(pill);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window->navigator.findChildren<WordStudyVersesDrawerContent *>().isEmpty(); }, 5s));
    settle(*window);
    WordStudyVersesDrawerContent *drawer = window->navigator.findChildren<WordStudyVersesDrawerContent *>().first();
    EXPECT_TRUE(drawer->isVisible());
    Q_EMIT drawer->closeRequested();
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            frames.advance(16ms);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return visibleChildren<WordStudyVersesDrawerContent>(&window->navigator).isEmpty();
        },
        5s));
    settle(*window);
    ASSERT_EQ(shownStudy(state), live) << "the drawer leaves the study as it was";

    // Mark puts the word's mark page in the result view's place, and Back brings it back.
    ASSERT_EQ(visibleChildren<WordDrawerActions>(view).size(), 1);
    tapCentre(visibleChildren<WordDrawerActions>(view).first()->buttons().at(1));
    ASSERT_TRUE(view->markMode());
    EXPECT_TRUE(view->markPicker()->isVisible());
    EXPECT_FALSE(view->sectionsColumn()->isVisible());
    QPushButton *back = nullptr;
    for (QPushButton *button : view->markPicker()->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Back")) {
            back = button;
        }
    }
    ASSERT_TRUE(back);
    back->click();
    window->pumpFrames(2);
    EXPECT_FALSE(view->markMode());
    EXPECT_TRUE(view->sectionsColumn()->isVisible());
    EXPECT_TRUE(state.wordStudySheets().isWordStudySurfaceOpen());

    // A tap on another word with lexical data switches the study to it.
    const std::optional<QPointF> god = tokenAt(*window, 2);
    ASSERT_TRUE(god);
    TestSupport::click(&window->navigator, *god);
    window->pumpFrames(3);
    settle(*window);
    EXPECT_FALSE(state.sourcesSheetOpen());
    live = shownStudy(state);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->bodyIdentity(), "word:kjv:" + kSurfaceVerse + "|2");
    // So does a long press on another.
    longPress(*window, 10);
    settle(*window);
    live = shownStudy(state);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->bodyIdentity(), "word:kjv:" + kSurfaceVerse + "|10");
    if (GetParam().panel) {
        EXPECT_EQ(state.desktopInspector().key(), "word|" + kSurfaceVerse + "|10");
    }

    // Close lets the word go and takes the underlines with it.
    for (WordSheetIconButton *button : live->findChildren<WordSheetIconButton *>()) {
        if (button->toolTip() == QLatin1String("Close")) {
            tapCentre(button);
            break;
        }
    }
    window->pumpFrames(3);
    EXPECT_FALSE(state.wordStudySheets().isWordStudySurfaceOpen());
    EXPECT_FALSE(state.desktopInspector().isOpen());
    EXPECT_TRUE(state.wordStudy().selection().wordSelections().isEmpty());
    EXPECT_FALSE(underlined(state, 2));
}

TEST_P(WordStudySurfaceTest, TheStudyFollowsATranslationSwitchAndANewChapterClosesIt)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open();
    BibleScreenState &state = window->state();
    studyLoved(*window);
    LiveWordStudySheet *live = shownStudy(state);
    ASSERT_TRUE(live);
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    auto versesPill = [&] { return countedVersesPill(live); };
    ASSERT_TRUE(TestSupport::waitFor([&] { return versesPill() != nullptr; }, 60s));
    const QString kjvCount = versesPill()->text();

    // The translation picker sets the reader's translation, then its route. The open study
    // follows the translation at once: the same word position, studied in the new text.
    stores.translations.setTranslationId("web");
    ASSERT_EQ(shownStudy(state), live);
    EXPECT_EQ(live->selection().translationId, "web");
    EXPECT_EQ(live->bodyIdentity(), "word:web:" + kSurfaceVerse + "|6");

    // The reader then builds the same chapter in the new text: the study stays where it is,
    // and its word is selected again in that text.
    router.go("/bible?book=john&chapter=3&verse=16&translation=web");
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.loadedTranslationId() == QStringLiteral("web"); }, 10s));
    window->settle();
    settle(*window);
    ASSERT_EQ(shownStudy(state), live) << "the study closed with the old text";
    EXPECT_TRUE(state.wordStudySheets().isWordStudySurfaceOpen());
    EXPECT_EQ(state.desktopInspector().isOpen(), GetParam().panel);
    EXPECT_EQ(state.wordStudySheets().sheet() != nullptr, !GetParam().panel);
    EXPECT_EQ(state.wordStudySheets().sheetKey(), kSurfaceVerse + "|6");
    if (GetParam().panel) {
        EXPECT_EQ(state.desktopInspector().key(), "word|" + kSurfaceVerse + "|6");
    }
    const QList<WordStudySelection> selected = state.wordStudy().selection().wordSelections();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().interactionId, kSurfaceVerse + "|6");
    EXPECT_EQ(selected.first().translationId, "web");
    EXPECT_EQ(selected.first().word, "loved");
    EXPECT_TRUE(state.wordStudy().handleRects().signature().contains(kSurfaceVerse + "|6")) << "the handles stand on the word again";

    // What the study shows is the new translation's: its own count of verses.
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    EXPECT_EQ(live->body()->resultView()->translationId(), "web");
    ASSERT_TRUE(TestSupport::waitFor([&] { return versesPill() != nullptr; }, 60s));
    EXPECT_TRUE(versesPill()->text().startsWith("Found ")) << versesPill()->text().toStdString();
    EXPECT_NE(versesPill()->text(), kjvCount);
    settle(*window);
    TestSupport::saveGrab(
        TestSupport::renderWidget(&window->navigator), QStringLiteral("word_study_translation_switch_%1").arg(GetParam().name));

    // Another chapter lets every word go, and the study with them.
    router.go("/bible?book=john&chapter=4&translation=web");
    window->settle();
    settle(*window);
    EXPECT_FALSE(shownStudy(state));
    EXPECT_FALSE(state.wordStudySheets().isWordStudySurfaceOpen());
    EXPECT_FALSE(state.desktopInspector().isOpen());
    EXPECT_FALSE(state.wordStudySheets().sheetKey());
    EXPECT_TRUE(state.wordStudy().selection().wordSelections().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reader, WordStudySurfaceTest,
    ::testing::Values(WordStudySurfaceCase{"inspector", QSize(1440, 900), true}, WordStudySurfaceCase{"sheet", QSize(1100, 900), false}),
    [](const ::testing::TestParamInfo<WordStudySurfaceCase> &info) { return std::string(info.param.name); });

TEST_F(WordStudySheetClosingTest, ALongPressWhereTheClosingSheetStillShowsSelectsTheWordUnderIt)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open();
    BibleScreenState &state = window->state();
    studyLoved(*window);
    PersistentSheetController *sheet = state.wordStudySheets().sheet();
    ASSERT_TRUE(sheet);
    // Risen to the study's height.
    LiveWordStudySheet *live = shownStudy(state);
    ASSERT_TRUE(live);
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    settle(*window);
    const QRect covered(window->navigator.mapFromGlobal(sheet->panel()->mapToGlobal(QPoint(0, 0))), sheet->panel()->size());

    // A word the sheet covers.
    std::optional<std::pair<QString, int>> under;
    QPointF at;
    for (int verse = 17; verse <= 30 && !under; ++verse) {
        const QString verseId = QStringLiteral("john:3:%1").arg(verse);
        for (int token = 0; token < 12 && !under; token += 2) {
            const std::optional<QPointF> centre = tokenAt(*window, token, verseId);
            if (centre && covered.adjusted(0, 40, 0, 0).contains(centre->toPoint())) {
                under = std::make_pair(verseId, token);
                at = *centre;
            }
        }
    }
    ASSERT_TRUE(under) << "no word under the sheet";

    // Closed, the sheet sinks over the next frames; the finger comes down at once.
    for (WordSheetIconButton *button : sheet->content()->findChildren<WordSheetIconButton *>()) {
        if (button->toolTip() == QLatin1String("Close")) {
            tapCentre(button);
            break;
        }
    }
    ASSERT_TRUE(sheet->isClosing());
    longPressAt(*window, at);
    const QList<WordStudySelection> selected = state.wordStudy().selection().wordSelections();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().interactionId, under->first + "|" + QString::number(under->second));
    settle(*window);
    EXPECT_TRUE(state.wordStudySheets().isWordStudySurfaceOpen()) << "the new word has its own sheet";
    ASSERT_TRUE(state.wordStudySheets().sheet());
    EXPECT_NE(state.wordStudySheets().sheet(), sheet);
}

TEST_F(ReaderWordStudyTest, TheStudiedWordsTrailWalksPastItsFirstPageWithTheReaderFollowing)
{
    REQUIRE_GENERATED_WORD_STUDY();
    auto window = open(QSize(1400, 900));
    BibleScreenState &state = window->state();
    studyLoved(*window);
    LiveWordStudySheet *live = shownStudy(state);
    ASSERT_TRUE(live);
    ASSERT_TRUE(TestSupport::waitFor([&] { return live->body()->resultView() != nullptr; }, 30s));
    auto versesPill = [&] { return countedVersesPill(live); };
    ASSERT_TRUE(TestSupport::waitFor([&] { return versesPill() != nullptr; }, 60s));
    tapCentre(versesPill());
    WordStudyVersesDrawerContent *drawer = nullptr;
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            const QList<WordStudyVersesDrawerContent *> drawers = window->navigator.findChildren<WordStudyVersesDrawerContent *>();
            drawer = drawers.isEmpty() ? nullptr : drawers.first();
            return drawer && !drawer->cards().isEmpty();
        },
        30s));
    // The drawer shows its first page before it has read the rest of the word's verses;
    // the trail is opened once it holds them all.
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return drawer->model().result().occurrences.size() > 2 * ConcordanceTrailStore::kPageSize; }, 60s));
    settle(*window);

    // The reader shows a verse of the trail when it has gone to the verse's place and the
    // verse stands at the top of its text.
    auto readerShows = [&](const ConcordanceTrailVerse &verse) {
        const QString place = QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&").arg(verse.bookId).arg(verse.chapter).arg(verse.verse);
        return router.location().startsWith(place) && state.topVerse() == qMakePair(verse.chapter, verse.verse);
    };

    // The trail's Next in the panel docked beside the column: the store steps, loading the
    // next page when it must, the reader goes to the verse and the store fetches ahead.
    auto next = [&]() -> std::optional<ConcordanceTrailVerse> {
        if (!state.trailPanel() || state.trailPanel()->isHidden()) {
            return std::nullopt;
        }
        ConcordanceTrailList *list = state.trailPanel()->list();
        if (!list->nextButton()->isEnabledAction()) {
            return std::nullopt;
        }
        const int before = stores.trail.index();
        tapCentre(list->nextButton());
        if (!TestSupport::waitFor([&] { return stores.trail.index() != before && router.location().contains("&flash="); }, 60s)) {
            return std::nullopt;
        }
        window->settle();
        settle(*window);
        return stores.trail.currentVerse();
    };

    // The first verse of the list opens the trail there, and the reader goes to it. The
    // drawer has read all the word's verses by now and hands them all to the trail.
    const WordStudyResult studied = drawer->model().result();
    tapCentre(drawer->cards().first());
    window->settle();
    settle(*window);
    ConcordanceTrailStore &trail = stores.trail;
    ASSERT_TRUE(trail.isActive());
    EXPECT_EQ(trail.index(), 0);
    EXPECT_EQ(trail.trail()->subtitle, "G25");
    EXPECT_EQ(trail.trail()->returnLabel, "John 3:16");
    ASSERT_GT(trail.verses().size(), 2 * ConcordanceTrailStore::kPageSize);
    EXPECT_EQ(trail.trail()->total, trail.verses().size());
    EXPECT_TRUE(trail.isExhausted());
    EXPECT_TRUE(readerShows(*trail.currentVerse()));

    // Each step as the trail's Next takes it: the store moves, the reader goes to the verse,
    // and the store fetches ahead around it.
    QStringList shown;
    while (trail.index() < ConcordanceTrailStore::kPageSize) {
        const std::optional<ConcordanceTrailVerse> verse = next();
        ASSERT_TRUE(verse) << "step " << trail.index();
        EXPECT_TRUE(readerShows(*verse)) << verse->reference().toStdString();
        EXPECT_EQ(state.trailPanel()->list()->header()->line().section(QLatin1Char(' '), 0, 0), QString::number(trail.index() + 1));
        shown.append(verse->reference());
    }
    EXPECT_EQ(shown.size(), 50);
    EXPECT_EQ(shown.last(), trail.verses().at(50).reference());

    // A tap on the list before the drawer had read past its first 50 verses: the trail holds
    // those, and the step past them waits for the next page, read through the drawer's loader.
    WordStudyResult firstRead = studied;
    firstRead.occurrences = studied.occurrences.mid(0, ConcordanceTrailStore::kPageSize);
    const WordStudyTrailStart early = wordStudyTrailFor(std::nullopt, firstRead, firstRead.occurrences.last(),
        WordStudyTrailOrigin{QStringLiteral("john"), 3, 16, QStringLiteral("kjv")},
        WordStudyVersesReads().withDefaults().ensureFullOccurrences, {});
    trail.start(early.trail, early.verses, early.startIndex, early.loader);
    ASSERT_EQ(trail.index(), 49);
    ASSERT_FALSE(trail.isExhausted());
    window->settle();
    settle(*window);
    const std::optional<ConcordanceTrailVerse> first = next();
    ASSERT_TRUE(first);
    EXPECT_EQ(trail.index(), 50) << "the 51st verse, the first of the second page";
    EXPECT_EQ(trail.verses().size(), 2 * ConcordanceTrailStore::kPageSize);
    EXPECT_EQ(first->reference(), shown.last());
    EXPECT_TRUE(readerShows(*first));
    TestSupport::saveGrab(TestSupport::renderWidget(&window->navigator), QStringLiteral("concordance_trail_51st_verse"));
}
