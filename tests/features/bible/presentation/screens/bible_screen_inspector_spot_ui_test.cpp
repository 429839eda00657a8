// The reading spot kept while the desktop inspector closes, through the window's own
// presses: a word held opens its study beside the column, and the panel's close button or
// a tap on the blank page closes it again while the column widens.

#include "reader_screen_fixture.h"

#include "features/bible/application/navigation/inspector_spot_hold.h"
#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/domain/reading_surface/continuous_window.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"

#include <algorithm>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// The app's event loop turns many times between two animation frames, and the reader's
// own frames are such turns; a test that turns it once per animation frame hides whatever
// counts those turns as time.
constexpr int kLoopTurnsPerAnimationFrame = 20;

class InspectorSpotTest : public ::testing::Test
{
protected:
    InspectorSpotTest()
        : motion(true)
    {
        TestSupport::loadReadingFonts();
    }
    ~InspectorSpotTest() override { AppColors::resetToInitial(); }

    // John 3 in continuous reading, the reader's default, as verse tiles or as prose.
    std::unique_ptr<ReaderWindow> open(bool prose)
    {
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, !prose);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, true);
        stores.reading.initialize();
        // Each case opens John 3 at its top, not where the case before it left the list.
        stores.location.saveOffset("john", 3, 0.0);
        stores.location.clearVerse();
        router.go("/bible?book=john&chapter=3&translation=kjv");
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1440, 900));
        window->settle();
        animate(*window, 450ms);
        return window;
    }

    // Animation frames of 16 ms, with the event loop turning between them as in the app.
    void animate(ReaderWindow &window, std::chrono::milliseconds span)
    {
        for (auto done = 0ms; done < span; done += 16ms) {
            frames.advance(16ms);
            window.pumpFrames(kLoopTurnsPerAnimationFrame);
        }
    }

    void longPress(ReaderWindow &window, const QString &verseId, int token)
    {
        const auto rect = window.state().wordStudy().registry().wordTokenGlobalRect(verseId, token);
        ASSERT_TRUE(rect) << verseId.toStdString() << " token " << token;
        QWidget *viewport = window.list().viewport();
        const QPointF at = viewport->mapFromGlobal(rect->center());
        TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, at);
        stores.scheduler.advance(600ms);
        TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, at);
        window.pumpFrames(3);
    }

    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

std::optional<double> verseTop(ReaderWindow &window, int verse)
{
    return window.list().anchorOffset(window.state().verseAnchorKey("john", 3, verse));
}

// How far John 3:`verse` runs: to the next verse that starts lower, else to the end of
// the row it starts in (the last verse of the chapter).
std::optional<double> verseSpan(ReaderWindow &window, int verse)
{
    const std::optional<double> top = verseTop(window, verse);
    if (!top) {
        return std::nullopt;
    }
    for (int next = verse + 1; next <= 36; ++next) {
        const std::optional<double> below = verseTop(window, next);
        if (below && *below > *top + 0.5) {
            return *below - *top;
        }
    }
    const double pixels = window.list().pixels();
    for (const RowSlot &slot : window.list().builtRows()) {
        if (slot.list == RowList::centre && pixels + slot.top <= *top && *top < pixels + slot.top + slot.height) {
            return pixels + slot.top + slot.height - *top;
        }
    }
    return std::nullopt;
}

// The list scrolled so that the viewport top lies `fraction` of the way into John 3:`verse`
// (as near as the list's extent allows).
void scrollInto(ReaderWindow &window, int verse, double fraction, const std::function<void()> &settle)
{
    for (int step = 0; step < 30 && !verseSpan(window, verse); ++step) {
        // Further down the chapter until the verse is laid out.
        double lowest = window.list().pixels();
        for (int v = 1; v <= 36; ++v) {
            if (const std::optional<double> top = verseTop(window, v)) {
                lowest = std::max(lowest, *top);
            }
        }
        window.list().jumpTo(lowest);
        settle();
    }
    const std::optional<double> span = verseSpan(window, verse);
    ASSERT_TRUE(span) << "John 3:" << verse << " never laid out";
    window.list().jumpTo(*verseTop(window, verse) + fraction * *span);
    settle();
}

// Where the first word of John 3:`verse` shows, from the viewport top.
std::optional<double> firstWordY(ReaderWindow &window, int verse)
{
    const auto rect = window.state().wordStudy().registry().wordTokenGlobalRect(QStringLiteral("john:3:%1").arg(verse), 0);
    if (!rect) {
        return std::nullopt;
    }
    return window.list().viewport()->mapFromGlobal(rect->topLeft()).y();
}

// After a hold of `spot` has ended: the verse stands where it stood, its distance into it
// scaled to its new height, and the header names the verse at the top.
void expectSpotStands(ReaderWindow &window, const ReadingSpot &spot, const QHash<int, double> &firstWordsBefore)
{
    ReaderScrollView &list = window.list();
    const std::optional<double> top = verseTop(window, spot.verse);
    const std::optional<double> span = verseSpan(window, spot.verse);
    ASSERT_TRUE(top && span);
    const double into = spot.span ? std::clamp(spot.into / *spot.span, 0.0, 1.0) * *span : spot.into;
    const double expected = std::clamp(*top + into, list.minScrollExtent(), list.maxScrollExtent());
    EXPECT_NEAR(list.pixels(), expected, 1.5) << "verse " << spot.verse << " into " << spot.into;
    if (!spot.span && expected == *top + into) {
        // Held as it was: its first word stands where the reader saw it.
        ASSERT_TRUE(firstWordsBefore.contains(spot.verse) && firstWordY(window, spot.verse));
        EXPECT_NEAR(*firstWordY(window, spot.verse), firstWordsBefore.value(spot.verse), 1.5);
    }

    const std::optional<BibleScreenState::ShownVerse> shown = window.state().topVerseShown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->chapter, 3);
    const std::optional<double> shownTop = verseTop(window, shown->verse);
    ASSERT_TRUE(shownTop);
    std::optional<double> nextTop;
    for (int v = shown->verse + 1; v <= 36 && !nextTop; ++v) {
        if (const std::optional<double> below = verseTop(window, v); below && *below > *shownTop + 0.5) {
            nextTop = below;
        }
    }
    const double line = list.pixels() + kTopVerseLineOffset;
    EXPECT_LE(*shownTop, line) << "header verse " << shown->verse;
    if (nextTop) {
        EXPECT_GT(*nextTop, line) << "header verse " << shown->verse;
    }
}

QHash<int, double> firstWordsNow(ReaderWindow &window)
{
    QHash<int, double> words;
    for (int verse = 1; verse <= 36; ++verse) {
        if (const std::optional<double> y = firstWordY(window, verse)) {
            words.insert(verse, *y);
        }
    }
    return words;
}

} // namespace

TEST_F(InspectorSpotTest, ClosingTheInspectorKeepsTheVerseAtTheTopAsTheColumnWidens)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const struct
    {
        const char *name;
        bool prose;
        // The verse whose word is held, and the verse read at the top when the panel closes.
        int pressed;
        int held;
        bool byBlankTap;
    } cases[] = {
        {"tiles, mid-chapter, close button", false, 12, 11, false},
        {"tiles, mid-chapter, blank tap", false, 12, 11, true},
        {"tiles, chapter end, close button", false, 36, 36, false},
        {"tiles, chapter end, blank tap", false, 36, 36, true},
        {"prose, mid-chapter, close button", true, 12, 11, false},
        {"prose, mid-chapter, blank tap", true, 12, 11, true},
        {"prose, chapter end, close button", true, 36, 36, false},
        {"prose, chapter end, blank tap", true, 36, 36, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open(c.prose);
        BibleScreenState &state = window->state();
        const auto settle = [&] { animate(*window, 100ms); };

        // A word held: its study opens in the panel and the column narrows.
        scrollInto(*window, c.pressed, 0.0, settle);
        const QString pressedId = QStringLiteral("john:3:%1").arg(c.pressed);
        const std::optional<SelectedWord> earthly = state.verseTextSelection().wordOf("kjv", "john", 3, 12, "earthly");
        ASSERT_TRUE(earthly);
        longPress(*window, pressedId, c.pressed == 12 ? earthly->tokenIndex : 0);
        animate(*window, 450ms);
        ASSERT_EQ(state.desktopInspector().scope(), DesktopInspectorScope::wordStudy);
        auto *side = static_cast<DesktopInspectorSide *>(state.inspectorColumn());
        ASSERT_EQ(side->width(), 452);

        // Read a little way into the verse, and close the panel.
        scrollInto(*window, c.held, 0.4, settle);
        const double pixelsBefore = window->list().pixels();
        const QHash<int, double> firstWordsBefore = firstWordsNow(*window);
        if (c.byBlankTap) {
            QWidget *viewport = window->list().viewport();
            const QPointF margin(2.0, viewport->height() / 2.0);
            ASSERT_TRUE(window->nothingTakesATapAt(margin));
            TestSupport::sendMouse(viewport, QEvent::MouseButtonPress, margin);
            TestSupport::sendMouse(viewport, QEvent::MouseButtonRelease, margin);
        } else {
            // The study's header is built once its lookups answer on a worker, which on a
            // busy machine can take longer than the panel's opening.
            WordSheetIconButton *close = nullptr;
            const auto findClose = [&] {
                for (WordSheetIconButton *button : state.desktopInspector().content()->findChildren<WordSheetIconButton *>()) {
                    if (button->toolTip() == QLatin1String("Close")) {
                        close = button;
                    }
                }
                return close != nullptr;
            };
            ASSERT_TRUE(TestSupport::waitFor(findClose));
            TestSupport::tapCentre(close);
        }
        EXPECT_FALSE(state.desktopInspector().isOpen());
        EXPECT_TRUE(state.verseTextSelection().selectedWords().isEmpty());

        // The spot was taken from the narrow column, before anything closed.
        ASSERT_TRUE(state.inspectorSpotHold().spot());
        const ReadingSpot spot = *state.inspectorSpotHold().spot();
        EXPECT_EQ(spot.chapter, 3);
        const std::optional<double> heldTop = verseTop(*window, spot.verse);
        ASSERT_TRUE(heldTop);
        EXPECT_NEAR(*heldTop + spot.into, pixelsBefore, 0.5);
        if (spot.into > 4.0) {
            // Read inside the verse: the distance into it scales with the verse.
            ASSERT_TRUE(spot.span) << "verse " << spot.verse << " into " << spot.into;
            EXPECT_NEAR(*spot.span, *verseSpan(*window, spot.verse), 0.5);
        }

        animate(*window, 600ms);
        EXPECT_EQ(side->width(), 0);
        EXPECT_FALSE(state.inspectorSpotHold().isHolding());

        expectSpotStands(*window, spot, firstWordsBefore);
        TestSupport::saveGrab(window->navigator.grab().toImage(), QStringLiteral("inspector_spot_%1").arg(&c - cases));
    }
}

TEST_F(InspectorSpotTest, ANarrowerOrWiderWindowKeepsTheVerseAtTheTop)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const struct
    {
        const char *name;
        bool prose;
        int verse;
        double fraction;
        QSize size;
    } cases[] = {
        {"tiles, narrower", false, 11, 0.4, QSize(800, 900)},
        {"prose, narrower", true, 11, 0.4, QSize(800, 900)},
        {"prose, verse start, narrower", true, 16, 0.0, QSize(800, 900)},
        {"prose, wider", true, 11, 0.4, QSize(1900, 900)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open(c.prose);
        const auto settle = [&] { animate(*window, 100ms); };
        scrollInto(*window, c.verse, c.fraction, settle);
        const QHash<int, double> firstWordsBefore = firstWordsNow(*window);

        window->navigator.resize(c.size);
        BibleScreenState &state = window->state();
        ASSERT_TRUE(state.inspectorSpotHold().spot());
        const ReadingSpot spot = *state.inspectorSpotHold().spot();
        animate(*window, 300ms);
        EXPECT_FALSE(state.inspectorSpotHold().isHolding());
        expectSpotStands(*window, spot, firstWordsBefore);
    }
}

// Romans 8 and on, in continuous reading or one chapter at a time, as prose, verse tiles or
// with the WEB beneath each verse: however the reader came to the verse at the top (a jump
// with the verse's panel open, reading on into the next chapters, the offset kept from the
// last time), the window made narrower and wider again and again keeps that verse at the top.
TEST_F(InspectorSpotTest, ResizesKeepTheVerseAtTheTopHoweverTheReaderGotThere)
{
    if (!generatedText()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    enum class Way { jumpWithPanel, readOn, savedOffset };
    const struct
    {
        const char *name;
        Way way;
        bool continuous;
        bool prose;
        bool parallel;
        QList<int> widths;
        // The verse tapped after the jump.
        int tapped = 0;
    } cases[] = {
        {"jump, verse panel open, across the desktop width", Way::jumpWithPanel, true, true, false, {900, 1280, 900, 1280}, 32},
        // At 900 px 8:34 starts on the line 8:33 starts on.
        {"jump, a verse sharing its line at the new width", Way::jumpWithPanel, true, true, false, {900, 1280, 900}, 34},
        {"read on into the next chapters, prose", Way::readOn, true, true, false, {420, 1280, 420, 1280}},
        {"read on into the next chapters, parallel", Way::readOn, true, false, true, {900, 1280, 420, 1280}},
        {"the offset kept from the last time", Way::savedOffset, true, true, false, {900, 1280, 420, 1280}},
        {"one chapter at a time, tiles", Way::readOn, false, false, false, {420, 1280, 900, 1280}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stores.prefs.setBool(ReadingPreferencesStore::kVerseByVerseKey, !c.prose);
        stores.prefs.setBool(ReadingPreferencesStore::kContinuousScrollKey, c.continuous);
        stores.reading.initialize();
        stores.translations.setPair(QStringLiteral("kjv"), QStringLiteral("web"));
        stores.translations.setParallel(c.parallel);
        stores.location.saveOffset("romans", 8, c.way == Way::savedOffset ? 1275.0 : 0.0);
        stores.location.clearVerse();
        router.go(c.way == Way::jumpWithPanel ? "/bible?book=romans&chapter=8&verse=31&translation=kjv&flash=1"
                                              : "/bible?book=romans&chapter=8&translation=kjv");
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, QSize(1280, 800));
        window->settle();
        animate(*window, 800ms);
        BibleScreenState &state = window->state();
        ReaderScrollView &list = window->list();
        if (c.way == Way::jumpWithPanel) {
            // A tap on a verse after the one jumped to opens its panel beside the column.
            const auto rect = state.wordStudy().registry().wordTokenGlobalRect(QStringLiteral("romans:8:%1").arg(c.tapped), 2);
            ASSERT_TRUE(rect);
            QWidget *viewport = list.viewport();
            TestSupport::tapAt(viewport, viewport->mapFromGlobal(rect->center()));
            for (int i = 0; i < 4; ++i) {
                stores.scheduler.advance(150ms);
                animate(*window, 200ms);
            }
            ASSERT_EQ(state.desktopInspector().scope(), DesktopInspectorScope::sources);
        } else if (c.way == Way::readOn) {
            for (int step = 0; step < (c.continuous ? 10 : 3); ++step) {
                list.jumpTo(list.pixels() + 500.0);
                animate(*window, 100ms);
                window->settle();
            }
        }
        const std::optional<BibleScreenState::ShownVerse> read = state.topVerseShown();
        ASSERT_TRUE(read);
        if (c.way == Way::readOn && c.continuous) {
            ASSERT_GT(read->chapter, 8) << "still in Romans 8";
        }

        for (const int width : c.widths) {
            SCOPED_TRACE(width);
            window->navigator.resize(QSize(width, 800));
            animate(*window, 800ms);
            window->settle();
            EXPECT_FALSE(state.inspectorSpotHold().isHolding());
            const std::optional<BibleScreenState::ShownVerse> shown = state.topVerseShown();
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->chapter, read->chapter);
            EXPECT_EQ(shown->verse, read->verse);
            // The verse stands at the top of the text, not merely in the header.
            const std::optional<double> top = list.anchorOffset(state.verseAnchorKey("romans", read->chapter, read->verse));
            const std::optional<double> target = c.way == Way::jumpWithPanel ? list.anchorOffset(state.targetVerseKey()) : std::nullopt;
            ASSERT_TRUE(top || target);
            EXPECT_LE(top.value_or(target.value_or(0.0)), list.pixels() + kTopVerseLineOffset);
            EXPECT_GT(top.value_or(target.value_or(0.0)), list.pixels() - list.viewportHeight());
        }
    }
}
