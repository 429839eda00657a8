#pragma once

#include "features/share_card/application/share_card_palette.h"

#include <QRectF>

#include <array>
#include <vector>

class QPainter;

// One speckle of the parchment: its centre and radius.
struct ParchmentBlot
{
    double x;
    double y;
    double radius;
};

// The 26 speckles of a w × h paper, the same on every call.
std::vector<ParchmentBlot> parchmentBlots(QSizeF size);

// The Parchment style's paper: ruling, soft speckles, vignette. The same texture on every
// paint from a fixed seed.
class ParchmentPainter
{
public:
    explicit ParchmentPainter(ShareCardSwatch swatch)
        : m_swatch(std::move(swatch))
    { }
    void paint(QPainter &painter, const QRectF &rect) const;
    bool shouldRepaint(const ParchmentPainter &old) const { return old.m_swatch.id != m_swatch.id; }

private:
    ShareCardSwatch m_swatch;
};
