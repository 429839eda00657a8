/*
 * Draws an icon above a one-line label in a box that stretches sideways but keeps a fixed height.
 * The constructor gives the action to the base's press handling and keeps a copy for tap(), so
 * both routes run the same function. sizeHint and paintEvent share the same vertical sums and must
 * change together.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_action_button.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

ReaderActionButton::ReaderActionButton(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_label(label)
    , m_action(onTap)
{
    // The move has to come after m_action took its copy in the initialiser list; moved earlier,
    // tap() could be left with an empty function.
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    setToolTip(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void ReaderActionButton::tap()
{
    if (m_action) {
        m_action();
    }
}

QSize ReaderActionButton::sizeHint() const
{
    const QFontMetricsF label(fontPx(12));
    // Top inset 12, icon 22, gap 6, the label line and 10 below: a 15 px line gives 65.
    return QSize(72, int(std::ceil(12 + 22 + 6 + label.height() + 10)));
}

QSize ReaderActionButton::minimumSizeHint() const
{
    return QSize(48, sizeHint().height());
}

void ReaderActionButton::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void ReaderActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::border()), 1.0));
    painter.setBrush(toQColor(m_hovered ? AppColors::surface() : AppColors::background()));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QColor ink = toQColor(AppColors::text());
    MaterialIcons::paint(painter, QRectF((width() - 22) / 2.0, 12, 22, 22), m_icon, ink, 22);
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(ink);
    const QFontMetricsF metrics(font);
    painter.drawText(QRectF(4, 12 + 22 + 6, width() - 8, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
        metrics.elidedText(m_label, Qt::ElideRight, width() - 8));
}
