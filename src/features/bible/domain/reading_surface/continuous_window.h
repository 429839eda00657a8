#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The arithmetic of continuous reading: which row of the two lists shows what, which
// chapter stands at the top of the viewport, which verse stands at the top, and where a
// verse that is not laid out is likely to be. Positions are chapter-line positions
// (ChapterLine); the views and the screen state feed in what they measured.

// "kjv+null|john|3": the window is rebuilt whenever this changes.
QString continuousWindowKey(const QString &translationId, const std::optional<QString> &parallelId, const QString &bookId, int chapter);
// "kjv:john:4:0", the reading-progress key of a chapter reached by scrolling.
QString continuousProgressKey(const QString &translationId, const QString &bookId, int chapter);

// One neighbour chapter as the lists see it: its line position and its body rows.
struct ContinuousSegmentShape
{
    int line = 0;
    int bodyRows = 0;
};

// What a row of the window is.
struct ContinuousRowRef
{
    enum class Kind { requestedDivider, divider, body, empty };
    Kind kind = Kind::empty;
    // Index into the segments above or below (divider and body).
    int segment = -1;
    // Body row within the segment (body).
    int row = -1;

    bool operator==(const ContinuousRowRef &) const = default;
};

// Where a row stands: in the upper list (above offset 0) or the centre one, at `index`.
struct ContinuousRowPlace
{
    bool aboveList = false;
    int index = 0;

    bool operator==(const ContinuousRowPlace &) const = default;
};

// The window laid out as two lists meeting at the top of the requested chapter. Read down
// the screen: each segment above (furthest first) as its divider then its body rows; the
// requested chapter's own divider (only while segments above exist); the requested
// chapter's rows; each segment below (nearest first) as its divider then its body; the
// tail rows. The upper list holds what lies above offset 0, nearest first.
struct ContinuousWindowShape
{
    int requestedChapter = 0;
    int centreRows = 0;
    // Nearest first.
    QList<ContinuousSegmentShape> above;
    QList<ContinuousSegmentShape> below;

    int aboveRowCount() const;
    int extraRowCount() const;
    // Row i of the upper list; within a segment the rows come reversed, since that list
    // grows upwards.
    ContinuousRowRef aboveRow(int i) const;
    // Row i of the centre list after the requested chapter's rows.
    ContinuousRowRef extraRow(int i) const;
    // The line position a row belongs to; none for the tail rows and rows past the end.
    std::optional<int> chapterForRow(bool aboveList, int index) const;
    // The rows of the upper list (else the centre one) whose chapter lies in [firstLine,
    // lastLine], as [first, second); {0, 0} when none does. A chapter's rows are
    // contiguous in each list, and so are those of neighbouring chapters.
    std::pair<int, int> rowsOfChapters(bool aboveList, int firstLine, int lastLine) const;
    // The row that shows body row `bodyRow` of the chapter at `line`; none when the window
    // holds no such chapter or row.
    std::optional<ContinuousRowPlace> rowOfBody(int line, int bodyRow) const;
};

// How many chapters on either side of the one being read keep their rows once they are
// scrolled out of range: rows further away are released and built again on return, so
// the memory a long read holds stays that of a few chapters.
inline constexpr int kContinuousKeptChapters = 1;
// How many chapters on either side of the one being read keep the word-study numbers of
// their verses. A chapter joins the window below at most two past the one at the top, so
// reading on never asks for the numbers of a chapter again; one scrolled further away
// leaves and is asked for again on return.
inline constexpr int kContinuousWordStudyChapters = kContinuousKeptChapters + 2;

// A built row as the viewport shows it: its chapter, top (viewport coordinates) and height.
struct ViewportRowSpan
{
    int chapter = 0;
    double top = 0.0;
    double height = 0.0;
};

// The chapter at the viewport's top: the row covering the line 1 px below the top (the
// greatest top when several do), else the row with the smallest top below that line, else
// the greatest top. None without rows.
std::optional<int> chapterAtViewportTop(const QList<ViewportRowSpan> &rows);

// One chapter's divider reveal offset, in reading order.
struct ChapterReveal
{
    int line = 0;
    std::optional<double> reveal;
};

// The chapter at `offset` from the cached divider reveals when the rows at the top are not
// built: above (furthest first), the requested chapter (its reveal is `anchorReveal` while
// segments above exist, else 0), below (nearest first). None unless one reveal is known.
std::optional<int> chapterFromCaches(const QList<ChapterReveal> &aboveFurthestFirst, int requestedLine, std::optional<double> anchorReveal,
    const QList<ChapterReveal> &belowNearestFirst, double offset);

// Prepending waits until the chapter at the top is the furthest one loaded above.
bool readerInTopChapter(std::optional<int> furthestAboveLine, int requestedChapter, std::optional<int> displayLine);

// ---- top verse -------------------------------------------------------------------------

inline constexpr double kTopVerseLineOffset = 4.0;
inline constexpr double kTopVersePinSlack = 1.5;

using VerseRevealLookup = std::function<std::optional<double>(int verse)>;
using VerseRowLookup = std::function<bool(int verse)>;

// Walks from the previous top verse to the new one over at most 6 neighbours, each at most
// 8 numbers away; none when that is not enough (the full scan then answers).
std::optional<int> topVerseNear(int hint, double line, const VerseRevealLookup &reveal, const VerseRowLookup &hasRow);

struct VerseOffset
{
    int verse = 0;
    double offset = 0.0;
};

// The last verse starting at or above `line` among the laid-out anchors (and the route's
// target verse, which carries its own key), the first of those that start on one line;
// the lowest laid-out verse when none does; none without anchors.
std::optional<int> topVisibleVerse(const QList<VerseOffset> &anchors, double line, std::optional<VerseOffset> target = std::nullopt);

// ---- estimates -------------------------------------------------------------------------

// From the lowest and highest laid-out verses of the chapter, linearly (beyond them too).
std::optional<double> offsetFromMountedAnchors(const QList<VerseOffset> &anchors, int verse);

// One chapter of the window in reading order: its position, verse count and divider reveal.
struct WindowSpan
{
    int chapter = 0;
    int count = 0;
    std::optional<double> reveal;
};

// From the chapter's start and the next chapter's start (or a share of what is left of the
// scroll range, by verse count), linearly by verse.
std::optional<double> offsetFromChapterSpan(const QList<WindowSpan> &spans, int chapter, int verse, double maxScrollExtent);
