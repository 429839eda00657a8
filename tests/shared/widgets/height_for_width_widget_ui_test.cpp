// A view whose height follows its width hints that height at its width and, put in a
// layout, is given the new height when a new width wants another; over any widget class,
// its size hints follow the widths its HeightForWidthSizes name.

#include "shared/widgets/height_for_width_widget.h"

#include "ui_test_support.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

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

// A height of a tenth of the width (so every answer names the width it was measured at),
// on a button, as the painted pressables are; its natural width is 170.
class TenthHigh : public HeightForWidthOf<QAbstractButton>
{
public:
    explicit TenthHigh(HeightForWidthSizes sizes)
        : HeightForWidthOf<QAbstractButton>(sizes, nullptr)
    { }

    int heightForWidth(int width) const override { return width / 10; }
    void resize(int width) { QAbstractButton::resize(width, 7); }

protected:
    int hintWidth() const override { return 170; }
    void paintEvent(QPaintEvent *) override { }
};

struct HintCase
{
    const char *name;
    HeightForWidthSizes sizes;
    int width;
    QSize hint;
    // Unset: the base class's own.
    std::optional<QSize> minimum;
};

} // namespace

TEST(HeightForWidthOf, AnswersTheSizeHintsAtTheWidthsItsSizesName)
{
    using Sizes = HeightForWidthSizes;
    const HintCase cases[] = {
        {"current width once it has one", Sizes::current(300), 150, {150, 15}, std::nullopt},
        {"preferred width before it has one", Sizes::current(300), 0, {300, 30}, std::nullopt},
        {"preferred width whatever its own", Sizes::preferred(320), 150, {320, 32}, std::nullopt},
        {"at least the preferred width, narrower", Sizes::atLeast(320), 150, {320, 32}, std::nullopt},
        {"at least the preferred width, wider", Sizes::atLeast(320), 500, {500, 50}, std::nullopt},
        {"natural width", Sizes::natural(), 500, {170, 17}, std::nullopt},
        {"preferred width hinted, height at its own", Sizes::current(240).hintingPreferredWidth(), 400, {240, 40}, std::nullopt},
        {"minimum with no height", Sizes::preferred(320).withMinimum(0), 150, {320, 32}, QSize(0, 0)},
        {"minimum with the height at a width", Sizes::preferred(320).withMinimum(120, 200), 150, {320, 32}, QSize(120, 20)},
    };
    for (const HintCase &entry : cases) {
        SCOPED_TRACE(entry.name);
        TenthHigh view(entry.sizes);
        EXPECT_TRUE(view.hasHeightForWidth());
        view.resize(entry.width);
        EXPECT_EQ(view.sizeHint(), entry.hint);
        EXPECT_EQ(view.minimumSizeHint(), entry.minimum.value_or(view.QAbstractButton::minimumSizeHint()));
    }
}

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
