/*
 * Builds one layout per width and then sizes, paints and answers tooltips from it. layoutFor()
 * measures the texts and stacks bar, legend, headline, density rows and caption from top to
 * bottom, then keeps the result until another width is asked for. heightForWidth(), segments(),
 * tooltipAt() and paintEvent() all read that result, so the height reported matches what is drawn.
 * The share and its density rows are set in the constructor, which leaves the width as the only
 * key of the cache.
 */
#include "features/lexicon/presentation/widgets/lexeme_author_share_card.h"

#include "features/lexicon/domain/lexicon_scale.h"
#include "features/lexicon/presentation/widgets/lexicon_swatch_legend.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/answer_tool_tip.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pixels, except kShareDensityNameShare, which is a fraction of the card's width.
constexpr double kShareBarHeight = 30;
constexpr double kShareBarRadius = 8;
constexpr double kShareHeadlineGap = 20;
constexpr double kShareDensityRow = 34;
constexpr double kShareDensityTrack = 6;
constexpr double kShareDensityNameShare = 0.34;
constexpr double kShareDensityValueWidth = 44;
// Used both to measure the caption and to draw it, so that the lines break at the same places.
constexpr int kShareCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The label widths in layoutFor() are measured in this font, so painting must use it too.
QFont shareSegmentFont()
{
    return fontPx(12, QFont::Bold);
}

QFont shareHeadlineFont()
{
    return fontPx(14, QFont::Bold);
}

QFont shareDensityFont()
{
    return fontPx(13);
}

QFont shareCaptionFont()
{
    return fontPx(13);
}

// A segment with only its outer ends rounded.
QPainterPath shareSegmentPath(const QRectF &box, bool roundLeft, bool roundRight)
{
    // Half the box caps the radius: a segment 10 wide and 30 high gets 5 instead of 8.
    const double radius = std::min({kShareBarRadius, box.width() / 2, box.height() / 2});
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    // All four corners start out rounded; a rectangle over the left or right half then squares
    // that end. The radius is at most half the width, so the rectangle covers both corners of its
    // side.
    QPainterPath square;
    if (!roundLeft) {
        square.addRect(QRectF(box.left(), box.top(), box.width() / 2, box.height()));
    }
    if (!roundRight) {
        square.addRect(QRectF(box.center().x(), box.top(), box.width() / 2, box.height()));
    }
    return path.united(square);
}

} // namespace

// Positions are in widget coordinates. An empty captionText means that there is no caption to
// draw.
struct LexemeAuthorShareCard::Layout
{
    int width = -1;
    QList<LexemeChartViews::ShareSegment> segments;
    LexiconSwatchLegend legend;
    QRectF headline;
    double densityTop = 0;
    QStringList densityNames;
    QRectF caption;
    QString captionText;
    double height = 0;
};

// The density rows are computed from m_share, not from the parameter, which has been moved from by
// then. This relies on m_share being declared before m_density.
LexemeAuthorShareCard::LexemeAuthorShareCard(AuthorShare share, QWidget *parent)
    : HeightForWidthWidget(420, parent)
    , m_share(std::move(share))
    , m_density(LexemeChartViews::densityRows(m_share))
{
    // The vertical policy is fixed, but with the height-for-width flag a parent layout asks
    // heightForWidth() for the height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(false);
}

// Defined here because the unique_ptr needs the complete Layout to delete it.
LexemeAuthorShareCard::~LexemeAuthorShareCard() = default;

// The reference holds until a call with a different width, which replaces the stored layout.
const LexemeAuthorShareCard::Layout &LexemeAuthorShareCard::layoutFor(int width) const
{
    if (m_layout && m_layout->width == width) {
        return *m_layout;
    }
    auto layout = std::make_unique<Layout>();
    layout->width = width;
    // Without an attested group the layout keeps height 0 and no segments, and paintEvent() stops
    // on that.
    if (m_share.attested().isEmpty()) {
        m_layout = std::move(layout);
        return *m_layout;
    }
    const QFontMetricsF labels(shareSegmentFont());
    // The chart code gets text widths through this callback, measured in the font the labels are
    // drawn in.
    layout->segments = LexemeChartViews::shareSegments(m_share, width, [&](const QString &text) { return labels.horizontalAdvance(text); });
    // From here on y is the bottom of what has been placed so far.
    double y = kShareBarHeight;
    if (LexemeChartViews::legendShown(m_share)) {
        QList<LexiconSwatchLegend::Entry> entries;
        for (const LexemeChartViews::ShareSegment &segment : std::as_const(layout->segments)) {
            entries.append({LexemeChartViews::legendEntry(segment.stat), groupColorAt(segment.stat.group.order)});
        }
        layout->legend = LexiconSwatchLegend(entries, width, y + 10);
        y = layout->legend.bottom();
    }
    y += kShareHeadlineGap;
    const QFontMetricsF headline(shareHeadlineFont());
    layout->headline = QRectF(0, y, width, headline.height());
    y += headline.height() + 8;
    layout->densityTop = y;
    const QFontMetricsF names(shareDensityFont());
    for (const LexemeChartViews::DensityRow &row : m_density) {
        // The 8 is the gap before the track; at width 400 a name has 136 - 8 = 128 to fit in.
        // paintEvent() draws into the same width.
        layout->densityNames.append(names.elidedText(row.stat.group.name, Qt::ElideRight, width * kShareDensityNameShare - 8));
    }
    y += m_density.size() * kShareDensityRow;
    if (const std::optional<QString> caption = m_share.caption()) {
        y += 8;
        layout->captionText = *caption;
        // 10000 is merely ample height, so that only the width limits the text; the box returned
        // has the height of the wrapped lines.
        const double height
            = QFontMetricsF(shareCaptionFont()).boundingRect(QRectF(0, 0, width, 10000), kShareCaptionFlags, *caption).height();
        layout->caption = QRectF(0, y, width, height);
        y += height;
    }
    // With one density row, no legend and no caption this is 30 + 20 + headline + 8 + 34, or 92
    // plus the headline's height.
    layout->height = y;
    m_layout = std::move(layout);
    return *m_layout;
}

const QList<LexemeChartViews::ShareSegment> &LexemeAuthorShareCard::segments() const
{
    return layoutFor(width()).segments;
}

QRectF LexemeAuthorShareCard::barRect() const
{
    return QRectF(0, 0, width(), kShareBarHeight);
}

// A segment includes its left edge but not its right, so neighbours that touch never both match:
// left 100 and width 50 answers from 100 to just under 150.
QString LexemeAuthorShareCard::tooltipAt(QPointF point) const
{
    if (point.y() < 0 || point.y() > kShareBarHeight) {
        return {};
    }
    for (const LexemeChartViews::ShareSegment &segment : layoutFor(width()).segments) {
        if (point.x() >= segment.span.left && point.x() < segment.span.left + segment.span.width) {
            return segment.tooltip;
        }
    }
    return {};
}

int LexemeAuthorShareCard::heightForWidth(int width) const
{
    // Rounded up so that a fractional height does not cut off the last line.
    return int(std::ceil(layoutFor(width).height));
}

QSize LexemeAuthorShareCard::minimumSizeHint() const
{
    return QSize(0, 0);
}

bool LexemeAuthorShareCard::event(QEvent *event)
{
    // The event is consumed even where no segment lies under the pointer, so QWidget's own tooltip
    // handling does not run.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        answerToolTip(this, help, tooltipAt(help->pos()), barRect().toAlignedRect());
        return true;
    }
    return QWidget::event(event);
}

void LexemeAuthorShareCard::paintEvent(QPaintEvent *)
{
    const Layout &layout = layoutFor(width());
    if (layout.segments.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(shareSegmentFont());
    for (const LexemeChartViews::ShareSegment &segment : layout.segments) {
        if (segment.span.width <= 0) {
            continue;
        }
        const Color fill = groupColorAt(segment.stat.group.order);
        const QRectF box(segment.span.left, 0, segment.span.width, kShareBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(fill));
        painter.drawPath(shareSegmentPath(box, segment.roundLeft, segment.roundRight));
        if (segment.labelShown) {
            // The ink is chosen for the fill behind it, since the group colours differ.
            painter.setPen(toQColor(inkOnCategorical(fill)));
            painter.drawText(box, Qt::AlignCenter, segment.label);
        }
    }

    layout.legend.paint(painter, AppColors::textSecondary());

    painter.setFont(shareHeadlineFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(layout.headline, Qt::AlignLeft | Qt::AlignVCenter, LexemeChartViews::densityHeadline(m_share));

    const double nameWidth = width() * kShareDensityNameShare;
    // At width 400 the name column takes 136, the value 44 and the gap 8, leaving a track of 212.
    // On a very narrow card the difference turns negative and is held at 0.
    const double trackWidth = std::max(0.0, width() - nameWidth - kShareDensityValueWidth - 8);
    for (int i = 0; i < m_density.size(); ++i) {
        const LexemeChartViews::DensityRow &row = m_density.at(i);
        const double top = layout.densityTop + i * kShareDensityRow;
        painter.setFont(shareDensityFont());
        painter.setPen(toQColor(AppColors::text()));
        // densityNames was filled from m_density in order, so one index serves both.
        painter.drawText(QRectF(0, top, nameWidth - 8, kShareDensityRow), Qt::AlignLeft | Qt::AlignVCenter, layout.densityNames.at(i));
        const QRectF track(nameWidth, top + (kShareDensityRow - kShareDensityTrack) / 2, trackWidth, kShareDensityTrack);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        painter.drawRoundedRect(track, kShareDensityTrack / 2, kShareDensityTrack / 2);
        // A fraction of 0 leaves the bare track; 0.5 fills 106 of a 212 track.
        if (row.fraction > 0) {
            painter.setBrush(toQColor(groupColorAt(row.stat.group.order)));
            painter.drawRoundedRect(QRectF(track.left(), track.top(), trackWidth * row.fraction, kShareDensityTrack),
                kShareDensityTrack / 2, kShareDensityTrack / 2);
        }
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(width() - kShareDensityValueWidth, top, kShareDensityValueWidth, kShareDensityRow),
            Qt::AlignRight | Qt::AlignVCenter, row.value);
    }

    if (!layout.captionText.isEmpty()) {
        painter.setFont(shareCaptionFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(layout.caption, kShareCaptionFlags, layout.captionText);
    }
}
