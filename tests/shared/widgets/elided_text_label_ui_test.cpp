// The wrapped label's height for a width follows its text: the heights a layout asked for
// are kept, and a new text is measured afresh; the lines it shows at a width are the ones a
// full layout of the text gives, also where it skips the layout for text that fits.

#include "shared/widgets/elided_text_label.h"

#include "shared/widgets/font_px.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

TEST(ElidedTextLabelTest, TheShownLinesAreTheFullLayoutsAtEveryWidth)
{
    const QFont font = fontPx(14, QFont::DemiBold);
    const QString texts[] = {QStringLiteral("Isaiah 53:5"), QStringLiteral("  Psalm 23 "), QStringLiteral("Grace\tand truth"),
        QStringLiteral("Romans 8:28 \u00B7 SYNTHESIS \u00B7 yesterday"), QStringLiteral("Light\u2028Life")};
    for (const QString &text : texts) {
        const int natural = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
        for (const int maxLines : {1, 2}) {
            // Just too narrow, exactly wide enough and roomy.
            for (const int width : {natural / 2, natural - 1, natural, natural + 40}) {
                SCOPED_TRACE(text.toStdString() + " @" + std::to_string(width) + " lines " + std::to_string(maxLines));
                ElidedTextLabel label(text, font, Qt::black, maxLines);
                label.resize(width, 100);
                label.show();
                const ElidedTextLabel::Lines full = ElidedTextLabel::wrap(text, font, width, maxLines);
                EXPECT_EQ(label.shownLines(), full.lines);
                EXPECT_EQ(label.isCut(), full.cut);
                if (full.lines.size() == 1) {
                    EXPECT_EQ(label.heightForWidth(width), label.heightForWidth(width + 1000));
                }
            }
        }
    }
}

// GCC 12's -O3 takes the joined std::strings below for an oversized copy (a false warning
// that -Werror would stop a Release build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wrestrict"
TEST(ElidedTextLabelTest, ALongParagraphAtNarrowWidthsKeepsItsLinesAndCountsThemAlike)
{
    const QFont font = fontPx(13);
    QString text;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("covenant grace shepherd ");
    }
    for (const int width : {21, 60, 180, 333}) {
        for (const int maxLines : {1, 3, 6}) {
            SCOPED_TRACE("@" + std::to_string(width) + " lines " + std::to_string(maxLines));
            const ElidedTextLabel::Lines cut = ElidedTextLabel::wrap(text, font, width, maxLines);
            const ElidedTextLabel::Lines roomy = ElidedTextLabel::wrap(text, font, width, 200);
            EXPECT_EQ(ElidedTextLabel::lineCount(text, font, width, maxLines), cut.lines.size());
            ASSERT_EQ(cut.lines.size(), maxLines);
            EXPECT_TRUE(cut.cut);
            // The lines before the last are the roomy layout's own; the last is cut within
            // the width with an ellipsis.
            EXPECT_EQ(cut.lines.mid(0, maxLines - 1), roomy.lines.mid(0, maxLines - 1));
            EXPECT_TRUE(cut.lines.last().endsWith(QChar(0x2026)));
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(cut.lines.last()), width + 0.5);
        }
    }
    EXPECT_EQ(ElidedTextLabel::lineCount(QStringLiteral("Grace"), font, 333, 6), 1);
    EXPECT_EQ(ElidedTextLabel::lineCount(QString(), font, 333, 6), 0);
}
#pragma GCC diagnostic pop

// Titles kept to whole words: at any width a shown line holds only words of the title, in
// order, within the width; a cut line ends in the ellipsis right after a whole word. Only a
// first word wider than the whole width is cut inside, since nothing else could show.
TEST(ElidedTextLabelTest, WholeWordsNeverShowPartOfAWord)
{
    const QFont font = fontPx(15, QFont::Bold);
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    const auto advance = [&](const QString &text) { return int(std::ceil(metrics.horizontalAdvance(text))); };
    struct Case
    {
        QString text;
        int width;
        int maxLines;
        QStringList lines;
    };
    const QString christ = QStringLiteral("Christ the Lord Is Risen Today, Alleluia");
    const QString lord = QStringLiteral("Christ the Lord");
    const Case cases[] = {
        // "Christ" wider than the line: no "Chri" over "st"; the words before it end with the ellipsis.
        {QStringLiteral("O Christ"), advance(QStringLiteral("Christ")) - 2, 2, {QStringLiteral("O") + ellipsis}},
        // One line: cut after a word, not inside "Lord".
        {christ, advance(QStringLiteral("Christ the Lo")), 1, {QStringLiteral("Christ the") + ellipsis}},
        // A title that fits its lines is shown as it is.
        {lord, advance(QStringLiteral("Christ the")) + 2, 2, {QStringLiteral("Christ the"), QStringLiteral("Lord")}},
        // A first word wider than the whole line is the one thing cut inside.
        {lord, advance(QStringLiteral("Chr")) + advance(ellipsis), 2, {QStringLiteral("Chr") + ellipsis}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " @" + std::to_string(c.width));
        ElidedTextLabel label(c.text, font, Qt::black, c.maxLines);
        label.setWholeWords(true);
        label.resize(c.width, 200);
        label.show();
        EXPECT_EQ(label.shownLines(), c.lines);
        EXPECT_EQ(ElidedTextLabel::lineCount(c.text, font, c.width, c.maxLines, true), c.lines.size());
    }

    // Every width from roomy down to the first word with its ellipsis keeps to whole words.
    const QStringList words = christ.split(QLatin1Char(' '));
    for (int width = advance(christ) + 10; width >= advance(QStringLiteral("Christ") + ellipsis); width -= 3) {
        for (const int maxLines : {1, 2, 3}) {
            SCOPED_TRACE("@" + std::to_string(width) + " lines " + std::to_string(maxLines));
            const ElidedTextLabel::Lines shown = ElidedTextLabel::wrap(christ, font, width, maxLines, true);
            ASSERT_FALSE(shown.lines.isEmpty());
            QStringList seen;
            for (const QString &line : shown.lines) {
                EXPECT_LE(metrics.horizontalAdvance(line), width + 0.5) << line.toStdString();
                QString bare = line;
                if (bare.endsWith(ellipsis)) {
                    bare.chop(1);
                }
                seen += bare.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            EXPECT_EQ(seen, words.mid(0, seen.size())) << "whole words, in order";
            EXPECT_EQ(shown.cut, seen.size() < words.size());
        }
    }
}
