/*
 * Lays out and paints one text with coloured or bolder runs at an even line pitch. buildFormats
 * turns the runs into format ranges when the content is set, and layOut applies them to a fresh
 * QTextLayout for measuring as well as for painting, so the reported height matches what is drawn.
 */
#include "features/study/presentation/widgets/analysis/analysis_runs_text.h"

#include "shared/widgets/text_line_layout.h"
#include "theme/color_conversion.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextCharFormat>

#include <cmath>

AnalysisRunsText::AnalysisRunsText(
    const QString &text, const AnalysisTextRuns &runs, const QFont &font, const QColor &color, double lineHeight, QWidget *parent)
    : HeightForWidthWidget(320, parent)
    , m_text(text)
    , m_runs(runs)
    , m_font(font)
    , m_color(color)
    , m_lineHeight(lineHeight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    buildFormats();
}

void AnalysisRunsText::setContent(const QString &text, const AnalysisTextRuns &runs)
{
    // Equal content returns early and causes no new layout or repaint.
    if (text == m_text && runs == m_runs) {
        return;
    }
    m_text = text;
    m_runs = runs;
    setAccessibleName(text);
    buildFormats();
    updateGeometry();
    update();
}

void AnalysisRunsText::buildFormats()
{
    m_formats.clear();
    for (const AnalysisTextRun &run : m_runs) {
        // A run without any styling needs no range; its text is drawn in the widget's own font and
        // colour.
        if (!run.isTinted() && !run.semiBold && !run.foreground) {
            continue;
        }
        QTextLayout::FormatRange range;
        range.start = run.start;
        // run.end is exclusive: start 5 and end 9 cover 4 characters.
        range.length = run.end - run.start;
        if (run.background) {
            range.format.setBackground(toQColor(*run.background));
        }
        if (run.semiBold) {
            range.format.setFontWeight(QFont::DemiBold);
        }
        if (run.foreground) {
            range.format.setForeground(toQColor(*run.foreground));
        }
        m_formats.append(range);
    }
}

double AnalysisRunsText::linePitch() const
{
    const QFontInfo info(m_font);
    // A 14 px font at 1.5 gives 21 px, but a line is never lower than the font's own height.
    return std::max(QFontMetricsF(m_font).height(), info.pixelSize() * m_lineHeight);
}

double AnalysisRunsText::layOut(QTextLayout &layout, double width) const
{
    layout.setText(m_text);
    layout.setFont(m_font);
    layout.setFormats(m_formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double pitch = linePitch();
    // Half of the extra space goes above the text: a pitch of 21 and a font height of 17 give 2
    // px.
    const double lead = (pitch - QFontMetricsF(m_font).height()) / 2;
    return layOutEvenLines(layout, width, 0, pitch, lead);
}

int AnalysisRunsText::heightForWidth(int width) const
{
    // An empty text still takes the height of one line.
    if (m_text.isEmpty()) {
        return int(std::ceil(linePitch()));
    }
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

QSize AnalysisRunsText::minimumSizeHint() const
{
    // Before the first layout the width may be 0, so at least 1 px is used for wrapping.
    return QSize(0, heightForWidth(std::max(1, width())));
}

void AnalysisRunsText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color);
    QTextLayout layout;
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}
