#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>

class PlateIndex;
class QPainter;

// The small chip that marks a verse with artwork: a picture icon on a primary-tinted
// rounded box, filled while the artwork is open.
class PlateMarkGlyph
{
public:
    // Room on each side of the chip in the running text.
    static constexpr double kSideSpace = 3.0;

    // The chip's box: 0.92 × the text size, within 13 … 24.
    static double boxFor(double fontSize);
    // The chip's outer size: the icon (0.82 b) with 0.24 b of inner space left and right
    // and 0.10 b above and below.
    static QSizeF chipSize(double fontSize);
    // The chip filling `chip` (a `chipSize`): the tint at 0.24 while `active` else 0.11,
    // corners of 0.32 b, the icon filled while `active`, outlined otherwise.
    static void paint(QPainter &painter, const QRectF &chip, bool active);
};

// The mark beside a verse that has artwork, as a view of its own: nothing (no size) unless
// the plate index is loaded and marks the verse; otherwise the glyph with its side space,
// its tip, and `onTap` on a press anywhere on it. It never starts the index's load.
class PlateMarker : public QWidget
{
    Q_OBJECT

public:
    PlateMarker(const PlateIndex &index, QString bookId, int chapter, int verse, double fontSize, bool expanded,
        std::function<void()> onTap, QWidget *parent = nullptr);

    bool isShown() const { return m_shown; }
    QSize sizeHint() const override;

    static QString toolTipFor(bool expanded);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double m_fontSize;
    bool m_expanded;
    bool m_shown;
    std::function<void()> m_onTap;
};
