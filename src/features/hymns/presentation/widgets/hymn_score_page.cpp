/*
 * Renders an SVG score into an ink-coloured image off the calling thread, one render at a time.
 * setSvg() and request() only record what is wanted and call startNext(), which starts work if
 * none is running. When a render ends, its result is kept or dropped by document number, and
 * startNext() picks up whatever was asked for meanwhile.
 */
#include "features/hymns/presentation/widgets/hymn_score_page.h"

#include "features/hymns/application/hymn_score_svg.h"
#include "utils/async.h"
#include "utils/background.h"

#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>

#include <cmath>

HymnScorePage::~HymnScorePage() = default;

void HymnScorePage::setSvg(const QString &svg)
{
    const QByteArray bytes = svg.toUtf8();
    // Document 0 means none was set yet, so a first text that is empty still counts as new.
    if (bytes == m_svg && m_document != 0) {
        return;
    }
    m_svg = bytes;
    // The sanitized copy belongs to the old text.
    m_clean.reset();
    ++m_document;
    m_failed = false;
    startNext();
}

void HymnScorePage::request(QSizeF logicalSize, qreal ratio, const QColor &ink)
{
    // Rounded up so that no part pixel is lost: 100.2 at a ratio of 1.5 gives 151.
    const QSize pixels(int(std::ceil(logicalSize.width() * ratio)), int(std::ceil(logicalSize.height() * ratio)));
    if (pixels.isEmpty()) {
        return;
    }
    const Key key{pixels, ratio, ink.rgba()};
    if (m_wanted == key) {
        return;
    }
    m_wanted = key;
    startNext();
}

bool HymnScorePage::isCurrent() const
{
    return !m_image.isNull() && m_imageKey == m_wanted && m_imageDocument == m_document;
}

void HymnScorePage::startNext()
{
    // A failed document is not tried again, even at another size, until setSvg() brings a new one.
    if (m_rendering || m_failed || !m_wanted || m_document == 0 || isCurrent()) {
        return;
    }
    m_rendering = true;
    fireAndForget(renderInBackground(m_document, m_svg, m_clean, *m_wanted), QStringLiteral("HymnScorePage render"));
}

Task<> HymnScorePage::renderInBackground(quint64 document, QByteArray svg, std::optional<QByteArray> clean, Key key)
{
    QPointer<HymnScorePage> self(this);
    // Captures copies and not the page, which may be destroyed while the work runs.
    std::function<Outcome()> work = [svg, clean, key]() {
        Outcome outcome;
        outcome.clean = clean ? clean : sanitizedHymnScoreSvg(svg);
        if (outcome.clean) {
            outcome.image = render(*outcome.clean, key.pixels, key.ratio, QColor::fromRgba(key.ink));
            outcome.loaded = !outcome.image.isNull();
        }
        return outcome;
    };
    auto rendering = runInBackground(std::move(work));
    Outcome outcome = co_await rendering;
    if (!self) {
        co_return;
    }
    m_rendering = false;
    if (document != m_document) {
        // A newer document came meanwhile.
        startNext();
        co_return;
    }
    // Kept so that the next size or ink skips the sanitizing.
    m_clean = outcome.clean;
    if (!outcome.loaded) {
        m_failed = true;
        Q_EMIT failed();
        co_return;
    }
    m_image = std::move(outcome.image);
    m_imageKey = key;
    m_imageDocument = document;
    Q_EMIT updated();
    // A slot connected to updated() may have deleted the page.
    if (self) {
        startNext();
    }
}

QImage HymnScorePage::render(const QByteArray &cleanSvg, QSize pixels, qreal ratio, const QColor &ink)
{
    QSvgRenderer renderer(cleanSvg);
    if (!renderer.isValid() || pixels.isEmpty()) {
        return QImage();
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels.width(), pixels.height()));
        // Every pixel the page drew takes the ink, so the page reads on any palette.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), ink);
    }
    // Set after painting, so the drawing above works in device pixels.
    image.setDevicePixelRatio(ratio);
    return image;
}
