/*
 * Supplies the rows that continuous reading puts between and after chapters. ContinuousDividerRow
 * stacks an optional credit on a divider: layoutContent records both heights, and painting,
 * anchors and the tap test rely on them, so layout has to come first. BookSeamCredit stores no
 * layout; it runs layoutCredit both to measure and to draw, which keeps the two in step for the
 * same width.
 */
#include "features/bible/presentation/widgets/reading_surface/continuous_rows.h"

#include "constants/bible_translations.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// The credit's text laid out centred in at most two lines; the height it takes.
// The credit reads left to right in any translation, lines 1.4 times the font's height,
// inset 8 at the sides and 6 above and below.
double layoutCredit(QTextLayout &layout, double width)
{
    constexpr double kPadX = 8.0;
    constexpr double kPadY = 6.0;
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    // Half of the extra line height goes above each line: a font height of 10 gives a step of 14
    // and a lead of 2, and two lines take 6 + 28 + 6 = 40.
    const double step = QFontMetricsF(layout.font()).height() * 1.4;
    const double lead = (step - QFontMetricsF(layout.font()).height()) / 2;
    layout.beginLayout();
    double y = kPadY;
    for (int i = 0; i < BookSeamCredit::kMaxLines; ++i) {
        QTextLine line = layout.createLine();
        // An invalid line means the text is used up. Text beyond kMaxLines gets no line at all, so
        // it is left undrawn, without an ellipsis.
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(std::max(1.0, width - 2 * kPadX));
        line.setPosition(QPointF(kPadX, y + lead));
        y += step;
    }
    layout.endLayout();
    return y + kPadY;
}

} // namespace

BookSeamCredit::BookSeamCredit(const BibleTranslation &translation)
{
    m_text = translation.shortLabel.value_or(translation.abbreviation);
    if (translation.copyrightLine && !translation.copyrightLine->isEmpty()) {
        m_text += QStringLiteral(" · ") + *translation.copyrightLine;
    }
    m_font = fontPx(11);
    m_font.setUnderline(true);
}

double BookSeamCredit::height(double width) const
{
    QTextLayout layout(m_text, m_font);
    return kTop + layoutCredit(layout, width);
}

void BookSeamCredit::paint(QPainter &painter, double width) const
{
    QTextLayout layout(m_text, m_font);
    layoutCredit(layout, width);
    painter.setPen(toQColor(AppColors::textMuted()));
    layout.draw(&painter, QPointF(0, kTop));
}

ContinuousDividerRow::ContinuousDividerRow(const Frame &frame, std::unique_ptr<BibleChapterDivider> divider,
    std::unique_ptr<BookSeamCredit> credit, std::function<void()> creditTap)
    : ReaderColumnRow(frame)
    , m_divider(std::move(divider))
    , m_credit(std::move(credit))
    , m_creditTap(std::move(creditTap))
{ }

ContinuousDividerRow::~ContinuousDividerRow() = default;

double ContinuousDividerRow::layoutContent(double width)
{
    // The credit may be absent and then takes no height; the divider is used unchecked here, in
    // painting and in the anchors, so it must not be null.
    m_creditHeight = m_credit ? m_credit->height(width) : 0.0;
    m_dividerHeight = m_divider->layout(width);
    return m_creditHeight + m_dividerHeight;
}

void ContinuousDividerRow::paintContent(QPainter &painter, double width)
{
    if (m_credit) {
        m_credit->paint(painter, width);
    }
    m_divider->paint(painter, QRectF(0, m_creditHeight, width, m_dividerHeight));
}

QList<RowAnchor> ContinuousDividerRow::contentAnchors() const
{
    QList<RowAnchor> anchors = m_divider->anchors();
    for (RowAnchor &anchor : anchors) {
        // The divider counts its anchors from its own top, so they move down by the credit above
        // it: with a credit height of 64, an anchor at 10 becomes 74.
        anchor.localTop += m_creditHeight;
    }
    return anchors;
}

bool ContinuousDividerRow::contentActionAt(QPointF point) const
{
    // The active band spans the full width of the row and leaves out both the blank room above the
    // credit and the divider below: with a credit height of 64 it covers y from 24 up to, but not
    // including, 64.
    return m_credit && m_creditTap && point.y() >= BookSeamCredit::kTop && point.y() < m_creditHeight;
}

void ContinuousDividerRow::contentTap(QPointF point)
{
    if (contentActionAt(point)) {
        m_creditTap();
    }
}

ReaderLoadingRow::ReaderLoadingRow(const Frame &frame)
    : ReaderColumnRow(frame)
{ }

void ReaderLoadingRow::paintContent(QPainter &painter, double width)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(toQColor(AppColors::primary()), 2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The box is inset by half the 2 px pen, so the stroke stays within kSize: at width 100 the
    // box runs from 42 to 58 and the stroke from 41 to 59.
    const QRectF box((width - kSize) / 2 + 1, kPad + 1, kSize - 2, kSize - 2);
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock; the arc
    // starts at the top and the negative span takes it clockwise to nine o'clock.
    painter.drawArc(box, 90 * 16, -270 * 16);
}
