/*
 * Drives the verse bookmark button, its colour menu, the painted ribbon and the listen button as a
 * reader would, and checks what comes out. The bookmark tests share a fixture in which the button
 * writes to a bookmark store and a telemetry object, both kept in memory and run on a fake clock.
 * A click on a menu flag goes through the button into the store, and the test then reads the
 * store, the tooltip and the day's action counts. The ribbon test works on a plain image and
 * compares single pixels, contrast ratios and rectangles. The listen button gets its narration
 * answer from a promise, so the test decides when the wait ends.
 */
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/marks/verse_bookmark_store.h"
#include "features/bible/application/reader_chrome/reader_tab_store.h"
#include "features/bible/domain/marks/bookmark_colors.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_action.h"
#include "features/bible/presentation/widgets/marks/verse_bookmark_flags.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_audio_action.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kJohn = QStringLiteral("john");

// Counts the events of one type a watched object receives.
class EventCounter : public QObject
{
public:
    // The count is borrowed and written through for as long as the filter lives, so the integer
    // must outlive the parent that owns this counter.
    EventCounter(QEvent::Type type, int *count, QObject *parent)
        : QObject(parent)
        , m_type(type)
        , m_count(count)
    { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type) {
            ++*m_count;
        }
        // Returning false passes the event on, so the watched object behaves as if nobody were
        // counting.
        return false;
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

class BookmarkControlsTest : public ::testing::Test
{
protected:
    // The two nulls in the device service and the three in the telemetry leave those collaborators
    // out; what remains is the preference store, the scheduler and the device service.
    BookmarkControlsTest()
        : scheduler(&clock)
        , devices({&prefs, nullptr, nullptr})
        , telemetry(BibleTelemetryDeps{&prefs, &scheduler, nullptr, &devices, nullptr, nullptr, true})
    {
        // This state is static and shared by the whole test process, so it is cleared before the
        // store initializes and again in the destructor; otherwise one test could leave something
        // behind for the next.
        UserRowSyncRefresh::clearForTesting();
        TestSupport::runTask(store.initialize());
    }
    ~BookmarkControlsTest() override
    {
        UserRowSyncRefresh::clearForTesting();
        AppColors::resetToInitial();
    }

    // The button at the end of a reference row, as the verse sheet has it.
    VerseBookmarkAction *rowWithButton(QWidget &row, int verse, Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        // The stretch comes before the button, so the button lands at the row's trailing end: on
        // the right in left to right, on the left when mirrored. The direction is set before the
        // row is shown and the events pumped, so positions read by the caller are settled. The row
        // owns both layout and button, and it must go before the fixture, whose store and
        // telemetry the button points to.
        row.setLayoutDirection(direction);
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch(1);
        auto *button = new VerseBookmarkAction(VerseBookmarkActionInputs{QStringLiteral("kjv"), kJohn, 3, verse, &store, &telemetry}, &row);
        layout->addWidget(button);
        row.setGeometry(100, 100, 600, 40);
        row.show();
        TestSupport::pumpEvents();
        return button;
    }

    // The counts are the running totals of the day and nothing resets them within a test, so later
    // expectations include earlier actions.
    Json actions() const { return telemetry.day().actions; }

    // Declaration order matters here: the scheduler takes the clock, the device service the
    // preferences, and the telemetry the scheduler and device service by pointer. Members are
    // destroyed in reverse, so each user goes before what it points to.
    MemoryPreferenceStore prefs;
    FakeClock clock;
    FakeScheduler scheduler;
    DeviceRegistrationService devices;
    BibleTelemetry telemetry;
    VerseBookmarkStore store{VerseBookmarkStoreDeps{&prefs, &clock}};
};

TEST_F(BookmarkControlsTest, TheButtonNamesTheColourAndItsMenuAddsRecoloursAndRemoves)
{
    QWidget row;
    VerseBookmarkAction *button = rowWithButton(row, 16);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bookmark"));

    BookmarkColorMenu *menu = button->openMenu();
    ASSERT_TRUE(menu);
    // Without a bookmark there is no remove button and the menu is 216 wide; once the verse is
    // marked, the same menu measures 265, 49 more.
    EXPECT_EQ(menu->width(), 216);
    EXPECT_EQ(menu->entry()->removeButton(), nullptr);
    menu->close();
    TestSupport::pumpEvents();
    EXPECT_EQ(actions(), Json::object()) << "a dismissed menu records nothing";
    EXPECT_EQ(store.count(), 0);

    menu = button->openMenu();
    TestSupport::click(menu->entry()->flag(3), QPointF(20, 20));
    TestSupport::pumpEvents();
    EXPECT_EQ(store.colorOf(kJohn, 3, 16), 3);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bookmarked, Green"));
    EXPECT_EQ(actions(), Json({{"bookmark_add", 1}}));
    TestSupport::pumpEvents();

    menu = button->openMenu();
    EXPECT_EQ(menu->width(), 265);
    ASSERT_NE(menu->entry()->removeButton(), nullptr);
    EXPECT_EQ(menu->entry()->removeButton()->toolTip(), QStringLiteral("Remove bookmark"));
    EXPECT_TRUE(menu->entry()->flag(3)->isSelected());
    EXPECT_FALSE(menu->entry()->flag(1)->isSelected());
    const QList<VerseBookmark> before = store.bookmarks();
    // Time moves on before the same colour is chosen again, so a rewrite that stamped a new time
    // could show up against the list taken before.
    clock.advance(1s);
    TestSupport::click(menu->entry()->flag(3), QPointF(20, 20));
    TestSupport::pumpEvents();
    EXPECT_EQ(store.bookmarks(), before) << "the current colour again changes nothing";
    // Choosing the colour the verse already has leaves the store alone but is still counted as a
    // recolour.
    EXPECT_EQ(actions(), Json({{"bookmark_add", 1}, {"bookmark_recolor", 1}}));
    EXPECT_EQ(button->menu(), nullptr) << "a chosen colour closes the menu";

    button->openMenu();
    TestSupport::click(button->menu()->entry()->removeButton(), QPointF(20, 20));
    TestSupport::pumpEvents();
    EXPECT_EQ(store.count(), 0);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bookmark"));
    EXPECT_EQ(actions()["bookmark_remove"], 1);
}

TEST_F(BookmarkControlsTest, TheMenuOpensBelowTheButtonWithItsTrailingEdgeOnTheRows)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QWidget row;
        VerseBookmarkAction *button = rowWithButton(row, 16, direction);
        // Both rectangles are in global coordinates, the same system the returned menu position is
        // compared in.
        const QRect rowRect(row.mapToGlobal(QPoint(0, 0)), row.size());
        const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        const std::optional<QPoint> at = bookmarkMenuPosition(button, 216);
        ASSERT_TRUE(at);
        // QRect::bottom() and right() name the last pixel inside, hence the + 1. The row is 600
        // wide, so in left to right a 216 wide menu must start 384 pixels from the row's left end:
        // 384 + 216 = 600.
        EXPECT_EQ(at->y(), buttonRect.bottom() + 1);
        if (direction == Qt::LeftToRight) {
            EXPECT_EQ(at->x() + 216, rowRect.right() + 1);
        } else {
            EXPECT_EQ(at->x(), rowRect.left()) << "mirrored: the menu's trailing edge on the row's left end";
        }
        row.hide();
        // A button in a hidden row has no position to offer, so callers have to handle an empty
        // result.
        EXPECT_EQ(bookmarkMenuPosition(button, 216), std::nullopt);
    }
}

TEST_F(BookmarkControlsTest, TheButtonRepaintsOnlyForItsOwnVerse)
{
    QWidget row;
    VerseBookmarkAction *button = rowWithButton(row, 16);
    int refreshes = 0;
    button->installEventFilter(new EventCounter(QEvent::ToolTipChange, &refreshes, button));
    // Each of these two bookmarks misses verse 3:16 in one part, first the verse and then the
    // chapter, so matching on one of them alone would be caught.
    store.bookmark(kJohn, 3, 17, 2, QString());
    store.bookmark(kJohn, 4, 16, 2, QString());
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(button->color(), std::nullopt);
    store.bookmark(kJohn, 3, 16, 4, QString());
    EXPECT_EQ(button->color(), 4);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Bookmarked, Violet"));
    // How often the button refreshes for one change is left open; at least once is enough.
    EXPECT_GE(refreshes, 1);
}

TEST(BookmarkRibbonTest, AVerseNumberRibbonReachesFourAndAHalfPixelsBelowTheNumber)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF number(20, 10, 12, 14);
    {
        QPainter painter(&image);
        paintVerseNumberRibbon(painter, number, 3);
    }
    const QColor shade = toQColor(bookmarkFlagColorOn(3, AppColors::background()));
    // Coordinates are truncated to whole pixels. The number spans x 20 to 32 and y 10 to 24, so
    // the foot should end at 28.5: the side probes read row 27, which is filled, and row 29, which
    // is empty. The middle probe also reads row 27, at x 26, and finds the notch.
    const auto at = [&image](double x, double y) { return image.pixelColor(int(x), int(y)); };
    // Beside the notch the foot reaches the full overhang; the notch opens in the middle.
    EXPECT_EQ(at(number.left() - 2.5, number.bottom() + 3), shade);
    EXPECT_EQ(at(number.right() + 2.5, number.bottom() + 3), shade);
    EXPECT_EQ(at(number.left() - 2.5, number.bottom() + 5).alpha(), 0);
    EXPECT_EQ(at(number.center().x(), number.bottom() + 3.5).alpha(), 0);
    EXPECT_EQ(at(number.center().x(), number.center().y()), shade);

    // Flags in the text stay readable on the page: at least 4.5 to 1 on any palette's
    // background, and menu flags 3 to 1 on its surface.
    for (int c = 0; c < 5; ++c) {
        for (const Color background : {Color::rgb(0xFFFFFF), Color::rgb(0x101010), Color::rgb(0x7A2E2E)}) {
            // The 1e-9 absorbs floating point rounding, so a colour adjusted to exactly the limit
            // still passes.
            EXPECT_GE(contrastRatio(bookmarkFlagColorOn(c, background), background), 4.5 - 1e-9) << c;
            EXPECT_GE(contrastRatio(ribbonColorOn(c, background), background), 3.0 - 1e-9) << c;
        }
    }
    // The flag keeps 2 pixels from the numeral on its outer side: from -9 to -2 beside a box
    // starting at 0, and mirrored from 132 beside a box ending at 130.
    EXPECT_EQ(dropCapBookmarkFlagRect(QRectF(0, 0, 30, 50), false), QRectF(-9, 6, 7, 13));
    EXPECT_EQ(dropCapBookmarkFlagRect(QRectF(100, 0, 30, 50), true), QRectF(132, 6, 7, 13));
    EXPECT_EQ(BookmarkColors::name(3), QStringLiteral("Green"));
    // Index 8 lies beyond the five colours and gets the name of index 3, as 8 modulo 5 does.
    EXPECT_EQ(BookmarkColors::name(8), QStringLiteral("Green"));
}

// The future is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could dangle by the time the answer arrives.
Task<bool> answerWhenReleased(SharedFuture<bool> answer)
{
    const bool value = co_await answer;
    co_return value;
}

TEST(VerseAudioActionTest, TheListenButtonWaitsForNarrationAndFollowsTheClip)
{
    struct Case
    {
        bool narrated;
        bool shown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.narrated);
        Promise<bool> answer;
        // Declared before the action, whose tap callback refers to it, so the list is still there
        // when the action is destroyed.
        QList<VerseAudioAction::State> taps;
        VerseAudioAction::Inputs inputs;
        inputs.translationId = QStringLiteral("kjv");
        inputs.bookId = kJohn;
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.hasNarration = [future = answer.future()](QString) { return answerWhenReleased(future); };
        inputs.onTap = [&taps](VerseAudioAction::State state) { taps.append(state); };
        VerseAudioAction action(inputs);
        action.show();
        EXPECT_FALSE(action.offered());
        // Being shown is not enough: until the answer arrives the widget takes no room in a
        // layout, and after a "no" it stays that way.
        EXPECT_EQ(action.sizeHint(), QSize(0, 0)) << "nothing while the answer is not known";
        answer.setValue(c.narrated);
        TestSupport::pumpEvents();
        EXPECT_EQ(action.offered(), c.shown);
        EXPECT_EQ(action.button()->isVisible(), c.shown);
        if (!c.shown) {
            EXPECT_EQ(action.sizeHint(), QSize(0, 0));
            continue;
        }
        EXPECT_EQ(action.width(), action.button()->width() + 2);
        EXPECT_EQ(action.button()->toolTip(), QStringLiteral("Listen to this verse"));
        EXPECT_EQ(action.button()->icon(), QStringLiteral("volume_up"));
        action.setState(VerseAudioAction::State::loading);
        EXPECT_TRUE(action.button()->isBusy());
        EXPECT_EQ(action.button()->toolTip(), QStringLiteral("Stop listening"));
        TestSupport::click(action.button(), QPointF(20, 18));
        action.setState(VerseAudioAction::State::playing);
        EXPECT_FALSE(action.button()->isBusy());
        EXPECT_EQ(action.button()->icon(), QStringLiteral("stop"));
        EXPECT_EQ(action.button()->toolTip(), QStringLiteral("Stop listening"));
        // The tap reports the state at the moment of the click, which was loading; the later
        // change to playing adds no entry.
        EXPECT_EQ(taps, QList<VerseAudioAction::State>{VerseAudioAction::State::loading});
    }
}

} // namespace
