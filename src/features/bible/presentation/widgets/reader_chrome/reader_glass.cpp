/*
 * Paints rounded pieces over a blurred, reduced picture of the widget beneath their row. Geometry
 * changes and invalidate() only mark the picture stale; paintReaderGlass() has it captured again
 * at the next paint, and all pieces of the row then share it. A piece finds its backdrop through a
 * property set on the row, so it must be the row or lie inside it.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_glass.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace {

const char *const kBackdropProperty = "readerGlassBackdrop";

} // namespace

// The row is the parent and so owns the backdrop; the property holds a plain pointer to it.
ReaderGlassBackdrop::ReaderGlassBackdrop(QWidget *row)
    : QObject(row)
    , m_row(row)
{
    row->setProperty(kBackdropProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    row->installEventFilter(this);
}

void ReaderGlassBackdrop::setSource(QWidget *source)
{
    if (m_source == source) {
        return;
    }
    if (m_source) {
        m_source->removeEventFilter(this);
    }
    m_source = source;
    if (m_source) {
        m_source->installEventFilter(this);
    }
    invalidate();
}

// Several calls between two paints cost one repaint and one capture, since the flag stays set
// until capture() clears it.
void ReaderGlassBackdrop::invalidate()
{
    if (m_stale) {
        return;
    }
    m_stale = true;
    m_row->update();
}

bool ReaderGlassBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_row) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
            invalidate();
        }
        return false;
    }
    // Not the surface's paint events: a repaint of the row itself repaints the surface
    // beneath it, and capturing again then would never end. What moves the text under the
    // row is told through invalidate (a scroll, a changed verse) or is a new geometry.
    if (watched == m_source && !m_capturing) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::LayoutRequest:
        case QEvent::Show:
            invalidate();
            break;
        default:
            break;
        }
    }
    return false;
}

void ReaderGlassBackdrop::prepare()
{
    if (m_stale) {
        capture();
    }
}

void ReaderGlassBackdrop::capture()
{
    // Cleared before the checks, so a missing or hidden source leaves an empty picture and is not
    // tried again until the next invalidate().
    m_stale = false;
    if (!m_source || m_row->size().isEmpty() || !m_source->isVisible()) {
        m_image = QImage();
        return;
    }
    const QPoint topLeft = m_source->mapFrom(m_row->window(), m_row->mapTo(m_row->window(), QPoint(0, 0)));
    const QRect area = QRect(topLeft, m_row->size()).intersected(m_source->rect());
    if (area.isEmpty()) {
        m_image = QImage();
        return;
    }
    const double ratio = m_row->devicePixelRatioF();
    const double factor = ratio / kScale;
    // Rounded up and at least one pixel: at a factor of 0.5, a row 101 wide gives 51 pixels.
    const QSize size(std::max(1, int(std::ceil(m_row->width() * factor))), std::max(1, int(std::ceil(m_row->height() * factor))));
    if (m_image.size() != size) {
        m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    // The page colour first: the surface may leave its background to an ancestor.
    m_image.fill(toQColor(AppColors::background()));
    {
        QPainter painter(&m_image);
        painter.scale(factor, factor);
        // render() puts the area's corner at the origin. If the row starts 10 to the left of the
        // source, this shifts the content 10 to the right, back to its true place.
        painter.translate(area.topLeft() - topLeft);
        m_capturing = true;
        m_source->render(&painter, QPoint(0, 0), QRegion(area), QWidget::DrawChildren);
        m_capturing = false;
    }
    // The sigma is scaled with the picture, so the blur looks equally wide at every pixel ratio.
    blurImage(m_image, kSigma * factor);
    m_capturedRect = QRect(topLeft, m_row->size());
    ++m_captures;
}

void ReaderGlassBackdrop::paintUnder(QPainter &painter, const QWidget *piece, const QPainterPath &shape) const
{
    if (m_image.isNull()) {
        return;
    }
    const QPoint offset = piece->mapTo(m_row, QPoint(0, 0));
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole picture is stretched to the row's size and shifted back by the piece's position: a
    // piece at (12, 4) draws it from (-12, -4), and the clip keeps its own part.
    painter.drawImage(QRectF(QPointF(-offset), QSizeF(m_row->size())), m_image);
    painter.restore();
}

void paintReaderGlass(QPainter &painter, const QWidget *piece, const QRectF &rect, ReaderGlassBackdrop *backdrop, Color fill, Color edge)
{
    const double radius = std::min(rect.width(), rect.height()) / 2.0;
    QPainterPath stadium;
    stadium.addRoundedRect(rect, radius, radius);
    if (backdrop) {
        backdrop->prepare();
        backdrop->paintUnder(painter, piece, stadium);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(stadium, toQColor(fill));
    // The pen is 1.5 wide and centred on its path, so an inset of half that keeps the edge inside
    // the rectangle.
    const QRectF inner = rect.adjusted(0.75, 0.75, -0.75, -0.75);
    const double innerRadius = std::max(0.0, radius - 0.75);
    painter.setPen(QPen(toQColor(edge), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, innerRadius, innerRadius);
    painter.restore();
}

// The search starts at the piece itself and ends at the nearest widget carrying the property; null
// means the glass is painted without a blur.
ReaderGlassBackdrop *readerGlassBackdropOf(const QWidget *piece)
{
    for (const QWidget *w = piece; w; w = w->parentWidget()) {
        const QVariant value = w->property(kBackdropProperty);
        if (value.isValid()) {
            return qobject_cast<ReaderGlassBackdrop *>(value.value<QObject *>());
        }
    }
    return nullptr;
}
