#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The pointer that joins a popover panel to the control that opened it.

// An upward caret with an outline, for panels that open below their anchor: the fill
// and outline of the panel (surface and border) as they were when it was made; it never
// repaints with other colours, so a theme change shows only in the next popover. Only
// the two slanted sides are stroked, so it flows into the panel's top edge.
class PopoverCaretUp : public QWidget
{
public:
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 9;

    explicit PopoverCaretUp(QWidget *parent = nullptr);

    QColor fill() const { return m_fill; }
    QColor outline() const { return m_outline; }
    static void paintCaret(QPainter &painter, QSizeF size, const QColor &fill, const QColor &outline);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_outline;
};

// A plain downward caret in one colour, for panels that open above their anchor.
class PopoverCaretDown : public QWidget
{
public:
    static constexpr int kWidth = 20;
    static constexpr int kHeight = 10;

    explicit PopoverCaretDown(const QColor &colour, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    // Repaints only when the colour differs.
    void setColour(const QColor &colour);
    static void paintCaret(QPainter &painter, QSizeF size, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
