/*
 * Checks how fold and camera regions reported for a window shape the shell's layout. A
 * FoldableState carries the hinge position and the regions; the layout functions combine it with
 * the window's size and insets to place a second page beyond a fold or to keep side columns clear
 * of occlusions. The shared notifier holds the current state and signals only real changes. Most
 * tests build states by hand, since the platform's own state has no regions.
 */
#include "shared/state/foldable_state.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const ShellWindowMetrics kWindow{QSizeF(1000, 700), QMarginsF(), false};

// Marks the state as settled, unlike the initial one, which has had no report yet.
FoldableState withRegions(FoldableHinge hinge, QList<FoldableRegion> regions)
{
    return FoldableState{true, hinge, std::move(regions)};
}

} // namespace

TEST(FoldableState, OnThisPlatformEveryQueryAnswersForOneFlatWindow)
{
    const FoldableState initial = FoldableStateNotifier::instance().value();
    EXPECT_FALSE(initial.settled);
    EXPECT_EQ(initial.hinge, FoldableHinge::None);
    EXPECT_TRUE(initial.regions.isEmpty());

    for (const QSizeF size : {QSizeF(320, 480), QSizeF(900, 700), QSizeF(1400, 900), QSizeF(3840, 2160)}) {
        // The wide flag is set from 1180 px up, so the sizes cover both values; neither may bring
        // out a fold layout.
        const ShellWindowMetrics metrics{size, QMarginsF(0, 24, 0, 0), size.width() >= 1180};
        EXPECT_EQ(shellPageBeyondFold(metrics, initial), std::nullopt);
        EXPECT_EQ(shellPageBeyondHinge(metrics, initial), std::nullopt);
        EXPECT_EQ(shellHingeCentre(metrics, initial), std::nullopt);
        EXPECT_FALSE(shellSidePanelPose(metrics));
        EXPECT_FALSE(shellDuoTwoPages(metrics));
        EXPECT_FALSE(isFoldingIPhone(metrics, initial));
        EXPECT_FALSE(duoSplitSheet(metrics, initial));
        EXPECT_EQ(shellSideColumnClearance(metrics, initial, ShellSideColumn::Left), (ShellSideColumnClearance{0, 180}));
        // The top inset of 24 is too small to matter here. Below, an inset of 170 reaches past 164
        // and pushes the action to 170 + 8 = 178.
        EXPECT_EQ(shellSideColumnActionTop(metrics, initial, ShellSideColumn::Right), 164);
    }
    const ShellWindowMetrics tallInset{QSizeF(800, 600), QMarginsF(30, 170, 10, 0), false};
    EXPECT_EQ(shellSideColumnActionTop(tallInset, initial, ShellSideColumn::Left), 178);
    // Each side uses its own inset, 30 on the left and 10 on the right, so the two axes differ.
    EXPECT_EQ(shellSideColumnGlyphAxis(tallInset, ShellSideColumn::Left), 21);
    EXPECT_EQ(shellSideColumnGlyphAxis(tallInset, ShellSideColumn::Right), 11);
    refreshFoldableState();
    EXPECT_EQ(FoldableStateNotifier::instance().value(), initial);
}

TEST(FoldableState, EqualityFoldsAndOcclusions)
{
    const FoldableRegion fold{FoldableRegionKind::Division, QRectF(490, 0, 20, 700), false};
    const FoldableRegion activeFold{FoldableRegionKind::Division, QRectF(490, 0, 20, 700), true};
    const FoldableRegion camera{FoldableRegionKind::Occlusion, QRectF(0, 0, 40, 60), true};

    EXPECT_EQ(withRegions(FoldableHinge::None, {fold, camera}), withRegions(FoldableHinge::None, {fold, camera}));
    // The order of the regions is part of equality, so the same regions listed the other way round
    // count as a change.
    EXPECT_NE(withRegions(FoldableHinge::None, {fold, camera}), withRegions(FoldableHinge::None, {camera, fold}));
    EXPECT_NE(withRegions(FoldableHinge::None, {fold}), withRegions(FoldableHinge::None, {activeFold}));
    EXPECT_EQ(qHash(withRegions(FoldableHinge::None, {fold, camera})), qHash(withRegions(FoldableHinge::None, {fold, camera})));

    EXPECT_TRUE(withRegions(FoldableHinge::None, {fold}).activeFolds().isEmpty());
    // With no hinge reading, the region's own active flag decides whether it is a fold.
    EXPECT_EQ(withRegions(FoldableHinge::None, {activeFold}).activeFolds(), QList<QRectF>{activeFold.rect});
    // A partly open hinge makes a fold active whatever its flag says, and the camera is left out
    // because of its kind. A fully open hinge does the reverse and hides even a flagged fold, but
    // leaves occlusions alone.
    EXPECT_EQ(withRegions(FoldableHinge::PartiallyOpen, {fold, camera}).activeFolds(), QList<QRectF>{fold.rect});
    EXPECT_TRUE(withRegions(FoldableHinge::FullyOpen, {activeFold}).activeFolds().isEmpty());
    EXPECT_EQ(withRegions(FoldableHinge::FullyOpen, {camera}).activeOcclusions(), QList<QRectF>{camera.rect});

    FoldableStateNotifier notifier;
    QSignalSpy changed(&notifier, &FoldableStateNotifier::changed);
    // Setting a value equal to the current one is silent, so the three calls here give a single
    // signal.
    notifier.setValue(FoldableState{});
    EXPECT_EQ(changed.count(), 0);
    notifier.setValue(withRegions(FoldableHinge::PartiallyOpen, {fold}));
    notifier.setValue(withRegions(FoldableHinge::PartiallyOpen, {fold}));
    EXPECT_EQ(changed.count(), 1);
}

TEST(FoldableState, PageBeyondAFoldNeedsRoomOnBothSides)
{
    struct Case
    {
        QRectF fold;
        std::optional<ShellPageBeyond> expected;
    };
    const Case cases[] = {
        {QRectF(490, 0, 20, 700), ShellPageBeyond{20, 510}},
        {QRectF(490, 0.5, 20, 699), ShellPageBeyond{20, 510}}, // within the pixel of tolerance
        {QRectF(490, 2, 20, 698), std::nullopt}, // does not reach the top
        {QRectF(250, 0, 20, 700), std::nullopt}, // under 300 px to its left
        {QRectF(690, 0, 20, 700), std::nullopt}, // under 300 px to its right
    };
    for (const Case &c : cases) {
        const FoldableState state = withRegions(FoldableHinge::None, {{FoldableRegionKind::Division, c.fold, true}});
        EXPECT_EQ(shellPageBeyondFold(kWindow, state), c.expected) << c.fold.x();
        // For a vertical fold, the hinge query must give the same answer as the fold query.
        EXPECT_EQ(shellPageBeyondHinge(kWindow, state), c.expected) << c.fold.x();
    }
}

TEST(FoldableState, SideColumnClearanceAvoidsOcclusions)
{
    const ShellWindowMetrics metrics{QSizeF(800, 600), QMarginsF(60, 20, 0, 0), false};
    // Builds a state whose only regions are active occlusions and asks for the left column, which
    // lies in the 60 px inset.
    const auto clearance = [&](QList<QRectF> occlusions) {
        QList<FoldableRegion> regions;
        for (const QRectF &rect : occlusions) {
            regions.append({FoldableRegionKind::Occlusion, rect, true});
        }
        return shellSideColumnClearance(metrics, withRegions(FoldableHinge::None, regions), ShellSideColumn::Left);
    };
    EXPECT_EQ(clearance({}), (ShellSideColumnClearance{0, 180}));
    // The first number is the clearance at the bottom, the second at the top. This occlusion ends
    // at y = 60, and 10 px of space gives 70 in place of the default 180.
    EXPECT_EQ(clearance({QRectF(10, 20, 30, 40)}), (ShellSideColumnClearance{0, 70}));
    // Near the bottom the distance is measured from the lower edge: 600 - 500 = 100, plus 10 gives
    // 110, and the top needs none.
    EXPECT_EQ(clearance({QRectF(10, 500, 30, 40)}), (ShellSideColumnClearance{110, 0}));
    // With two occlusions at the top the lower one decides: 100 + 50 + 10 = 160.
    EXPECT_EQ(clearance({QRectF(10, 20, 30, 40), QRectF(20, 100, 30, 50)}), (ShellSideColumnClearance{0, 160}));
    EXPECT_EQ(clearance({QRectF(400, 20, 30, 40)}), (ShellSideColumnClearance{0, 180})) << "outside the side's band";
}
