/*
 * Fills a palette's round swatch with stained glass and darkens its middle. The static paint does
 * the work for any painter, and paintEvent calls it with the palette looked up from the stored id.
 * The clipped glass comes from a map shared by the whole process, while the shade is drawn anew
 * each time. That map and its counter have no lock, so painting has to stay on one thread.
 */
#include "shared/widgets/stained_glass_swatch_overlay.h"

#include "constants/bible_theme_palettes.h"
#include "shared/state/stained_glass_pattern.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Rises only when a picture is missing from the map; forgetPictures does not reset it.
int g_swatchGlassRendered = 0;

// Pictures stay here until forgetPictures clears them.
QHash<QString, QImage> &swatchGlassPictures()
{
    static QHash<QString, QImage> pictures;
    return pictures;
}

// The circle's glass at 90 %, clipped, for one palette, side and pixel ratio.
QImage swatchGlassPicture(const BibleThemePalette &palette, double side, qreal ratio)
{
    QHash<QString, QImage> &pictures = swatchGlassPictures();
    const QString key = QStringLiteral("%1:%2@%3").arg(palette.id).arg(side, 0, 'f', 2).arg(ratio, 0, 'f', 2);
    if (auto found = pictures.constFind(key); found != pictures.constEnd()) {
        return *found;
    }
    // Rounded up so that a fractional edge is not cut off: 33.3 at ratio 1.5 is 49.95 and takes 50
    // pixels.
    const int pixels = std::max(1, int(std::ceil(side * ratio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.scale(ratio, ratio);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, side, side));
        painter.setClipPath(circle);
        painter.setOpacity(0.9);
        paintStainedGlass(painter, QSizeF(side, side), StainedGlassSwatchOverlay::seedFor(palette.id),
            stainedGlassJewels(StainedGlassSwatchOverlay::tintFor(palette), BibleThemePalette::stainedGlassMixKind(palette.id)));
    }
    // Comes after painting because the painter was scaled by hand.
    image.setDevicePixelRatio(ratio);
    ++g_swatchGlassRendered;
    pictures.insert(key, image);
    return image;
}

} // namespace

StainedGlassSwatchOverlay::StainedGlassSwatchOverlay(const BibleThemePalette &palette, QWidget *parent)
    : QWidget(parent)
    , m_paletteId(palette.id)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!covers(palette)) {
        setFixedSize(0, 0);
    }
}

QSize StainedGlassSwatchOverlay::sizeHint() const
{
    return covers(BibleThemePalette::byId(m_paletteId)) ? QSize(48, 48) : QSize(0, 0);
}

// For example, "ab" gives 97 + 98 = 195. The order of the characters does not count, so "ba" has
// the same seed.
int StainedGlassSwatchOverlay::seedFor(const QString &paletteId)
{
    int sum = 0;
    for (QChar c : paletteId) {
        sum += c.unicode();
    }
    return sum;
}

// Does not check that the palette is stained glass: any unmixed one returns its primary colour.
// With no tint, the mix kind is what tells stainedGlassJewels which colours to use.
std::optional<Color> StainedGlassSwatchOverlay::tintFor(const BibleThemePalette &palette)
{
    if (BibleThemePalette::isStainedGlassMixed(palette.id)) {
        return std::nullopt;
    }
    return palette.primary;
}

bool StainedGlassSwatchOverlay::covers(const BibleThemePalette &palette)
{
    return BibleThemePalette::isStainedGlass(palette.id);
}

void StainedGlassSwatchOverlay::paint(QPainter &painter, const QRectF &disc, const BibleThemePalette &palette)
{
    if (!covers(palette) || disc.isEmpty()) {
        return;
    }
    // The largest centred square is used, so a 60 × 40 disc gets a 40 px circle starting 10 px
    // from its left.
    const double side = std::min(disc.width(), disc.height());
    const QRectF square(disc.center().x() - side / 2, disc.center().y() - side / 2, side, side);
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(square, swatchGlassPicture(palette, side, ratio));
    QRadialGradient shade(square.center(), side / 2);
    // 255 × 0.38 is 96.9, so the centre gets alpha 97. The shade is gone at 85 % of the radius,
    // leaving the outer ring of glass at full brightness.
    shade.setColorAt(0, QColor(0, 0, 0, int(std::lround(255 * 0.38))));
    shade.setColorAt(0.85, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(square);
    painter.restore();
}

void StainedGlassSwatchOverlay::forgetPictures()
{
    swatchGlassPictures().clear();
}

int StainedGlassSwatchOverlay::picturesRendered()
{
    return g_swatchGlassRendered;
}

void StainedGlassSwatchOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), BibleThemePalette::byId(m_paletteId));
}
