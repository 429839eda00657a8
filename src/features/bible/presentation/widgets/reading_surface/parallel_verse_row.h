#pragma once

#include "features/bible/application/reading_surface/verse_typography_span.h"
#include "shared/widgets/hanging_indent_flow.h"

#include <QFont>
#include <QString>

#include <memory>

// How the second translation's lines look under a chapter's tiles: the text a point
// smaller than the reading size in the secondary colour at line height 1.55, italics for
// a placeholder, and the 9.5 px bold label.
struct ParallelVerseStyle
{
    FlowStyle text;
    // Quoted speech: the text at the quotation weight.
    FlowStyle quoted;
    FlowStyle placeholder;
    FlowStyle label;
    QColor rule;

    // Size = the reading size − 1, kept within 12 … 40.
    static double textSize(double readingSize);
};

// What one verse's parallel line says.
struct ParallelVerseContent
{
    // The translation's abbreviation, else its id in capitals.
    QString label;
    // The verse, or "…" / the note / "Not included in this edition." when `placeholder`.
    QString text;
    bool placeholder = false;
    bool rightToLeft = false;
    // The page's direction: a right-to-left page keeps the label's gutter on its right,
    // under the verse number.
    Qt::LayoutDirection pageDirection = Qt::LeftToRight;
    // Quoted speech and small capitals of the verse, when it has any.
    std::optional<QList<VerseTypographyPiece>> typography;
    // "<translation name>: <text>".
    QString accessibleText;
};

// The second translation's line beneath a verse. With a gutter the label stands in it,
// scaled down to fit, and the text follows in a box with a two-pixel rule on its left;
// the gutter is on the page's start side. Without one the label leads the text inline,
// left to right.
class ParallelVerseBlock
{
public:
    static constexpr double kTopGap = 4.0;
    static constexpr double kLabelTop = 5.0;
    static constexpr double kGap = 10.0;
    static constexpr double kRuleWidth = 2.0;
    static constexpr double kTextPadding = 10.0;

    ParallelVerseBlock(std::shared_ptr<const ParallelVerseStyle> style, ParallelVerseContent content, double gutter);

    const ParallelVerseContent &content() const { return m_content; }
    double gutter() const { return m_gutter; }
    // The height under `width`, the 4 px above included.
    double layout(double width);
    void paint(QPainter &painter, QPointF origin) const;
    // Where the text's first line starts, relative to the block, after `layout`.
    QPointF textOrigin() const { return m_textOrigin; }
    // The label's gutter box relative to the block, after `layout` (empty without one).
    QRectF labelBox() const { return m_labelBox; }
    const HangingIndentFlow &flow() const { return m_flow; }

private:
    void appendTypography(QList<FlowItem> &items, double space) const;

    std::shared_ptr<const ParallelVerseStyle> m_style;
    ParallelVerseContent m_content;
    double m_gutter;
    HangingIndentFlow m_flow;
    QPointF m_textOrigin;
    QRectF m_labelBox;
    QRectF m_ruleRect;
    double m_textHeight = 0.0;
    double m_labelScale = 1.0;
};
