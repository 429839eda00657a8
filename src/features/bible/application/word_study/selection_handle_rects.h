#pragma once

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class WordSelectionModel;

// What the handles' rectangles are measured from: the handles layer and the verse list
// it covers. Rectangles are in the layer's coordinates.
class SelectionHandleRectsHost
{
public:
    virtual ~SelectionHandleRectsHost() = default;
    virtual bool mounted() const = 0;
    virtual bool layerLaidOut() const = 0;
    virtual std::optional<QRectF> viewportRect() const = 0;
    // The token's box (or the banded flow child around it), none when not laid out.
    virtual std::optional<QRectF> tokenRect(const QString &wordId) const = 0;
    // Runs `callback` at the end of this frame.
    virtual void afterFrame(std::function<void()> callback) = 0;
    // Runs `callback` after the next frame that happens anyway, without asking for one.
    virtual void onNextFrame(std::function<void()> callback) = 0;
    // The layer builds again from the rectangles (a "bump").
    virtual void rebuildLayer() = 0;
};

// The selection handles' rectangles and the fixed point that keeps them on their words
// through scrolling and relayout: every bump rebuilds the layer and queues one resolution
// for the end of the frame; a resolution writes only when the signature of what it found
// changed, which bumps once more; the next resolution finds the same signature and stops.
class SelectionHandleRects
{
public:
    SelectionHandleRects(SelectionHandleRectsHost &host, const WordSelectionModel &selection);

    const std::optional<QRectF> &startRect() const { return m_start; }
    const std::optional<QRectF> &endRect() const { return m_end; }
    const std::optional<QRectF> &viewportRect() const { return m_viewport; }
    const QString &signature() const { return m_signature; }
    int revision() const { return m_revision; }
    // Resolutions run and rectangle sets written, for tests and the bench.
    int resolutions() const { return m_resolutions; }
    int writes() const { return m_writes; }

    // Rebuilds the layer, which queues a resolution.
    void bump();
    // Scroll listener of the verse list.
    void onScrollUpdate() { bump(); }
    void scheduleResolve();
    void resolveAndCache();
    // New content: both rectangles go, the signature is reset and the layer rebuilds.
    void clear();

    // The token the end handle stands after: the last word, or for several words the last
    // non-blank token before the next word (closing punctuation inside the band).
    static QString extendedEndTokenInteractionId(const WordSelectionModel &selection, const QString &firstId, const QString &lastId);
    static QString signatureOf(const QString &firstId, const QString &endId, const std::optional<QRectF> &start,
        const std::optional<QRectF> &end, const std::optional<QRectF> &viewport);

private:
    void writeResolvedRects(
        const QString &signature, std::optional<QRectF> start, std::optional<QRectF> end, std::optional<QRectF> viewport);

    SelectionHandleRectsHost &m_host;
    const WordSelectionModel &m_selection;
    std::optional<QRectF> m_start;
    std::optional<QRectF> m_end;
    std::optional<QRectF> m_viewport;
    QString m_signature;
    bool m_resolveScheduled = false;
    bool m_retryPending = false;
    int m_revision = 0;
    int m_resolutions = 0;
    int m_writes = 0;
};
