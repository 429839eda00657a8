#include "shared/widgets/hanging_indent_flow.h"

#include "shared/widgets/font_px.h"
#include "shared/widgets/verse_mark_painter.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

FlowTextStyle::FlowTextStyle(const QFont &font, const QColor &colour, double lineHeight)
    : m_runs(TextRunCache::instance().forFont(font))
    , m_colour(colour)
{
    const double natural = m_runs->ascent() + m_runs->descent();
    m_height = lineHeight > 0.0 ? fontPxOf(font) * lineHeight : natural;
    m_baseline = natural > 0.0 ? m_runs->ascent() * m_height / natural : 0.0;
}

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

FlowItem FlowItem::space(double width)
{
    FlowItem item;
    item.kind = Kind::space;
    item.size = QSizeF(width, 0.0);
    item.glue = LineGlue{false, true};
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
        m_direction = direction;
        invalidate();
    }
}

void HangingIndentFlow::setEdge(VerseFlowEdge edge, double widestEdge)
{
    m_edge = std::move(edge);
    m_widestEdge = widestEdge;
    invalidate();
}

void HangingIndentFlow::measure()
{
    if (m_measured) {
        return;
    }
    m_pieces = VerseFlowPieces();
    for (const FlowItem &item : std::as_const(m_items)) {
        QSizeF size(0.0, 0.0);
        switch (item.kind) {
        case FlowItem::Kind::token:
            size = item.style ? QSizeF(item.style->runs().advance(item.text), item.style->height()) : QSizeF();
            break;
        case FlowItem::Kind::space:
        case FlowItem::Kind::glyph:
            size = item.size;
            break;
        case FlowItem::Kind::anchor:
            break;
        }
        m_pieces.append(size, item.glue.glueToPrevious, item.glue.isSpace, item.leadWidth);
    }
    reserveMarkBorders();
    finishVerseFlowPieces(m_pieces);
    m_measured = true;
}

bool HangingIndentFlow::hasMarks() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const FlowItem &item) { return !item.marks.isEmpty(); });
}

void HangingIndentFlow::reserveMarkBorders()
{
    // A border drawn around words reaches past them; the pieces where a bordered mark
    // starts or ends keep that room free of their neighbours.
    const auto bordered = [](const VerseMarkSpanInfo &mark) {
        return mark.kind == VerseMarkSpanKind::box || mark.kind == VerseMarkSpanKind::doubleBox || mark.kind == VerseMarkSpanKind::circle;
    };
    const auto carries = [this](int index, const QString &id) {
        if (index < 0 || index >= m_items.size()) {
            return false;
        }
        const QList<VerseMarkSpanInfo> &marks = m_items[index].marks;
        return std::any_of(marks.begin(), marks.end(), [&id](const VerseMarkSpanInfo &m) { return m.id == id; });
    };
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (item.kind != FlowItem::Kind::token) {
            continue;
        }
        for (const VerseMarkSpanInfo &mark : item.marks) {
            if (!bordered(mark)) {
                continue;
            }
            const double reach = markBorderReach(mark.kind, m_pieces.sizes[i].height());
            // The spaces between two words of one mark lie inside its border.
            int before = i - 1;
            while (before >= 0 && m_items[before].kind == FlowItem::Kind::space) {
                --before;
            }
            int after = i + 1;
            while (after < m_items.size() && m_items[after].kind == FlowItem::Kind::space) {
                ++after;
            }
            if (!carries(before, mark.id)) {
                m_pieces.leadingReach[i] = std::max(m_pieces.leadingReach[i], reach);
            }
            if (!carries(after, mark.id)) {
                m_pieces.trailingReach[i] = std::max(m_pieces.trailingReach[i], reach);
            }
        }
    }
}

void HangingIndentFlow::paintMarks(QPainter &painter, QPointF origin, bool overText) const
{
    QList<VerseMarkBox> boxes;
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (item.marks.isEmpty()) {
            continue;
        }
        const bool any = std::any_of(item.marks.begin(), item.marks.end(),
            [overText](const VerseMarkSpanInfo &mark) { return (mark.kind == VerseMarkSpanKind::strike) == overText; });
        if (any) {
            boxes.append(VerseMarkBox{
                QRectF(origin + m_positions[i], m_pieces.sizes[i]), item.marks, item.kind == FlowItem::Kind::space, item.leadWidth});
        }
    }
    if (!boxes.isEmpty()) {
        paintVerseMarkSpans(painter, boxes, overText, m_direction == Qt::RightToLeft, m_markAnimation ? m_markAnimation->value() : 0.0);
    }
}

VerseFlowLines HangingIndentFlow::lines() const
{
    VerseFlowLines lines;
    lines.lineStarts = m_lineStarts;
    lines.levelIndent = m_levelIndent;
    lines.indent = m_indent;
    lines.gutter = m_gutter;
    return lines;
}

double HangingIndentFlow::layout(double maxWidth)
{
    if (!std::isfinite(maxWidth)) {
        maxWidth = 0.0;
    }
    if (m_laidOut && maxWidth == m_width) {
        return m_height;
    }
    measure();
    m_positions.resize(m_items.size());
    const bool rtl = m_direction == Qt::RightToLeft;
    VerseFlowLines state = lines();
    m_height = layoutVerseFlow(
        m_pieces, state,
        [&](int index, double x, double y, double width) { m_positions[index] = QPointF(rtl ? maxWidth - x - width : x, y); }, maxWidth,
        m_edge, m_widestEdge);
    m_width = maxWidth;
    m_laidOut = true;
    return m_height;
}

double HangingIndentFlow::dryHeight(double maxWidth)
{
    if (!std::isfinite(maxWidth)) {
        maxWidth = 0.0;
    }
    measure();
    VerseFlowLines state = lines();
    return layoutVerseFlow(m_pieces, state, {}, maxWidth, m_edge, m_widestEdge);
}

void HangingIndentFlow::paint(QPainter &painter, QPointF origin) const
{
    if (!m_laidOut) {
        return;
    }
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const bool marked = hasMarks();
    if (marked) {
        paintMarks(painter, origin, false);
    }
    QColor pen;
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        const QPointF at = origin + m_positions[i];
        const QSizeF size = m_pieces.sizes[i];
        if (!clip.isNull() && !clip.intersects(QRectF(at, size))) {
            continue;
        }
        if (item.kind == FlowItem::Kind::token && item.style) {
            const TextRun &run = item.style->runs().shaped(item.text);
            if (pen != item.style->colour()) {
                pen = item.style->colour();
                painter.setPen(pen);
            }
            const QPointF baseline(at.x(), at.y() + item.style->baseline() - run.glyphBaseline);
            for (const QGlyphRun &glyphs : *run.glyphs) {
                painter.drawGlyphRun(baseline, glyphs);
            }
        } else if (item.kind == FlowItem::Kind::glyph && item.paintGlyph) {
            painter.save();
            item.paintGlyph(painter, QRectF(at, size));
            painter.restore();
            pen = QColor();
        }
    }
    if (marked) {
        paintMarks(painter, origin, true);
    }
}

std::optional<int> HangingIndentFlow::hitTest(QPointF point) const
{
    if (!m_laidOut) {
        return std::nullopt;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        const FlowItem &item = m_items[i];
        if (item.kind != FlowItem::Kind::token && item.kind != FlowItem::Kind::glyph) {
            continue;
        }
        if (QRectF(m_positions[i], m_pieces.sizes[i]).contains(point)) {
            return item.tokenIndex >= 0 ? item.tokenIndex : i;
        }
    }
    return std::nullopt;
}

QRectF HangingIndentFlow::itemRect(int index) const
{
    if (!m_laidOut || index < 0 || index >= m_items.size()) {
        return QRectF();
    }
    return QRectF(m_positions[index], m_pieces.sizes[index]);
}

QList<RowAnchor> HangingIndentFlow::anchors(double top) const
{
    QList<RowAnchor> found;
    if (!m_laidOut) {
        return found;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].anchor) {
            found.append(RowAnchor{*m_items[i].anchor, top + m_positions[i].y()});
        }
    }
    return found;
}
