/*
 * Draws a commentator's shares as coloured segments in one rounded bar, with an optional wrapping
 * legend below. The constructor normalises the shares once, and the painting, the height, the
 * legend and the accessible name all work from that stored list, so an empty list gives a widget
 * of no height and no legend. Bar and legend ask the same helper for a colour by index and count,
 * which is what ties each dot to its segment. The legend sits in no layout, so the resize handler
 * has to place it.
 */
#include "features/commentary_summary/presentation/widgets/chapter_dwell_bar.h"

#include "features/commentary_summary/domain/chapter_reading_rules.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The segment's colour blended over the card it lies on, painted opaque.
QColor dwellSegmentColor(int index, int count)
{
    // The alpha becomes the mixing weight: an alpha of 51 gives 51 / 255 = 0.2, so the result is
    // one fifth segment colour and four fifths card colour.
    const Color translucent = ChapterReadingRules::segmentColor(index, count, AppColors::primary());
    return toQColor(lerpColor(plainCardColor(), translucent.withAlpha(255), translucent.a / 255.0));
}

class DwellLegendEntry : public QWidget
{
public:
    DwellLegendEntry(QColor dot, QString text, QWidget *parent)
        : QWidget(parent)
        , m_dot(dot)
        , m_text(std::move(text))
    {
        // The size is fixed once from the text, so m_text must already be set here.
        setFixedSize(sizeHint());
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // An 8 px dot, a 4 px gap and the text, rounded up so that a fractional text width is not
        // cut off.
        return QSize(int(std::ceil(8 + 4 + metrics.horizontalAdvance(m_text))), int(std::ceil(std::max(8.0, metrics.height()))));
    }
    // Hides QWidget::font(), so that measuring and painting within this class use the same 10.5 px
    // font.
    QFont font() const
    {
        // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
        return fontPx(10.5);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_dot);
        painter.drawEllipse(QRectF(0, height() / 2.0 - 4, 8, 8));
        painter.setFont(font());
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(12, 0, width() - 12, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QColor m_dot;
    QString m_text;
};

} // namespace

ChapterDwellBar::ChapterDwellBar(QList<double> shares, QStringList labels, double height, bool legend, QWidget *parent)
    : QWidget(parent)
    , m_parts(ChapterReadingRules::normalisedShares(shares))
    , m_height(height)
{
    if (legend && !m_parts.isEmpty()) {
        m_legend = new ChapterDwellLegend(labels, m_parts, this);
    }
    setAccessibleName(m_parts.isEmpty() ? QString() : ChapterReadingRules::dwellAccessibleLabel(m_parts, labels));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int ChapterDwellBar::heightForWidth(int width) const
{
    if (m_parts.isEmpty()) {
        return 0;
    }
    // The 6 px gap counts only with a legend: a bar of 8 over a legend of 14 gives 28, without it
    // 8.
    return int(std::ceil(m_height + (m_legend ? 6 + m_legend->heightForWidth(width) : 0)));
}

QSize ChapterDwellBar::sizeHint() const
{
    return m_parts.isEmpty() ? QSize(0, 0) : QSize(320, heightForWidth(320));
}

void ChapterDwellBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_legend) {
        // Uses the same 6 px gap as heightForWidth; the two must change together or the legend is
        // cut off.
        m_legend->setGeometry(0, int(std::ceil(m_height + 6)), width(), m_legend->heightForWidth(width()));
    }
}

void ChapterDwellBar::paintBar(QPainter &painter, const QRectF &box, const QList<double> &parts)
{
    if (parts.isEmpty()) {
        return;
    }
    // Three parts weighted 3, 2 and 1 in a 100 px box: two gaps take 4, leaving 96, so the widths
    // are 48, 32 and 16, starting at 0, 50 and 84 and ending exactly at 100.
    const QList<int> weights = ChapterReadingRules::flexWeights(parts);
    int total = 0;
    for (const int weight : weights) {
        total += weight;
    }
    const double gaps = 2.0 * double(parts.size() - 1);
    // A box narrower than its gaps would otherwise give negative widths.
    const double room = std::max(0.0, box.width() - gaps);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The segments are plain rectangles; the clip rounds only the outer ends of the bar. Save and
    // restore keep the clip from leaking into the caller's painter.
    QPainterPath clip;
    clip.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    double x = box.left();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const double width = room * weights[i] / total;
        painter.setBrush(dwellSegmentColor(int(i), int(parts.size())));
        painter.drawRect(QRectF(x, box.top(), width, box.height()));
        x += width + 2;
    }
    painter.restore();
}

void ChapterDwellBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBar(painter, QRectF(0, 0, width(), m_height), m_parts);
}

ChapterDwellLegend::ChapterDwellLegend(QStringList labels, std::optional<QList<double>> parts, QWidget *parent)
    : WrapRowView(12, 4, parent)
    , m_texts(ChapterReadingRules::legendTexts(labels, parts))
{
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        // The count passed is that of the texts, so the dots match the bar as long as there is one
        // text per segment.
        row()->add(new DwellLegendEntry(dwellSegmentColor(int(i), int(m_texts.size())), m_texts[i], nullptr));
    }
}
