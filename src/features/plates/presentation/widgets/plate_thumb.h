#pragma once

#include "models/plate_entry.h"

#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <optional>

class PictureLoader;
class QPainter;

// A plate's thumbnail filling its box, from the installed plates pack or, without it, the
// pack's public storage (never the built-in assets), through the picture loader. While it
// loads, or when it cannot be had, the caller's `placeholder` (taken by the view) shows, or
// without one a `surfaceLight` box with an outlined picture icon (loading) or a crossed-out
// one (failed).
class PlateThumb : public QWidget
{
    Q_OBJECT

public:
    enum class Fit { cover, contain };

    // `height` none fills the height it is given; `alignment` −1 … 1 on each axis, (0, 0)
    // the centre.
    explicit PlateThumb(PlateEntry entry, std::optional<double> height = std::nullopt, Fit fit = Fit::cover,
        QPointF alignment = QPointF(0, 0), QWidget *placeholder = nullptr, QWidget *parent = nullptr);

    // The plate shown; the thumbnail is looked up again only when its path changes.
    void setEntry(PlateEntry entry);
    const PlateEntry &entry() const { return m_entry; }

    bool showsImage() const;
    bool failed() const;
    QWidget *placeholder() const { return m_placeholder; }
    // How many times the thumbnail's file was looked up.
    int lookups() const { return m_lookups; }
    // The picture's source ("" when the plate has no safe thumbnail).
    const QString &source() const { return m_source; }

    // The width thumbnails are decoded at for a screen's pixel ratio, shared by every view
    // of them so they share the loader's cache.
    static int decodeWidth(double devicePixelRatio);
    // Draws `image` into `box` by `fit` and `alignment`.
    static void paintImage(QPainter &painter, const QRectF &box, const QImage &image, Fit fit, QPointF alignment);
    // The built-in placeholder into `box`.
    static void paintPlaceholder(QPainter &painter, const QRectF &box, bool loading);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void resolve();
    void refresh();
    PictureLoader &loader() const;

    PlateEntry m_entry;
    std::optional<double> m_height;
    Fit m_fit;
    QPointF m_alignment;
    QPointer<QWidget> m_placeholder;
    QString m_source;
    QString m_key;
    QImage m_image;
    bool m_failed = false;
    int m_lookups = 0;
};
