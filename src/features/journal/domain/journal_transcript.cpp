/*
 * Turns a sermon's transcript into reading paragraphs, trying the timed text first and the plain
 * text only when that yields no block. Both routes cut their input into pieces, lines or
 * sentences, and hand them in order to a paragraph builder, which joins them up to a length limit.
 * A builder serves one run: its last call closes the open paragraph and moves the finished list
 * out.
 */
#include "features/journal/domain/journal_transcript.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QRegularExpression &journalTranscriptMarker()
{
    // Compiled on first use and shared by later calls. The third number is optional, so the first
    // means hours when it is there and minutes when it is not.
    static const QRegularExpression marker(
        QStringLiteral("^\\[(\\d+):(\\d{2})(?::(\\d{2}))?\\]\\s*(.*)$"), QRegularExpression::UseUnicodePropertiesOption);
    return marker;
}

// Fills paragraphs piece by piece under the length limit, noting where each piece lands.
class JournalParagraphs
{
public:
    void add(QStringView piece, std::optional<int> sec)
    {
        // Tested before the joining space is added: 400 units and a piece of 20 stay together as a
        // text of 421, while a piece of 21 opens a new paragraph.
        if (!m_current.text.isEmpty() && m_current.text.size() + piece.size() > kJournalTranscriptParagraphLimit) {
            close();
        }
        if (m_current.text.isEmpty()) {
            m_current.startSec = sec;
        } else {
            m_current.text += QLatin1Char(' ');
        }
        // Read after the joining space, so the segment leaves it out: after "Amen" a line "Go"
        // lands at [5, 7).
        const int start = int(m_current.text.size());
        m_current.text += piece;
        if (sec) {
            m_current.segments.append({*sec, start, int(m_current.text.size())});
        }
    }

    QList<JournalTranscriptBlock> finish()
    {
        close();
        return std::move(m_blocks);
    }

private:
    void close()
    {
        if (!m_current.text.isEmpty()) {
            m_blocks.append(std::move(m_current));
        }
        // Moving from the block leaves its optional start time set, so the whole block is replaced
        // before the next paragraph.
        m_current = {};
    }

    QList<JournalTranscriptBlock> m_blocks;
    JournalTranscriptBlock m_current;
};

struct JournalTimedLine
{
    int sec = 0;
    QString text;
};

} // namespace

namespace JournalTranscriptDetail {

QList<JournalTranscriptBlock> _fromTimed(const std::optional<QString> &timedTranscript)
{
    if (!timedTranscript || timedTranscript->trimmed().isEmpty()) {
        return {};
    }
    QList<JournalTimedLine> kept;
    int unmatched = 0;
    for (const QStringView rawLine : QStringView(*timedTranscript).split(u'\n')) {
        const QStringView line = rawLine.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const QRegularExpressionMatch match = journalTranscriptMarker().match(line);
        if (!match.hasMatch()) {
            ++unmatched;
            continue;
        }
        const int first = match.capturedView(1).toInt();
        const int second = match.capturedView(2).toInt();
        // "[62:05]" and "[1:02:05]" both give 3725.
        const int sec = match.hasCaptured(3) ? first * 3600 + second * 60 + match.capturedView(3).toInt() : first * 60 + second;
        const QString text = match.captured(4).trimmed();
        if (!text.isEmpty()) {
            kept.append({sec, text});
        }
    }
    // Three kept lines tolerate three without a time; a fourth makes the caller fall back to the
    // plain transcript.
    if (kept.isEmpty() || unmatched > kept.size()) {
        return {};
    }
    JournalParagraphs paragraphs;
    for (const JournalTimedLine &line : kept) {
        paragraphs.add(line.text, line.sec);
    }
    return paragraphs.finish();
}

QList<JournalTranscriptBlock> _fromPlain(const std::optional<QString> &transcript)
{
    if (!transcript) {
        return {};
    }
    // One pass each for collapsing the white space and for cutting the sentences: the same
    // as replacing "\s+" by a space and splitting at "(?<=[.!?])\s+", at a fraction of the
    // cost over a sermon's 80 KB.
    QString text;
    text.reserve(transcript->size());
    bool pendingSpace = false;
    for (const QChar ch : *transcript) {
        if (ch.isSpace()) {
            // False while nothing is written yet, which drops leading white space; trailing white
            // space sets the flag but is never written out.
            pendingSpace = !text.isEmpty();
            continue;
        }
        if (pendingSpace) {
            text += QLatin1Char(' ');
            pendingSpace = false;
        }
        text += ch;
    }
    if (text.isEmpty()) {
        return {};
    }
    JournalParagraphs paragraphs;
    const QStringView view(text);
    qsizetype sentenceStart = 0;
    for (qsizetype i = 1; i < view.size(); ++i) {
        const QChar before = view[i - 1];
        // Each gap is one space by now, so the next sentence starts at i + 1. "Amen. Go." is cut
        // at i = 5, and "Go." is left for the call after the loop; "3.16" stays whole.
        if (view[i] == QLatin1Char(' ') && (before == QLatin1Char('.') || before == QLatin1Char('!') || before == QLatin1Char('?'))) {
            paragraphs.add(view.mid(sentenceStart, i - sentenceStart), std::nullopt);
            sentenceStart = i + 1;
        }
    }
    paragraphs.add(view.mid(sentenceStart), std::nullopt);
    return paragraphs.finish();
}

} // namespace JournalTranscriptDetail

QList<JournalTranscriptBlock> buildJournalTranscriptBlocks(
    const std::optional<QString> &transcript, const std::optional<QString> &timedTranscript)
{
    QList<JournalTranscriptBlock> timed = JournalTranscriptDetail::_fromTimed(timedTranscript);
    if (!timed.isEmpty()) {
        return timed;
    }
    return JournalTranscriptDetail::_fromPlain(transcript);
}
