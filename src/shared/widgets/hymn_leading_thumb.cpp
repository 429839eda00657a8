/*
 * Shows a hymn's picture in a rounded square, or a tinted note tile when there is none to draw.
 * The picture is looked up afresh at each paint, so an arrival needs only a repaint to replace the
 * tile. paintHymnIconTile() is shared with the standalone tile widget, which keeps both looks the
 * same.
 */
#include "shared/widgets/hymn_leading_thumb.h"

#include "services/hymns/hymn_media.h"
#include "shared/state/hymn_card_rules.h"
#include "shared/widgets/portrait_pictures.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

void paintHymnIconTile(QPainter &painter, const QRectF &box, Color color, double radius)
{
    painter.setPen(QPen(toQColor(color.withOpacity(0.32)), 1));
    painter.setBrush(toQColor(color.withOpacity(0.14)));
    // A pen one pixel wide straddles its path, so the half-pixel inset keeps the whole border
    // inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    MaterialIcons::paint(painter, box, QStringLiteral("music_note"), toQColor(color), box.width() * 0.5);
}

HymnIconTile::HymnIconTile(Color color, double size, double radius, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
    , m_radius(radius)
{
    // A fractional size is rounded up for the widget, yet painted as given: 40.5 takes a 41-pixel
    // widget.
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    // Clicks pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HymnIconTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHymnIconTile(painter, QRectF(0, 0, m_size, m_size), m_color, m_radius);
}

HymnLeadingThumb::HymnLeadingThumb(QString author, QStringList traditions, double size, QWidget *parent)
    : QWidget(parent)
    , m_author(std::move(author))
    , m_traditions(std::move(traditions))
    , m_size(size)
    , m_picture(hymnPictureUrl(m_author.isEmpty() ? std::nullopt : std::optional<QString>(m_author), m_traditions))
{
    setObjectName(QStringLiteral("HymnLeadingThumb"));
    setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without an address the tile is final, so there is nothing to listen for.
    if (m_picture) {
        // A picture that arrives later repaints the tile into it; one that fails never does.
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, qOverload<>(&QWidget::update));
    }
}

void HymnLeadingThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, m_size, m_size);
    const double radius = 0.24 * m_size;
    QImage picture;
    if (m_picture) {
        // Requested in device pixels to stay sharp on dense screens: a size of 40 at a ratio of
        // 1.5 asks for 60.
        picture = PortraitPictures::instance().picture(*m_picture, int(std::ceil(m_size * devicePixelRatioF())));
    }
    m_showedPicture = !picture.isNull();
    if (!m_showedPicture) {
        // Uses the same box and radius as the picture, so the outline stays put when one replaces
        // the other.
        paintHymnIconTile(painter, box, hymnAccentColor(m_traditions), radius);
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the picture to the box, within the rounded clip.
    painter.drawImage(box, picture);
}
