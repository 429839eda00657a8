#pragma once

#include <QList>
#include <QString>

#include <chrono>

// How much of a streamed reply is shown: the reply appears at a steady pace, counted in
// grapheme clusters (an emoji family is one), 45 clusters a second plus 6 for every
// cluster still hidden, so a long backlog drains in about a sixth of a second and the
// last few still come at 45 a second. The cluster boundaries of the text are kept and
// extended as the text grows; they are never counted again from the start.
class AiChatStreamReveal
{
public:
    // The streamed text now. A text with fewer clusters than are shown lowers the count.
    void setText(const QString &text);
    // One frame at `elapsed` since the frame clock started; the first frame only sets the
    // clock. True when more is shown.
    bool frame(std::chrono::microseconds elapsed);

    int revealed() const { return m_revealed; }
    int total() const { return int(m_ends.size()); }
    bool isCaughtUp() const { return m_revealed >= total(); }
    const QString &text() const { return m_text; }
    // The first `revealed()` clusters.
    QString revealedText() const;

private:
    QString m_text;
    // Where each cluster of m_text ends, in UTF-16 units.
    QList<qsizetype> m_ends;
    int m_revealed = 0;
    std::chrono::microseconds m_lastTick{0};
};
