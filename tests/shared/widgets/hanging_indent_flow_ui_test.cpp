#include "shared/widgets/hanging_indent_flow.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/bible_chapter_divider.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

FlowStyle readingStyle(const QString &family = QStringLiteral("Cardo"), double px = 18)
{
    return std::make_shared<FlowTextStyle>(fontPx(px, QFont(family)), QColor(Qt::black), 1.6);
}

// Words, spaces between them and punctuation glued to the word before it; token indexes
// count words and punctuation only.
QList<FlowItem> itemsOf(const QStringList &words, const FlowStyle &style)
{
    QList<FlowItem> items;
    const double space = style->runs().advance(QStringLiteral(" "));
    int token = 0;
    for (const QString &word : words) {
        if (word == QStringLiteral(",") || word == QStringLiteral(";") || word == QStringLiteral(".")) {
            items.append(FlowItem::token(word, style, token++).glued(LineGlue{true, false}));
            continue;
        }
        if (!items.isEmpty()) {
            items.append(FlowItem::space(space));
        }
        items.append(FlowItem::token(word, style, token++));
    }
    return items;
}

const QStringList kGenesis = QStringLiteral("In the beginning God created the heaven and the earth , and the earth was without "
                                            "form , and void ; and darkness was upon the face of the deep .")
                                 .split(' ');

} // namespace

class HangingIndentFlowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(TestSupport::loadReadingFonts()); }
};

TEST_F(HangingIndentFlowTest, WrapsWithTheHangingIndentAndNeverStartsALineWithASpace)
{
    const FlowStyle style = readingStyle();
    HangingIndentFlow flow;
    flow.setItems(itemsOf(kGenesis, style));
    flow.setIndent(28);
    flow.setLineStarts({{0, 1}});
    const double height = flow.layout(260);
    EXPECT_EQ(flow.size().width(), 260);
    EXPECT_DOUBLE_EQ(height, flow.dryHeight(260));

    int lines = 0;
    double lastTop = -1;
    for (int i = 0; i < flow.items().size(); ++i) {
        const QRectF rect = flow.itemRect(i);
        if (rect.top() > lastTop) {
            ++lines;
            lastTop = rect.top();
            EXPECT_NE(flow.items()[i].kind, FlowItem::Kind::space) << "line " << lines << " starts with a space";
            EXPECT_DOUBLE_EQ(rect.left(), lines == 1 ? 0.0 : 28.0) << "line " << lines;
        }
        if (flow.items()[i].kind == FlowItem::Kind::token) {
            EXPECT_LE(rect.right(), 260.0 + 1e-9) << flow.items()[i].text.toStdString();
        }
    }
    EXPECT_GE(lines, 4);
    EXPECT_DOUBLE_EQ(height, lines * style->height());

    // The glued commas never start a line.
    for (int i = 0; i < flow.items().size(); ++i) {
        if (flow.items()[i].glue.glueToPrevious) {
            EXPECT_DOUBLE_EQ(flow.itemRect(i).top(), flow.itemRect(i - 1).top());
        }
    }
}

// Heights asked for other widths are remembered until the flow changes; a change must
// never answer a height of the flow before it.
TEST_F(HangingIndentFlowTest, DryHeightsFollowEveryChange)
{
    const FlowStyle style = readingStyle();
    HangingIndentFlow flow;
    flow.setItems(itemsOf(kGenesis, style));
    const double plain = flow.dryHeight(220);
    EXPECT_DOUBLE_EQ(flow.dryHeight(220), plain);
    flow.setIndent(120);
    HangingIndentFlow fresh;
    fresh.setItems(itemsOf(kGenesis, style));
    fresh.setIndent(120);
    EXPECT_GT(fresh.dryHeight(220), plain);
    EXPECT_DOUBLE_EQ(flow.dryHeight(220), fresh.dryHeight(220));
    EXPECT_DOUBLE_EQ(flow.layout(220), flow.dryHeight(220));
    flow.setItems(itemsOf(QStringLiteral("In the beginning").split(' '), style));
    EXPECT_DOUBLE_EQ(flow.dryHeight(220), style->height());
}

TEST_F(HangingIndentFlowTest, PoetryLevelsMirroringAndHits)
{
    const FlowStyle style = readingStyle();
    QList<FlowItem> items = itemsOf(QStringLiteral("The LORD is my shepherd ; I shall not want .").split(' '), style);
    HangingIndentFlow flow;
    flow.setItems(items);
    flow.setLevelIndent(24);
    flow.setIndent(24);
    // A second poetry line, one level deeper, starts at "I" (item 11).
    ASSERT_EQ(items[11].text, QStringLiteral("I"));
    flow.setLineStarts({{0, 1}, {11, 2}});
    flow.layout(600);
    EXPECT_DOUBLE_EQ(flow.itemRect(11).left(), 24);
    EXPECT_GT(flow.itemRect(11).top(), flow.itemRect(8).top());

    // The token under a point answers its token index; a space, which has no height of its
    // own, answers its item index over its line's whole height.
    EXPECT_EQ(flow.hitTest(flow.itemRect(6).center()), items[6].tokenIndex);
    ASSERT_EQ(items[1].kind, FlowItem::Kind::space);
    EXPECT_EQ(flow.hitTest(QPointF(flow.itemRect(1).center().x(), flow.itemRect(0).center().y())), 1);

    // Right to left: the first word sits at the right edge, each offset mirrored.
    const QRectF ltrFirst = flow.itemRect(0);
    flow.setDirection(Qt::RightToLeft);
    flow.layout(600);
    EXPECT_DOUBLE_EQ(flow.itemRect(0).right(), 600);
    EXPECT_DOUBLE_EQ(flow.itemRect(0).left(), 600 - ltrFirst.right());
    EXPECT_DOUBLE_EQ(flow.itemRect(11).right(), 600 - 24);
}

TEST_F(HangingIndentFlowTest, AnchorsReportTheTopOfTheirLine)
{
    const FlowStyle style = readingStyle();
    QList<FlowItem> items = itemsOf(kGenesis, style);
    // One anchor per verse-like stop, each in front of a word.
    const AnchorKey first;
    const AnchorKey later;
    items.insert(0, FlowItem::anchorItem(first));
    items.insert(30, FlowItem::anchorItem(later));
    HangingIndentFlow flow;
    flow.setItems(items);
    flow.layout(220);
    const QList<RowAnchor> anchors = flow.anchors(100);
    ASSERT_EQ(anchors.size(), 2);
    EXPECT_EQ(anchors[0].key, first);
    EXPECT_DOUBLE_EQ(anchors[0].localTop, 100);
    EXPECT_EQ(anchors[1].key, later);
    // The later stop's word no longer fits the line it follows and wraps; the anchor, of no
    // width, would fit there, but it reports the line its word stands on.
    EXPECT_EQ(flow.itemRect(30).size(), QSizeF(0, 0));
    EXPECT_EQ(flow.itemRect(30).top(), flow.itemRect(29).top());
    EXPECT_GT(flow.itemRect(31).top(), flow.itemRect(29).top());
    EXPECT_DOUBLE_EQ(anchors[1].localTop, 100 + flow.itemRect(31).top());
}

TEST_F(HangingIndentFlowTest, MeasuresEachWordOnceAndShapesHebrewWholeWords)
{
    TextRunCache::instance().clear();
    const FlowStyle style = readingStyle();
    HangingIndentFlow flow;
    flow.setItems(itemsOf(kGenesis, style));
    flow.layout(300);
    const int distinct = QSet<QString>(kGenesis.begin(), kGenesis.end()).size() + 1; // and the space
    EXPECT_EQ(style->runs().size(), distinct);
    flow.layout(500);
    HangingIndentFlow again;
    again.setItems(itemsOf(kGenesis, style));
    again.layout(400);
    EXPECT_EQ(style->runs().size(), distinct);

    // A Hebrew word is shaped as one run: its glyphs carry its vowel points.
    const FlowStyle hebrew = readingStyle(QStringLiteral("Noto Serif Hebrew"), 22);
    const QString word = QStringLiteral("בְּרֵאשִׁית");
    const TextRun &run = hebrew->runs().shaped(word);
    ASSERT_TRUE(run.glyphs && !run.glyphs->isEmpty());
    int glyphs = 0;
    for (const QGlyphRun &g : *run.glyphs) {
        glyphs += g.glyphIndexes().size();
    }
    EXPECT_GE(glyphs, 6);
    EXPECT_NEAR(hebrew->runs().advance(word), QFontMetricsF(hebrew->font()).horizontalAdvance(word), 0.01);

    HangingIndentFlow verse;
    verse.setDirection(Qt::RightToLeft);
    verse.setItems(itemsOf(QStringLiteral("בְּרֵאשִׁית בָּרָא אֱלֹהִים").split(' '), hebrew));
    verse.layout(400);
    QImage image(400, int(verse.size().height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    verse.paint(painter);
    painter.end();
    // Ink only on the right, where a right-to-left line begins.
    auto inkIn = [&](int from, int to) {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = from; x < to; ++x) {
                ink += qGray(image.pixel(x, y)) < 128;
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn(400 - int(verse.itemRect(0).width()), 400), 20);
    EXPECT_EQ(inkIn(0, 150), 0);
}

TEST_F(HangingIndentFlowTest, ChapterDividerSetsTheBookAndChapterWithItsRoom)
{
    const ChapterDividerStyle plain{QStringLiteral("Cardo"), 18, false};
    const AnchorKey key;
    BibleChapterDivider seam(QStringLiteral("Exodus"), 1, true, key, plain);
    BibleChapterDivider chapter(QStringLiteral("Exodus"), 2, false, key, plain);
    const double line = QFontMetricsF(seam.font()).height();
    EXPECT_EQ(seam.text(), QStringLiteral("EXODUS 1"));
    EXPECT_DOUBLE_EQ(seam.layout(400), 44 + line + 10);
    EXPECT_DOUBLE_EQ(chapter.layout(400), 36 + line + 10);
    EXPECT_DOUBLE_EQ(fontPxOf(seam.font()), 22.5);
    EXPECT_TRUE(seam.font().bold());
    EXPECT_NEAR(seam.font().letterSpacing(), 1.2, 1.0 / 64);
    EXPECT_EQ(seam.anchors().first().key, key);

    const ChapterDividerStyle dropCap{QStringLiteral("Cardo"), 18, true};
    BibleChapterDivider capSeam(QStringLiteral("Exodus"), 1, true, key, dropCap);
    BibleChapterDivider capChapter(QStringLiteral("Exodus"), 2, false, key, dropCap);
    EXPECT_EQ(capSeam.text(), QStringLiteral("EXODUS"));
    EXPECT_TRUE(capChapter.text().isEmpty());
    EXPECT_DOUBLE_EQ(capChapter.layout(400), 28);

    // 55 % of the way from the secondary text colour to the text colour.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    const QColor from = toQColor(AppColors::textSecondary());
    const QColor to = toQColor(AppColors::text());
    const QColor mixed = BibleChapterDivider::colour();
    EXPECT_NEAR(mixed.red(), from.red() + (to.red() - from.red()) * 0.55, 0.5);
    EXPECT_NEAR(mixed.blue(), from.blue() + (to.blue() - from.blue()) * 0.55, 0.5);
    AppColors::resetToInitial();
}
