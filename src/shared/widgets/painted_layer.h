#pragma once

#include <QPainter>
#include <QWidget>

// A child that only paints (a face, a fade, an outline over its parent's content) and lets
// every press through to what lies under it. The layer opens the painter with its render
// hints, antialiased shapes and text unless told otherwise, and hands it to `paintLayer`.
class PaintedLayer : public QWidget
{
public:
    explicit PaintedLayer(QWidget *parent = nullptr, QPainter::RenderHints hints = QPainter::Antialiasing | QPainter::TextAntialiasing);

protected:
    virtual void paintLayer(QPainter &painter) = 0;

    void paintEvent(QPaintEvent *event) final;

private:
    QPainter::RenderHints m_hints;
};
