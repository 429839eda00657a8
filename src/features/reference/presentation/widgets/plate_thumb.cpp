/*
 * Draws an installed plate picture cropped to its box, or leaves the box to a placeholder if one
 * was given. The constructor reads the file once, and that result decides for the widget's
 * lifetime which of the two shows. Painting keeps the scaled crop in `m_scaled` and reuses it
 * until a resize clears it or the device size changes.
 */
#include "features/reference/presentation/widgets/plate_thumb.h"

#include "services/asset_packs/asset_packs.h"
#include "utils/log.h"

#include <QImageReader>
#include <QPainter>

PlateThumb::PlateThumb(PlateEntry plate, QPointF alignment, QWidget *placeholder, QWidget *parent)
    : QWidget(parent)
    , m_plate(std::move(plate))
    , m_alignment(alignment)
    , m_placeholder(placeholder)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (const std::optional<QString> file = AssetPacks::installedFile(m_plate.image)) {
        QImageReader reader(*file);
        m_image = reader.read();
        if (m_image.isNull()) {
            debugPrint(QStringLiteral("[PlateThumb] ") + m_plate.id + QStringLiteral(": ") + reader.errorString());
        }
    }
    if (m_placeholder) {
        m_placeholder->setParent(this);
        m_placeholder->setVisible(m_image.isNull());
    }
}

void PlateThumb::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
    if (m_placeholder) {
        m_placeholder->setGeometry(rect());
    }
}

void PlateThumb::paintEvent(QPaintEvent *)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    // The pixmap's size counts device pixels, so a change of the pixel ratio also rebuilds the
    // crop.
    if (m_scaled.isNull() || m_scaled.size() != device) {
        // Cover: scale until both sides fill the box, then cut the overflow by the alignment.
        const QImage covered = m_image.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Alignment −1 … 1 maps to none … all of the overflow: a 400×300 image in a 100×100 box
        // scales to 133×100, so x = 0 cuts 16 pixels on the left and x = 1 all 33.
        const double dx = (covered.width() - device.width()) * (m_alignment.x() + 1) / 2;
        const double dy = (covered.height() - device.height()) * (m_alignment.y() + 1) / 2;
        m_scaled = QPixmap::fromImage(covered.copy(QRect(QPoint(int(dx), int(dy)), device)));
        m_scaled.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_scaled);
}
