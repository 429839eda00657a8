/*
 * Paints and edits one hue, saturation and value triple, held as three doubles and not as a
 * QColor. Mouse and arrow keys both end in setHsv(), which normalises the values, schedules a
 * repaint and emits the signal; mouse picks reach it through pickAt(), which m_drag steers to the
 * square or the slider. Painting, hit testing and picking share areaRect() and sliderRect(), so a
 * layout change belongs there and in heightForWidth(). Both gradients are cached images: the
 * square's depends on size and hue, the slider's on size alone.
 */
#include "shared/widgets/hsv_color_picker.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kHsvAreaRadius = 8.0;

// Mixes white towards the pure hue by saturation, then darkens by value. For pure red at
// saturation 0.5 and value 0.5, red is 0.5 * 1.0 * 255 = 127.5, rounded to 128, while green and
// blue are 0.5 * 0.5 * 255 = 63.75, rounded to 64.
QRgb hsvPickerPixel(const QColor &pure, double saturation, double value)
{
    const auto channel = [&](double full) { return int(std::lround(value * ((1.0 - saturation) + saturation * full) * 255.0)); };
    return qRgb(channel(pure.redF()), channel(pure.greenF()), channel(pure.blueF()));
}

} // namespace

HsvColorPicker::HsvColorPicker(QColor initial, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(300), parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    const QColor hsv = initial.toHsv();
    // Qt reports hue -1 for greys, which have none; they start at 0 degrees.
    m_hue = std::max(0.0, double(hsv.hsvHueF())) * 360.0;
    m_saturation = hsv.hsvSaturationF();
    m_value = hsv.valueF();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QColor HsvColorPicker::color() const
{
    return QColor::fromHsvF(float(std::fmod(m_hue, 360.0) / 360.0), float(m_saturation), float(m_value));
}

void HsvColorPicker::setHsv(double hue, double saturation, double value)
{
    // The hue wraps while the other two clamp. fmod keeps the sign of its input, hence the added
    // turn and the second fmod: -1 becomes 359 and 360 becomes 0.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    // Compared after normalising, so a step against a limit, such as Right at saturation 1,
    // neither repaints nor emits.
    if (hue == m_hue && saturation == m_saturation && value == m_value) {
        return;
    }
    m_hue = hue;
    m_saturation = saturation;
    m_value = value;
    update();
    // Emitted last, so a slot that reads the getters sees the new values.
    Q_EMIT colorChanged(color());
}

QRect HsvColorPicker::areaRect() const
{
    return QRect(0, 0, width(), width());
}

QRect HsvColorPicker::sliderRect() const
{
    return QRect(0, width() + kGap, width(), kSliderHeight);
}

int HsvColorPicker::heightForWidth(int width) const
{
    // Must equal the bottom of sliderRect(): a width of 300 gives 300 + 14 + 22 = 336.
    return width + kGap + kSliderHeight;
}

const QImage &HsvColorPicker::areaImage()
{
    const QSize size = areaRect().size();
    // Moving only the marker reuses the image. m_areaHue starts at -1, which no normalised hue
    // equals.
    if (m_area.size() == size && m_areaHue == m_hue) {
        return m_area;
    }
    m_area = QImage(size, QImage::Format_RGB32);
    const QColor pure = QColor::fromHsvF(float(m_hue / 360.0), 1.0f, 1.0f);
    // Dividing by the last index lets the far column and row reach exactly 1 and 0; the minimum of
    // 1 avoids dividing by zero in a one-pixel square.
    const int w = std::max(1, size.width() - 1);
    const int h = std::max(1, size.height() - 1);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_area.scanLine(y));
        const double value = 1.0 - double(y) / h;
        for (int x = 0; x < size.width(); ++x) {
            line[x] = hsvPickerPixel(pure, double(x) / w, value);
        }
    }
    m_areaHue = m_hue;
    ++m_imagesMade;
    return m_area;
}

void HsvColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = areaRect();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(area), kHsvAreaRadius, kHsvAreaRadius);
    // The clip lasts only for the image; restoring it lets the marker's ring overlap the rounded
    // corners.
    painter.save();
    painter.setClipPath(rounded);
    painter.drawImage(area.topLeft(), areaImage());
    painter.restore();

    const QRect slider = sliderRect();
    if (m_slider.size() != slider.size()) {
        m_slider = QImage(slider.size(), QImage::Format_RGB32);
        for (int x = 0; x < slider.width(); ++x) {
            // The cap matches the one in pickAt(), so the last column shows the hue that a pick
            // there gives.
            const QRgb rgb = QColor::fromHsvF(float(std::min(0.9999, double(x) / std::max(1, slider.width() - 1))), 1.0f, 1.0f).rgb();
            for (int y = 0; y < slider.height(); ++y) {
                m_slider.setPixel(x, y, rgb);
            }
        }
    }
    QPainterPath track;
    track.addRoundedRect(QRectF(slider), slider.height() / 2.0, slider.height() / 2.0);
    painter.save();
    painter.setClipPath(track);
    painter.drawImage(slider.topLeft(), m_slider);
    painter.restore();

    // The markers: a ring at the chosen saturation and value, a knob at the hue.
    const QPointF mark(area.left() + m_saturation * (area.width() - 1), area.top() + (1.0 - m_value) * (area.height() - 1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawEllipse(mark, 8, 8);
    // A thin dark ring just outside the white one keeps the marker visible on pale colours.
    painter.setPen(QPen(QColor(0, 0, 0, 110), 1));
    painter.drawEllipse(mark, 9.5, 9.5);
    const QPointF knob(slider.left() + m_hue / 360.0 * (slider.width() - 1), slider.center().y() + 0.5);
    painter.setBrush(QColor::fromHsvF(float(m_hue / 360.0), 1.0f, 1.0f));
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(knob, slider.height() / 2.0 + 1, slider.height() / 2.0 + 1);
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(toQColor(AppColors::primary()), 2));
        painter.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), kHsvAreaRadius, kHsvAreaRadius);
    }
}

// Maps a point to values for the part where the press began, even once the pointer has left it.
// Off the square, setHsv() clamps the result to the nearest edge.
void HsvColorPicker::pickAt(QPointF point)
{
    if (m_drag == Drag::area) {
        const QRect area = areaRect();
        setHsv(m_hue, (point.x() - area.left()) / std::max(1, area.width() - 1),
            1.0 - (point.y() - area.top()) / std::max(1, area.height() - 1));
    } else if (m_drag == Drag::slider) {
        const QRect slider = sliderRect();
        // Clamped here because setHsv() would wrap the hue: a drag past the right end stays at
        // 0.9999 * 360 = 359.964 and does not jump back to 0.
        setHsv(std::clamp((point.x() - slider.left()) / std::max(1, slider.width() - 1), 0.0, 0.9999) * 360.0, m_saturation, m_value);
    }
}

void HsvColorPicker::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPointF point = event->position();
    if (areaRect().contains(point.toPoint())) {
        m_drag = Drag::area;
    } else if (sliderRect().adjusted(0, -6, 0, 6).contains(point.toPoint())) {
        // The slider can be grabbed from 6 pixels above its track; the rest of the gap picks
        // nothing.
        m_drag = Drag::slider;
    } else {
        m_drag = Drag::none;
    }
    pickAt(point);
}

void HsvColorPicker::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    pickAt(event->position());
}

void HsvColorPicker::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The final position is applied before the drag is cleared, since pickAt() ignores points once
    // m_drag is none.
    pickAt(event->position());
    m_drag = Drag::none;
}

void HsvColorPicker::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        // The hue wraps, so Shift+Left at 0 goes to 359, while saturation stops at its ends.
        shift ? setHsv(m_hue - 1.0, m_saturation, m_value) : setHsv(m_hue, m_saturation - kStep, m_value);
        break;
    case Qt::Key_Right:
        shift ? setHsv(m_hue + 1.0, m_saturation, m_value) : setHsv(m_hue, m_saturation + kStep, m_value);
        break;
    case Qt::Key_Up:
        setHsv(m_hue, m_saturation, m_value + kStep);
        break;
    case Qt::Key_Down:
        setHsv(m_hue, m_saturation, m_value - kStep);
        break;
    default:
        // Other keys go to the base class and skip the accept below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
