#pragma once

#include "features/journal/domain/journal_transcript.h"

#include <QList>
#include <QString>

#include <optional>

// How the transcript list follows the recording: which paragraph and line are spoken at a
// second, when that changes enough to repaint or scroll, and the short labels of a
// paragraph (its moment and its opening words).

// What one position update changed: `changed` asks for a repaint, `blockChanged` also for
// a scroll to the spoken paragraph.
struct TranscriptAdvance
{
    bool changed = false;
    bool blockChanged = false;

    bool operator==(const TranscriptAdvance &) const = default;
};

// The spoken paragraph and line as last shown, and whether the list keeps them in view.
// Lives as long as the transcript view; survives a new transcript.
struct TranscriptCursor
{
    std::optional<int> activeIndex;
    // The whole second of the last change; kept while nothing changes.
    std::optional<int> lastSecond;
    bool following = true;

    // Moves the cursor to `second` (none: nothing of this recording is playing). Only a
    // change of the spoken paragraph or of the spoken line inside it counts.
    TranscriptAdvance advance(const QList<JournalTranscriptBlock> &blocks, std::optional<int> second);
    // Whether the active paragraph's line at `second` is another than at `lastSecond`.
    bool _segmentMoved(const QList<JournalTranscriptBlock> &blocks, std::optional<int> active, std::optional<int> second) const;
};

// The last timed paragraph starting at or before `second` (paragraphs without a time are
// passed over), or none; a transcript without times never has one.
std::optional<int> activeTranscriptBlock(const QList<JournalTranscriptBlock> &blocks, int second);

// The index of the last line of `block` starting at or before `second`, or none before the
// first line.
std::optional<int> segmentIndexAt(const JournalTranscriptBlock &block, int second);
std::optional<JournalTranscriptSegment> segmentAt(const JournalTranscriptBlock &block, int second);

// The paragraph's white space collapsed and trimmed; 45 code units or more are cut to 44,
// at their last space when it stands after index 28, and end in "…".
QString incipit(const JournalTranscriptBlock &block);
// "1:02:05" from an hour on, "12:07" below; empty without a start time.
QString timestampLabel(const JournalTranscriptBlock &block);

// Whether any paragraph has a start time (the list then shows a timestamp column).
bool hasTranscriptTimestamps(const QList<JournalTranscriptBlock> &blocks);
// The contents label of paragraph `index`: "12:07 · incipit" with times, else
// "¶ 3 · incipit" counted from 1.
QString transcriptAnchorLabel(const JournalTranscriptBlock &block, int index, bool hasTimestamps);

// The spoken line's range in the paragraph's text for the marking: `start` clamped to
// [0, length], `end` to [start, length]; none without a line or for an empty range.
struct TranscriptMark
{
    int start = 0;
    int end = 0;

    bool operator==(const TranscriptMark &) const = default;
};
std::optional<TranscriptMark> transcriptSegmentMark(const JournalTranscriptBlock &block, std::optional<int> activeSecond);
