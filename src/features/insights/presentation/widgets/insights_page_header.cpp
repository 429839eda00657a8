/*
 * Puts a back control and a one-line caption in a row and paints its own background and bottom
 * rule. The router decides how the back control behaves, while the caption takes the remaining
 * width.
 */
#include "features/insights/presentation/widgets/insights_page_header.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPainter>

InsightsPageHeader::InsightsPageHeader(const QString &caption, AppRouter *router, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 16, 8);
    row->setSpacing(4);
    row->addWidget(
        backOrGoButton(new BackIconButton, navigationStateOf(router), router, QStringLiteral("/bible"), this), 0, Qt::AlignVCenter);
    QFont font = fontPx(10.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    m_caption = new ElidedTextLabel(caption, font, toQColor(AppColors::primary()), 1, 1.2, this);
    row->addWidget(m_caption, 1, Qt::AlignVCenter);
}

QString InsightsPageHeader::caption() const
{
    return m_caption->text();
}

void InsightsPageHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
    // Drawn after the background, which would otherwise cover it. It fills the last pixel row: at
    // a height of 48 it spans y 47 to 48, inside the 8 px bottom margin.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), toQColor(AppColors::border().withOpacity(0.6)));
}
