#pragma once

#include "features/share_card/application/share_card_palette.h"

#include <QRectF>

class QPainter;

enum class OrnamentKind { plain, fleuron, cross, trefoil, chiRho };
// 0 plain, 1 fleuron, 2 cross, 4 Chi-Rho, anything else the trefoil.
OrnamentKind ornamentKindFor(int variant);

// The colophon's ornament in the swatch's accent, filling `rect`'s shorter side.
class OrnamentPainter
{
public:
    OrnamentPainter(ShareCardSwatch swatch, int variant)
        : m_swatch(std::move(swatch))
        , m_variant(variant)
    { }
    void paint(QPainter &painter, const QRectF &rect) const;
    bool shouldRepaint(const OrnamentPainter &old) const { return old.m_variant != m_variant || old.m_swatch.id != m_swatch.id; }

private:
    ShareCardSwatch m_swatch;
    int m_variant;
};

// The Illuminated style's double rule frame around `rect`.
class BorderRulePainter
{
public:
    explicit BorderRulePainter(ShareCardSwatch swatch)
        : m_swatch(std::move(swatch))
    { }
    void paint(QPainter &painter, const QRectF &rect) const;
    bool shouldRepaint(const BorderRulePainter &old) const { return old.m_swatch.id != m_swatch.id; }

private:
    ShareCardSwatch m_swatch;
};
