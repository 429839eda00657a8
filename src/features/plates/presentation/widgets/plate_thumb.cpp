/*
 * Shows one plate's picture scaled into a box, with a placeholder until there is one. resolve()
 * turns the entry into a source and a loader key, and refresh() asks the loader for that source
 * and stores the answer; a change signal carrying the same key runs refresh() again. Painting
 * works from the stored state alone. The static paint helpers need no widget, so other painters
 * can draw the same way.
 */
#include "features/plates/presentation/widgets/plate_thumb.h"

#include "features/plates/application/plate_thumb_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/picture_loader.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

#include <cmath>

namespace {

// Wide enough for the reader's widest column and the viewer's page.
constexpr double kPlateThumbDecodeWidth = 720.0;
constexpr double kPlateThumbIconSize = 22.0;

} // namespace

PlateThumb::PlateThumb(PlateEntry entry, std::optional<double> height, Fit fit, QPointF alignment, QWidget *placeholder, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_height(height)
    , m_fit(fit)
    , m_alignment(alignment)
    , m_placeholder(placeholder)
{
    // Presses, drags and wheel turns pass to the widget beneath, so a parent can handle them over
    // the whole picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (m_height) {
        setFixedHeight(int(std::ceil(*m_height)));
    }
    if (m_placeholder) {
        m_placeholder->setParent(this);
    }
    // The signal comes from the shared loader, so the key picks out this picture. Connecting
    // before resolve() leaves no gap in which a change could be missed.
    connect(&loader(), &PictureLoader::changed, this, [this](const QString &key) {
        if (key == m_key) {
            refresh();
        }
    });
    resolve();
}

PictureLoader &PlateThumb::loader() const
{
    return PictureLoader::instance();
}

int PlateThumb::decodeWidth(double devicePixelRatio)
{
    // Ratios below 1 count as 1; a ratio of 1.5 gives 1080.
    return int(std::ceil(kPlateThumbDecodeWidth * std::max(1.0, devicePixelRatio)));
}

void PlateThumb::setEntry(PlateEntry entry)
{
    // Compared first, because the move below replaces the old entry.
    const bool samePath = entry.thumbAsset() == m_entry.thumbAsset();
    m_entry = std::move(entry);
    if (!samePath) {
        resolve();
    }
}

void PlateThumb::resolve()
{
    ++m_lookups;
    m_source = plateThumbSource(m_entry);
    // Change signals are matched against this key, so it takes the same source and width
    // expression as the request in refresh().
    m_key = PictureLoader::keyOf(m_source, decodeWidth(devicePixelRatioF()));
    refresh();
}

void PlateThumb::refresh()
{
    // No source counts as a failure at once, without asking the loader.
    if (m_source.isEmpty()) {
        m_image = QImage();
        m_failed = true;
    } else {
        const PictureLoader::Picture picture = loader().request(m_source, decodeWidth(devicePixelRatioF()));
        m_image = picture.image;
        m_failed = picture.status == PictureLoader::Status::failed;
    }
    if (m_placeholder) {
        m_placeholder->setVisible(m_image.isNull());
        m_placeholder->setGeometry(rect());
    }
    update();
}

bool PlateThumb::showsImage() const
{
    return !m_image.isNull();
}

bool PlateThumb::failed() const
{
    return m_failed;
}

QSize PlateThumb::sizeHint() const
{
    return QSize(200, m_height ? int(std::ceil(*m_height)) : 200);
}

void PlateThumb::resizeEvent(QResizeEvent *)
{
    if (m_placeholder) {
        m_placeholder->setGeometry(rect());
    }
}

void PlateThumb::paintImage(QPainter &painter, const QRectF &box, const QImage &image, Fit fit, QPointF alignment)
{
    if (image.isNull() || box.isEmpty()) {
        return;
    }
    const QSizeF natural = QSizeF(image.size()) / image.devicePixelRatio();
    // A 400 × 200 picture in a 200 × 200 box becomes 400 × 200 under cover and 200 × 100 under
    // contain.
    const QSizeF scaled = natural.scaled(box.size(), fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    // Under cover the spare room is negative: 200 − 400 with alignment 0 starts the picture 100
    // left of the box, cutting both sides equally.
    const QPointF origin(box.left() + (box.width() - scaled.width()) * (alignment.x() + 1) / 2,
        box.top() + (box.height() - scaled.height()) * (alignment.y() + 1) / 2);
    painter.save();
    // Cover overflows the box, so it is clipped; intersecting keeps any clip the caller has
    // already set.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(origin, scaled), image);
    painter.restore();
}

void PlateThumb::paintPlaceholder(QPainter &painter, const QRectF &box, bool loading)
{
    painter.fillRect(box, toQColor(AppColors::surfaceLight()));
    MaterialIcons::paint(painter, box, loading ? QStringLiteral("crop_original") : QStringLiteral("hide_image"),
        toQColor(AppColors::textMuted()), kPlateThumbIconSize);
}

void PlateThumb::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_image.isNull()) {
        paintImage(painter, QRectF(rect()), m_image, m_fit, m_alignment);
    } else if (!m_placeholder) {
        paintPlaceholder(painter, QRectF(rect()), !m_failed);
    }
}
