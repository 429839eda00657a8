#pragma once

#include "shared/verse_text/verse_flow_layout.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "shared/verse_text/verse_mark_decorations.h"
#include "shared/widgets/reader_row.h"
#include "shared/widgets/text_run_cache.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class AnimationController;
class QPainter;

// How the tokens of a flow look: font, colour and line height (a multiple of the font
// size, as the reading preferences give it; 0 keeps the font's own height). Extra line
// height is shared above and below the text in the ratio of ascent to descent.
class FlowTextStyle
{
public:
    FlowTextStyle(const QFont &font, const QColor &colour, double lineHeight = 0.0);
    // Text in `font` that keeps the line height and baseline of `strut` (a larger word
    // that must not push its line apart).
    FlowTextStyle(const QFont &font, const QColor &colour, const FlowTextStyle &strut);

    const QFont &font() const { return m_runs->font(); }
    QColor colour() const { return m_colour; }
    double height() const { return m_height; }
    double baseline() const { return m_baseline; }
    FontRuns &runs() const { return *m_runs; }

private:
    std::shared_ptr<FontRuns> m_runs;
    QColor m_colour;
    double m_height;
    double m_baseline;
};

using FlowStyle = std::shared_ptr<const FlowTextStyle>;

// Line-breaking marks of a flow item: `glueToPrevious` keeps it on the line of the item
// before it (punctuation after a word); `isSpace` marks a plain space that is advanced
// over but never breaks a line.
struct LineGlue
{
    bool glueToPrevious = false;
    bool isSpace = false;
};

// One piece of a flow: a word or punctuation token, a space, a zero-size anchor that
// reports the top of its line, or an inline glyph painted by its owner (a pilcrow, an
// icon). Besides its line glue it carries what the flow paints around it: the user's
// marks, the selection band's colour and the landing flash.
struct FlowItem
{
    enum class Kind { token, space, anchor, glyph };

    Kind kind = Kind::token;
    QString text;
    FlowStyle style;
    QSizeF size{0.0, 0.0};
    std::optional<AnchorKey> anchor;
    std::function<void(QPainter &, const QRectF &)> paintGlyph;
    LineGlue glue;
    // What hitTest answers for this item; -1 answers the item's own index.
    int tokenIndex = -1;
    // Width of a verse number at the start of this item that may hang in front of the
    // line start.
    double leadWidth = 0.0;
    // The user's marks over this piece, earliest first; painted by the flow.
    QList<VerseMarkSpanInfo> marks;
    // A whitespace token for the marks: its marks neither paint nor extend a border.
    // Spaces are whitespace.
    bool whitespace = false;
    // The selection band behind the piece, when it is selected.
    std::optional<Color> selectionColor;
    // The glow of the verse the user landed on, on every piece of that verse.
    std::optional<VerseLandingFlash> landingFlash;
    // Ranges of a token's text set in small capitals (already upper-cased).
    QList<std::pair<int, int>> smallCaps;

    static FlowItem token(const QString &text, FlowStyle style, int tokenIndex = -1);
    // The reader's between-verse space is space(6).
    static FlowItem space(double width);
    static FlowItem anchorItem(const AnchorKey &key);
    static FlowItem glyph(QSizeF size, std::function<void(QPainter &, const QRectF &)> paint);

    FlowItem &glued(LineGlue marks)
    {
        glue = marks;
        return *this;
    }
};

// A paragraph laid out from flow items: wrapped lines take the hanging `indent`, forced
// line starts (`lineStarts`, item index → indent level) begin poetry lines, `gutter` is
// an extra start margin, and right-to-left flows mirror every line. Items are measured
// once (through the text run cache); a new width only breaks the lines again.
class HangingIndentFlow
{
public:
    HangingIndentFlow();

    void setItems(QList<FlowItem> items);
    const QList<FlowItem> &items() const { return m_items; }

    void setIndent(double indent);
    void setLineStarts(const std::map<int, int> &lineStarts);
    void setLevelIndent(double levelIndent);
    void setGutter(double gutter);
    void setDirection(Qt::LayoutDirection direction);
    // Widens every line broken for want of room to the full width (justified text).
    void setJustify(bool justify);
    bool justify() const { return m_justify; }
    // The selected mark's motion (its value is the time within the cycle); none paints
    // every mark at rest.
    void setMarkAnimation(const AnimationController *animation) { m_markAnimation = animation; }
    const AnimationController *markAnimation() const { return m_markAnimation; }
    bool hasMarks() const;
    // Paint-only changes of one item; each answers whether anything changed (the owner
    // repaints). Marks that change the bordered marks' ids or kinds, or the whitespace
    // flag, lay the flow out again.
    bool setItemSelection(int index, std::optional<Color> color);
    bool setItemLandingFlash(int index, std::optional<VerseLandingFlash> flash);
    bool setItemMarks(int index, QList<VerseMarkSpanInfo> marks, bool whitespace);
    // A token's text style; one with another font or line box lays the flow out again.
    bool setItemStyle(int index, FlowStyle style);
    // The animation of the landing flash the flow paints (its last flashing item's), for
    // the owner to repaint on; none without a flash.
    const AnimationController *landingFlashAnimation() const;
    // The start edge of each line by its top (a drop cap pushes the first lines in), and
    // the widest edge it gives; none for a plain paragraph.
    void setEdge(VerseFlowEdge edge, double widestEdge);

    double indent() const { return m_indent; }
    const std::map<int, int> &lineStarts() const { return m_lineStarts; }
    double levelIndent() const { return m_levelIndent; }
    double gutter() const { return m_gutter; }
    Qt::LayoutDirection direction() const { return m_direction; }

    // Lays the items out `maxWidth` wide and returns the height. An infinite or NaN width
    // counts as 0.
    double layout(double maxWidth);
    // The height a layout at `maxWidth` would have, placing nothing.
    double dryHeight(double maxWidth);
    QSizeF size() const { return QSizeF(m_width, m_height); }

    void paint(QPainter &painter, QPointF origin = QPointF()) const;

    // The piece under `point` (flow coordinates), every piece but an anchor standing as tall
    // as its line: its tokenIndex, else its item index.
    std::optional<int> hitTest(QPointF point) const;
    QRectF itemRect(int index) const;
    // Every anchor with the top of the line where the piece after it stands, shifted by `top`.
    QList<RowAnchor> anchors(double top = 0.0) const;
    // The top of the line that stands at `y` (flow coordinates), or none between lines and
    // outside them.
    std::optional<double> lineTopAt(double y) const;

private:
    void measure();
    void paintMarks(QPainter &painter, QPointF origin, bool overText) const;
    void paintLandingFlash(QPainter &painter, QPointF origin) const;
    void paintSelection(QPainter &painter, QPointF origin) const;
    TextShaping shapingOf(const FlowItem &item) const;
    VerseFlowLines lines() const;
    void invalidate()
    {
        m_laidOut = false;
        m_dryHeights.clear();
    }

    QList<FlowItem> m_items;
    VerseFlowPieces m_pieces;
    bool m_measured = false;

    double m_indent = 0.0;
    std::map<int, int> m_lineStarts;
    double m_levelIndent = 0.0;
    double m_gutter = 0.0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    bool m_justify = false;
    const AnimationController *m_markAnimation = nullptr;
    VerseFlowEdge m_edge;
    double m_widestEdge = 0.0;

    bool m_laidOut = false;
    double m_width = 0.0;
    double m_height = 0.0;
    // Heights answered for other widths since the last change (a list asks a row's height
    // for the same few widths again and again).
    QHash<double, double> m_dryHeights;
    QList<QPointF> m_positions;
    // Extra width of each piece on justified lines (spaces only).
    QList<double> m_stretch;
    // The height of the line each piece stands on, for hit tests.
    QList<double> m_lineHeights;
    QSizeF placedSize(int index) const;
};
