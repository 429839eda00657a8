/*
 * Paints a play or pause button by hand: setPlaying stores the state, renames the button to match
 * and asks for a repaint, and paintEvent picks the icon from that state.
 */
#include "shared/widgets/primary_play_button.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

PrimaryPlayButton::PrimaryPlayButton(int diameter, int iconSize, bool withTooltip, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconSize(iconSize)
    , m_withTooltip(withTooltip)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    // Going through the setter gives the button its name, and its tooltip if wanted, before any
    // caller sets a state; it reads m_withTooltip, which the initializer list has already filled.
    setPlaying(false);
}

void PrimaryPlayButton::setPlaying(bool playing)
{
    m_playing = playing;
    const QString label = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    setAccessibleName(label);
    if (m_withTooltip) {
        setToolTip(label);
    }
    update();
}

void PrimaryPlayButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawEllipse(QRectF(rect()));
    MaterialIcons::paint(painter, QRectF(rect()), m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
        toQColor(legibleOn(AppColors::primary())), m_iconSize);
}
