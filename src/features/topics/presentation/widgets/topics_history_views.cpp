/*
 * Builds the history section, the stat tile and the chart of a topic's letters. The chart does its
 * work in the constructor: it filters the dated letters, buckets them by century and creates the
 * widgets that the result calls for, leaving the pointers of skipped ones null. After that only
 * the arrangement of the tiles changes, when a resize makes layTiles pick other rows. The
 * accessors read those same members, so an absent part shows as a null pointer or an empty list.
 */
#include "features/topics/presentation/widgets/topics_history_views.h"

#include "features/topics/presentation/widgets/topic_attestation_chart.h"
#include "features/topics/presentation/widgets/topic_illustrations.h"
#include "features/topics/presentation/widgets/topic_legend_key.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kHistorySideInset = 20;

} // namespace

// ---- history section -------------------------------------------------------------------

TopicsHistorySection::TopicsHistorySection(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    // As the column has no margins, the strip spans the full width, while the texts and the legend
    // bring their own side inset.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *title
        = plainTextLabel(QStringLiteral("Word vs. Definition Across History"), fontPx(19, QFont::Bold), AppColors::text(), this, true);
    title->setContentsMargins(kHistorySideInset, 0, kHistorySideInset, 0);
    column->addWidget(title);
    auto *text = plainTextLabel(
        QStringLiteral("A doctrine’s idea is often taught long before a single word names it. The Trinity was defined in the earliest "
                       "letters and Scripture — yet the term “Trinity” wasn’t coined until the 2nd century, and was creedally "
                       "fixed at Nicaea (325). Topics scans church history for both."),
        fontPx(13), AppColors::textMuted(), this, true);
    text->setContentsMargins(kHistorySideInset, 0, kHistorySideInset, 0);
    column->addWidget(text);
    m_strip = new TopicsHistoryScan(this, ticker);
    column->addWidget(m_strip);
    auto *legend = new WrapRow(16, 6, this);
    legend->add(topicLegendKey(
        topicLegendDot(kHistoryDefinitionColor, 10), QStringLiteral("Definition (the idea)"), 12, AppColors::textMuted(), 6, legend));
    legend->add(
        topicLegendKey(topicLegendDot(kHistoryWordColor, 10), QStringLiteral("Word (the term)"), 12, AppColors::textMuted(), 6, legend));
    // The wrapping row lays out to its own edges, so the inset is a frame around it.
    auto *inset = new QWidget(this);
    auto *insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(kHistorySideInset, 0, kHistorySideInset, 0);
    legend->setParent(inset);
    insetLayout->addWidget(legend);
    column->addWidget(inset);
}

// ---- stat tile -------------------------------------------------------------------------

TopicStatTile::TopicStatTile(TopicStatTileValue value, QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    auto *number = plainTextLabel(m_value.value, fontPx(18, QFont::ExtraBold), AppColors::text(), this);
    number->setMinimumWidth(0);
    column->addWidget(number);
    QFont labelFont = fontPx(9.5, QFont::Bold);
    labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    column->addWidget(plainTextLabel(m_value.label.toUpper(), labelFont, AppColors::textMuted(), this));
    // With the horizontal hint ignored, a long value cannot widen its tile; the column stretches
    // set by layTiles alone decide the widths. The height still follows the two labels.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The spoken name uses the label as it was given, not the capitals that are shown.
    setAccessibleName(m_value.value + QLatin1Char(' ') + m_value.label);
}

void TopicStatTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The rectangle is drawn half a pixel in on each side, so a one-pixel outline centred on its
    // edge stays inside the widget instead of being cut off.
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), 10);
}

// ---- historical chart ------------------------------------------------------------------

TopicHistoricalChart::TopicHistoricalChart(QString topicName, QList<TopicLetterSummary> letters, QList<LetterScriptureRef> refs,
    std::function<void(const QString &location)> navigate, QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without a dated letter the constructor stops here, leaving only an empty layout. The tile
    // list stays empty, which is what isEmpty() tests, and the grid pointer stays null, which
    // resizeEvent checks before laying tiles.
    const QList<TopicLetterSummary> dated = topicDatedLetters(letters);
    if (dated.isEmpty()) {
        return;
    }
    // The buckets hold dated letters only. The tiles, the traditions and the word and definition
    // counts below are worked out from the full list, so undated letters are passed to them too.
    const QList<CenturyBucket> buckets = bucketLettersByCentury(dated);

    auto *card = new DecoratedBox(gradientCardDecoration(12, std::nullopt, false), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    auto *header = new QWidget(card);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    auto *icon = new QLabel(header);
    icon->setPixmap(MaterialIcons::icon(QStringLiteral("timeline"), toQColor(AppColors::textSecondary()), 16).pixmap(16, 16));
    icon->setFixedSize(16, 16);
    headerRow->addWidget(icon);
    QFont headerFont = fontPx(13, QFont::Bold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    headerRow->addWidget(plainTextLabel(QStringLiteral("Historical attestation · ") + topicName, headerFont, AppColors::text(), header), 1);
    column->addWidget(header);

    auto *tiles = new QWidget(card);
    m_tileGrid = new QGridLayout(tiles);
    m_tileGrid->setContentsMargins(0, 0, 0, 0);
    m_tileGrid->setHorizontalSpacing(8);
    m_tileGrid->setVerticalSpacing(8);
    for (const TopicStatTileValue &value : topicHistoryTiles(letters, buckets, refs)) {
        m_tiles.append(new TopicStatTile(value, tiles));
    }
    column->addWidget(tiles);
    // The widget has no real width yet, so the tiles start in the arrangement for the one-row
    // width. The first resizeEvent calls layTiles again with the actual width and moves them if
    // the rows differ.
    layTiles(kTopicHistoryOneRowWidth);

    m_barChart = new TopicAttestationBarChart(buckets, topicTopTraditions(letters), card);
    column->addWidget(m_barChart);

    // The difference is the number of letters without a year: 12 letters of which 9 are dated pass
    // 3. When no note comes back, no label is made and m_undated stays null.
    if (const std::optional<QString> note = topicUndatedNote(int(letters.size() - dated.size()))) {
        QFont italic = fontPx(11);
        italic.setItalic(true);
        m_undated = plainTextLabel(*note, italic, AppColors::textMuted(), card);
        column->addWidget(m_undated);
    }
    const TopicAttestationCounts counts = topicAttestationCounts(letters);
    // m_split is set only here, so showsSplit() answers whether the counts called for the split.
    if (counts.showsSplit()) {
        m_split = new TopicWordDefinitionSplit(counts.words, counts.definitions, card);
        column->addWidget(m_split);
    }
    QFont captionFont = fontPx(10, QFont::ExtraBold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    column->addWidget(plainTextLabel(QStringLiteral("BY CENTURY"), captionFont, AppColors::textMuted(), card));
    // Centuries without letters get no block, although the bar chart above was given the full
    // bucket list. Each block receives the same navigate callback.
    for (const CenturyBucket &bucket : buckets) {
        if (!bucket.letters.isEmpty()) {
            auto *block = new TopicCenturyBlock(bucket, navigate, card);
            m_blocks.append(block);
            column->addWidget(block);
        }
    }
}

QString TopicHistoricalChart::undatedNote() const
{
    // The label is the only place the note is kept, so a chart that stopped early for want of
    // dated letters also returns an empty string.
    return m_undated ? m_undated->text() : QString();
}

void TopicHistoricalChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_tileGrid) {
        layTiles(width());
    }
}

void TopicHistoricalChart::layTiles(double width)
{
    const QList<int> rows = topicHistoryTileRows(width);
    // Most resizes keep the same rows, and returning here spares the grid a rebuild. On the first
    // call m_rows is still empty, so any non-empty arrangement goes through.
    if (rows == m_rows) {
        return;
    }
    m_rows = rows;
    // removeWidget only takes the tile out of the layout; the tile stays a child of its container
    // and is added again below. On the first call there is nothing to take out.
    for (TopicStatTile *tile : m_tiles) {
        m_tileGrid->removeWidget(tile);
    }
    // A grid keeps a column's stretch even when the column is empty. Going from six columns to
    // five without this reset would leave the sixth claiming a share of the width.
    for (int c = 0; c < 6; ++c) {
        m_tileGrid->setColumnStretch(c, 0);
    }
    // Rows of three and two share the width as six columns, a tile taking two or three.
    const int columns = rows.size() == 1 ? 5 : 6;
    for (int c = 0; c < columns; ++c) {
        m_tileGrid->setColumnStretch(c, 1);
    }
    int index = 0;
    for (int r = 0; r < rows.size(); ++r) {
        // The span is the number of grid columns per tile, so each row count has to divide the
        // column count. For {3, 2} on six columns, the first row's tiles span 2 and start at
        // columns 0, 2 and 4, and the second row's span 3 and start at 0 and 3. For {5} each tile
        // spans 1. The index runs on across rows and stops when the tiles run out.
        const int span = columns / rows[r];
        for (int i = 0; i < rows[r] && index < m_tiles.size(); ++i, ++index) {
            m_tileGrid->addWidget(m_tiles[index], r, i * span, 1, span);
        }
    }
}
