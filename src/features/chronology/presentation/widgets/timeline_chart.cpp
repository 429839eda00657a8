/*
 * Gives the lane charts their common frame: the widget's height, lane labels, the wrapped note and
 * tooltips. A subclass supplies chartHeight() and barTooltipAt(); heightForWidth() calls the first
 * and event() the second. The text helpers are static and keep no state, so a note measured
 * without an output layout has the same height when it is laid out again for painting.
 */
#include "features/chronology/presentation/widgets/timeline_chart.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoteLineHeight = 1.4;

} // namespace

TimelineChart::TimelineChart(QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::atLeast(320).withMinimum(0), parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Must come before setSizePolicy(), which copies the policy.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TimelineChart::heightForWidth(int width) const
{
    // Rounded up so that a fractional last row still fits: 120.2 gives 121.
    return int(std::ceil(chartHeight(width)));
}

QFont TimelineChart::laneFont()
{
    QFont font = fontPx(9.5, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}

double TimelineChart::layOutNote(const QString &text, const QFont &font, double width, QTextLayout *out)
{
    QTextLayout local;
    QTextLayout &layout = out ? *out : local;
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double line = QFontMetricsF(font).height() * kNoteLineHeight;
    double y = 0.0;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(std::max(1.0, width));
        // Centres the line in its slot: with font and line heights of 10 the slot is 14, so the
        // line starts 2 below the slot's top.
        l.setPosition(QPointF(0, y + (line - l.height()) / 2.0));
        y += line;
    }
    layout.endLayout();
    return y;
}

void TimelineChart::paintLaneLabels(QPainter &painter, const QList<LaneLabel> &lanes)
{
    const QFont lane = laneFont();
    painter.setFont(lane);
    painter.setPen(toQColor(AppColors::textMuted()));
    for (const LaneLabel &label : lanes) {
        // drawText() takes a baseline, so the ascent is added to the label's top.
        painter.drawText(QPointF(0, label.top + QFontMetricsF(lane).ascent()), label.text);
    }
}

bool TimelineChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = barTooltipAt(help->pos());
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        // Clears a tip left from a bar the pointer has moved off.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}
