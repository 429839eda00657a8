/*
 * Checks the small chips and badges by their observable state, such as label, spoken name, ink,
 * cursor and animation value, without comparing pixels. The library chips are built directly from
 * a part state, an optional callback and a progress figure. The hint chip's entrance is sampled
 * frame by frame on a manual ticker.
 */
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/nav_slot_option.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/open_hint_chip.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(LibraryPartChip, StateDecidesInkRingTapsAndAnnouncement)
{
    ManualTickerProvider frames;
    struct Case
    {
        LibraryPartState state;
        bool withCallback;
        bool tappable;
        Color ink;
        QString spoken;
    };
    // A chip can be tapped only when its state is available or installed and it has a callback.
    // The fourth row shows that an installed part without one keeps its ink and its announcement.
    const std::vector<Case> cases = {
        {LibraryPartState::available, true, true, AppColors::textSecondary(), QStringLiteral("Narration available to download")},
        {LibraryPartState::busy, true, false, AppColors::textSecondary(), QStringLiteral("Narration downloading")},
        {LibraryPartState::installed, true, true, accentOn(AppColors::surface()), QStringLiteral("Narration downloaded")},
        {LibraryPartState::installed, false, false, accentOn(AppColors::surface()), QStringLiteral("Narration downloaded")},
        {LibraryPartState::unavailable, true, false, AppColors::textMuted(), QStringLiteral("Narration not available")},
    };
    for (const Case &c : cases) {
        // Declared before the chip because the callback holds a reference to it. A fresh count per
        // case keeps the expected value at 0 or 1.
        int taps = 0;
        LibraryPartChip chip(QStringLiteral("headset"), QStringLiteral("headphones"), QStringLiteral("Narration"), c.state, 0.0,
            c.withCallback ? std::function<void()>([&] { ++taps; }) : std::function<void()>(), nullptr, &frames);
        chip.resize(chip.sizeHint());
        chip.show();
        EXPECT_EQ(chip.tappable(), c.tappable) << int(c.state);
        EXPECT_EQ(chip.inkColor(), c.ink) << int(c.state);
        EXPECT_EQ(chip.accessibleName(), c.spoken);
        EXPECT_EQ(chip.showsRing(), c.state == LibraryPartState::busy);
        // Clicked in every case, so chips that cannot be tapped are shown to ignore it.
        chip.click();
        EXPECT_EQ(taps, c.tappable ? 1 : 0) << int(c.state);
        EXPECT_EQ(chip.cursor().shape() == Qt::PointingHandCursor, c.tappable);
    }

    // A busy part without a figure spins its ring; with one it shows it.
    LibraryPartChip spinning(
        QStringLiteral("notes"), QStringLiteral("article"), QStringLiteral("Text"), LibraryPartState::busy, 0.0, {}, nullptr, &frames);
    LibraryPartChip measured(
        QStringLiteral("notes"), QStringLiteral("article"), QStringLiteral("Text"), LibraryPartState::busy, 0.4, {}, nullptr, &frames);
    EXPECT_TRUE(spinning.ringSpins());
    EXPECT_FALSE(measured.ringSpins());
}

TEST(LibraryPartChips, TextThenNarrationAtTheTrailingEndWrappingWhenNarrow)
{
    ManualTickerProvider frames;
    LibraryPartChips chips(
        LibraryPartState::installed, LibraryPartState::available, 0, 0, [] {}, [] {}, nullptr, &frames);
    EXPECT_EQ(chips.textChip()->label(), QStringLiteral("Text"));
    EXPECT_EQ(chips.narrationChip()->label(), QStringLiteral("Narration"));
    chips.resize(400, chips.heightForWidth(400));
    chips.show();
    // QRect::right() is x + width - 1, so 399 is flush with the end of a 400 px row. The same
    // offset explains the extra -1 in the gap below.
    EXPECT_EQ(chips.narrationChip()->geometry().right(), 399);
    EXPECT_EQ(chips.narrationChip()->x() - chips.textChip()->geometry().right() - 1, 8);
    // Room for the text chip and 20 px more, which is too little for the second chip, so it wraps
    // to a new row.
    const int narrow = chips.textChip()->width() + 20;
    EXPECT_GT(chips.heightForWidth(narrow), chips.heightForWidth(400));
    chips.resize(narrow, chips.heightForWidth(narrow));
    EXPECT_EQ(chips.narrationChip()->y(), chips.textChip()->height() + 8);
}

TEST(OpenHintChip, PopsInOnceWithAnOvershoot)
{
    ManualTickerProvider frames;
    int taps = 0;
    OpenHintChip chip(
        QStringLiteral("Open logos in the Lexicon"), [&] { ++taps; }, nullptr, &frames);
    // The entrance waits for the first show and does not start with construction.
    EXPECT_EQ(chip.popIn(), 0.0);
    chip.show();
    double highest = 0;
    // Samples 14 frames of 16 ms, 224 ms in all, and keeps the highest value. The overshoot lies
    // between frames that are otherwise never looked at, so checking the end value alone would
    // miss it.
    for (int i = 0; i < 14; ++i) {
        frames.advance(16ms);
        highest = std::max(highest, chip.popIn());
    }
    frames.advanceInFrames(220ms);
    EXPECT_EQ(chip.popIn(), 1.0);
    EXPECT_GT(highest, 1.0);
    chip.hide();
    chip.show();
    // No frame has passed since the chip was shown again, so an entrance that started over would
    // read 0 here.
    EXPECT_EQ(chip.popIn(), 1.0);
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Open logos in the Lexicon"));
    chip.click();
    EXPECT_EQ(taps, 1);
}

TEST(KitBadges, ZoomBadgeAndQuickSwapChip)
{
    ZoomBadge badge(1.125);
    // 112.5 rounds up to 113.
    EXPECT_EQ(badge.text(), QStringLiteral("Zoom: 113%"));
    badge.setScale(1.25);
    EXPECT_EQ(badge.text(), QStringLiteral("Zoom: 125%"));

    FreeOfflineBadge offline;
    EXPECT_EQ(offline.label(), QStringLiteral("Free · works offline"));
    // Without a cursor of its own the badge does not present itself as something to tap.
    EXPECT_FALSE(offline.testAttribute(Qt::WA_SetCursor));

    // A quick-swap chip tapped before it was laid out reports the zero rectangle.
    std::optional<QRectF> reported;
    NavSlotSwapChipGrid grid({navSlotOptions().first()}, [&](const NavSlotOption &, const QRectF &rect) { reported = rect; });
    grid.chips().first()->click();
    // The optional tells a callback that never ran apart from one that reported an empty
    // rectangle.
    ASSERT_TRUE(reported.has_value());
    EXPECT_EQ(*reported, QRectF());
}
