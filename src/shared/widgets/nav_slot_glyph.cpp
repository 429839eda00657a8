#include "shared/widgets/nav_slot_glyph.h"

#include "services/assets/asset_source.h"
#include "theme/material_icons.h"

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Tinted renderings by asset, pixel size and colour.
QImage tintedSvg(const QString &asset, int pixels, const QColor &color)
{
    static QCache<QString, QImage> cache(64);
    const QString key = QStringLiteral("%1|%2|%3").arg(asset).arg(pixels).arg(color.rgba(), 0, 16);
    if (QImage *hit = cache.object(key)) {
        return *hit;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const std::optional<QByteArray> bytes = AssetSource::instance().read(asset);
    if (bytes) {
        QSvgRenderer svg(*bytes);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(0, 0, pixels, pixels));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace

void paintNavSlotGlyph(QPainter &painter, const QRectF &box, const NavSlotOption &option, const QColor &color, double size)
{
    const QRectF square(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
    if (!option.svgAsset) {
        MaterialIcons::paint(painter, square, option.iconName, color, size);
        return;
    }
    const double drawn = size * option.glyphScale;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int pixels = std::max(1, int(std::lround(drawn * ratio)));
    const QRectF target(square.center().x() - drawn / 2, square.center().y() - drawn / 2, drawn, drawn);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, tintedSvg(*option.svgAsset, pixels, color));
    painter.restore();
}

NavSlotGlyph::NavSlotGlyph(NavSlotOption option, QColor color, double size, QWidget *parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_color(color)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void NavSlotGlyph::setOption(const NavSlotOption &option)
{
    m_option = option;
    update();
}

void NavSlotGlyph::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize NavSlotGlyph::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void NavSlotGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintNavSlotGlyph(painter, rect(), m_option, m_color, m_size);
}

QWidget *navSlotGlyph(const NavSlotOption &option, const QColor &color, double size)
{
    return new NavSlotGlyph(option, color, size);
}
