// The flow's painting passes over real text: the landing flash, washes, rules, borders,
// selection bands, the glyphs and strikes, right to left and in small capitals. Grabs go
// under the test binary's grabs/ folder to look at.

#include "shared/verse_text/verse_mark_geometry.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hanging_indent_flow.h"
#include "shared/widgets/rounded_band_path.h"
#include "shared/widgets/verse_band_painter.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor kPage(Qt::white);
const QColor kInk(Qt::black);

FlowStyle styleOf(const QString &family, double px)
{
    return std::make_shared<FlowTextStyle>(fontPx(px, QFont(family)), kInk, 1.62);
}

// Words and spaces; punctuation glued to the word before it.
QList<FlowItem> wordsOf(const QString &text, const FlowStyle &style)
{
    QList<FlowItem> items;
    const double space = style->runs().advance(QStringLiteral(" "));
    for (const QString &word : text.split(QLatin1Char(' '))) {
        const bool punctuation = word.size() == 1 && !word.at(0).isLetter();
        if (!items.isEmpty() && !punctuation) {
            items.append(FlowItem::space(space));
        }
        items.append(FlowItem::token(word, style).glued(LineGlue{punctuation, false}));
    }
    return items;
}

QImage paintFlow(HangingIndentFlow &flow, double width)
{
    const double height = flow.layout(width);
    QImage image(int(width) + 20, int(height) + 20, QImage::Format_ARGB32);
    image.fill(kPage);
    QPainter painter(&image);
    flow.paint(painter, QPointF(10, 10));
    return image;
}

VerseMarkSpanInfo markOf(const QString &id, VerseMarkSpanKind kind, Color colour)
{
    VerseMarkSpanInfo mark;
    mark.id = id;
    mark.kind = kind;
    mark.paint = colour;
    return mark;
}

int countNear(const QImage &image, QRect area, QColor colour, int tolerance = 40)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) < tolerance) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

class VerseFlowPaintingTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(TestSupport::loadReadingFonts()); }
};

// Lines of one band overlap where a taller word pushes the next line down less than a
// line's height; with the default odd-even rule the overlap would be punched out.
TEST_F(VerseFlowPaintingTest, OverlappingLinesOfOneBandStayFilled)
{
    const QList<RoundedBand> bands = {RoundedBand{QRectF(0, 0, 60, 20), 6, 6, 0, 0}, RoundedBand{QRectF(0, 10, 60, 20), 0, 0, 6, 6}};
    const auto probe = [&](Qt::FillRule rule) {
        QImage image(80, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterPath path = roundedBandsPath(bands);
        path.setFillRule(rule);
        painter.fillPath(path, Qt::blue);
        return image.pixelColor(30, 15);
    };
    EXPECT_EQ(probe(Qt::WindingFill), QColor(Qt::blue));
    EXPECT_NE(probe(Qt::OddEvenFill), QColor(Qt::blue));

    // The painter's own run of two such boxes fills the overlap too.
    QImage image(80, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintVerseSelectionBands(painter, {{QRectF(0, 0, 60, 20), Color::rgb(0x0000FF)}, {QRectF(0, 10, 60, 20), Color::rgb(0x0000FF)}});
    painter.end();
    EXPECT_EQ(image.pixelColor(30, 15), QColor(Qt::blue));
}

// John 3:16 with every painted kind, a band over two lines and the flash at its peak.
TEST_F(VerseFlowPaintingTest, JohnThreeSixteenWithEveryKind)
{
    const FlowStyle style = styleOf(QStringLiteral("Cardo"), 20);
    QList<FlowItem> items = wordsOf(QStringLiteral("For God so loved the world , that he gave his only begotten Son , that whosoever "
                                                   "believeth in him should not perish , but have everlasting life ."),
        style);
    const Color red = Color::rgb(0xD0021B);
    const Color wash = Color::rgb(0xF5C518).withOpacity(0.45);
    const Color blue = Color::rgb(0x1E5BD8);
    const Color green = Color::rgb(0x1B8A3A);
    const Color violet = Color::rgb(0x7B3FC4);
    const auto indexOf = [&](const QString &word, int from = 0) {
        for (int i = from; i < items.size(); ++i) {
            if (items[i].text == word) {
                return i;
            }
        }
        return -1;
    };
    const auto mark = [&](int first, int last, const VerseMarkSpanInfo &info) {
        for (int i = first; i <= last; ++i) {
            items[i].marks.append(info);
        }
    };
    mark(indexOf("God"), indexOf("God"), markOf("wash", VerseMarkSpanKind::wash, wash));
    mark(indexOf("loved"), indexOf("loved"), markOf("rule", VerseMarkSpanKind::rule, blue));
    mark(indexOf("world"), indexOf("world"), markOf("double", VerseMarkSpanKind::doubleRule, green));
    mark(indexOf("gave"), indexOf("gave"), markOf("box", VerseMarkSpanKind::box, violet));
    mark(indexOf("only"), indexOf("begotten"), markOf("dbox", VerseMarkSpanKind::doubleBox, blue));
    mark(indexOf("Son"), indexOf("Son"), markOf("circle", VerseMarkSpanKind::circle, green));
    const int perish = indexOf("perish");
    mark(perish, perish, markOf("strike", VerseMarkSpanKind::strike, red));
    for (int i = indexOf("whosoever"); i <= indexOf("him"); ++i) {
        items[i].selectionColor = Color::rgb(0x9EC5FF);
    }
    ManualTickerProvider frames;
    AnimationController opacity(frames, std::chrono::milliseconds(VerseLandingFlash::kTotalMs));
    opacity.setValue(1.0);
    for (FlowItem &item : items) {
        item.landingFlash = VerseLandingFlash{Color::rgb(0xC8A24A).withOpacity(VerseLandingFlash::kAccentAlpha), &opacity};
    }
    HangingIndentFlow flow;
    flow.setItems(items);
    flow.setIndent(20);
    const QImage image = paintFlow(flow, 420);
    TestSupport::saveGrab(image, QStringLiteral("john-3-16-marks"));

    // The selection crosses a line break: its two pieces sit on two lines.
    EXPECT_LT(flow.itemRect(indexOf("whosoever")).top(), flow.itemRect(indexOf("him")).top());
    // The strike is painted over the glyphs: along its line through "perish" red wins.
    const QRectF word = flow.itemRect(perish).translated(10, 10);
    const MarkRuleLines strike = markRuleLines(VerseMarkSpanKind::strike, std::nullopt, word.height(), word.top());
    const QRect line(int(word.left()) + 2, int(std::floor(strike.ys[0])), int(word.width()) - 4, 1);
    int reddish = 0;
    for (int x = line.left(); x <= line.right(); ++x) {
        const QColor c = image.pixelColor(x, line.top());
        reddish += c.red() > c.green() + 60 && c.red() > c.blue() + 60 ? 1 : 0;
    }
    EXPECT_EQ(reddish, line.width());
    // The flash lies under the words: a spot between lines has its tint, not the page.
    EXPECT_NE(
        image.pixelColor(int(flow.itemRect(indexOf("For")).right()) + 13, int(flow.itemRect(indexOf("For")).center().y()) + 10), kPage);

    // At 0 the flash paints nothing.
    opacity.setValue(0.0);
    const QImage dark = paintFlow(flow, 420);
    EXPECT_EQ(dark.pixelColor(5, 5), kPage);
}

TEST_F(VerseFlowPaintingTest, RightToLeftHebrewStartsAtTheRightEdge)
{
    const FlowStyle style = styleOf(QStringLiteral("Noto Serif Hebrew"), 22);
    // Genesis 1:1 with points and cantillation marks.
    const QString verse = QString::fromUtf8("בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ ׃");
    HangingIndentFlow flow;
    flow.setItems(wordsOf(verse, style));
    flow.setDirection(Qt::RightToLeft);
    flow.setIndent(24);
    const double width = 260;
    const QImage image = paintFlow(flow, width);
    TestSupport::saveGrab(image, QStringLiteral("genesis-1-1-hebrew-rtl"));
    const QRectF first = flow.itemRect(0);
    EXPECT_DOUBLE_EQ(first.right(), width);
    EXPECT_DOUBLE_EQ(first.top(), 0);
    // The first word's glyphs are drawn inside its own box, at the right.
    EXPECT_GT(countNear(image, first.translated(10, 10).toRect(), kInk, 200), 20);
    // Wrapped lines take the hanging indent from the right.
    int wrapped = 0;
    while (wrapped < flow.items().size() && flow.itemRect(wrapped).top() == 0) {
        ++wrapped;
    }
    ASSERT_LT(wrapped, flow.items().size());
    EXPECT_DOUBLE_EQ(flow.itemRect(wrapped).right(), width - 24);
}

TEST_F(VerseFlowPaintingTest, SmallCapitalsShapeEachLetterOnce)
{
    const FlowStyle style = styleOf(QStringLiteral("Cardo"), 20);
    FontRuns &runs = style->runs();
    const double full = runs.advance(QStringLiteral("LORD"));
    const TextShaping small{Qt::LeftToRight, {{1, 4}}};
    const double lord = runs.advance(QStringLiteral("LORD"), small);
    EXPECT_LT(lord, full);
    EXPECT_GT(lord, full * 0.8);
    int glyphs = 0;
    for (const QGlyphRun &run : *runs.shaped(QStringLiteral("LORD"), small).glyphs) {
        glyphs += int(run.glyphIndexes().size());
    }
    EXPECT_EQ(glyphs, 4);
    // Overlapping and out-of-range ranges shape the same four letters.
    const TextShaping clamped{Qt::LeftToRight, {{1, 3}, {2, 9}}};
    int again = 0;
    for (const QGlyphRun &run : *runs.shaped(QStringLiteral("LORD"), clamped).glyphs) {
        again += int(run.glyphIndexes().size());
    }
    EXPECT_EQ(again, 4);
    EXPECT_DOUBLE_EQ(runs.advance(QStringLiteral("LORD"), clamped), lord);
    // Each shaping is its own cache entry: the plain word keeps its full advance.
    EXPECT_DOUBLE_EQ(runs.advance(QStringLiteral("LORD")), full);
}
