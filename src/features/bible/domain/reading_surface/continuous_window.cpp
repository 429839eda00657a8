/*
 * Pure index and offset arithmetic over values the caller passes in; nothing is kept between
 * calls. ContinuousWindowShape maps rows to chapters and back, and each of its walks steps over a
 * segment as bodyRows + 1 rows, so a change to the row order has to reach all of them together.
 * extraRow counts from the end of the requested chapter's rows, whereas chapterForRow and
 * rowOfBody count those rows in. The other functions find the chapter or verse at the top from
 * measured offsets, or estimate an offset, and answer none where the measurements do not suffice.
 */
#include "features/bible/domain/reading_surface/continuous_window.h"

#include <QStringList>

#include <algorithm>
#include <limits>

QString continuousWindowKey(const QString &translationId, const std::optional<QString> &parallelId, const QString &bookId, int chapter)
{
    // A missing parallel is written as "null", so the key has the same number of parts with or
    // without one.
    return translationId + QLatin1Char('+') + parallelId.value_or(QStringLiteral("null")) + QLatin1Char('|') + bookId + QLatin1Char('|')
        + QString::number(chapter);
}

QString continuousProgressKey(const QString &translationId, const QString &bookId, int chapter)
{
    // The fixed ":0" gives the same form as readerProgressKey without a verse.
    return translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter) + QStringLiteral(":0");
}

int ContinuousWindowShape::aboveRowCount() const
{
    if (above.isEmpty()) {
        return 0;
    }
    // Starts at 1 for the requested chapter's own divider, which exists only while segments above
    // do. Bodies of 3 and 2 rows give 1 + 4 + 3 = 8.
    int rows = 1;
    for (const ContinuousSegmentShape &segment : above) {
        rows += segment.bodyRows + 1;
    }
    return rows;
}

int ContinuousWindowShape::extraRowCount() const
{
    int rows = 0;
    for (const ContinuousSegmentShape &segment : below) {
        rows += segment.bodyRows + 1;
    }
    return rows;
}

// Row 0 is the requested chapter's divider; after it `n` counts within the current segment, whose
// divider follows its body because the list runs upwards. With a nearest body of 3 rows, row 1 is
// body row 2, row 3 is body row 0, row 4 is that segment's divider and row 5 opens the next
// segment.
ContinuousRowRef ContinuousWindowShape::aboveRow(int i) const
{
    if (i < 0 || above.isEmpty()) {
        return {};
    }
    if (i == 0) {
        return {ContinuousRowRef::Kind::requestedDivider, -1, -1};
    }
    int n = i - 1;
    for (int s = 0; s < above.size(); ++s) {
        const int body = above[s].bodyRows;
        if (n < body) {
            return {ContinuousRowRef::Kind::body, s, body - n - 1};
        }
        if (n == body) {
            return {ContinuousRowRef::Kind::divider, s, -1};
        }
        n -= body + 1;
    }
    return {};
}

// Here the divider comes first and the body follows in reading order. With a nearest body of 3
// rows, i = 0 is the divider, 1 to 3 are body rows 0 to 2, and 4 becomes 0 for the next segment.
ContinuousRowRef ContinuousWindowShape::extraRow(int i) const
{
    if (i < 0) {
        return {};
    }
    for (int s = 0; s < below.size(); ++s) {
        const int body = below[s].bodyRows;
        if (i == 0) {
            return {ContinuousRowRef::Kind::divider, s, -1};
        }
        if (i - 1 < body) {
            return {ContinuousRowRef::Kind::body, s, i - 1};
        }
        i -= body + 1;
    }
    return {};
}

std::optional<int> ContinuousWindowShape::chapterForRow(bool aboveList, int index) const
{
    if (index < 0) {
        return std::nullopt;
    }
    if (aboveList) {
        if (above.isEmpty()) {
            return std::nullopt;
        }
        if (index == 0) {
            return requestedChapter;
        }
        int n = index - 1;
        for (const ContinuousSegmentShape &segment : above) {
            // Divider and body belong to the same chapter, so their order, which differs between
            // the two lists, does not matter here.
            if (n < segment.bodyRows + 1) {
                return segment.line;
            }
            n -= segment.bodyRows + 1;
        }
        return std::nullopt;
    }
    if (index < centreRows) {
        return requestedChapter;
    }
    int n = index - centreRows;
    for (const ContinuousSegmentShape &segment : below) {
        if (n < segment.bodyRows + 1) {
            return segment.line;
        }
        n -= segment.bodyRows + 1;
    }
    return std::nullopt;
}

// Walks the chosen list once, keeping the first matching index and pushing the end out at each
// further match. This gives a gapless range only because chapters stand in line order. With the
// requested chapter 5 holding 10 rows and chapters 6 and 7 with bodies of 3 and 2, asking for 6 to
// 7 gives {10, 17}.
std::pair<int, int> ContinuousWindowShape::rowsOfChapters(bool aboveList, int firstLine, int lastLine) const
{
    std::optional<std::pair<int, int>> range;
    int index = 0;
    // `index` has to advance for chapters outside the range too, since later rows are counted from
    // it.
    const auto take = [&](int line, int count) {
        if (line >= firstLine && line <= lastLine && count > 0) {
            range = std::make_pair(range ? range->first : index, index + count);
        }
        index += count;
    };
    if (aboveList) {
        if (above.isEmpty()) {
            return {0, 0};
        }
        take(requestedChapter, 1);
        for (const ContinuousSegmentShape &segment : above) {
            take(segment.line, segment.bodyRows + 1);
        }
    } else {
        take(requestedChapter, centreRows);
        for (const ContinuousSegmentShape &segment : below) {
            take(segment.line, segment.bodyRows + 1);
        }
    }
    return range.value_or(std::make_pair(0, 0));
}

// The inverse of aboveRow and extraRow. The requested chapter is tested first because its rows
// start the centre list with no divider among them.
std::optional<ContinuousRowPlace> ContinuousWindowShape::rowOfBody(int line, int bodyRow) const
{
    if (bodyRow < 0) {
        return std::nullopt;
    }
    if (line == requestedChapter) {
        return bodyRow < centreRows ? std::optional<ContinuousRowPlace>(ContinuousRowPlace{false, bodyRow}) : std::nullopt;
    }
    // Below: each segment's divider, then its body in reading order.
    int index = centreRows;
    for (const ContinuousSegmentShape &segment : below) {
        if (segment.line == line) {
            return bodyRow < segment.bodyRows ? std::optional<ContinuousRowPlace>(ContinuousRowPlace{false, index + 1 + bodyRow})
                                              : std::nullopt;
        }
        index += segment.bodyRows + 1;
    }
    // Above, after the requested chapter's divider: each segment's body from its last row
    // up, then its divider.
    index = 1;
    for (const ContinuousSegmentShape &segment : above) {
        if (segment.line == line) {
            // The reversal matches aboveRow: in a nearest segment of 3 rows, body row 0 stands at
            // 1 + 3 - 1 - 0 = 3, and aboveRow(3) yields body row 0 again.
            return bodyRow < segment.bodyRows
                ? std::optional<ContinuousRowPlace>(ContinuousRowPlace{true, index + segment.bodyRows - 1 - bodyRow})
                : std::nullopt;
        }
        index += segment.bodyRows + 1;
    }
    return std::nullopt;
}

std::optional<int> chapterAtViewportTop(const QList<ViewportRowSpan> &rows)
{
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    // Three candidates are gathered in one pass, so the rows may come in any order. The pointers
    // refer into `rows`, and `lowest` is set whenever there is a row, which makes the last
    // fallback sound.
    const ViewportRowSpan *covering = nullptr;
    const ViewportRowSpan *firstBelow = nullptr;
    const ViewportRowSpan *lowest = nullptr;
    for (const ViewportRowSpan &row : rows) {
        // A row ending exactly at 1 does not cover the line; the row starting there does.
        if (row.top <= 1.0 && row.top + row.height > 1.0 && (!covering || row.top > covering->top)) {
            covering = &row;
        }
        if (row.top > 1.0 && (!firstBelow || row.top < firstBelow->top)) {
            firstBelow = &row;
        }
        if (!lowest || row.top > lowest->top) {
            lowest = &row;
        }
    }
    if (covering) {
        return covering->chapter;
    }
    return firstBelow ? firstBelow->chapter : lowest->chapter;
}

std::optional<int> chapterFromCaches(const QList<ChapterReveal> &aboveFurthestFirst, int requestedLine, std::optional<double> anchorReveal,
    const QList<ChapterReveal> &belowNearestFirst, double offset)
{
    const bool hasAbove = !aboveFurthestFirst.isEmpty();
    // The requested chapter's assumed reveal of 0 does not count as known: without segments above,
    // some chapter below must have a reveal, or there is nothing to judge by.
    bool known = hasAbove && anchorReveal.has_value();
    for (const QList<ChapterReveal> *list : {&aboveFurthestFirst, &belowNearestFirst}) {
        for (const ChapterReveal &entry : *list) {
            known = known || entry.reveal.has_value();
        }
    }
    if (!known) {
        return std::nullopt;
    }
    QList<ChapterReveal> entries = aboveFurthestFirst;
    entries.append(ChapterReveal{requestedLine, hasAbove ? anchorReveal : std::optional<double>(0.0)});
    entries.append(belowNearestFirst);

    const double line = offset + 2.0;
    // The furthest chapter stands in when no known reveal lies at or before the line.
    int result = entries.first().line;
    for (const ChapterReveal &entry : entries) {
        if (entry.reveal && *entry.reveal <= line) {
            result = entry.line;
        }
    }
    // A chapter without a cached reveal can lie between two known ones. With chapter 3 at 0, 4
    // unknown and 5 at 900, an offset of 500 first gives 3; the divider of 5 is still ahead, so
    // the answer becomes 4. This relies on neighbouring chapters having consecutive lines.
    for (const ChapterReveal &entry : entries) {
        if (entry.reveal && *entry.reveal > line) {
            return entry.line - 1 > result ? entry.line - 1 : result;
        }
    }
    return result;
}

bool readerInTopChapter(std::optional<int> furthestAboveLine, int requestedChapter, std::optional<int> displayLine)
{
    // Lines fall going upwards, so the reader is in the top chapter once the displayed line is no
    // greater than the furthest one. Without segments above, the requested chapter is the
    // furthest.
    return furthestAboveLine.value_or(requestedChapter) >= displayLine.value_or(requestedChapter);
}

std::optional<int> topVerseNear(int hint, double line, const VerseRevealLookup &reveal, const VerseRowLookup &hasRow)
{
    constexpr int kSteps = 6;
    constexpr int kReach = 8;
    const std::optional<double> start = reveal(hint);
    if (!start) {
        return std::nullopt;
    }
    // Verse numbers may have gaps, so the nearest number with a row is taken, never below 1.
    auto neighbour = [&](int from, int direction) -> std::optional<int> {
        for (int v = from + direction; direction < 0 ? v >= std::max(1, from - kReach) : v <= from + kReach; v += direction) {
            if (hasRow(v)) {
                return v;
            }
        }
        return std::nullopt;
    };
    // Verses that start on one line are read from the first of them.
    auto firstOnItsLine = [&](int verse, double offset) {
        int first = verse;
        for (int step = 0; step < kSteps; ++step) {
            const std::optional<int> before = neighbour(first, -1);
            // Offsets are compared exactly, and a verse without an offset differs from any number,
            // so it ends the run as well.
            if (!before || reveal(*before) != offset) {
                break;
            }
            first = *before;
        }
        return first;
    };
    int current = hint;
    // The hint starts past the line, so the walk goes up. If it runs out of neighbours or offsets,
    // the last verse reached is returned although it still starts past the line.
    if (*start > line) {
        for (int step = 0; step < kSteps; ++step) {
            const std::optional<int> candidate = neighbour(current, -1);
            if (!candidate) {
                return current;
            }
            const std::optional<double> at = reveal(*candidate);
            if (!at) {
                return current;
            }
            if (*at > line) {
                current = *candidate;
                continue;
            }
            return firstOnItsLine(*candidate, *at);
        }
        return std::nullopt;
    }
    // Going down, `current` moves through each verse while `answer` changes only when the offset
    // does. With 3 at 60, 4 and 5 at 120, 6 at 180 and the line at 130, a hint of 3 ends at 4.
    int answer = firstOnItsLine(hint, *start);
    double answerAt = *start;
    for (int step = 0; step < kSteps; ++step) {
        const std::optional<int> candidate = neighbour(current, 1);
        if (!candidate) {
            return answer;
        }
        const std::optional<double> at = reveal(*candidate);
        if (!at || *at > line) {
            return answer;
        }
        current = *candidate;
        if (*at != answerAt) {
            answer = current;
            answerAt = *at;
        }
    }
    // Six steps were used without meeting a verse past the line, so the true answer may lie
    // further on.
    return std::nullopt;
}

namespace {

// Whether `anchor` stands nearer the line than `chosen`. Verses that start on one line are
// read from the first of them: a short verse and the start of the next share the top line,
// and the short one is the verse at the top.
bool startsHigher(const VerseOffset &anchor, const std::optional<VerseOffset> &chosen)
{
    return !chosen || anchor.offset > chosen->offset || (anchor.offset == chosen->offset && anchor.verse < chosen->verse);
}

} // namespace

std::optional<int> topVisibleVerse(const QList<VerseOffset> &anchors, double line, std::optional<VerseOffset> target)
{
    std::optional<int> lowest;
    std::optional<VerseOffset> chosen;
    for (const VerseOffset &anchor : anchors) {
        if (!lowest || anchor.verse < *lowest) {
            lowest = anchor.verse;
        }
        if (anchor.offset <= line && startsHigher(anchor, chosen)) {
            chosen = anchor;
        }
    }
    // The target competes like one more anchor, both for the line and for the lowest-verse
    // fallback.
    if (target) {
        lowest = lowest ? std::min(*lowest, target->verse) : target->verse;
        if (target->offset <= line && startsHigher(*target, chosen)) {
            chosen = target;
        }
    }
    if (chosen) {
        return chosen->verse;
    }
    return lowest;
}

std::optional<double> offsetFromMountedAnchors(const QList<VerseOffset> &anchors, int verse)
{
    std::optional<VerseOffset> lo;
    std::optional<VerseOffset> hi;
    for (const VerseOffset &anchor : anchors) {
        if (!lo || anchor.verse < lo->verse) {
            lo = anchor;
        }
        if (!hi || anchor.verse > hi->verse) {
            hi = anchor;
        }
    }
    // A single verse gives no slope, and the division below would be by zero.
    if (!lo || !hi || lo->verse == hi->verse) {
        return std::nullopt;
    }
    const double step = (hi->offset - lo->offset) / (hi->verse - lo->verse);
    // Written as a negation so that NaN is refused along with flat or falling offsets.
    if (!(step > 0.0)) {
        return std::nullopt;
    }
    // Verse 3 at 100 and verse 7 at 300 give a step of 50, so verse 10 is put at 450.
    return lo->offset + (verse - lo->verse) * step;
}

std::optional<double> offsetFromChapterSpan(const QList<WindowSpan> &spans, int chapter, int verse, double maxScrollExtent)
{
    int at = -1;
    for (int i = 0; i < spans.size(); ++i) {
        if (spans[i].chapter == chapter) {
            at = i;
            break;
        }
    }
    // A positive count is needed because both divisions below rest on it.
    if (at < 0 || !spans[at].reveal || spans[at].count <= 0) {
        return std::nullopt;
    }
    const double start = *spans[at].reveal;
    const int count = spans[at].count;
    double end = 0.0;
    if (at + 1 < spans.size() && spans[at + 1].reveal) {
        end = *spans[at + 1].reveal;
    } else {
        long long later = 0;
        for (int i = at + 1; i < spans.size(); ++i) {
            later += spans[i].count;
        }
        // The rest of the scroll range is shared out by verse count. From a start of 1000 with an
        // extent of 5000, 20 verses here and 60 later, the chapter ends at 1000 + 4000 * 20 / 80 =
        // 2000; verse 11 then lies at 1500.
        end = start + (maxScrollExtent - start) * count / double(count + later);
    }
    if (end <= start) {
        return std::nullopt;
    }
    return start + (end - start) * (verse - 1) / count;
}
