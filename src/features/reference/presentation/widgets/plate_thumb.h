#pragma once

#include "models/plate_entry.h"

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// A plate's picture filling its box, cropped to cover it, placed by `alignment` (−1 … 1 on
// each axis, (0, 0) the centre); the `placeholder` view (the widget takes it) stands in
// when the picture cannot be shown.
//
// Stand-in: only the installed plates pack's file of the plate is read; no copy is fetched
// from the network, since no server offers the pack yet.
class PlateThumb : public QWidget
{
    Q_OBJECT

public:
    PlateThumb(PlateEntry plate, QPointF alignment, QWidget *placeholder = nullptr, QWidget *parent = nullptr);

    const PlateEntry &plate() const { return m_plate; }
    bool showsImage() const { return !m_image.isNull(); }
    QWidget *placeholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PlateEntry m_plate;
    QPointF m_alignment;
    QImage m_image;
    QPixmap m_scaled;
    QPointer<QWidget> m_placeholder;
};
