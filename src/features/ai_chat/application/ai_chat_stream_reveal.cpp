/*
 * Paces a growing reply: setText swaps in the latest text and repairs the list of cluster ends,
 * and frame moves the shown count towards that list's size. revealedText then cuts the text at the
 * end of the last shown cluster. The shown count never exceeds the number of ends, and both the
 * cut and the backlog arithmetic rely on that.
 */
#include "features/ai_chat/application/ai_chat_stream_reveal.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

void AiChatStreamReveal::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    qsizetype common = 0;
    const qsizetype shorter = std::min(text.size(), m_text.size());
    while (common < shorter && text.at(common) == m_text.at(common)) {
        ++common;
    }
    // Keep every cluster that ends before the first changed unit, less the last one: a
    // combining mark or a joiner that came after it may still belong to it.
    qsizetype keep = std::upper_bound(m_ends.cbegin(), m_ends.cend(), common) - m_ends.cbegin();
    keep = std::max<qsizetype>(0, keep - 1);
    m_ends.resize(keep);
    m_text = text;
    const qsizetype from = keep == 0 ? 0 : m_ends.last();
    if (from < m_text.size()) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + from, m_text.size() - from);
        for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
            m_ends.append(from + end);
        }
    }
    // A replaced text can have fewer clusters than were shown; without this cap revealedText would
    // index past the last end.
    m_revealed = std::min(m_revealed, total());
}

bool AiChatStreamReveal::frame(std::chrono::microseconds elapsed)
{
    if (m_lastTick.count() == 0) {
        m_lastTick = elapsed;
        return false;
    }
    const double dtMs = double((elapsed - m_lastTick).count()) / 1000.0;
    // The clock moves on even when nothing is hidden, so idle time isn't counted as a burst once
    // more text arrives.
    m_lastTick = elapsed;
    const int all = total();
    if (m_revealed >= all) {
        return false;
    }
    const double rate = 45.0 + 6.0 * double(all - m_revealed);
    // With 100 clusters hidden the rate is 645 a second, so a 16 ms frame gives 10.32, rounded up
    // to 11.
    const int step = int(std::ceil(dtMs * rate / 1000.0));
    const int next = std::clamp(m_revealed + step, 0, all);
    if (next == m_revealed) {
        return false;
    }
    m_revealed = next;
    return true;
}

QString AiChatStreamReveal::revealedText() const
{
    return m_revealed == 0 ? QString() : m_text.left(m_ends.at(m_revealed - 1));
}
