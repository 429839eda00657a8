// A view whose height follows its width hints that height at its width and, put in a
// layout, is given the new height when a new width wants another.

#include "shared/widgets/height_for_width_widget.h"

#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Two lines of 20 below 200 px, one line from 200 on.
class TwoLineText : public HeightForWidthWidget
{
public:
    explicit TwoLineText(QWidget *parent = nullptr)
        : HeightForWidthWidget(300, parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    int heightForWidth(int width) const override { return width < 200 ? 40 : 20; }
};

} // namespace

TEST(HeightForWidthWidget, HintsItsHeightAtItsWidthOrTheDefaultWidthBeforeItHasOne)
{
    TwoLineText text;
    EXPECT_TRUE(text.hasHeightForWidth());
    text.resize(0, 0);
    EXPECT_EQ(text.sizeHint(), QSize(300, 20));
    text.resize(150, 10);
    EXPECT_EQ(text.sizeHint(), QSize(150, 40));
}

TEST(HeightForWidthWidget, ALayoutGivesItTheHeightANewWidthWants)
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *text = new TwoLineText;
    column->addWidget(text);
    column->addStretch(1);
    page.resize(300, 400);
    page.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(text->height(), 20);

    page.resize(150, 400);
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_EQ(text->width(), 150);
    EXPECT_EQ(text->height(), 40);
}
