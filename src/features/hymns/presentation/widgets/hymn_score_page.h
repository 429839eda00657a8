#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

// The engraved page of a score as an image in one colour, at the size the view draws it.
// Drawing a whole page takes tens of milliseconds, so it is drawn on a worker, once per
// document, size, pixel ratio and colour, and never while painting: the view keeps
// showing the last image (scaled) until the new one arrives. The document is outside
// input: it is cleaned of scripts and outside references before the renderer sees it,
// and a document that does not load is reported as failed.
class HymnScorePage : public QObject
{
    Q_OBJECT

public:
    struct Key
    {
        QSize pixels;
        qreal ratio = 1;
        QRgb ink = 0;

        bool operator==(const Key &) const = default;
    };

    using QObject::QObject;
    ~HymnScorePage() override;

    // A new document: the image in hand stays until one of the new document arrives.
    void setSvg(const QString &svg);
    // Asks for the page at a logical size, pixel ratio and colour.
    void request(QSizeF logicalSize, qreal ratio, const QColor &ink);

    // The latest finished image (with its pixel ratio set); null before the first.
    const QImage &image() const { return m_image; }
    // Whether the image is the one last asked for.
    bool isCurrent() const;
    bool hasFailed() const { return m_failed; }
    bool isRendering() const { return m_rendering; }

    // What the worker does: a cleaned document drawn at `pixels`, every drawn pixel in
    // `ink`; a null image when the document does not load.
    static QImage render(const QByteArray &cleanSvg, QSize pixels, qreal ratio, const QColor &ink);

Q_SIGNALS:
    // A new image is in hand.
    void updated();
    // The document does not load; nothing will be drawn.
    void failed();

private:
    struct Outcome
    {
        std::optional<QByteArray> clean;
        QImage image;
        bool loaded = false;
    };

    void startNext();
    Task<> renderInBackground(quint64 document, QByteArray svg, std::optional<QByteArray> clean, Key key);

    QByteArray m_svg;
    // The document cleaned once, on the first render.
    std::optional<QByteArray> m_clean;
    quint64 m_document = 0;
    std::optional<Key> m_wanted;
    std::optional<Key> m_imageKey;
    quint64 m_imageDocument = 0;
    QImage m_image;
    bool m_rendering = false;
    bool m_failed = false;
};
