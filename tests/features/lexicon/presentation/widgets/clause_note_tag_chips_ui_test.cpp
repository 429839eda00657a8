/*
 * Wraps six tags in a row 200 px wide and reads the result back from each chip's geometry: a gap
 * of 6 px both ways, new lines starting at x 0, and a row as tall as its last chip's bottom edge.
 */
#include "features/lexicon/presentation/widgets/clause_note_tag_chips.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

TEST(ClauseNoteTagChipsTest, TagsWrapSixApartAndANoteWithoutTagsHasNoRow)
{
    EXPECT_EQ(ClauseNoteTagRow::forTags({}), nullptr);

    std::unique_ptr<ClauseNoteTagRow> row(ClauseNoteTagRow::forTags({"Qal", "perfect", "active", "third person", "masculine", "singular"}));
    ASSERT_NE(row, nullptr);
    // No parent layout sizes the row, so the test gives it the height it asks for at this width;
    // the last height check compares against that.
    row->resize(200, row->heightForWidth(200));
    row->show();
    const QList<ClauseNoteTagChip *> chips = row->chips();
    ASSERT_EQ(chips.size(), 6);
    const QFontMetricsF metrics(chips[0]->font());
    // 8 px at the sides and 3 above and below the 11.5 px text.
    EXPECT_EQ(chips[0]->width(), chips[0]->sizeHint().width());
    // QRect::right() is x + width - 1, so the 1 restores the true edge before the gap of 6.
    EXPECT_EQ(chips[1]->x(), chips[0]->geometry().right() + 1 + 6);
    int rows = 1;
    for (int i = 1; i < chips.size(); ++i) {
        if (chips[i]->y() > chips[i - 1]->y()) {
            ++rows;
            EXPECT_EQ(chips[i]->x(), 0);
            EXPECT_EQ(chips[i]->y(), chips[i - 1]->geometry().bottom() + 1 + 6);
        }
        EXPECT_LE(chips[i]->geometry().right(), 199);
    }
    // Without a second line the wrap checks in the loop would never run.
    EXPECT_GT(rows, 1);
    EXPECT_EQ(row->height(), chips.last()->geometry().bottom() + 1);
    // A tag takes no taps: presses reach the note under it.
    EXPECT_TRUE(chips[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    TestSupport::saveGrab(TestSupport::renderWidget(row.get(), 2.0), "clause_note_tags");
}
