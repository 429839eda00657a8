// The chapter numeral that opens verse 1: its fill easing in and out as narration reaches
// and leaves the verse, and the tile layout's numeral with its column beside the number
// gutter, in both directions.

#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Long enough to wrap past the numeral's two lines at the widths used here, which the tile test
// needs to find text running on below it.
const QString kOpeningVerse
    = QStringLiteral("In the beginning God created the heaven and the earth. And the earth was without form, and void; and "
                     "darkness was upon the face of the deep. And the Spirit of God moved upon the face of the waters.");

QFont readingFont()
{
    return fontPx(17, QFont(QStringLiteral("Cardo")));
}

// The style keeps a bare pointer to the ticker provider, so the frames object has to outlive every
// row built with it. Omitted text shares the very same style object as the normal text.
std::shared_ptr<ProseRowStyle> proseStyle(ManualTickerProvider &frames)
{
    auto style = std::make_shared<ProseRowStyle>();
    style->text = std::make_shared<FlowTextStyle>(readingFont(), QColor(Qt::black), 1.62);
    style->omitted = style->text;
    style->number = std::make_shared<FlowTextStyle>(fontPx(12), QColor(Qt::blue), 1.62 / 0.7);
    style->titleFont = fontPx(14);
    style->numeralFont = readingFont();
    // The numeral has two colours: this one on the bare page, and the next once the highlight has
    // filled in behind it. The fill test tells the two states apart by them.
    style->numeralColour = QColor(Qt::black);
    style->numeralOnHighlight = QColor(Qt::white);
    style->lineHeight = 1.62;
    style->ticker = &frames;
    return style;
}

std::shared_ptr<VerseTileStyle> openingTileStyle(ManualTickerProvider &frames, Qt::LayoutDirection direction)
{
    auto style = std::make_shared<VerseTileStyle>();
    style->text = std::make_shared<FlowTextStyle>(readingFont(), QColor(Qt::black), 1.62);
    style->omitted = style->text;
    style->numberFont = fontPx(11);
    // The gutter width returns in the tile test's expected indents as 28.0, so the two have to
    // change together.
    style->gutter = 28.0;
    style->titleFont = fontPx(14);
    style->direction = direction;
    style->ticker = &frames;
    style->numeralFont = readingFont();
    style->numeralColour = QColor(Qt::black);
    style->numeralOnHighlight = QColor(Qt::white);
    return style;
}

} // namespace

TEST(ChapterOpeningRowsTest, TheNumeralFillEasesInAndOutOver220Milliseconds)
{
    TestSupport::loadReadingFonts();
    // Motion is switched on explicitly, because the test is about the steps between; time then
    // moves just when the ticker is advanced by hand.
    ScopedMotionPolicy motion(true);
    ManualTickerProvider frames;
    ProseRowContent content;
    content.chapter = 1;
    content.first = true;
    content.dropCap = true;
    content.verses.append(ProseRowVerse{1, kOpeningVerse});
    ProseBlockRow row({}, proseStyle(frames), std::move(content), {});
    row.layout(600);
    EXPECT_EQ(row.numeralFill().alpha(), 0);
    EXPECT_EQ(row.numeralTextColour(), QColor(Qt::black));

    const QColor primary(40, 90, 200);
    row.setAudioColour(primary);
    // Setting the colour starts the easing but draws no step of it: no frame has passed yet, so
    // the fill is still fully transparent.
    EXPECT_EQ(row.numeralFill().alpha(), 0) << "nothing jumps";
    // Half of the 220 milliseconds. A linear fade would stand at about 127 of 255 here, so a
    // larger alpha shows the curve is fast at the start.
    frames.advanceInFrames(110ms);
    const QColor halfway = row.numeralFill();
    // Easing out: past half of the way at half of the time.
    EXPECT_GT(halfway.alpha(), 127);
    EXPECT_LT(halfway.alpha(), 255);
    // QColor::rgb() leaves the alpha out, so this compares the hue alone while the fill is still
    // half transparent.
    EXPECT_EQ(halfway.rgb(), primary.rgb()) << "from nothing only the alpha moves";
    // 110 + 120 = 230 milliseconds, a little past the end, so the result does not hang on the
    // exact last frame.
    frames.advanceInFrames(120ms);
    EXPECT_EQ(row.numeralFill(), primary);
    EXPECT_EQ(row.numeralTextColour(), QColor(Qt::white));

    // Fading out follows the same curve from the other side: after half the time less than half of
    // the alpha is left, yet it has not vanished.
    row.setAudioColour(std::nullopt);
    frames.advanceInFrames(110ms);
    EXPECT_GT(row.numeralFill().alpha(), 0);
    EXPECT_LT(row.numeralFill().alpha(), 128);
    frames.advanceInFrames(120ms);
    EXPECT_EQ(row.numeralFill().alpha(), 0);
    EXPECT_EQ(row.numeralTextColour(), QColor(Qt::black));
}

TEST(ChapterOpeningRowsTest, ATileOpeningWithTheNumeralKeepsTheNumberColumnAndRunsBelowIt)
{
    TestSupport::loadReadingFonts();
    ManualTickerProvider frames;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const bool rtl = direction == Qt::RightToLeft;
        const std::shared_ptr<VerseTileStyle> style = openingTileStyle(frames, direction);
        VerseTileContent content{1, kOpeningVerse, std::nullopt, std::nullopt};
        content.dropCapChapter = 1;
        VerseTileRow tile({}, style, std::move(content), AnchorKey(), {});
        const double width = 420.0;
        const double height = tile.layout(width);
        const DropCapGeometry &cap = tile.dropCap();
        // Beside the numeral the lines start at the gutter, its gap and 1.35 × the text size
        // at least; below it where the other tiles' text starts.
        EXPECT_DOUBLE_EQ(cap.indentFloor, 28.0 + VerseTileRow::kGutterGap + 1.35 * 17.0);
        EXPECT_DOUBLE_EQ(cap.belowIndent, 28.0 + VerseTileRow::kGutterGap);
        // The numeral is two text lines high: 17 × 1.62 × 2 = 55.08. The row's height is checked
        // against it with both paddings added, since a short verse must not cut the numeral off.
        EXPECT_DOUBLE_EQ(cap.numeralHeight, 17.0 * 1.62 * 2.0);
        EXPECT_GE(height, cap.numeralHeight + 2 * VerseTileRow::kPadY);

        // The tile's own rectangles include the padding, while those from its flow start at zero
        // inside it. That is why kPadX appears in the checks just below but not in the ones on the
        // flow's items.
        const double flowWidth = width - 2 * VerseTileRow::kPadX;
        const QRectF numeral = tile.numeralRect();
        const QRectF first = tile.tokenRect(0);
        if (!rtl) {
            // The numeral ends one gap before the column and the first word starts exactly at it.
            // In right to left the same distances are measured back from the flow's right edge.
            EXPECT_NEAR(numeral.right(), VerseTileRow::kPadX + cap.column() - DropCapGeometry::kGap, 0.01);
            EXPECT_NEAR(first.left(), VerseTileRow::kPadX + cap.column(), 0.01);
        } else {
            EXPECT_NEAR(numeral.left(), VerseTileRow::kPadX + flowWidth - cap.column() + DropCapGeometry::kGap, 0.01);
            EXPECT_NEAR(first.right(), VerseTileRow::kPadX + flowWidth - cap.column(), 0.01);
        }
        // The first line below the numeral starts at the below indent.
        bool below = false;
        const QList<FlowItem> &items = tile.flow().items();
        for (int i = 0; i < items.size() && !below; ++i) {
            const QRectF rect = tile.flow().itemRect(i);
            // Items that are not words are passed over, and half a pixel of slack lets a line that
            // starts right at the numeral's foot, 55.08, count as below it.
            if (items[i].kind == FlowItem::Kind::token && rect.top() >= cap.numeralHeight - 0.5) {
                below = true;
                if (!rtl) {
                    EXPECT_NEAR(rect.left(), cap.belowIndent, 0.01);
                } else {
                    EXPECT_NEAR(rect.right(), flowWidth - cap.belowIndent, 0.01);
                }
            }
        }
        // Without this the loop could end having found no such line, and the indent would go
        // unchecked.
        EXPECT_TRUE(below) << "the verse runs on below the numeral";
        QImage image(QSize(int(width), int(height)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        tile.paint(painter, QRectF(0, 0, width, height));
        // The painter has to let go of the image before the image is saved.
        painter.end();
        TestSupport::saveGrab(image, rtl ? QStringLiteral("tile_drop_cap_rtl") : QStringLiteral("tile_drop_cap"));
    }
}
