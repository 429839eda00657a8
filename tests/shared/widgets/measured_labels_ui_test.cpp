// Labels that measure each width once must size and draw exactly as QLabel does.

#include "shared/widgets/font_px.h"
#include "shared/widgets/rich_text_label.h"
#include "shared/widgets/wrap_label.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A long entry as the lexicons give it: Greek and Hebrew runs, bold and italic, breaks
// and a proportional line height.
const QString kEntry
    = QStringLiteral("<div dir=\"ltr\" style=\"line-height:145%\"><b>ἀγαπάω</b>, -ῶ, [in LXX chiefly for אהב]; <i>to love</i>: "
                     "c. acc. pers., of the love of God to man, Jo 3:16, 1 Jn 4:10; of Christ to man, Ga 2:20; "
                     "of man to God, Mt 22:37, Ro 8:28; to one another, Jo 13:34.<br/><b>1.</b> <i>pass.</i>, to be loved, "
                     "Jo 14:21, 2 Th 2:13.<br/><b>2.</b> of things, to <i>long for</i>, Lk 11:43, 2 Ti 4:8, 1 Pe 3:10.</div>");
// Opens with a Hebrew run inside a div marked left to right. A label that took the direction from
// the first letters instead of the markup would lay this out differently from QLabel.
const QString kHebrewFirst
    = QStringLiteral("<div dir=\"ltr\" style=\"line-height:140%\">אֱלֹהִים n.m.pl. 2570<br/><b>1</b> <i>pl.</i> in number.</div>");

// The reference for RichTextLabel: a stock QLabel with format, wrapping and interaction set
// explicitly, so that the comparison does not depend on QLabel's automatic text detection.
std::unique_ptr<QLabel> qtRichLabel(const QString &html, const QFont &font)
{
    auto label = std::make_unique<QLabel>();
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(html);
    return label;
}

// The plain-text reference for WrapLabel, built the same way.
std::unique_ptr<QLabel> qtPlainLabel(const QString &text, const QFont &font)
{
    auto label = std::make_unique<QLabel>();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(text);
    return label;
}

// Gives both labels the same text colour and size, renders them and compares the images pixel by
// pixel. The labels keep that palette and size afterwards. The caller chooses the height, so a
// size that does not fit the text can be compared too.
void paintTheSame(QLabel &mine, QLabel &qt, QSize size)
{
    for (QLabel *label : {&mine, &qt}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(40, 50, 60));
        label->setPalette(palette);
        label->resize(size);
    }
    const QImage a = TestSupport::renderWidget(&mine);
    const QImage b = TestSupport::renderWidget(&qt);
    EXPECT_TRUE(a == b) << "differs at " << size.width() << "x" << size.height();
}

} // namespace

TEST(RichTextLabel, SizesAndDrawsAsQLabelDoes)
{
    // The fonts are loaded before a label is made or measured, so both sides work with the same
    // faces.
    TestSupport::loadReadingFonts();
    for (const QString &html : {kEntry, kHebrewFirst}) {
        for (const double px : {12.0, 14.0}) {
            const QFont font = fontPx(px);
            RichTextLabel mine(html);
            mine.setFont(font);
            const std::unique_ptr<QLabel> qt = qtRichLabel(html, font);
            EXPECT_EQ(mine.text(), qt->text());
            EXPECT_TRUE(mine.hasHeightForWidth());
            EXPECT_EQ(mine.sizeHint(), qt->sizeHint());
            EXPECT_EQ(mine.minimumSizeHint(), qt->minimumSizeHint());
            // Asked again and in another order, the answers stay QLabel's.
            for (const int width : {560, 0, 120, 333, 560, 1000, 333}) {
                // 560 and 333 come back after other widths have been asked, so a remembered height
                // has to belong to its own width; one that merely repeated the last answer would
                // fail. Width 0 covers the degenerate case.
                EXPECT_EQ(mine.heightForWidth(width), qt->heightForWidth(width)) << width;
            }
            const int height = qt->heightForWidth(412);
            paintTheSame(mine, *qt, QSize(412, height));
            // Taller than its text (a panel with room to spare): centred as QLabel centres.
            paintTheSame(mine, *qt, QSize(300, qt->heightForWidth(300) + 37));
        }
    }
}

TEST(RichTextLabel, FollowsANewFontAndText)
{
    TestSupport::loadReadingFonts();
    RichTextLabel mine(kHebrewFirst);
    mine.setFont(fontPx(12));
    // Asking before the font changes gives the label a height to remember at 12 px. If setFont
    // kept it, the same question at 18 px would return this value and the two checks below would
    // fail.
    const int small = mine.heightForWidth(200);
    mine.setFont(fontPx(18));
    const std::unique_ptr<QLabel> qt = qtRichLabel(kHebrewFirst, fontPx(18));
    EXPECT_GT(mine.heightForWidth(200), small);
    EXPECT_EQ(mine.heightForWidth(200), qt->heightForWidth(200));
    EXPECT_EQ(mine.sizeHint(), qt->sizeHint());

    // The same for the text: the height for 200 has already been asked with the short entry, so
    // the long one needs a fresh measurement at an unchanged width.
    mine.setText(kEntry);
    qt->setText(kEntry);
    EXPECT_EQ(mine.heightForWidth(200), qt->heightForWidth(200));
    paintTheSame(mine, *qt, QSize(200, qt->heightForWidth(200)));
}

TEST(WrapLabel, SizesAsQLabelDoesAndFollowsItsText)
{
    TestSupport::loadReadingFonts();
    const QString line = QStringLiteral("Verb · aorist active indicative, third person singular");
    WrapLabel mine;
    mine.setTextFormat(Qt::PlainText);
    mine.setFont(fontPx(13));
    mine.setText(line);
    const std::unique_ptr<QLabel> qt = qtPlainLabel(line, fontPx(13));
    // Wrapping is on although the test never asked for it, unlike the QLabel reference, which has
    // to set it.
    EXPECT_TRUE(mine.wordWrap());
    for (const int width : {400, 90, 400, 40}) {
        EXPECT_EQ(mine.heightForWidth(width), qt->heightForWidth(width)) << width;
    }
    const int oneLine = mine.heightForWidth(400);
    mine.setText(line + QStringLiteral(", ") + line);
    // Copies the text from the label under test, so both are certain to hold the same string.
    qt->setText(mine.text());
    EXPECT_GT(mine.heightForWidth(400), oneLine);
    EXPECT_EQ(mine.heightForWidth(400), qt->heightForWidth(400));
    // Margins change the height without touching text or font: 6 above and 6 below add 12 px while
    // the width left for the text stays 400. A height remembered from before the margins would
    // come out too small.
    mine.setContentsMargins(0, 6, 0, 6);
    qt->setContentsMargins(0, 6, 0, 6);
    EXPECT_EQ(mine.heightForWidth(400), qt->heightForWidth(400));
    paintTheSame(mine, *qt, QSize(400, qt->heightForWidth(400)));
}
