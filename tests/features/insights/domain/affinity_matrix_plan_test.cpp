// A commentator's strip: cell widths, gaps, corners, which cells are painted and how strong.

#include "features/insights/domain/affinity_matrix_plan.h"

#include <gtest/gtest.h>

namespace {

// Every other unit covered, the covered ones at `share`.
AffinityRow alternateRow(int units, double share)
{
    // The two lists run in step, one entry per unit, and an uncovered unit has share 0. Five units
    // give covered, not, covered, not, covered, and a coveredCount of 3.
    AffinityRow row;
    row.authorId = QStringLiteral("mhcc");
    for (int i = 0; i < units; ++i) {
        const bool covered = i % 2 == 0;
        row.covers.append(covered);
        row.shares.append(covered ? share : 0.0);
        row.coveredCount += covered ? 1 : 0;
    }
    return row;
}

} // namespace

TEST(AffinityMatrixPlan, StripCellsFollowTheirWidth)
{
    struct Case
    {
        const char *name;
        int units;
        double width;
        qsizetype painted;
        double cellWidth;
        double step;
        double radius;
    };
    // On 200 px, 20 units take 10 px each: 9 for the cell and 1 for the gap. With 150 units a cell
    // is 200 / 150 px, about 1.33, and the uncovered ones are left out, so the next painted cell
    // starts two units on, at 400 / 150.
    const std::vector<Case> cases = {
        {"150 cells on 300 px: 2 px, no gap, empty cells painted", 150, 300, 150, 2, 2, 0.5},
        {"150 cells on 200 px: only the covered cells", 150, 200, 75, 200.0 / 150, 400.0 / 150, 0.5},
        {"20 cells on 200 px: 9 px and a 1 px gap", 20, 200, 20, 9, 10, 2},
        {"a cell under half a pixel keeps its width", 1000, 300, 500, 0.3, 0.6, 0.5},
    };
    for (const Case &c : cases) {
        const QList<AffinityStripCell> cells = AffinityMatrixPlan::stripCells(alternateRow(c.units, 1.0), true, QSizeF(c.width, 13));
        // Stops the test here on a wrong count, as the lines below read cells 0 and 1.
        ASSERT_EQ(cells.size(), c.painted) << c.name;
        EXPECT_NEAR(cells.at(0).rect.width(), c.cellWidth, 1e-9) << c.name;
        EXPECT_NEAR(cells.at(1).rect.left() - cells.at(0).rect.left(), c.step, 1e-9) << c.name;
        EXPECT_EQ(cells.at(0).rect.height(), 13) << c.name;
        EXPECT_EQ(cells.at(0).radius, c.radius) << c.name;
    }
    // No units, or no width to lay them on, gives an empty list.
    EXPECT_TRUE(AffinityMatrixPlan::stripCells(alternateRow(0, 1.0), true, QSizeF(300, 13)).isEmpty());
    EXPECT_TRUE(AffinityMatrixPlan::stripCells(alternateRow(4, 1.0), true, QSizeF(0, 13)).isEmpty());
}

TEST(AffinityMatrixPlan, CoveredCellsAreAsStrongAsTheirShare)
{
    struct Case
    {
        const char *name;
        double share;
        bool byChapter;
        double opacity;
    };
    // By chapter the opacity runs from 0.3 to 0.95 with the share: 0.3 + 0.65 × 0.5 = 0.625. By
    // verse it is 0.85 even at a share of 0.2.
    const std::vector<Case> cases = {
        {"a chapter covered in full", 1.0, true, 0.95},
        {"a barely covered chapter", 0.0, true, 0.3},
        {"half a chapter", 0.5, true, 0.625},
        {"a share past 1 is held", 1.4, true, 0.95},
        {"a verse", 0.2, false, 0.85},
    };
    for (const Case &c : cases) {
        // Four units on 200 px are wide enough for the uncovered ones to be painted too.
        const QList<AffinityStripCell> cells = AffinityMatrixPlan::stripCells(alternateRow(4, c.share), c.byChapter, QSizeF(200, 13));
        ASSERT_EQ(cells.size(), 4) << c.name;
        EXPECT_TRUE(cells.at(0).covered) << c.name;
        EXPECT_NEAR(cells.at(0).opacity, c.opacity, 1e-9) << c.name;
        EXPECT_FALSE(cells.at(1).covered) << c.name;
        // An uncovered cell is as faint as a covered one with share 0, so only the covered flag
        // tells them apart.
        EXPECT_NEAR(cells.at(1).opacity, 0.3, 1e-9) << c.name;
    }
}
