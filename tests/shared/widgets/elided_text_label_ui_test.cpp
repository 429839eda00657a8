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

TEST(ElidedTextLabelTest, ALineFeedStartsANewLineInsteadOfJoiningTheWords)
{
    QFont font;
    setFontPx(font, 14);
    // A commentary note's heading over its paragraph, which opens with the same word.
    const QString note = QStringLiteral("Redemption\nRedemption, \"to deliver by paying a price.\"");
    struct Case
    {
        int maxLines;
        QStringList lines;
        bool cut;
    };
    for (const Case &c : {Case{3, {QStringLiteral("Redemption"), QStringLiteral("Redemption, \"to deliver by paying a price.\"")}, false},
             Case{1, {}, true}}) {
        SCOPED_TRACE(c.maxLines);
        const ElidedTextLabel::Lines wrapped = ElidedTextLabel::wrap(note, font, 2000, c.maxLines);
        EXPECT_EQ(wrapped.cut, c.cut);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(wrapped.lines, c.lines);
        }
        ASSERT_EQ(wrapped.lines.size(), c.maxLines == 1 ? 1 : 2);
        EXPECT_FALSE(wrapped.lines.first().startsWith(QStringLiteral("RedemptionRedemption"))) << wrapped.lines.first().toStdString();
    }
    ElidedTextLabel label(note, font, Qt::black, 3);
    ElidedTextLabel oneLine(QStringLiteral("Redemption"), font, Qt::black, 3);
    EXPECT_NEAR(label.heightForWidth(2000), 2 * oneLine.heightForWidth(2000), 1) << "two lines tall";
}
