/*
 * Draws lives as horizontal bars on one scale of years, with a flag over the rows, an axis under
 * them and sometimes a note. layoutFor() does the placing: it walks down the chart with a running
 * y and turns years into x positions within the track. Height, tooltips and painting all start
 * from that layout, so what is measured, hovered and drawn agrees. Rows, flag and axis hold their
 * x positions relative to the track, and each shifts the painter by kLead itself when it paints.
 */
#include "features/chronology/presentation/widgets/patriarch_chart.h"

#include "features/chronology/application/patriarch_index.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace {

using ChronologyCharts::kLead;
using ChronologyCharts::kMinBar;
using ChronologyCharts::kNameColumn;

constexpr double kPatriarchBarInset = 2.0;
constexpr double kPatriarchBarRadius = 3.0;
constexpr double kPatriarchLaneAbove = 6.0;
constexpr double kPatriarchLaneBelow = 3.0;
constexpr double kPatriarchAxisGap = 8.0;
constexpr double kPatriarchNoteGap = 8.0;

// The width of `text` laid out left to right in `font`.
double patriarchTextWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

QColor patriarchMarkColour()
{
    QColor colour = toQColor(AppColors::primary());
    colour.setAlphaF(0.55);
    return colour;
}

// Measures the note when `out` is null and also hands back the laid-out lines when it is given.
// Layout and painting both come through here, so the reserved height fits the drawn text.
double patriarchNoteHeight(const QString &text, const QFont &font, double width, QTextLayout *out = nullptr)
{
    return TimelineChart::layOutNote(text, font, width, out);
}

} // namespace

// ageText() reads m_figure while m_ageLeft is being initialised, so m_figure has to stay declared
// before m_ageLeft in the class.
PatriarchRow::PatriarchRow(
    Patriarch figure, double outerStart, double outerEnd, double innerStart, double innerEnd, std::optional<double> fx, double track)
    : m_figure(std::move(figure))
    , m_outerStart(outerStart)
    , m_outerEnd(outerEnd)
    , m_innerStart(innerStart)
    , m_innerEnd(innerEnd)
    , m_fx(fx)
    , m_track(track)
    , m_ageLeft(ChronologyCharts::patriarchAgeLeft(outerStart, outerEnd, patriarchTextWidth(ageText(), ageFont()), track))
{ }

QFont PatriarchRow::nameFont()
{
    return fontPx(10.5);
}

QFont PatriarchRow::ageFont()
{
    // The default sans already sets its digits in equal widths.
    return fontPx(9.5);
}

// Nothing when both ends are settled, as the solid bar then says it all. The width never drops
// below kMinBar, so a very short span still shows.
std::optional<QRectF> PatriarchRow::outline() const
{
    if (!m_figure.hasHollowEnd()) {
        return std::nullopt;
    }
    return QRectF(m_outerStart, kPatriarchBarInset, std::max(kMinBar, m_outerEnd - m_outerStart), kTrackHeight - 2 * kPatriarchBarInset);
}

// Insets of 2 above and below leave a bar 12 high in the 16-pixel track, from y = 2 to y = 14.
QRectF PatriarchRow::bar() const
{
    return QRectF(m_innerStart, kPatriarchBarInset, std::max(kMinBar, m_innerEnd - m_innerStart), kTrackHeight - 2 * kPatriarchBarInset);
}

void PatriarchRow::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.translate(topLeft);
    const QFont name = nameFont();
    painter.setFont(name);
    painter.setPen(toQColor(AppColors::textSecondary()));
    const QString shown = QFontMetricsF(name).elidedText(m_figure.name, Qt::ElideRight, kNameColumn);
    painter.drawText(QRectF(0, 0, kNameColumn, kTrackHeight), Qt::AlignRight | Qt::AlignVCenter, shown);

    // From here on x counts from the start of the track, the frame in which m_fx, outline(), bar()
    // and m_ageLeft are given.
    painter.translate(kLead, 0);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn first so that the bar covers the line where a life spans it. It is as high as the
    // track only, which leaves a 3-pixel break between rows.
    if (m_fx) {
        painter.fillRect(QRectF(*m_fx - 0.5, 0, 1.0, kTrackHeight), patriarchMarkColour());
    }
    if (const std::optional<QRectF> outer = outline()) {
        painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.0));
        painter.setBrush(Qt::NoBrush);
        // A 1-pixel pen straddles its path, so half a pixel off each side keeps the stroke inside
        // the outer span.
        painter.drawRoundedRect(outer->adjusted(0.5, 0.5, -0.5, -0.5), kPatriarchBarRadius, kPatriarchBarRadius);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(bar(), kPatriarchBarRadius, kPatriarchBarRadius);
    painter.setFont(ageFont());
    painter.setPen(toQColor(AppColors::textMuted()));
    // The box is one pixel wider than the measured text, which leaves slack for rounding.
    painter.drawText(
        QRectF(m_ageLeft, 0, patriarchTextWidth(ageText(), ageFont()) + 1.0, kTrackHeight), Qt::AlignLeft | Qt::AlignVCenter, ageText());
    painter.restore();
}

PatriarchAxis::PatriarchAxis(int last, double track)
    : m_track(track)
    , m_ticks(ChronologyCharts::patriarchTicks(last))
{
    const ChronologyCharts::PatriarchScale scale{last};
    for (int tick : m_ticks) {
        const double width = patriarchTextWidth(QString::number(tick), labelFont());
        // A label starts at its tick but is pushed back at the right end: with a track of 400 and
        // a label 20 wide, a tick at 395 gets its left edge at 380. The inner max keeps the upper
        // bound from falling below 0 when the label is wider than the track, since std::clamp
        // needs ordered bounds.
        m_lefts.append(std::clamp(scale.x(tick, track), 0.0, std::max(0.0, track - width)));
    }
}

QFont PatriarchAxis::labelFont()
{
    return fontPx(9.5);
}

void PatriarchAxis::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.translate(topLeft + QPointF(kLead, 0));
    painter.fillRect(QRectF(0, 0, m_track, 1.0), toQColor(AppColors::border()));
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    for (int i = 0; i < m_ticks.size(); ++i) {
        // Text drawn at a point sits on its baseline, so the ascent is added to the 1-pixel line
        // and a gap of 3.
        painter.drawText(QPointF(m_lefts[i], 1.0 + 3.0 + metrics.ascent()), QString::number(m_ticks[i]));
    }
    painter.restore();
}

PatriarchMarkFlag::PatriarchMarkFlag(QString label, double fx, double track)
    : m_label(std::move(label))
    , m_fx(fx)
{
    const double width = patriarchTextWidth(m_label, labelFont());
    // Centred on fx unless that would leave the track: a label 60 wide at fx = 10 would start at
    // -20 and is held at 0.
    m_labelLeft = std::clamp(fx - width / 2.0, 0.0, std::max(track - width, 0.0));
}

QFont PatriarchMarkFlag::labelFont()
{
    QFont font = fontPx(9.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return font;
}

void PatriarchMarkFlag::paint(QPainter &painter, QPointF topLeft) const
{
    painter.save();
    painter.translate(topLeft + QPointF(kLead, 0));
    const QFont font = labelFont();
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(QPointF(m_labelLeft, QFontMetricsF(font).ascent()), m_label);
    // The line stays on m_fx even when the label was pushed sideways, so it meets the lines in the
    // rows below.
    painter.fillRect(QRectF(m_fx - 0.5, 13.0, 1.0, kHeight - 13.0), patriarchMarkColour());
    painter.restore();
}

PatriarchChart::PatriarchChart(PatriarchIndex *index, QWidget *parent)
    : TimelineChart(parent)
    , m_index(index)
{ }

PatriarchIndex &PatriarchChart::index() const
{
    return m_index ? *m_index : PatriarchIndex::instance();
}

QFont PatriarchChart::noteFont()
{
    return fontPx(10.5);
}

// Returns a reference to the one kept layout, which a call with another width refills; don't hold
// it across such a call.
const PatriarchChart::Layout &PatriarchChart::layoutFor(double width) const
{
    const PatriarchIndex &data = index();
    Layout &l = m_layout.layout();
    // Returning before the end leaves the height at 0, which paintEvent() takes as nothing to
    // draw.
    if (m_layout.reuse(width, data.loaded()) || !data.loaded()) {
        return l;
    }
    const std::optional<double> track = ChronologyCharts::trackWidth(width);
    if (!track) {
        return l;
    }
    l.track = *track;
    const ChronologyCharts::PatriarchScale scale{data.last()};
    const auto x = [&](double year) { return scale.x(year, l.track); };
    double y = 0.0;
    // Without a mark, fx stays empty, the rows draw no line and the first lane moves up by the
    // flag's 18 pixels.
    if (const std::optional<int> flood = data.mark()) {
        l.fx = x(*flood);
        l.flag.emplace(QStringLiteral("Flood ") + QString::number(*flood), *l.fx, l.track);
        y += l.flag->height();
    }
    const QList<Patriarch> figures = data.figures();
    const double laneHeight = QFontMetricsF(laneFont()).height();
    bool hollow = false;
    // Lanes set the order from top to bottom, and the index's order holds within a lane. With the
    // flag, the first label is at 18 + 6 = 24; if it is 12 high, the first row is at 24 + 12 + 3 =
    // 39 and the next at 58.
    for (const auto &[id, label] : ChronologyCharts::patriarchLanes()) {
        y += kPatriarchLaneAbove;
        l.lanes.append({label, y});
        y += laneHeight + kPatriarchLaneBelow;
        for (const Patriarch &p : figures) {
            if (p.lane != id) {
                continue;
            }
            l.rows.append(PatriarchRow(p, x(p.outerFrom()), x(p.outerTo()), x(p.innerFrom()), x(p.innerTo()), l.fx, l.track));
            // rowTops runs parallel to rows: tooltips and painting look up both with the same
            // index.
            l.rowTops.append(y);
            y += l.rows.last().height();
        }
    }
    for (const Patriarch &p : figures) {
        hollow = hollow || p.hasHollowEnd();
    }
    y += kPatriarchAxisGap;
    l.axis.emplace(scale.last, l.track);
    l.axisTop = y;
    y += l.axis->height();
    if (hollow) {
        y += kPatriarchNoteGap;
        l.note = true;
        l.noteTop = y;
        // The note starts at the widget's left edge, not at the track, so it wraps at the full
        // width.
        l.noteHeight = patriarchNoteHeight(kHollowNote, noteFont(), width);
        y += l.noteHeight;
    }
    l.height = y;
    return l;
}

double PatriarchChart::chartHeight(double width) const
{
    return layoutFor(width).height;
}

QString PatriarchChart::barTooltipAt(QPointF pos) const
{
    const Layout &l = layoutFor(width());
    for (int i = 0; i < l.rows.size(); ++i) {
        // Moves the bar from row coordinates to the widget's. Only the solid bar answers, not the
        // name, the age or the hollow part of the outline.
        if (l.rows[i].bar().translated(kLead, l.rowTops[i]).contains(pos)) {
            return l.rows[i].tooltip();
        }
    }
    return QString();
}

void PatriarchChart::paintEvent(QPaintEvent *)
{
    const Layout &l = layoutFor(width());
    if (l.height <= 0) {
        return;
    }
    QPainter painter(this);
    if (l.flag) {
        l.flag->paint(painter, QPointF(0, 0));
    }
    paintLaneLabels(painter, l.lanes);
    for (int i = 0; i < l.rows.size(); ++i) {
        l.rows[i].paint(painter, QPointF(0, l.rowTops[i]));
    }
    if (l.axis) {
        l.axis->paint(painter, QPointF(0, l.axisTop));
    }
    if (l.note) {
        QTextLayout layout;
        patriarchNoteHeight(kHollowNote, noteFont(), width(), &layout);
        // Flag, rows and axis restore the painter after themselves, so the note has to set its own
        // pen.
        painter.setPen(toQColor(AppColors::textMuted()));
        layout.draw(&painter, QPointF(0, l.noteTop));
    }
}
