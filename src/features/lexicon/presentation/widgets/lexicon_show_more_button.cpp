/*
 * Paints a text button whose label can change after it is built. The constructor goes through
 * setText, so the stored text, the semantic name and the size hint start out in step and stay so
 * on later changes.
 */
#include "features/lexicon/presentation/widgets/lexicon_show_more_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

QFont showMoreFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

LexiconShowMoreButton::LexiconShowMoreButton(const QString &text, QWidget *parent)
    : PaintedPressable(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(text);
}

void LexiconShowMoreButton::setText(const QString &text)
{
    m_text = text;
    markAsSemanticButton(this, text);
    // The size hint depends on the text, so the layout must ask again; the separate update
    // repaints even when the new label is equally wide.
    updateGeometry();
    update();
}

QSize LexiconShowMoreButton::sizeHint() const
{
    return QSize(int(std::ceil(QFontMetricsF(showMoreFont()).horizontalAdvance(m_text))) + 16, 32);
}

void LexiconShowMoreButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (pressed()) {
        painter.fillRect(rect(), toQColor(AppColors::primary().withOpacity(0.12)));
    }
    painter.setFont(showMoreFont());
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
}
