/*
 * Draws a small line chart and keeps the result as an image, so that most repaints only copy
 * pixels. The setters drop that image when a value really changes, and paintEvent then redraws it
 * through the static paint, which needs no widget and works with the painter it is given. The
 * positions of the points and the baseline come from adminSparklineGeometry.
 */
#include "features/admin/presentation/widgets/admin_billing_sparkline.h"

#include "features/admin/application/admin_format.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>

AdminBillingSparkline::AdminBillingSparkline(QList<double> values, Color color, QWidget *parent)
    : QWidget(parent)
    , m_values(std::move(values))
    , m_color(color)
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AdminBillingSparkline::setValues(QList<double> values)
{
    if (values == m_values) {
        return;
    }
    m_values = std::move(values);
    // A null image measures 0 by 0, so the next paintEvent finds a size mismatch and redraws.
    m_drawn = QImage();
    update();
}

void AdminBillingSparkline::setColor(Color color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    m_drawn = QImage();
    update();
}

void AdminBillingSparkline::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    // The image is held in device pixels to stay sharp: 160 by 40 at ratio 1.5 gives 240 by 60,
    // while paint still works in 160 by 40.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_drawn.size() != pixels || m_drawn.devicePixelRatio() != ratio || m_drawnBorder != AppColors::border()) {
        m_drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawn.fill(Qt::transparent);
        m_drawnBorder = AppColors::border();
        QPainter drawing(&m_drawn);
        paint(drawing, size(), m_values, m_color);
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), m_drawn);
}

void AdminBillingSparkline::paint(QPainter &painter, const QSizeF &size, const QList<double> &values, Color color)
{
    const double w = size.width();
    const double h = size.height();
    const AdminSparklineGeometry geometry = adminSparklineGeometry(values, w, h);
    // The baseline is drawn before antialiasing is switched on, and stands alone when there are no
    // points.
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawLine(QPointF(0, geometry.baselineY), QPointF(w, geometry.baselineY));
    if (geometry.points.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath area;
    area.addPolygon(QPolygonF(geometry.area));
    area.closeSubpath();
    painter.fillPath(area, toQColor(color.withOpacity(0.14)));
    QPen line(toQColor(color), 1.6);
    line.setJoinStyle(Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF(geometry.points));
}
