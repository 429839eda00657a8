#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

// Text on a card: runs of one font and colour laid out at a fixed width, each line as
// tall as its line height times its largest font, as the cards' type scale assumes.

struct CardTextSpan
{
    QString text;
    QFont font;
    double px = 14;
    QColor color;
    // A box in the line instead of text (a decorated initial): `boxWidth` wide and
    // `boxHeight` high, centred on the line, `boxGap` of space after it.
    double boxWidth = 0;
    double boxHeight = 0;
    double boxGap = 0;
    std::function<void(QPainter &, const QRectF &)> paintBox = {};
};

struct CardTextStyle
{
    double width = 300;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Multiplier of the largest font size of each line.
    double lineHeight = 1.2;
    // 0 for no limit; the last line kept ends in an ellipsis.
    int maxLines = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

// A laid-out block of a card: a size and a paint at a top-left point.
class CardPiece
{
public:
    virtual ~CardPiece() = default;
    virtual QSizeF size() const = 0;
    virtual void paint(QPainter &painter, QPointF topLeft) const = 0;
};
using CardPiecePtr = std::shared_ptr<const CardPiece>;

class CardTextBlock final : public CardPiece
{
public:
    CardTextBlock(QList<CardTextSpan> spans, const CardTextStyle &style, const QPaintDevice *device);

    // The style's width (the alignment's reference) and the lines' total height.
    QSizeF size() const override { return {m_style.width, m_height}; }
    // The widest line.
    double naturalWidth() const { return m_naturalWidth; }
    int lineCount() const { return int(m_lines.size()); }
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    void layout(const QString &text, const QPaintDevice *device);

    QList<CardTextSpan> m_spans;
    CardTextStyle m_style;
    std::unique_ptr<QTextLayout> m_layout;
    struct Line
    {
        double top;
        double height;
    };
    std::vector<Line> m_lines;
    double m_height = 0;
    double m_naturalWidth = 0;
};

// Fixed space in a column.
class CardGap final : public CardPiece
{
public:
    explicit CardGap(double height)
        : m_height(height)
    { }
    QSizeF size() const override { return {0, m_height}; }
    void paint(QPainter &, QPointF) const override { }

private:
    double m_height;
};

// A filled bar: rules and the accent dot.
class CardRule final : public CardPiece
{
public:
    CardRule(QSizeF size, QColor color)
        : m_size(size)
        , m_color(color)
    { }
    QSizeF size() const override { return m_size; }
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    QSizeF m_size;
    QColor m_color;
};

// Pieces stacked from the top, each placed across `width` by the alignment (left, centre
// or right).
class CardColumn final : public CardPiece
{
public:
    CardColumn(std::vector<CardPiecePtr> pieces, double width, Qt::Alignment alignment);
    QSizeF size() const override { return m_size; }
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    std::vector<CardPiecePtr> m_pieces;
    Qt::Alignment m_alignment;
    QSizeF m_size;
};

// A piece scaled down uniformly to fit `space` (never up), about an anchor given as
// fractions of the piece (0.5, 0.5 the centre; 0, 0 the top left).
class CardFitted final : public CardPiece
{
public:
    CardFitted(CardPiecePtr piece, QSizeF space, QPointF anchor);
    double scale() const { return m_scale; }
    QSizeF size() const override;
    void paint(QPainter &painter, QPointF topLeft) const override;

private:
    CardPiecePtr m_piece;
    QPointF m_anchor;
    double m_scale = 1;
};

// The uniform factor that fits `content` into `space`, at most 1.
double cardFitScale(QSizeF content, QSizeF space);
