/*
 * Draws figures as bars on a common scale of years, grouped in lanes, with an axis and a note
 * underneath. layoutFor() fixes each vertical position and each bar for a width, and the height,
 * the tooltips and paintEvent() all work from its result. Bars and tick labels are stored relative
 * to the track, so painting and hit testing add kLead, while each row's top is already in widget
 * coordinates.
 */
#include "features/chronology/presentation/widgets/synchronism_chart.h"

#include "features/chronology/application/figure_index.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

using ChronologyCharts::kLead;
using ChronologyCharts::kNameColumn;

constexpr double kSynchronismBarInset = 2.0;
constexpr double kSynchronismBarRadius = 3.0;
constexpr double kSynchronismRowBelow = 3.0;
constexpr double kSynchronismLaneAbove = 9.0;
constexpr double kSynchronismLaneBelow = 3.0;
constexpr double kSynchronismAxisGap = 10.0;
constexpr double kSynchronismNoteGap = 8.0;

QFont synchronismNameFont()
{
    return fontPx(10.5);
}

QFont synchronismTickFont()
{
    return fontPx(9.5);
}

QFont synchronismNoteFont()
{
    return fontPx(10.5);
}

// The one place that lays out the note, for measuring and for painting, so font and wrapping can't
// differ between the two.
double synchronismNote(const QString &text, double width, QTextLayout *out = nullptr)
{
    return TimelineChart::layOutNote(text, synchronismNoteFont(), width, out);
}

} // namespace

SynchronismChart::SynchronismChart(FigureIndex *index, QWidget *parent)
    : TimelineChart(parent)
    , m_index(index)
{ }

// A null index means the shared instance, looked up at each call.
FigureIndex &SynchronismChart::index() const
{
    return m_index ? *m_index : FigureIndex::instance();
}

const SynchronismChart::Layout &SynchronismChart::layoutFor(double width) const
{
    const FigureIndex &data = index();
    Layout &l = m_layout.layout();
    if (m_layout.reuse(width, data.loaded()) || !data.loaded()) {
        return l;
    }
    const auto [from, to] = data.bounds();
    const ChronologyCharts::SynchronismScale scale{from, to};
    const std::optional<double> track = ChronologyCharts::trackWidth(width);
    // A track that is too narrow or a range of years that can't be drawn ends here with the height
    // still 0, and paintEvent() then draws nothing.
    if (!track || !scale.drawable()) {
        return l;
    }
    l.track = *track;
    const QList<BibleFigure> figures = data.figures();
    const double laneHeight = QFontMetricsF(laneFont()).height();
    double y = 0.0;
    // A lane takes 9 pixels above its label and 3 below: if the label is 12 high, the first lane's
    // label is at 9 and its first row at 24. A lane without figures still gets its label.
    for (const auto &[id, label] : ChronologyCharts::synchronismLanes()) {
        y += kSynchronismLaneAbove;
        l.lanes.append({label, y});
        y += laneHeight + kSynchronismLaneBelow;
        for (const BibleFigure &figure : figures) {
            if (figure.lane != id) {
                continue;
            }
            const auto [left, barWidth] = scale.bar(figure, l.track);
            // The bar's y is measured from the row's top, not from the chart's. The last value
            // marks the rows of the "prophets" lane, which paintEvent() draws as outlines instead
            // of solid bars.
            l.rows.append({figure, y, QRectF(left, kSynchronismBarInset, barWidth, kTrackHeight - 2 * kSynchronismBarInset),
                id == QLatin1String("prophets")});
            y += kTrackHeight + kSynchronismRowBelow;
        }
    }
    y += kSynchronismAxisGap;
    Axis axis;
    axis.top = y;
    axis.ticks = ChronologyCharts::synchronismTicks(from, to);
    // One width per tick, in tick order and in the font used for painting, so that labelLefts[i]
    // belongs to ticks[i].
    QList<double> widths;
    for (int tick : axis.ticks) {
        widths.append(QFontMetricsF(synchronismTickFont()).horizontalAdvance(QString::number(tick)));
    }
    axis.labelLefts = ChronologyCharts::synchronismTickLefts(widths, l.track);
    l.axis = axis;
    // The axis line, the gap and one line of numbers; paintEvent() repeats the 1 + 3 when it
    // places the numbers, so both must change together.
    y += 1.0 + 3.0 + QFontMetricsF(synchronismTickFont()).height();
    y += kSynchronismNoteGap;
    l.noteTop = y;
    l.noteHeight = synchronismNote(kNote, width);
    y += l.noteHeight;
    // Set last, so a height above 0 tells paintEvent() that the layout was completed.
    l.height = y;
    return l;
}

double SynchronismChart::chartHeight(double width) const
{
    return layoutFor(width).height;
}

QString SynchronismChart::barTooltipAt(QPointF pos) const
{
    // The loop runs over the kept layout by reference, so the rows outlive the call that returned
    // them.
    for (const Row &row : layoutFor(width()).rows) {
        if (row.bar.translated(kLead, row.top).contains(pos)) {
            return row.tooltip();
        }
    }
    return QString();
}

void SynchronismChart::paintEvent(QPaintEvent *)
{
    const Layout &l = layoutFor(width());
    if (l.height <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLaneLabels(painter, l.lanes);
    const QFont name = synchronismNameFont();
    const QFontMetricsF nameMetrics(name);
    for (const Row &row : l.rows) {
        painter.setFont(name);
        painter.setPen(toQColor(AppColors::textSecondary()));
        // The name lies left of the track, so it is drawn before the painter is shifted and
        // clipped; a name too long for its column ends in an ellipsis.
        painter.drawText(QRectF(0, row.top, kNameColumn, kTrackHeight), Qt::AlignRight | Qt::AlignVCenter,
            nameMetrics.elidedText(row.figure.name, Qt::ElideRight, kNameColumn));
        painter.save();
        painter.translate(kLead, row.top);
        // Keeps a bar from painting outside the track. The save and restore around it matter: a
        // clip left in place would hide the next row's name.
        painter.setClipRect(QRectF(0, 0, l.track, kTrackHeight));
        if (row.outlined) {
            painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.0));
            painter.setBrush(Qt::NoBrush);
            // Drawn half a pixel inside the bar so that the 1-pixel stroke doesn't spill over its
            // edges.
            painter.drawRoundedRect(row.bar.adjusted(0.5, 0.5, -0.5, -0.5), kSynchronismBarRadius, kSynchronismBarRadius);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::surfaceLight()));
            painter.drawRoundedRect(row.bar, kSynchronismBarRadius, kSynchronismBarRadius);
        }
        painter.restore();
    }
    if (l.axis) {
        painter.fillRect(QRectF(kLead, l.axis->top, l.track, 1.0), toQColor(AppColors::border()));
        const QFont tick = synchronismTickFont();
        painter.setFont(tick);
        painter.setPen(toQColor(AppColors::textMuted()));
        for (int i = 0; i < l.axis->ticks.size(); ++i) {
            // The point is the text's baseline, hence the ascent on top of the line and the gap.
            painter.drawText(QPointF(kLead + l.axis->labelLefts[i], l.axis->top + 1.0 + 3.0 + QFontMetricsF(tick).ascent()),
                QString::number(l.axis->ticks[i]));
        }
    }
    QTextLayout note;
    // The layout keeps only the note's position and height, so its lines are laid out again at
    // each paint, at the same width as when they were measured.
    synchronismNote(kNote, width(), &note);
    painter.setPen(toQColor(AppColors::textMuted()));
    note.draw(&painter, QPointF(0, l.noteTop));
}
