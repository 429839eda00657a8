/*
 * Draws a framed portrait at the device's pixel ratio, or a fallback while no picture is at hand.
 * refresh(), showsPortrait() and paintEvent() all ask pictureFor(), which keeps the last picture
 * in m_picture and goes back to the loader when the needed side changes or the picture is null.
 * refresh() places the fallback widget and shows or hides it by that answer; the loader's arrival
 * signal runs it again. Finished drawings are kept in two caches: framed portraits in a static
 * QCache, tinted tiles in QPixmapCache.
 */
#include "shared/widgets/letter_author_avatar.h"

#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/tinted_svg.h"
#include "theme/color_conversion.h"

#include <QBrush>
#include <QCache>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAvatarFillOpacity = 0.12;
constexpr double kAvatarBorderOpacity = 0.5;
constexpr double kAvatarIconShare = 0.46;
// Caps the memory one portrait can take: a 600 px box at ratio 2 would need 1200 pixels and gets
// 1024, which painting then scales up.
constexpr int kAvatarLargestDecode = 1024;

// Portraits drawn in their shape, by picture, box, corners, framing and pixel ratio: a
// paint is then one copy, where the rounded, scaled fill would go through the raster
// engine's worker threads on every frame. Up to about 8 MB.
QImage framedLetterPortrait(const QImage &picture, double size, double radius, const LetterPortraitFocus &focus, double ratio)
{
    static QCache<QString, QImage> framed(8 * 1024);
    // cacheKey() differs for each new image content, so a portrait decoded again at another side
    // does not meet the old entry.
    const QString key = QStringLiteral("%1|%2|%3|%4,%5,%6|%7")
                            .arg(picture.cacheKey())
                            .arg(size)
                            .arg(radius)
                            .arg(focus.anchor.x())
                            .arg(focus.anchor.y())
                            .arg(focus.zoom)
                            .arg(ratio);
    if (const QImage *held = framed.object(key)) {
        return *held;
    }
    auto *image = new QImage((QSizeF(size, size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(ratio);
    image->fill(Qt::transparent);
    QPainter painter(image);
    paintLetterPortrait(painter, picture, QRectF(0, 0, size, size), radius, focus);
    // Ended here because the insert below may delete the image, which must not happen under an
    // active painter.
    painter.end();
    // Copied before the insert: QCache owns what it is given and deletes it at once when its cost
    // exceeds the whole budget. The copy shares the pixels, so it is cheap.
    const QImage made = *image;
    // The cost is in KiB, to match the 8 * 1024 budget: 46 px at ratio 2 is 92 × 92 × 4 = 33856
    // bytes, cost 33. Tiny images count as 1 so that none is free.
    framed.insert(key, image, std::max<int>(1, int(image->sizeInBytes() / 1024)));
    return made;
}

} // namespace

LetterAuthorAvatar::LetterAuthorAvatar(std::optional<QString> portrait, Color color, double size, bool circular, QWidget *fallback,
    std::optional<QString> authorName, QWidget *parent)
    : QWidget(parent)
    , m_portrait(std::move(portrait))
    , m_color(color)
    , m_size(std::max(0.0, size))
    , m_circular(circular)
    , m_fallback(fallback)
{
    // An empty path counts as no portrait, so the loader is not asked for it.
    if (m_portrait && m_portrait->isEmpty()) {
        m_portrait.reset();
    }
    // The widget takes whole pixels, rounded up so that a fractional size is not cut: 45.5 gives
    // 46. Drawing still uses m_size.
    const int side = int(std::ceil(m_size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    if (authorName && !authorName->isEmpty()) {
        setAccessibleName(*authorName);
    }
    m_focus = letterPortraitFocus(authorName && !authorName->isEmpty() ? *authorName : m_portrait.value_or(QString()));
    if (m_fallback) {
        // Reparenting hides a widget, so this comes before refresh(), which decides whether it
        // shows.
        m_fallback->setParent(this);
    }
    refresh();
    if (m_portrait) {
        // A fetched portrait arrives later; until then the fallback shows.
        connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, [this] {
            // The handler does not look at which portrait arrived: an avatar still without a
            // picture asks again, one that has its picture ignores the signal.
            if (m_picture.isNull()) {
                m_pictureSide = 0;
                refresh();
            }
        });
    }
}

double LetterAuthorAvatar::cornerRadiusFor(double size, bool circular)
{
    return circular ? size / 2 : kSquareRadius;
}

QSize LetterAuthorAvatar::sizeHint() const
{
    return size();
}

// Ratio and zoom below 1 count as 1, so they never shrink the decode. A 46 px box at ratio 2 and
// zoom 1.5 gives 138; a size of 0 gives 1.
int letterPortraitDecodeSide(double size, double ratio, double zoom)
{
    const double scale = std::max(1.0, ratio) * std::max(1.0, zoom);
    return std::clamp(int(std::ceil(size * scale)), 1, kAvatarLargestDecode);
}

// Returns a reference to m_picture, whose content a later call at another ratio may replace.
// Without a portrait it stays null.
const QImage &LetterAuthorAvatar::pictureFor(double ratio)
{
    if (!m_portrait) {
        return m_picture;
    }
    const int side = letterPortraitDecodeSide(m_size, ratio, m_focus.zoom);
    // A null picture is asked for again on each call, so a paint can pick up a portrait that was
    // not ready before.
    if (side != m_pictureSide || m_picture.isNull()) {
        m_picture = PortraitPictures::instance().picture(*m_portrait, side);
        m_pictureSide = side;
    }
    return m_picture;
}

bool LetterAuthorAvatar::showsPortrait()
{
    return !pictureFor(devicePixelRatioF()).isNull();
}

QRectF LetterAuthorAvatar::fallbackIconRect() const
{
    const double icon = m_size * kAvatarIconShare;
    // For a 46 px avatar the icon is 21.16 wide and starts at 12.42 on both axes.
    return QRectF((m_size - icon) / 2, (m_size - icon) / 2, icon, icon);
}

void LetterAuthorAvatar::refresh()
{
    const bool shows = !pictureFor(devicePixelRatioF()).isNull();
    if (m_fallback) {
        // A fallback without a valid size hint fills the avatar; one with a larger hint is cut
        // down to it.
        const QSize hint = m_fallback->sizeHint().isValid() ? m_fallback->sizeHint().boundedTo(size()) : size();
        m_fallback->setGeometry(QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
        // The fallback is a child widget and would paint over the portrait, so it is hidden as
        // soon as there is a picture.
        m_fallback->setVisible(!shows);
    }
    update();
}

void LetterAuthorAvatar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void LetterAuthorAvatar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another screen can have another pixel ratio and so need another decode side.
    if (event->type() == QEvent::ScreenChangeInternal) {
        refresh();
    }
}

void LetterAuthorAvatar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void paintLetterPortrait(QPainter &painter, const QImage &picture, const QRectF &box, double radius, const LetterPortraitFocus &focus)
{
    // An empty box would also make the divisions below divide by zero.
    if (picture.isNull() || box.isEmpty()) {
        return;
    }
    // The loader decodes square pictures covering their side; a picture of another shape
    // still covers the box, cropped evenly.
    const double fit = std::min(picture.width() / box.width(), picture.height() / box.height());
    // fit is picture pixels per box unit, the smaller of the two so that the box is covered. A 200
    // × 100 picture in a 50 × 50 box has fit 2 and loses 50 pixels at the left and at the right.
    const QPointF cropped((picture.width() - box.width() * fit) / 2, (picture.height() - box.height() * fit) / 2);
    // The picture is the fill of the rounded shape: cheaper than clipping to it.
    QTransform place;
    // QTransform applies the last call first: a picture pixel is shifted by the crop, scaled,
    // moved to the box and then zoomed. The anchor point stays where it is under the zoom.
    if (focus.isZoomed()) {
        const QPointF anchor(box.left() + box.width() * focus.anchor.x(), box.top() + box.height() * focus.anchor.y());
        place.translate(anchor.x(), anchor.y());
        place.scale(focus.zoom, focus.zoom);
        place.translate(-anchor.x(), -anchor.y());
    }
    place.translate(box.left(), box.top());
    place.scale(1.0 / fit, 1.0 / fit);
    place.translate(-cropped.x(), -cropped.y());
    QBrush fill(picture);
    fill.setTransform(place);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

void LetterAuthorAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(0, 0, m_size, m_size);
    const double radius = cornerRadius();
    const double ratio = painter.device()->devicePixelRatioF();
    const QImage &picture = pictureFor(ratio);
    if (!picture.isNull()) {
        painter.drawImage(QPointF(0, 0), framedLetterPortrait(picture, m_size, radius, m_focus, ratio));
        return;
    }
    // The fallback widget is a child and paints itself.
    if (m_fallback) {
        return;
    }
    // The tinted tile with its icon: the same for every author of a tradition, made once
    // per colour, size and pixel ratio.
    const QString key = QStringLiteral("letter-avatar-tile:%1:%2:%3:%4")
                            .arg(m_color.toArgb(), 8, 16, QLatin1Char('0'))
                            .arg(m_size)
                            .arg(radius)
                            .arg(ratio, 0, 'f', 2);
    QPixmap tile;
    // QPixmapCache may drop entries at any time, so a miss simply draws the tile again.
    if (!QPixmapCache::find(key, &tile)) {
        tile = QPixmap((QSizeF(m_size, m_size) * ratio).toSize());
        tile.setDevicePixelRatio(ratio);
        tile.fill(Qt::transparent);
        QPainter drawing(&tile);
        drawing.setRenderHint(QPainter::Antialiasing);
        drawing.setPen(QPen(toQColor(m_color.withOpacity(kAvatarBorderOpacity)), 1.0));
        drawing.setBrush(toQColor(m_color.withOpacity(kAvatarFillOpacity)));
        // The 1 px line is centred on its path; half a pixel inwards keeps it whole inside the
        // tile. The radius shrinks by the same amount: 12 becomes 11.5.
        const double inset = 0.5;
        drawing.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset), std::max(0.0, radius - inset));
        paintTintedSvgAsset(drawing, fallbackIconRect(), kIconAsset, toQColor(m_color));
        drawing.end();
        QPixmapCache::insert(key, tile);
    }
    painter.drawPixmap(QPointF(0, 0), tile);
}
