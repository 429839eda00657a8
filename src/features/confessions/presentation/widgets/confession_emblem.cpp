/*
 * Draws a document's emblem and keeps it aligned with its place in a layout. The emblem's
 * constructor settles once what to show: art that is absent or cannot be loaded clears m_art, and
 * painting then falls back to the monogram. Painting goes from the shadow to the clipped disc and
 * its content, then the rim on top. The widget's size, the disc's position and the slot's offset
 * all rest on shadowMargin(), so they change together.
 */
#include "features/confessions/presentation/widgets/confession_emblem.h"

#include "services/assets/asset_source.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Fractions of the emblem's diameter, except the rim width, which is in logical pixels at every
// size.
constexpr double kEmblemShadowOffset = 0.04;
constexpr double kEmblemShadowBlur = 0.28;
constexpr double kEmblemShadowSpread = 0.02;
constexpr double kEmblemMarkInset = 0.18;
constexpr double kEmblemColorInset = 0.10;
constexpr double kEmblemRimWidth = 1.5;

// Scales with the emblem: a size of 46 gives an offset of 1.84, a blur of 12.88 and a spread of
// 0.92.
BoxShadowSpec confessionEmblemShadow(double size)
{
    return {fromQColor(confessionEmblemGold()).withOpacity(0.20), QPointF(0, kEmblemShadowOffset * size), kEmblemShadowBlur * size,
        kEmblemShadowSpread * size};
}

// Decoded raster art, kept for the run: the same few pictures are shown by many cards.
QImage confessionEmblemPicture(const QString &asset)
{
    // Each picture costs 1, so at most 16 are kept and the least recently used goes first. The
    // cache owns its copies and may delete them on a later insert, so callers get a QImage by
    // value, which shares the pixels.
    static QCache<QString, QImage> pictures(16);
    if (QImage *hit = pictures.object(asset))
        return *hit;
    QImage image;
    if (const std::optional<QByteArray> bytes = AssetSource::instance().read(asset))
        image.loadFromData(*bytes);
    // A failed read or decode is not cached, so the next emblem with this asset tries again.
    if (!image.isNull())
        pictures.insert(asset, new QImage(image), 1);
    return image;
}

} // namespace

QColor confessionEmblemNavy()
{
    return QColor(0x0E, 0x1B, 0x33);
}

QColor confessionEmblemGold()
{
    return QColor(0xE7, 0xB8, 0x4B);
}

ConfessionEmblem::ConfessionEmblem(const ConfessionMeta &meta, double size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_art(confessionEmblemArtFor(meta.id))
    , m_monogram(confessionMonogram(meta))
{
    if (m_art) {
        if (m_art->mode == ConfessionEmblemMode::markSvg) {
            // For a vector mark only the asset's existence is checked here; the SVG itself is read
            // when painting.
            if (!AssetSource::instance().exists(m_art->asset))
                m_art.reset();
        } else {
            m_picture = confessionEmblemPicture(m_art->asset);
            if (m_picture.isNull())
                m_art.reset();
        }
    }
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

double ConfessionEmblem::shadowMargin(double size)
{
    const BoxShadowSpec shadow = confessionEmblemShadow(size);
    // The shadow reaches furthest downwards, by offset, spread and three sigmas of blur, and that
    // reach is used on all four sides. Rounding up to whole pixels lets the slot place the disc
    // exactly.
    return std::ceil(shadow.offset.y() + shadow.spread + 3.0 * shadowBlurSigma(shadow.blur));
}

QRectF ConfessionEmblem::discRect() const
{
    const double margin = shadowMargin(m_size);
    return {margin, margin, m_size, m_size};
}

QSize ConfessionEmblem::sizeHint() const
{
    const int side = int(std::ceil(m_size + 2 * shadowMargin(m_size)));
    return {side, side};
}

void ConfessionEmblem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc = discRect();
    paintBoxShadow(painter, disc, m_size / 2, confessionEmblemShadow(m_size));

    painter.save();
    QPainterPath circle;
    circle.addEllipse(disc);
    // The clip cuts off the parts of a photo outside the disc; restore() lifts it before the rim
    // is drawn.
    painter.setClipPath(circle);
    painter.fillPath(circle, confessionEmblemNavy());
    paintContent(painter, disc);
    painter.restore();

    QColor rim = confessionEmblemGold();
    rim.setAlphaF(0.85);
    painter.setPen(QPen(rim, kEmblemRimWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so an inset of 0.75 keeps the whole 1.5 px rim inside the
    // disc.
    const double half = kEmblemRimWidth / 2;
    painter.drawEllipse(disc.adjusted(half, half, -half, -half));
}

void ConfessionEmblem::paintContent(QPainter &painter, const QRectF &disc) const
{
    if (!m_art) {
        const ConfessionTextStyle style = confessionSerif(m_size * confessionMonogramSizeFactor(m_monogram),
            {.color = confessionEmblemGold(), .fontWeight = QFont::Bold, .letterSpacing = 0.5});
        painter.setFont(style.font);
        painter.setPen(style.color);
        painter.drawText(disc, Qt::AlignCenter, m_monogram);
        return;
    }
    switch (m_art->mode) {
    case ConfessionEmblemMode::markSvg: {
        const double inset = kEmblemMarkInset * m_size;
        paintTintedSvgAsset(painter, disc.adjusted(inset, inset, -inset, -inset), m_art->asset, confessionEmblemGold());
        return;
    }
    case ConfessionEmblemMode::markColor: {
        const double inset = kEmblemColorInset * m_size;
        const QRectF box = disc.adjusted(inset, inset, -inset, -inset);
        // Fits the whole picture: for a size of 46 the box is 36.8 wide, and a 92 × 46 image is
        // drawn 36.8 × 18.4 in its centre.
        QSizeF fitted = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_picture);
        return;
    }
    case ConfessionEmblemMode::photo: {
        // Fills the disc instead: a 200 × 100 picture on a 46 disc is drawn 92 × 46, and the clip
        // hides 23 on each side.
        const QSizeF covered = QSizeF(m_picture.size()).scaled(disc.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(disc.center() - QPointF(covered.width() / 2, covered.height() / 2), covered), m_picture);
        return;
    }
    }
}

ConfessionEmblemSlot::ConfessionEmblemSlot(ConfessionEmblem *emblem, QWidget *parent)
    : QWidget(parent)
    , m_emblem(emblem)
{
    const int side = int(std::ceil(emblem->size()));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConfessionEmblemSlot::moveEvent(QMoveEvent *)
{
    place();
}

void ConfessionEmblemSlot::resizeEvent(QResizeEvent *)
{
    place();
}

void ConfessionEmblemSlot::showEvent(QShowEvent *)
{
    place();
}

// The emblem is in no layout, so the slot's events move it. pos() and move() both count from the
// parent, which is why the two must share one: a slot at (14, 14) with a margin of 10 puts the
// emblem at (4, 4).
void ConfessionEmblemSlot::place()
{
    const QPointF disc = m_emblem->discRect().topLeft();
    m_emblem->move(pos() - QPoint(int(disc.x()), int(disc.y())));
    m_emblem->raise();
}
