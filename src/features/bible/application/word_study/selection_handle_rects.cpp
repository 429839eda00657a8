/*
 * Measures the rectangles of the two selection handles and repeats until a measurement matches the
 * last one stored. Control runs from bump through the host's end-of-frame callback into
 * resolveAndCache, then writeResolvedRects, which calls bump again only for a changed signature.
 * The queued callbacks capture this and touch its flags before asking mounted, so the object must
 * outlive them.
 */
#include "features/bible/application/word_study/selection_handle_rects.h"

#include "features/bible/application/word_study/word_selection_model.h"

namespace {

QString number(double value)
{
    // Twelve significant digits hide rounding noise: 0.1 + 0.2 gives "0.3", so such a difference
    // does not start another round.
    return QString::number(value, 'g', 12);
}

QString pointOf(const std::optional<QRectF> &rect)
{
    return rect ? number(rect->left()) + QLatin1Char(',') + number(rect->top()) : QStringLiteral("-");
}

} // namespace

SelectionHandleRects::SelectionHandleRects(SelectionHandleRectsHost &host, const WordSelectionModel &selection)
    : m_host(host)
    , m_selection(selection)
{ }

void SelectionHandleRects::bump()
{
    ++m_revision;
    m_host.rebuildLayer();
    scheduleResolve();
}

void SelectionHandleRects::scheduleResolve()
{
    if (m_resolveScheduled) {
        return;
    }
    m_resolveScheduled = true;
    m_host.afterFrame([this] {
        // Cleared before resolving, because a write inside resolveAndCache bumps and must be able
        // to queue the next resolution.
        m_resolveScheduled = false;
        if (m_host.mounted()) {
            resolveAndCache();
        }
    });
}

void SelectionHandleRects::resolveAndCache()
{
    ++m_resolutions;
    const std::optional<VerseSelectionBounds> bounds = m_selection.currentSelectionBounds();
    if (!bounds) {
        // Without a selection the signature is empty. After clear it is empty already, so nothing
        // is written and the cycle ends.
        writeResolvedRects(QString(), std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    if (!m_host.layerLaidOut()) {
        return;
    }
    const std::optional<QRectF> viewport = m_host.viewportRect();
    const QString &firstId = bounds->first.interactionId;
    const QString endId = extendedEndTokenInteractionId(m_selection, firstId, bounds->last.interactionId);
    const std::optional<QRectF> start = m_host.tokenRect(firstId);
    const std::optional<QRectF> end = m_host.tokenRect(endId);
    // Applies only when both tokens are missing and an earlier rectangle exists; if one token is
    // found, the other handle's rectangle is written as none.
    if (!start && !end && (m_start || m_end)) {
        // The end tokens are not laid out now (scrolled out of the built rows): keep the
        // last rectangles and look again on the next frame.
        if (!m_retryPending) {
            m_retryPending = true;
            m_host.onNextFrame([this] {
                m_retryPending = false;
                if (m_host.mounted()) {
                    bump();
                }
            });
        }
        return;
    }
    writeResolvedRects(signatureOf(firstId, endId, start, end, viewport), start, end, viewport);
}

void SelectionHandleRects::writeResolvedRects(
    const QString &signature, std::optional<QRectF> start, std::optional<QRectF> end, std::optional<QRectF> viewport)
{
    if (signature == m_signature) {
        return;
    }
    ++m_writes;
    // Stored before bump, so that the resolution it queues compares against this signature.
    m_signature = signature;
    m_start = start;
    m_end = end;
    m_viewport = viewport;
    bump();
}

void SelectionHandleRects::clear()
{
    m_start.reset();
    m_end.reset();
    // An empty signature makes the next selection found count as changed, even at the same
    // coordinates.
    m_signature.clear();
    bump();
}

QString SelectionHandleRects::extendedEndTokenInteractionId(
    const WordSelectionModel &selection, const QString &firstId, const QString &lastId)
{
    if (firstId == lastId) {
        return lastId;
    }
    const qsizetype bar = lastId.lastIndexOf(QLatin1Char('|'));
    if (bar < 0) {
        return lastId;
    }
    const QString verseId = lastId.left(bar);
    bool ok = false;
    const int lastIndex = lastId.mid(bar + 1).toInt(&ok);
    const VisibleVerseSelectionScope *scope = selection.verseScope(verseId);
    if (!ok || !scope) {
        return lastId;
    }
    int endIndex = -1;
    // With the last word at 4, "," at 5, a blank at 6 and a word at 7, the result is 5. The scan
    // passes over blanks but stops at the first interactive token.
    for (int i = lastIndex + 1; i < scope->tokens.size() && !scope->tokens[i].interactive; ++i) {
        if (!scope->tokens[i].text.trimmed().isEmpty()) {
            endIndex = i;
        }
    }
    return endIndex < 0 ? lastId : buildWordInteractionId(verseId, endIndex);
}

QString SelectionHandleRects::signatureOf(const QString &firstId, const QString &endId, const std::optional<QRectF> &start,
    const std::optional<QRectF> &end, const std::optional<QRectF> &viewport)
{
    QString viewportText = QStringLiteral("-");
    if (viewport) {
        viewportText = number(viewport->left()) + QLatin1Char(',') + number(viewport->top()) + QLatin1Char(',') + number(viewport->width())
            + QLatin1Char(',') + number(viewport->height());
    }
    const QChar bar = QLatin1Char('|');
    return firstId + bar + endId + bar + pointOf(start) + bar + pointOf(end) + bar + viewportText;
}
