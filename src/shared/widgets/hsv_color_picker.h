#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QColor>
#include <QImage>
#include <QWidget>

// A colour chooser of a saturation-and-value square above a hue slider, with no opacity
// and no value fields. The square is an opaque image made once per hue (and size), so a
// drag across it repaints only that image and the marker. The mouse picks in either part;
// the keyboard moves the square's marker one step with the arrows (saturation left and
// right, value up and down) and the hue one degree with Shift+Left and Shift+Right.
// `colorChanged` follows every move.
class HsvColorPicker : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kSliderHeight = 22;
    static constexpr int kGap = 14;
    static constexpr double kStep = 0.01;

    explicit HsvColorPicker(QColor initial, QWidget *parent = nullptr);

    QColor color() const;
    double hue() const { return m_hue; }
    double saturation() const { return m_saturation; }
    double value() const { return m_value; }
    // Hue in degrees [0, 360), saturation and value in [0, 1].
    void setHsv(double hue, double saturation, double value);

    // The square and the slider in the widget's coordinates.
    QRect areaRect() const;
    QRect sliderRect() const;
    // How many times the square's image was made (once per hue and size).
    int areaImagesMade() const { return m_imagesMade; }

    int heightForWidth(int width) const override;

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { none, area, slider };

    void pickAt(QPointF point);
    const QImage &areaImage();

    double m_hue = 0.0;
    double m_saturation = 0.0;
    double m_value = 1.0;
    Drag m_drag = Drag::none;
    QImage m_area;
    double m_areaHue = -1.0;
    QImage m_slider;
    int m_imagesMade = 0;
};
