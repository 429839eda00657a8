// The wrapping row: where children of different heights stand in their line, the room a
// line leaves shared out evenly, right-to-left lines, and a child wider than the row.

#include "shared/widgets/wrap_row.h"

#include "shared/widgets/wrap_label.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

// A child of a fixed size hint.
class WrapRowBox : public QWidget
{
public:
    WrapRowBox(int width, int height)
        : m_size(width, height)
    {
    }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

QWidget *wrapRowBox(int width, int height)
{
    return new WrapRowBox(width, height);
}

} // namespace

TEST(WrapRowUi, LineAlignmentAndEvenSpread)
{
    WrapRow row(10, 4);
    QWidget *tall = wrapRowBox(40, 30);
    QWidget *short1 = wrapRowBox(40, 10);
    QWidget *next = wrapRowBox(150, 10);
    row.add(tall);
    row.add(short1);
    row.add(next);
    row.resize(200, row.heightForWidth(200));
    row.show();

    // Top by default; the third child wraps onto its own line.
    EXPECT_EQ(short1->geometry(), QRect(50, 0, 40, 10));
    EXPECT_EQ(next->geometry(), QRect(0, 34, 150, 10));
    EXPECT_EQ(row.heightForWidth(200), 44);

    row.setLineAlignment(Qt::AlignBottom);
    EXPECT_EQ(short1->geometry(), QRect(50, 20, 40, 10));
    EXPECT_EQ(tall->geometry().top(), 0);
    row.setLineAlignment(Qt::AlignVCenter);
    EXPECT_EQ(short1->geometry().top(), 10);

    // 200 − 90 = 110 left on the first line: 27.5 at the ends, 55 between.
    row.setSpreadEvenly(true);
    EXPECT_EQ(tall->geometry().left(), 28);
    EXPECT_EQ(short1->geometry().left(), 133);
    EXPECT_EQ(next->geometry().left(), 25);

    row.setSpreadEvenly(false);
    row.setLayoutDirection(Qt::RightToLeft);
    row.resize(200, row.heightForWidth(200));
    EXPECT_EQ(tall->geometry().right(), 199);
    EXPECT_LT(short1->geometry().left(), tall->geometry().left());
}

TEST(WrapRowUi, AChildWiderThanTheRowTakesItsHeightForTheWidth)
{
    WrapRow row(8, 8);
    auto *label = new WrapLabel;
    label->setWordWrap(true);
    label->setText(QStringLiteral("A sentence long enough to need several lines in a narrow row of the panel."));
    row.add(label);
    const int width = 120;
    ASSERT_GT(label->sizeHint().width(), width);
    row.resize(width, row.heightForWidth(width));
    row.show();
    EXPECT_EQ(label->width(), width);
    EXPECT_EQ(label->height(), label->heightForWidth(width));
    EXPECT_EQ(row.heightForWidth(width), label->heightForWidth(width));
}
