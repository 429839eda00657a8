#include "shared/widgets/hymn_leading_thumb.h"

#include "models/letters/tradition_color.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

HymnLeadingThumb::HymnLeadingThumb(QString author, QStringList traditions, double size, QWidget *parent)
    : QWidget(parent)
    , m_author(std::move(author))
    , m_traditions(std::move(traditions))
    , m_size(size)
{
    setObjectName(QStringLiteral("HymnLeadingThumb"));
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HymnLeadingThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color tint = m_traditions.isEmpty() ? AppColors::primary() : traditionColor(m_traditions.front());
    const QRectF box(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(tint.withOpacity(0.18)));
    painter.drawRoundedRect(box, 0.24 * m_size, 0.24 * m_size);
    MaterialIcons::paint(painter, box, QStringLiteral("music_note"), toQColor(tint), m_size * 0.5);
}
