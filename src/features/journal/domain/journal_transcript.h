#pragma once

#include <QList>
#include <QString>

#include <optional>

// A processed sermon's transcript as paragraphs for reading and for following the
// recording. Lengths and offsets count UTF-16 code units.

// One timed line inside a paragraph: its moment and where its text stands.
struct JournalTranscriptSegment
{
    // Whole seconds from the start of the recording.
    int sec = 0;
    // [start, end) of the line's text in the paragraph's text.
    int start = 0;
    int end = 0;

    bool operator==(const JournalTranscriptSegment &) const = default;
};

struct JournalTranscriptBlock
{
    // The moment of the first line; none for a paragraph of the plain transcript.
    std::optional<int> startSec;
    // Its lines or sentences joined by one space.
    QString text;
    // Empty for a paragraph of the plain transcript.
    QList<JournalTranscriptSegment> segments;

    bool operator==(const JournalTranscriptBlock &) const = default;
};

// A paragraph takes the next line or sentence while its length plus that one's stays within
// this (the joining space not counted); a longer line stands alone.
inline constexpr int kJournalTranscriptParagraphLimit = 420;

// The paragraphs of the timed transcript when it is usable as one, else those of the plain
// transcript (possibly none).
QList<JournalTranscriptBlock> buildJournalTranscriptBlocks(
    const std::optional<QString> &transcript, const std::optional<QString> &timedTranscript);

namespace JournalTranscriptDetail {

// Lines "[m:ss] text" or "[h:mm:ss] text", times taken as written. Empty when nothing was
// kept or the lines without a time outnumber the kept ones; a timed line without text
// counts for neither.
QList<JournalTranscriptBlock> _fromTimed(const std::optional<QString> &timedTranscript);
// White space collapsed, split into sentences after ".", "!" or "?".
QList<JournalTranscriptBlock> _fromPlain(const std::optional<QString> &transcript);

} // namespace JournalTranscriptDetail
