// The wrapped label's height for a width follows its text: the heights a layout asked for
// are kept, and a new text is measured afresh.

#include "shared/widgets/elided_text_label.h"

#include "shared/widgets/font_px.h"

#include <gtest/gtest.h>

TEST(ElidedTextLabelTest, TheHeightForAWidthFollowsTheTextAndStopsAtTheLineLimit)
{
    QFont font;
    setFontPx(font, 14);
    ElidedTextLabel label(QStringLiteral("Grace"), font, Qt::black, 3);
    const int oneLine = label.heightForWidth(200);
    EXPECT_GT(oneLine, 0);
    EXPECT_EQ(label.heightForWidth(200), oneLine);

    label.setText(
        QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not "
                       "perish, but have everlasting life."));
    const int cut = label.heightForWidth(200);
    EXPECT_EQ(cut, label.heightForWidth(200));
    EXPECT_GT(cut, 2 * oneLine);
    EXPECT_LE(cut, 3 * oneLine) << "three lines at most";
    EXPECT_LT(label.heightForWidth(2000), cut);

    label.setText(QString());
    EXPECT_EQ(label.heightForWidth(200), 0);
}
