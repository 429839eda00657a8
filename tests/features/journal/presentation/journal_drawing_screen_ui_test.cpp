// The sketch pad: strokes from drags (a tap is a dot), the tools that apply to later
// strokes, Undo and Clear, and the save: a PNG on white named by the entry's id, or the
// message with the strokes kept.

#include "features/journal/presentation/screens/journal_drawing_screen.h"

#include "features/journal/application/journal_store.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Builds the sketch pad on a real store over in-memory preferences. Members are destroyed in
// reverse order, so the kept task and the window with its screen go before the journal and the
// clock, to which the screen was given pointers.
class JournalDrawingScreenTest : public ::testing::Test
{
protected:
    JournalDrawingScreenTest() { runTask(journal.load()); }

    // Returns null when no screen was pushed. The task is kept in `closed` instead of being
    // awaited here, because the tests await it after Discard or a finished save.
    JournalDrawingScreen *open(QString documents)
    {
        closed.emplace(showJournalDrawingScreen(window.page, JournalDrawingDeps{&journal, &clock, std::move(documents)}));
        // The pushed screen is looked up after the pending events have run.
        TestSupport::pumpEvents();
        return window.navigator.findChild<JournalDrawingScreen *>();
    }

    // Needs at least one point. A single point sends a press and a release with no move between,
    // which is a tap. The release repeats the last point, and the stroke must not count it twice:
    // three points here give a stroke of three points.
    static void drag(JournalDrawingCanvas *canvas, const QList<QPointF> &points)
    {
        TestSupport::sendMouse(canvas, QEvent::MouseButtonPress, points.first());
        for (qsizetype i = 1; i < points.size(); ++i) {
            TestSupport::sendMouse(canvas, QEvent::MouseMove, points[i]);
        }
        TestSupport::sendMouse(canvas, QEvent::MouseButtonRelease, points.last());
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    JournalStore journal{&prefs, nullptr, &clock};
    QTemporaryDir root;
    NavigatorWindow window{QSize(900, 700)};
    std::optional<Task<>> closed;
};

} // namespace

TEST_F(JournalDrawingScreenTest, DragsMakeStrokesAndTheToolsApplyOnlyToLaterOnes)
{
    JournalDrawingScreen *screen = open(root.path());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->undoButton()->isEnabled());
    EXPECT_FALSE(screen->clearButton()->isEnabled());
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    JournalDrawingCanvas *canvas = screen->canvas();

    // A press without a move is a dot as wide as the current width.
    drag(canvas, {QPointF(40, 40)});
    ASSERT_EQ(screen->strokes().strokes().size(), 1);
    EXPECT_TRUE(screen->strokes().strokes()[0].isDot());
    EXPECT_EQ(screen->strokes().strokes()[0].width, 6);
    EXPECT_TRUE(screen->undoButton()->isEnabled());
    const QImage dot = canvas->capture(1);
    EXPECT_EQ(dot.pixelColor(40, 40), QColor(0x1A, 0x1A, 0x1A));
    // A width of 6 reaches 3 pixels from the centre, so a pixel 5 below it is still background.
    EXPECT_EQ(dot.pixelColor(40, 40 + 5), Qt::white);

    // The tools are changed after the dot was drawn, so stroke 0 must keep its width of 6 while
    // the next two take 11 and the new ink.
    screen->widthButtons()[2]->click();
    screen->inkButtons()[3]->click();
    drag(canvas, {QPointF(60, 60), QPointF(120, 60), QPointF(120, 120)});
    drag(canvas, {QPointF(200, 80), QPointF(260, 80)});
    ASSERT_EQ(screen->strokes().strokes().size(), 3);
    EXPECT_EQ(screen->strokes().strokes()[0].width, 6);
    EXPECT_EQ(screen->strokes().strokes()[1].width, 11);
    EXPECT_EQ(screen->strokes().strokes()[1].color, Color::rgb(0x2E5DB3));
    EXPECT_EQ(screen->strokes().strokes()[1].points.size(), 3);
    // At scale 1 picture pixels equal canvas positions, and (90, 60) lies half-way along the
    // stroke's first segment, from x 60 to x 120.
    EXPECT_EQ(canvas->capture(1).pixelColor(90, 60), QColor(0x2E, 0x5D, 0xB3));

    screen->undoButton()->click();
    ASSERT_EQ(screen->strokes().strokes().size(), 2);
    // The middle of the undone stroke from x 200 to x 260 shows the background again, so Undo also
    // repaints.
    EXPECT_EQ(canvas->capture(1).pixelColor(230, 80), Qt::white);
    screen->clearButton()->click();
    EXPECT_TRUE(screen->strokes().isEmpty());
    EXPECT_FALSE(screen->clearButton()->isEnabled());

    // Discard closes at once, with nothing added.
    screen->discardButton()->click();
    runTask(std::move(*closed));
    EXPECT_TRUE(journal.entries().isEmpty());
}

TEST_F(JournalDrawingScreenTest, TheSavedPictureIsWhiteUnderADarkThemeAndNamedByTheEntry)
{
    // The white checks below say nothing about the theme unless the app is dark here.
    ASSERT_EQ(AppColors::brightness(), Brightness::Dark);
    JournalDrawingScreen *screen = open(root.path());
    const QSize canvasSize = screen->canvas()->size();
    for (qsizetype i = 0; i < screen->inkButtons().size(); ++i) {
        screen->inkButtons()[i]->click();
        // Each ink gets its own slanted stroke 40 to the right of the last: ink 0 starts at (40,
        // 60), ink 1 at (80, 60).
        drag(screen->canvas(), {QPointF(40 + 40 * i, 60), QPointF(60 + 40 * i, 160)});
    }
    screen->saveButton()->click();
    EXPECT_FALSE(screen->saveButton()->isEnabled());
    // A second save while the first is running must be ignored; the entry count of one below would
    // show a duplicate.
    screen->_save();
    ASSERT_TRUE(TestSupport::waitFor([this] { return !journal.entries().isEmpty(); }));
    runTask(std::move(*closed));
    ASSERT_EQ(journal.entries().size(), 1);
    const JournalEntry entry = journal.entries().first();
    EXPECT_EQ(entry.kind, JournalEntryKind::drawing);
    EXPECT_EQ(entry.title, QStringLiteral("Drawing"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("Sketch"));
    EXPECT_EQ(entry.status, JournalIngestStatus::ready);
    // The fake clock is not moved in this test, so the id and the creation time can be worked out
    // again from it after the save.
    EXPECT_EQ(entry.id, QStringLiteral("journal-%1").arg(clock.nowUs()));
    EXPECT_EQ(entry.createdAt.micros, clock.nowUs());
    EXPECT_EQ(entry.sourceUrl, root.path() + QStringLiteral("/journal_drawings/") + entry.id + QStringLiteral(".png"));

    const QImage saved(*entry.sourceUrl);
    ASSERT_FALSE(saved.isNull());
    // The picture is 2.5 times the canvas, each side rounded by itself: a side of 101 would give
    // 252.5 and so 253.
    EXPECT_EQ(saved.size(), QSize(qRound(canvasSize.width() * 2.5), qRound(canvasSize.height() * 2.5)));
    // The rounded canvas's corners are white too.
    for (const QPoint corner :
        {QPoint(0, 0), QPoint(saved.width() - 1, 0), QPoint(0, saved.height() - 1), QPoint(saved.width() - 1, saved.height() - 1)}) {
        EXPECT_EQ(saved.pixelColor(corner), Qt::white) << corner.x() << "," << corner.y();
    }
    // The first stroke runs from (40, 60) to (60, 160), so its middle is (50, 110), which is pixel
    // (125, 275) in the saved picture.
    EXPECT_EQ(saved.pixelColor(qRound(50 * 2.5), qRound(110 * 2.5)), QColor(0x1A, 0x1A, 0x1A));
}

TEST_F(JournalDrawingScreenTest, AFailedSaveSaysSoAndKeepsTheStrokes)
{
    // A documents folder that cannot hold folders: a plain file stands in its place.
    const QString blocked = root.filePath(QStringLiteral("documents"));
    QFile file(blocked);
    // Opening for writing creates the file, so the path is taken and no folder can be made under
    // it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FakeScheduler snacks{&clock};
    // Set before the save, so the message's time runs on this scheduler and moves when the test
    // advances it.
    SnackHost::of(window.page).setScheduler(&snacks);
    JournalDrawingScreen *screen = open(blocked);
    drag(screen->canvas(), {QPointF(40, 40), QPointF(80, 80)});
    screen->_save();
    ASSERT_TRUE(TestSupport::waitFor([&] { return SnackHost::of(window.page).isShowing(); }));
    EXPECT_EQ(SnackHost::of(window.page).currentText(), QStringLiteral("Couldn't save the drawing."));
    EXPECT_EQ(screen->strokes().strokes().size(), 1);
    EXPECT_FALSE(screen->saving());
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    EXPECT_TRUE(journal.entries().isEmpty());
    // The message stands at 3999 ms and is gone at 4001 ms, which pins its time to about four
    // seconds without waiting for it.
    snacks.advance(std::chrono::milliseconds(3999));
    EXPECT_TRUE(SnackHost::of(window.page).isShowing());
    snacks.advance(std::chrono::milliseconds(2));
    TestSupport::pumpEvents();
    EXPECT_FALSE(SnackHost::of(window.page).isShowing());
    // The same screen is still there, so the failed save did not close it and the strokes can be
    // saved again.
    EXPECT_EQ(window.navigator.findChild<JournalDrawingScreen *>(), screen);
}
