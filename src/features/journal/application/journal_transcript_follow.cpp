/*
 * Finds the paragraph and line spoken at a playback second and builds the paragraphs' short
 * labels. TranscriptCursor::advance compares the fresh lookup with the position it last kept and
 * reports what moved, while transcriptSegmentMark uses the same line lookup to give a text range.
 * Both searches stop at the first start after the second, so paragraphs and lines must come in
 * rising time order.
 */
#include "features/journal/application/journal_transcript_follow.h"

#include "features/journal/application/journal_play_bar_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kIncipitWholeBelow = 45;
constexpr int kIncipitCut = 44;
// A cut at a space earlier than this would leave too short a label; the whole 44 units
// stand instead.
constexpr int kIncipitLastSpaceAfter = 28;

} // namespace

TranscriptAdvance TranscriptCursor::advance(const QList<JournalTranscriptBlock> &blocks, std::optional<int> second)
{
    const std::optional<int> active = second ? activeTranscriptBlock(blocks, *second) : std::nullopt;
    TranscriptAdvance result;
    // None counts as a position of its own: going from paragraph 4 to none is a change, from none
    // to none is not.
    result.blockChanged = active != activeIndex;
    result.changed = result.blockChanged || _segmentMoved(blocks, active, second);
    // The second is stored only on a change. With lines at 10 and 14 and a stored 10, second 13
    // changes nothing and 14 moves to the next line.
    if (result.changed) {
        activeIndex = active;
        lastSecond = second;
    }
    return result;
}

// advance asks this only when the paragraph is unchanged, so both seconds are looked up in the
// same block.
bool TranscriptCursor::_segmentMoved(
    const QList<JournalTranscriptBlock> &blocks, std::optional<int> active, std::optional<int> second) const
{
    if (!active || !second || *active < 0 || *active >= blocks.size())
        return false;
    if (!lastSecond)
        return true;
    const JournalTranscriptBlock &block = blocks.at(*active);
    return segmentIndexAt(block, *second) != segmentIndexAt(block, *lastSecond);
}

std::optional<int> activeTranscriptBlock(const QList<JournalTranscriptBlock> &blocks, int second)
{
    std::optional<int> result;
    for (int i = 0; i < blocks.size(); ++i) {
        const std::optional<int> &start = blocks.at(i).startSec;
        if (!start)
            continue;
        // With starts 0, none and 20, second 15 yields index 0 and second 20 yields index 2.
        if (*start > second)
            break;
        result = i;
    }
    return result;
}

std::optional<int> segmentIndexAt(const JournalTranscriptBlock &block, int second)
{
    std::optional<int> result;
    for (int i = 0; i < block.segments.size(); ++i) {
        // Lines that share a start second resolve to the last of them.
        if (block.segments.at(i).sec > second)
            break;
        result = i;
    }
    return result;
}

std::optional<JournalTranscriptSegment> segmentAt(const JournalTranscriptBlock &block, int second)
{
    const std::optional<int> index = segmentIndexAt(block, second);
    if (!index)
        return std::nullopt;
    return block.segments.at(*index);
}

QString incipit(const JournalTranscriptBlock &block)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // replace() edits in place, so it works on a copy and the block's text keeps the white space
    // its segment offsets count.
    const QString text = QString(block.text).replace(whiteSpace, QStringLiteral(" ")).trimmed();
    if (text.size() < kIncipitWholeBelow)
        return text;
    QString cut = text.left(kIncipitCut);
    const qsizetype lastSpace = cut.lastIndexOf(QLatin1Char(' '));
    // A last space at index 40 leaves 40 units before the "…"; one at 28 or earlier leaves all 44.
    if (lastSpace > kIncipitLastSpaceAfter)
        cut.truncate(lastSpace);
    return cut.trimmed() + QStringLiteral("…");
}

QString timestampLabel(const JournalTranscriptBlock &block)
{
    if (!block.startSec)
        return {};
    // Widened before multiplying, since a large second count in milliseconds would overflow int.
    return _fmt(qint64(*block.startSec) * 1000);
}

bool hasTranscriptTimestamps(const QList<JournalTranscriptBlock> &blocks)
{
    return std::any_of(blocks.begin(), blocks.end(), [](const JournalTranscriptBlock &block) { return block.startSec.has_value(); });
}

QString transcriptAnchorLabel(const JournalTranscriptBlock &block, int index, bool hasTimestamps)
{
    // The flag speaks for the whole transcript, so with it set a paragraph lacking its own time
    // gets an empty lead, not a "¶" number.
    const QString lead = hasTimestamps ? timestampLabel(block) : QStringLiteral("¶ %1").arg(index + 1);
    return lead + QStringLiteral(" · ") + incipit(block);
}

std::optional<TranscriptMark> transcriptSegmentMark(const JournalTranscriptBlock &block, std::optional<int> activeSecond)
{
    if (!activeSecond)
        return std::nullopt;
    const std::optional<JournalTranscriptSegment> segment = segmentAt(block, *activeSecond);
    if (!segment)
        return std::nullopt;
    const int length = int(block.text.size());
    const int start = std::clamp(segment->start, 0, length);
    // Start is already within the text, which keeps this clamp's bounds in order. In a text of 20
    // units, 15..30 becomes 15..20, and 25..30 becomes 20..20, which gives no mark.
    const int end = std::clamp(segment->end, start, length);
    if (start == end)
        return std::nullopt;
    return TranscriptMark{start, end};
}
