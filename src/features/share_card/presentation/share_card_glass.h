#pragma once

#include "features/share_card/application/share_card_palette.h"

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

// The Stained style's glass: five patterns of leaded pieces tinted from the swatch's
// background toward its accent. Shapes are built on every paint; nothing is kept.

enum class GlassPattern { rose, lancet, quatrefoil, chevron, diamond };
// 0 rose, 1 lancet, 2 quatrefoil, 3 chevron, anything else the diamond lattice.
GlassPattern glassPatternFor(int pattern);

struct GlassPiece
{
    QPainterPath fill;
    // Outlined with the lead: the fill's own outline, or, for a quatrefoil, each circle.
    std::vector<QPainterPath> outlines;
    double t = 0;
};

// The pieces of a pattern on a w × h canvas, in painting order.
std::vector<GlassPiece> shareCardGlassPieces(QSizeF size, int pattern);

struct RoseRing
{
    QPointF centre;
    double radius;
    int wedges;
};
// Outermost first.
std::vector<RoseRing> shareCardRoseRings(QSizeF size);
// Each window's box, left to right.
std::vector<QRectF> shareCardLancetWindows(QSizeF size);

// The swatch background blended toward the accent by 0.12 + 0.42 t.
Color shareCardGlassTint(const ShareCardSwatch &swatch, double t);

class ShareCardGlassPainter
{
public:
    ShareCardGlassPainter(ShareCardSwatch swatch, int pattern)
        : m_swatch(std::move(swatch))
        , m_pattern(pattern)
    { }
    void paint(QPainter &painter, const QRectF &rect) const;
    bool shouldRepaint(const ShareCardGlassPainter &old) const { return old.m_pattern != m_pattern || old.m_swatch.id != m_swatch.id; }

private:
    ShareCardSwatch m_swatch;
    int m_pattern;
};

// A composer tile: the swatch background with the pattern, `side` logical pixels square.
QImage shareCardGlassChip(const ShareCardSwatch &swatch, int pattern, double side, double devicePixelRatio);
