// The frame every sheet body of the reader sits in, in its bottom sheets and its inspector.

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/presentation/screens/inspector/bible_screen_inspector.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/reading_surface/panel_top_row_reserve.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"
#include "features/bible/presentation/widgets/word_study/word_actions_sheet.h"
#include "reader_screen_fixture.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/safe_area.h"
#include "word_study_fixture.h"

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

// The surfaces show() can open. Three of them come out of what is selected in the text, while the
// verse sources are opened by a call of their own, so the two kinds take different paths there.
enum class SheetSurface { wordStudy, wordActions, verseSources, range };

// Drives a whole reader window on John 3 by hand: open() builds it, show() puts one surface up and
// hands back its body, and settle() runs the animations, after which the frame can be measured.
// The window is a local of the test, so it goes before the stores, the router and the ticker it
// was built with.
class ReaderSheetFramesTest : public ::testing::Test
{
protected:
    ReaderSheetFramesTest()
        : motion(false)
    {
        // The heights checked below depend on laid-out text, so the fonts are in before a window
        // is built.
        TestSupport::loadReadingFonts();
    }
    // The colours are static state shared by the whole test program; resetting them keeps one
    // test's colours out of the next.
    ~ReaderSheetFramesTest() override { AppColors::resetToInitial(); }

    std::unique_ptr<ReaderWindow> open(QSize size, double safeBottom)
    {
        router.go("/bible?book=john&chapter=3&translation=kjv");
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        // The inset is on the window before a surface opens, because the frame's bottom inset
        // depends on it.
        setSafeAreaInsets(window->navigator.window(), QMarginsF(0, 0, 0, safeBottom));
        useGeneratedWordStudy(window->state(), words);
        return window;
    }

    // Opens the surface and answers its body: the sheet's content, or the panel's.
    QWidget *show(BibleScreenState &state, SheetSurface surface)
    {
        VerseTextWordSelection &selection = state.verseTextSelection();
        // The result is dereferenced unchecked, so the text must be a word that stands in that
        // verse of the KJV, spelled as it is there.
        const auto word = [&selection](int verse, const QString &text) { return *selection.wordOf("kjv", "john", 3, verse, text); };
        switch (surface) {
        case SheetSurface::wordStudy:
            // "loved" carries its Greek number once the verse's alignment is in.
            TestSupport::runTask(selection.prefetchAlignment("john", 3, "kjv", 16));
            selection.select({word(16, "loved")});
            break;
        case SheetSurface::wordActions:
            // Without the verse's alignment no word of it is lexical.
            selection.select({word(16, "world")});
            break;
        case SheetSurface::range:
            // One word in each of two verses is enough to make the selection a range, here 16 to
            // 17.
            selection.select({word(16, "world"), word(17, "world")});
            break;
        case SheetSurface::verseSources:
            state.openVerseSourcesSheet("john", 3, "kjv", 5, BibleScreenState::VerseSourcesOptions());
            break;
        }
        // The other surfaces have only changed the selection so far; this call turns that
        // selection into a sheet or a panel.
        if (surface != SheetSurface::verseSources) {
            state.wordStudySheets().syncWordStudySheetForSelection();
        }
        // The inspector is asked first because in a wide window it holds the body, whichever
        // surface was opened.
        if (state.desktopInspector().isOpen()) {
            return state.desktopInspector().content();
        }
        PersistentSheetController *sheet
            = surface == SheetSurface::verseSources ? state.sourcesSheetController() : state.wordStudySheets().sheet();
        // Null when nothing opened, which the caller asserts on before it uses the body.
        return sheet ? sheet->content() : nullptr;
    }

    // Four rounds of 120 ms make 480 ms, longer than the 280 ms a sheet takes to reach a new
    // height. The frames pumped after each round let the layout follow the animation.
    void settle(ReaderWindow &window)
    {
        for (int i = 0; i < 4; ++i) {
            frames.advanceInFrames(120ms);
            window.pumpFrames(2);
        }
    }

    // Declared first, so the motion policy is in force before the other members are built and
    // until they are gone.
    ScopedMotionPolicy motion;
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
    GeneratedWordStudy words;
};

// The body's own frame (a frame inside it, such as a picker's, comes later in the search).
BibleInspectorSurfaceFrame *outerFrame(QWidget *body)
{
    // findChild prefers a match nearer to the body over a deeper one. A null body gives null.
    return body ? body->findChild<BibleInspectorSurfaceFrame *>() : nullptr;
}

// The height a widget wants at this width. A widget without a height for width, or one that
// answers with a negative number, is measured by its size hint.
int heightOf(QWidget *view, int width)
{
    return view->hasHeightForWidth() && view->heightForWidth(width) >= 0 ? view->heightForWidth(width) : view->sizeHint().height();
}

} // namespace

// Each row opens its surface in a fresh window, then checks the frame's options, the margins it
// leaves and the height of the sheet or panel around it. Rows that show the word actions go on to
// open the mark picker.
TEST_F(ReaderSheetFramesTest, EveryBodySitsInTheFrameOfItsSurface)
{
    REQUIRE_GENERATED_WORD_STUDY();
    using Mode = InspectorSurfaceMode;
    struct Case
    {
        const char *name;
        QSize window;
        SheetSurface surface;
        // The frame's mode, height factor, bottom adjustment and hugging.
        Mode mode;
        double factor;
        double adjust;
        bool hug;
        // The device's bottom inset, and the frame's bottom inset it gives.
        double safeBottom;
        // In a sheet this is 20 plus the device inset plus the adjustment, never below 0: 20 + 34
        // - 45 gives 9, 20 + 34 - 20 gives 34, and 20 + 0 - 45 gives 0. In the panel rows it is
        // 20, whatever the inset and the adjustment.
        double bottomInset;
    };
    const Case cases[] = {
        {"word study in a sheet, 34 px device inset", {1100, 900}, SheetSurface::wordStudy, Mode::bottomSheet, 0.62, -20, true, 34, 34},
        {"word study in the panel", {1440, 900}, SheetSurface::wordStudy, Mode::desktopPanel, 0.62, -20, false, 34, 20},
        {"word actions in a sheet", {1100, 900}, SheetSurface::wordActions, Mode::bottomSheet, 0.62, 0, true, 0, 20},
        {"word actions in the panel", {1440, 900}, SheetSurface::wordActions, Mode::desktopPanel, 0.62, 0, true, 0, 20},
        {"verse sources in a sheet, no device inset", {1100, 900}, SheetSurface::verseSources, Mode::bottomSheet, 0.67, -45, false, 0, 0},
        {"verse sources in a sheet, 34 px device inset", {1100, 900}, SheetSurface::verseSources, Mode::bottomSheet, 0.67, -45, false, 34,
            9},
        {"verse sources in the panel", {1440, 900}, SheetSurface::verseSources, Mode::desktopPanel, 0.67, -45, false, 0, 20},
        {"range sheet", {1100, 900}, SheetSurface::range, Mode::bottomSheet, 0.55, -45, false, 0, 0},
        // Beside the column a range shows the word actions, which share it.
        {"a range in the panel", {1440, 900}, SheetSurface::range, Mode::desktopPanel, 0.62, 0, true, 0, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = open(c.window, c.safeBottom);
        BibleScreenState &state = window->state();
        QWidget *body = show(state, c.surface);
        ASSERT_TRUE(body);
        if (auto *live = qobject_cast<LiveWordStudySheet *>(body)) {
            // The study goes on loading after its sheet is up, and a height taken before that
            // would belong to a half-filled body.
            ASSERT_TRUE(TestSupport::waitFor([live] { return !live->body()->loading(); }, 30s));
        }
        settle(*window);
        if (c.surface == SheetSurface::range) {
            auto *actions = qobject_cast<WordActionsSheetBody *>(body);
            // The same selection gives a different body on each side, so both casts are checked:
            // exactly one of them may succeed.
            EXPECT_EQ(actions != nullptr, c.mode == Mode::desktopPanel);
            EXPECT_EQ(qobject_cast<RangeSourcesSheetBody *>(body) != nullptr, c.mode == Mode::bottomSheet);
            if (actions) {
                EXPECT_EQ(actions->actionLabels(), (QStringList{"Mark", "Copy", "Share"}));
            }
        }
        BibleInspectorSurfaceFrame *frame = outerFrame(body);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->options().mode, c.mode);
        EXPECT_EQ(frame->options().hugContent, c.hug);
        EXPECT_DOUBLE_EQ(frame->options().bottomInsetAdjust, c.adjust);
        // A hugging sheet takes its height from its content and the panel from its card, so the
        // factor is compared only where it sets the height.
        if (c.mode == Mode::bottomSheet && !c.hug) {
            EXPECT_DOUBLE_EQ(frame->options().heightFactor, c.factor);
        }
        EXPECT_DOUBLE_EQ(frame->insets().bottom, c.bottomInset);

        // The frame alone decides the sheet's height, and is all there is around the body.
        const QRect inner = frame->childGeometry();
        EXPECT_EQ(inner.left(), 20);
        EXPECT_EQ(inner.top(), 20);
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // hence the extra 1 here and for the bottom.
        EXPECT_EQ(frame->width() - inner.right() - 1, 20);
        EXPECT_EQ(frame->height() - inner.bottom() - 1, int(c.bottomInset));
        EXPECT_EQ(frame->size(), body->size());
        if (c.mode == Mode::desktopPanel) {
            // It fills the panel card.
            EXPECT_EQ(body->size(), state.desktopInspector().content()->parentWidget()->size());
            // A share of the 900 px window would be 558 or 603, so a height above 700 shows that
            // the factor has no say in the panel.
            EXPECT_GT(body->height(), 700);
        } else {
            PersistentSheetController *sheet = PersistentSheetController::enclosing(body);
            ASSERT_TRUE(sheet);
            const int hostHeight = sheet->host()->height();
            if (c.hug) {
                // The study's sources can still settle after it stops loading (a late
                // section grows it); the sheet follows its content on the next layout.
                const auto hugged = [&] { return heightOf(frame->child(), inner.width()) + 20 + int(c.bottomInset); };
                // The wanted height is computed afresh at every poll, since the content may still
                // grow. The wait's own result is dropped because the comparison after it reports
                // both numbers.
                TestSupport::waitFor([&] { return sheet->panel()->height() == hugged(); }, 5s);
                EXPECT_EQ(sheet->panel()->height(), hugged());
            } else {
                // The share is taken of the sheet's host, not of the window.
                EXPECT_EQ(sheet->panel()->height(), int(std::round(c.factor * hostHeight)));
            }
            if (c.surface == SheetSurface::wordStudy) {
                // The study itself stops at 0.62 of the window and scrolls.
                EXPECT_LE(inner.height(), int(0.62 * c.window.height()));
            }
        }

        if (auto *sources = qobject_cast<CommentarySheetBody *>(body)) {
            // The tab body keeps the end of its top row free in a reserve (none with the standard column).
            auto *gap = sources->findChild<PanelTopRowGap *>();
            ASSERT_TRUE(gap);
            EXPECT_EQ(PanelTopRowReserve::enclosing(gap), sources->topRowReserve());
            EXPECT_EQ(gap->width(), 0);
            EXPECT_DOUBLE_EQ(sources->topRowReserveWidth(), 0);
        }
        const QString grab = QStringLiteral("reader_frame_%1_%2").arg(c.window.width()).arg(QString::fromLatin1(c.name).replace(' ', '_'));
        // Names are cut to 80 characters, and to 70 for the picker's picture so that its suffix
        // still fits.
        TestSupport::saveGrab(window->navigator.grab().toImage(), grab.left(80));

        if (auto *actions = qobject_cast<WordActionsSheetBody *>(body)) {
            // The mark picker takes the actions' place in a frame of the same mode that takes its height.
            actions->openMarkPicker();
            settle(*window);
            ASSERT_TRUE(actions->markPicker());
            // Asked of the body again, because the pointer taken earlier is to the frame of the
            // actions.
            BibleInspectorSurfaceFrame *picker = actions->frame();
            EXPECT_EQ(picker->options().mode, c.mode);
            EXPECT_TRUE(picker->options().hugContent);
            EXPECT_TRUE(picker->child()->isAncestorOf(actions->markPicker()));
            if (c.mode == Mode::bottomSheet) {
                PersistentSheetController *sheet = PersistentSheetController::enclosing(body);
                // 20 above and 20 below: the one sheet row that gets here has no device inset and
                // no adjustment.
                EXPECT_EQ(sheet->panel()->height(), heightOf(picker->child(), picker->childGeometry().width()) + 20 + 20);
            }
            TestSupport::saveGrab(window->navigator.grab().toImage(), grab.left(70) + "_mark");
        }
    }
}

// A bare frame in an 800 px host, without a reader, makes the shares exact: 0.55 gives 440 and
// 0.85 gives 680.
TEST(ReaderSheetFrames, ASheetFollowsItsFramesNewShareOver280Milliseconds)
{
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    QWidget host;
    host.resize(600, 800);
    host.show();
    auto *body = new QWidget;
    // With an adjustment of -45 and no device inset the bottom inset is 0, so the child below
    // reaches the sheet's foot.
    BibleInspectorSurfaceFrame *frame
        = BibleInspectorSurfaceFrame::install(body, {InspectorSurfaceMode::bottomSheet, 0.55, -45, false, 0.0}, new QWidget, &frames);
    PersistentSheetController *sheet = showFramedSheet(&host, body, &frames);
    // Advancing the ticker moves the animation; the events pumped after it let the new geometry
    // reach the widgets.
    const auto step = [&](std::chrono::milliseconds span) {
        frames.advanceInFrames(span);
        TestSupport::pumpEvents();
    };
    step(300ms);
    EXPECT_EQ(sheet->panel()->geometry(), QRect(0, 800 - 440, 600, 440));

    frame->setHeightFactor(0.85);
    step(140ms);
    const int halfway = sheet->panel()->height();
    // Ease-out: more than half of the way at half the time.
    EXPECT_GT(halfway, 440 + (680 - 440) / 2);
    EXPECT_LT(halfway, 680);
    // The foot stays on the host's last row, 799, while the top edge moves up.
    EXPECT_EQ(sheet->panel()->geometry().bottom(), 799);
    EXPECT_EQ(frame->childGeometry(), QRect(20, 20, 560, halfway - 20));
    // 140 and 160 ms make 300, just past the end of the animation.
    step(160ms);
    EXPECT_EQ(sheet->panel()->geometry(), QRect(0, 800 - 680, 600, 680));

    // A new host height is a new available height.
    host.resize(600, 1000);
    // The ticker is not advanced here, so the new height, 0.85 of 1000, has to come without an
    // animation.
    TestSupport::pumpEvents();
    EXPECT_EQ(sheet->panel()->height(), 850);
}

TEST(ReaderSheetFrames, TheVerseSourcesTopRowEndsWithTheReservesWidth)
{
    CommentarySheetInputs inputs;
    inputs.surface = InspectorSurfaceMode::desktopPanel;
    inputs.bookId = "john";
    inputs.bookName = "John";
    inputs.chapter = 3;
    inputs.verse = 16;
    CommentarySheetBody body(inputs);
    body.resize(420, 800);
    body.show();
    auto *gap = body.findChild<PanelTopRowGap *>();
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->width(), 0);
    body.topRowReserve()->setReservedWidth(52);
    // No events are pumped after the change, so the gap's limit is read and not its laid-out
    // width.
    EXPECT_EQ(gap->maximumWidth(), 52);
    // Moved under another reserve, the gap takes that one's width.
    PanelTopRowReserve other(30, nullptr);
    // The new parent is declared after the body and destroyed before it, so it deletes the gap and
    // the body no longer does.
    gap->setParent(&other);
    EXPECT_EQ(gap->maximumWidth(), 30);
    // The gap has left this reserve, so the 60 must not reach it.
    body.topRowReserve()->setReservedWidth(60);
    EXPECT_EQ(gap->maximumWidth(), 30);
}
