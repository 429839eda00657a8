#pragma once

#include "utils/color.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

class QPainter;
class QPainterPath;
class QWidget;

// What lies under one row of reader glass, blurred once for all of its pieces. The
// reading surface under the row's rectangle is rendered into an image downscaled by
// `kScale` and blurred with sigma 7 logical pixels; each piece then paints its own part of
// it. The capture is made again only after the text under the row changed (the owner
// calls invalidate on a scroll or a changed verse; the surface was resized, moved or laid
// out anew), never for a repaint of the row alone.
class ReaderGlassBackdrop : public QObject
{
    Q_OBJECT

public:
    static constexpr int kScale = 4;
    static constexpr double kSigma = 7.0;

    // `row`: the widget whose rectangle the glass covers; it is repainted when the
    // capture goes stale.
    explicit ReaderGlassBackdrop(QWidget *row);

    // The reading surface under the row (not an ancestor of the row; a sibling under it).
    void setSource(QWidget *source);
    QWidget *source() const { return m_source; }
    // The text under the row moved: capture again before the next paint.
    void invalidate();

    // Captures when stale; the pieces call it as they paint.
    void prepare();
    // Paints the blurred backdrop under `piece`, clipped to `shape` (in the piece's
    // coordinates). Nothing without a source.
    void paintUnder(QPainter &painter, const QWidget *piece, const QPainterPath &shape) const;

    int captureCount() const { return m_captures; }
    const QImage &image() const { return m_image; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void capture();

    QWidget *m_row;
    QPointer<QWidget> m_source;
    QImage m_image;
    QRect m_capturedRect;
    bool m_stale = true;
    bool m_capturing = false;
    int m_captures = 0;
};

// A stadium of reader glass in `rect`: the backdrop (when there is one; captured first
// when stale, so whichever piece paints first captures for all), the fill and a 1.5-pixel
// edge.
void paintReaderGlass(QPainter &painter, const QWidget *piece, const QRectF &rect, ReaderGlassBackdrop *backdrop, Color fill, Color edge);
// The backdrop of the nearest ancestor row that has one (its `readerGlassBackdrop`
// property), or none.
ReaderGlassBackdrop *readerGlassBackdropOf(const QWidget *piece);
