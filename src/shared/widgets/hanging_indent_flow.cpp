/*
 * Places a list of words, spaces, glyphs and anchors on wrapped lines, paints them with their
 * marks, selection and flash, and answers questions about where they stand. measure() turns the
 * items into m_pieces, and layout() places those for one width into m_positions, m_stretch and
 * m_lineHeights, which share the items' indices. Setters that can change a piece's size clear
 * m_measured as well as calling invalidate(); those that only affect placement just invalidate,
 * and pure colour changes do neither. Painting and the position queries give nothing until
 * layout() has run.
 */
#include "shared/widgets/hanging_indent_flow.h"

#include "shared/verse_text/verse_flow_justify.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/verse_band_painter.h"
#include "shared/widgets/verse_mark_painter.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// A positive lineHeight is a multiple of the font's pixel size; zero or less keeps the font's
// natural height. The baseline moves in proportion, so extra height is shared above and below the
// text: a 16 px font with ascent 15 and descent 5 at lineHeight 1.5 becomes 24 high with its
// baseline at 15 * 24 / 20 = 18.
FlowTextStyle::FlowTextStyle(const QFont &font, const QColor &colour, double lineHeight)
    : m_runs(TextRunCache::instance().forFont(font))
    , m_colour(colour)
{
    const double natural = m_runs->ascent() + m_runs->descent();
    m_height = lineHeight > 0.0 ? fontPxOf(font) * lineHeight : natural;
    m_baseline = natural > 0.0 ? m_runs->ascent() * m_height / natural : 0.0;
}

// Takes height and baseline from the strut instead of from its own font, so that runs in different
// fonts stand on one baseline and do not change the height of the line.
FlowTextStyle::FlowTextStyle(const QFont &font, const QColor &colour, const FlowTextStyle &strut)
    : m_runs(TextRunCache::instance().forFont(font))
    , m_colour(colour)
    , m_height(strut.height())
    , m_baseline(strut.baseline())
{ }

FlowItem FlowItem::token(const QString &text, FlowStyle style, int tokenIndex)
{
    FlowItem item;
    item.kind = Kind::token;
    item.text = text;
    item.style = std::move(style);
    item.tokenIndex = tokenIndex;
    return item;
}

// The height is zero, so a space never makes its line taller; hitTest gives it the height of the
// line it stands on instead.
FlowItem FlowItem::space(double width)
{
    FlowItem item;
    item.kind = Kind::space;
    item.size = QSizeF(width, 0.0);
    item.glue = LineGlue{false, true};
    item.whitespace = true;
    return item;
}

FlowItem FlowItem::anchorItem(const AnchorKey &key)
{
    FlowItem item;
    item.kind = Kind::anchor;
    item.anchor = key;
    return item;
}

FlowItem FlowItem::glyph(QSizeF size, std::function<void(QPainter &, const QRectF &)> paint)
{
    FlowItem item;
    item.kind = Kind::glyph;
    item.size = size;
    item.paintGlyph = std::move(paint);
    return item;
}

HangingIndentFlow::HangingIndentFlow() = default;

void HangingIndentFlow::setItems(QList<FlowItem> items)
{
    m_items = std::move(items);
    m_measured = false;
    invalidate();
}

void HangingIndentFlow::setIndent(double indent)
{
    // NaN never equals itself, so a NaN always lays out again.
    if (!(indent == m_indent)) {
        m_indent = indent;
        invalidate();
    }
}

void HangingIndentFlow::setLineStarts(const std::map<int, int> &lineStarts)
{
    if (lineStarts != m_lineStarts) {
        m_lineStarts = lineStarts;
        invalidate();
    }
}

void HangingIndentFlow::setLevelIndent(double levelIndent)
{
    if (!(levelIndent == m_levelIndent)) {
        m_levelIndent = levelIndent;
        invalidate();
    }
}

void HangingIndentFlow::setGutter(double gutter)
{
    if (!(gutter == m_gutter)) {
        m_gutter = gutter;
        invalidate();
    }
}

void HangingIndentFlow::setDirection(Qt::LayoutDirection direction)
{
    if (direction != m_direction) {
        // The direction is also passed to placement, so both the measured widths and the positions
        // depend on it.
        m_direction = direction;
        // Tokens are shaped with the flow's base direction.
        m_measured = false;
        invalidate();
    }
}

// Lays out again on every call, because the new edge is not compared with the old one; calling it
// with an unchanged edge costs a full placement.
void HangingIndentFlow::setEdge(VerseFlowEdge edge, double widestEdge)
{
    m_edge = std::move(edge);
    m_widestEdge = widestEdge;
    invalidate();
}

TextShaping HangingIndentFlow::shapingOf(const FlowItem &item) const
{
    return TextShaping{m_direction, item.smallCaps};
}

// Appends exactly one child per item, in order, which is what lets the rest of the class use an
// item's index for its piece. The sizes do not depend on the width available, so one measurement
// serves layout() and dryHeight() at any width.
void HangingIndentFlow::measure()
{
    if (m_measured) {
        return;
    }
    QList<VerseFlowChild> children;
    children.reserve(m_items.size());
    for (const FlowItem &item : std::as_const(m_items)) {
        VerseFlowChild child;
        switch (item.kind) {
        case FlowItem::Kind::token:
            child.size = item.style ? QSizeF(item.style->runs().advance(item.text, shapingOf(item)), item.style->height()) : QSizeF();
            break;
        case FlowItem::Kind::space:
        case FlowItem::Kind::glyph:
            child.size = item.size;
            break;
        case FlowItem::Kind::anchor:
            child.size = QSizeF(0.0, 0.0);
            break;
        }
        child.glued = item.glue.glueToPrevious;
        child.spacer = item.glue.isSpace;
        child.whitespace = item.whitespace;
        child.leadWidth = item.leadWidth;
        for (const VerseMarkSpanInfo &mark : item.marks) {
            child.borders.append(VerseFlowBorder{mark.id, mark.kind});
        }
        children.append(std::move(child));
    }
    m_pieces = measureVerseFlowChildren(children);
    m_measured = true;
}

bool HangingIndentFlow::hasMarks() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const FlowItem &item) { return !item.marks.isEmpty(); });
}

namespace {

// The (id, kind) of the bordered marks, which decide the room the layout keeps.
QList<VerseFlowBorder> borderShapes(const QList<VerseMarkSpanInfo> &marks)
{
    QList<VerseFlowBorder> shapes;
    for (const VerseMarkSpanInfo &mark : marks) {
        if (mark.kind == VerseMarkSpanKind::box || mark.kind == VerseMarkSpanKind::circle || mark.kind == VerseMarkSpanKind::doubleBox) {
            shapes.append(VerseFlowBorder{mark.id, mark.kind});
        }
    }
    return shapes;
}

// Compares length, ids, kinds and order: the four-iterator form of std::equal returns false for
// lists of different length, and the same shapes in another order also count as different.
bool sameShapes(const QList<VerseFlowBorder> &a, const QList<VerseFlowBorder> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const VerseFlowBorder &x, const VerseFlowBorder &y) { return x.id == y.id && x.kind == y.kind; });
}

} // namespace

// Returns whether the colour really changed, so a caller can skip repainting when it did not. The
// layout stays valid because a selection takes no room; a bad index is ignored.
bool HangingIndentFlow::setItemSelection(int index, std::optional<Color> color)
{
    if (index < 0 || index >= m_items.size() || m_items[index].selectionColor == color) {
        return false;
    }
    m_items[index].selectionColor = color;
    return true;
}

bool HangingIndentFlow::setItemLandingFlash(int index, std::optional<VerseLandingFlash> flash)
{
    if (index < 0 || index >= m_items.size() || m_items[index].landingFlash == flash) {
        return false;
    }
    m_items[index].landingFlash = flash;
    return true;
}

bool HangingIndentFlow::setItemMarks(int index, QList<VerseMarkSpanInfo> marks, bool whitespace)
{
    if (index < 0 || index >= m_items.size()) {
        return false;
    }
    FlowItem &item = m_items[index];
    if (item.whitespace == whitespace && item.marks == marks) {
        return false;
    }
    // Decided before the old marks are overwritten below. Turning a circle into a box under the
    // same id changes the shapes and lays out again, while a change that leaves the bordered ids
    // and kinds alone is only painted differently.
    const bool relayout = item.whitespace != whitespace || !sameShapes(borderShapes(item.marks), borderShapes(marks));
    item.marks = std::move(marks);
    item.whitespace = whitespace;
    if (relayout) {
        m_measured = false;
        invalidate();
    }
    return true;
}

// A null style is refused, so an item cannot lose its style here. The result is true for a mere
// change of colour too, although the layout is then kept.
bool HangingIndentFlow::setItemStyle(int index, FlowStyle style)
{
    if (index < 0 || index >= m_items.size() || !style || m_items[index].style == style) {
        return false;
    }
    FlowItem &item = m_items[index];
    // Only these three values affect a piece's size or where its text sits, so a new style that
    // shares them keeps the current layout.
    const bool relayout = !item.style || item.style->font() != style->font() || item.style->height() != style->height()
        || item.style->baseline() != style->baseline();
    item.style = std::move(style);
    if (relayout) {
        m_measured = false;
        invalidate();
    }
    return true;
}

// Searches from the end, so when several items flash the last one's animation is returned, and
// null when none does.
const AnimationController *HangingIndentFlow::landingFlashAnimation() const
{
    for (auto it = m_items.crbegin(); it != m_items.crend(); ++it) {
        if (it->landingFlash) {
            return it->landingFlash->opacity;
        }
    }
    return nullptr;
}

// Called twice by paint(), once beneath the text and once over it; verseMarkPassIncludes decides
// which items take part in which pass. Without a mark animation the progress passed on is 0.
void HangingIndentFlow::paintMarks(QPainter &painter, QPointF origin, bool overText) const
{
    QList<VerseMarkBox> boxes;
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (item.marks.isEmpty() || !verseMarkPassIncludes(item.marks, overText)) {
            continue;
        }
        boxes.append(VerseMarkBox{QRectF(origin + m_positions[i], placedSize(i)), item.marks, item.whitespace, item.leadWidth});
    }
    if (!boxes.isEmpty()) {
        paintVerseMarkSpans(painter, boxes, overText, m_direction == Qt::RightToLeft, m_markAnimation ? m_markAnimation->value() : 0.0);
    }
}

void HangingIndentFlow::paintLandingFlash(QPainter &painter, QPointF origin) const
{
    QList<VerseFlashPiece> pieces;
    std::optional<VerseLandingFlash> flash;
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (!item.landingFlash) {
            continue;
        }
        const QRectF rect(origin + m_positions[i], placedSize(i));
        pieces.append(VerseFlashPiece{rect, true, item.glue.isSpace});
        // Spaces and empty pieces are collected but cannot supply the flash itself. The last piece
        // with a real area does, and if there is none, nothing is painted.
        if (!item.glue.isSpace && rect.width() > 0 && rect.height() > 0) {
            flash = item.landingFlash;
        }
    }
    if (!flash) {
        return;
    }
    paintVerseLandingFlash(
        painter, verseLandingLines(pieces), QRectF(origin, QSizeF(m_width, m_height)), m_direction == Qt::RightToLeft, *flash);
}

void HangingIndentFlow::paintSelection(QPainter &painter, QPointF origin) const
{
    if (std::none_of(m_items.begin(), m_items.end(), [](const FlowItem &item) { return item.selectionColor.has_value(); })) {
        return;
    }
    QList<VerseBandPiece> pieces;
    pieces.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i) {
        // Pieces without a colour are passed on as well, so the band painter sees where the
        // selection is interrupted.
        pieces.append(VerseBandPiece{QRectF(origin + m_positions[i], placedSize(i)), m_items[i].selectionColor});
    }
    paintVerseSelectionBands(painter, pieces);
}

// Gives layout() and dryHeight() the same line settings, so that a height asked for in advance
// agrees with the later layout.
VerseFlowLines HangingIndentFlow::lines() const
{
    VerseFlowLines lines;
    lines.lineStarts = m_lineStarts;
    lines.levelIndent = m_levelIndent;
    lines.indent = m_indent;
    lines.gutter = m_gutter;
    return lines;
}

// The measurement is kept, since justification adds its stretch after the pieces have been placed.
void HangingIndentFlow::setJustify(bool justify)
{
    if (justify != m_justify) {
        m_justify = justify;
        invalidate();
    }
}

namespace {

// The height of the line each piece stands on: its line's tallest piece (the pieces of a line
// share their top).
QList<double> lineHeightsOf(const QList<QPointF> &positions, const QList<QSizeF> &sizes)
{
    const int count = int(std::min(positions.size(), sizes.size()));
    QList<double> heights(count, 0.0);
    int start = 0;
    while (start < count) {
        int end = start + 1;
        // Every piece is compared with the first one of its line. Tops of 0, 0 and 24 with heights
        // of 20, 0 and 18 form two lines and give 20, 20 and 18, so a space gets the height of the
        // word beside it.
        while (end < count && std::abs(positions[end].y() - positions[start].y()) < 0.01) {
            ++end;
        }
        double tallest = 0.0;
        for (int i = start; i < end; ++i) {
            tallest = std::max(tallest, sizes[i].height());
        }
        std::fill(heights.begin() + start, heights.begin() + end, tallest);
        start = end;
    }
    return heights;
}

} // namespace

QSizeF HangingIndentFlow::placedSize(int index) const
{
    const QSizeF size = m_pieces.sizes[index];
    return index < m_stretch.size() ? QSizeF(size.width() + m_stretch[index], size.height()) : size;
}

double HangingIndentFlow::layout(double maxWidth)
{
    // An infinite or NaN width is treated as 0. A NaN would never equal m_width, so the cached
    // layout below could not be reused.
    if (!std::isfinite(maxWidth)) {
        maxWidth = 0.0;
    }
    if (m_laidOut && maxWidth == m_width) {
        return m_height;
    }
    measure();
    VerseFlowPlacement placement = placeVerseFlow(m_pieces, lines(), maxWidth, m_direction == Qt::RightToLeft, m_edge, m_widestEdge);
    m_positions = std::move(placement.positions);
    // Runs after the positions are stored, because justification works on m_positions; the line
    // heights follow, as they group the pieces by those positions.
    m_stretch = m_justify ? justifyVerseFlowLines(m_pieces, m_lineStarts, m_positions, placement.width, m_direction == Qt::RightToLeft)
                          : QList<double>();
    m_lineHeights = lineHeightsOf(m_positions, m_pieces.sizes);
    m_height = placement.height;
    m_width = maxWidth;
    m_laidOut = true;
    return m_height;
}

// Finds the height for a width without touching the positions, so the flow can be asked about
// other widths while it stays laid out for painting. Heights are remembered per width, and the
// current layout answers directly when the width is its own. Justification plays no part, since it
// leaves the height unchanged.
double HangingIndentFlow::dryHeight(double maxWidth)
{
    if (!std::isfinite(maxWidth)) {
        maxWidth = 0.0;
    }
    if (m_laidOut && maxWidth == m_width) {
        return m_height;
    }
    if (const auto known = m_dryHeights.constFind(maxWidth); known != m_dryHeights.constEnd()) {
        return *known;
    }
    measure();
    const double height = dryVerseFlowHeight(m_pieces, lines(), maxWidth, m_edge, m_widestEdge);
    m_dryHeights.insert(maxWidth, height);
    return height;
}

// Paints from back to front: landing flash, marks beneath the text, selection, text and glyphs,
// then marks over the text. The origin is added here because stored positions are relative to the
// flow's own corner.
void HangingIndentFlow::paint(QPainter &painter, QPointF origin) const
{
    if (!m_laidOut) {
        return;
    }
    // Without clipping this stays a null rectangle, which the test below takes as permission to
    // draw every item.
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    paintLandingFlash(painter, origin);
    const bool marked = hasMarks();
    if (marked) {
        paintMarks(painter, origin, false);
    }
    paintSelection(painter, origin);
    QColor pen;
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        const QPointF at = origin + m_positions[i];
        const QSizeF size = placedSize(i);
        // Points and accents of Hebrew and Greek reach above and below the line box, so the
        // visibility test keeps a line's height of slack on every side.
        if (!clip.isNull() && !clip.intersects(QRectF(at, size).adjusted(-size.height(), -size.height(), size.height(), size.height()))) {
            continue;
        }
        if (item.kind == FlowItem::Kind::token && item.style) {
            const TextRun &run = item.style->runs().shaped(item.text, shapingOf(item));
            if (pen != item.style->colour()) {
                pen = item.style->colour();
                painter.setPen(pen);
            }
            // The glyph runs already carry their own offset down to the baseline, so it is taken
            // off again: a piece at 100 with a style baseline of 18 and a glyphBaseline of 15 is
            // drawn from 103, which puts the text on 118.
            const QPointF baseline(at.x(), at.y() + item.style->baseline() - run.glyphBaseline);
            for (const QGlyphRun &glyphs : *run.glyphs) {
                painter.drawGlyphRun(baseline, glyphs);
            }
        } else if (item.kind == FlowItem::Kind::glyph && item.paintGlyph) {
            painter.save();
            item.paintGlyph(painter, QRectF(at, size));
            painter.restore();
            // Forgets the remembered pen, so the next token sets its colour again after foreign
            // painting code has run.
            pen = QColor();
        }
    }
    if (marked) {
        paintMarks(painter, origin, true);
    }
}

// The point is relative to the flow's corner, without the origin given to paint(). The first match
// wins, and as QRectF::contains includes the edges, a point on the border between two pieces
// belongs to the earlier one.
std::optional<int> HangingIndentFlow::hitTest(QPointF point) const
{
    if (!m_laidOut) {
        return std::nullopt;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (item.kind == FlowItem::Kind::anchor) {
            continue;
        }
        // A space has no height of its own, and a short piece leaves part of its line bare:
        // each piece answers for its line's whole height, so a press between two words or
        // two lines still finds the run it is in.
        if (QRectF(m_positions[i], QSizeF(placedSize(i).width(), m_lineHeights.value(i))).contains(point)) {
            // A negative tokenIndex means the item has none, and its position in the list is
            // returned instead.
            return item.tokenIndex >= 0 ? item.tokenIndex : i;
        }
    }
    return std::nullopt;
}

// Gives the piece's own height, not its line's, and includes the justification stretch; before
// layout or for a bad index the rectangle is null.
QRectF HangingIndentFlow::itemRect(int index) const
{
    if (!m_laidOut || index < 0 || index >= m_items.size()) {
        return QRectF();
    }
    return QRectF(m_positions[index], placedSize(index));
}

std::optional<double> HangingIndentFlow::lineTopAt(double y) const
{
    if (!m_laidOut) {
        return std::nullopt;
    }
    // A tall piece (a verse number raised above the line) can reach into the next line:
    // the lowest line that holds `y` is the one standing there.
    std::optional<double> found;
    for (int i = 0; i < m_positions.size() && i < m_lineHeights.size(); ++i) {
        const double top = m_positions[i].y();
        // The range leaves out the bottom edge, so a `y` exactly between two lines belongs to the
        // lower one. With one line at 0 reaching to 30 and the next at 24, a `y` of 26 lies in
        // both and gives 24.
        if (top <= y && y < top + m_lineHeights[i] && (!found || top > *found)) {
            found = top;
        }
    }
    return found;
}

QList<RowAnchor> HangingIndentFlow::anchors(double top) const
{
    QList<RowAnchor> found;
    if (!m_laidOut) {
        return found;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].anchor) {
            continue;
        }
        // An anchor marks where the piece after it begins. Having no width it stays at the
        // end of a full line when that piece wraps to the next, so it takes that piece's line.
        int next = i + 1;
        // Neighbouring anchors are skipped, so several in a row all take the line of the same
        // following piece.
        while (next < m_items.size() && m_items[next].kind == FlowItem::Kind::anchor) {
            ++next;
        }
        // An anchor left at 0 whose next piece wrapped to 24 is reported at 124 when `top` is 100.
        // With no piece after it, an anchor keeps its own line.
        const double lineTop = next < m_items.size() ? m_positions[next].y() : m_positions[i].y();
        found.append(RowAnchor{*m_items[i].anchor, top + lineTop});
    }
    return found;
}
