/*
 * Draws a heading row as one elided line of capitals followed by a rule over the space left. The
 * size hint and the painting build the same font and measure the same upper-cased text, so a
 * change to either must reach both.
 */
#include "features/lexicon/presentation/widgets/lexicon_section_label.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kSectionLabelHeight = 30;
constexpr double kSectionLabelGap = 10;

QFont sectionLabelFont()
{
    QFont font = fontPx(11.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    return font;
}

} // namespace

LexiconSectionLabel::LexiconSectionLabel(const QString &text, QWidget *parent)
    : PaintedTextWidget(text, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(text);
}

QSize LexiconSectionLabel::sizeHint() const
{
    // The extra 40 leaves room for the gap of 10 and a rule of 30.
    return QSize(int(std::ceil(QFontMetricsF(sectionLabelFont()).horizontalAdvance(m_text.toUpper()))) + 40, kSectionLabelHeight);
}

QSize LexiconSectionLabel::minimumSizeHint() const
{
    return QSize(40, kSectionLabelHeight);
}

void LexiconSectionLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont font = sectionLabelFont();
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(m_text.toUpper(), Qt::ElideRight, width());
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Measured on the elided text: at width 300 with text 120 wide, the rule runs from 130 for
    // 170. Text that fills the row leaves no rule.
    const double ruleLeft = metrics.horizontalAdvance(shown) + kSectionLabelGap;
    if (ruleLeft < width()) {
        painter.fillRect(QRectF(ruleLeft, std::floor(height() / 2.0), width() - ruleLeft, 1), toQColor(AppColors::border()));
    }
}
