/*
 * Builds the leaded glass of a card as a flat list of pieces and paints it. The pattern number
 * picks one builder, which works from the origin of the given size and appends pieces that carry a
 * fill, lead outlines and a tint position t. The painter moves the origin to its target rectangle,
 * turns each t into a colour between the swatch's background and accent, fills the piece and then
 * strokes its lead. Order matters, since a later piece covers what lies under it. The small chip
 * runs the same painter on an image of its own.
 */
#include "features/share_card/presentation/share_card_glass.h"

#include "features/share_card/presentation/styles/share_card_trim.h"
#include "utils/positive_modulo.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

GlassPiece piece(QPainterPath path, double t)
{
    GlassPiece out;
    // Copies the path before the next line moves it away; in the other order the lead would be
    // stroked from an emptied path.
    out.outlines.push_back(path);
    out.fill = std::move(path);
    out.t = t;
    return out;
}

void rose(std::vector<GlassPiece> &out, QSizeF size)
{
    // Each wedge reaches all the way to the centre, so the larger rings have to come first and the
    // smaller ones then cover their inner parts.
    for (const RoseRing &ring : shareCardRoseRings(size)) {
        const QRectF circle(ring.centre.x() - ring.radius, ring.centre.y() - ring.radius, ring.radius * 2, ring.radius * 2);
        // Rings of 18, 12 and 6 wedges give steps of 20, 30 and 60 degrees.
        const double step = 360.0 / ring.wedges;
        for (int i = 0; i < ring.wedges; ++i) {
            QPainterPath wedge(ring.centre);
            // Angles grow clockwise on screen; Qt's arcs count counter-clockwise.
            wedge.arcTo(circle, -step * i, -step);
            wedge.closeSubpath();
            GlassPiece glass;
            glass.fill = wedge;
            // t runs through 0, 1/3 and 2/3. The wedge counts are multiples of 3, so the last
            // wedge of a ring also differs from the first one beside it.
            glass.t = (i % 3) / 3.0;
            // The lead as its two spokes and its arc: round caps meet as the round joins
            // of the closed outline would, and three short strokes rasterise far faster
            // than one long outline around a wedge this large.
            QPainterPath arc;
            // Starts the path on the rim, which makes element 0 the end of the first spoke.
            // Without it arcTo would add a line from (0, 0) to the arc.
            arc.arcMoveTo(circle, -step * i);
            arc.arcTo(circle, -step * i, -step);
            for (const QPointF &end : {QPointF(arc.elementAt(0)), arc.currentPosition()}) {
                QPainterPath spoke(ring.centre);
                spoke.lineTo(end);
                glass.outlines.push_back(spoke);
            }
            glass.outlines.push_back(arc);
            out.push_back(std::move(glass));
        }
    }
}

void lancet(std::vector<GlassPiece> &out, QSizeF size)
{
    const std::vector<QRectF> windows = shareCardLancetWindows(size);
    const double radius = size.width() / 5 / 2;
    for (size_t i = 0; i < windows.size(); ++i) {
        const QRectF box = windows[i];
        // On a 360 wide card a column is 72, so radius is 36, but the window is only 66 wide and r
        // becomes 33. The two arcs then meet in the middle of the top edge. The height limit keeps
        // the arcs from passing the bottom of a very low box.
        const double r = std::min({radius, box.width() / 2, box.height()});
        QPainterPath path;
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + r);
        // Qt's 180 degrees is the left end and 90 the top, so a sweep of -90 runs clockwise from
        // the left side up to the top edge.
        path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 180, -90);
        path.lineTo(box.right() - r, box.top());
        path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
        out.push_back(piece(path, double(i) / 5));
    }
}

void quatrefoil(std::vector<GlassPiece> &out, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // Centres lie 64 apart and a piece reaches 14 + 16 = 30 from its centre, so 4 units of
    // background stay visible between neighbours.
    for (double y = -32; y < h + 64; y += 64) {
        for (double x = -32; x < w + 64; x += 64) {
            GlassPiece glass;
            // Filled with the winding rule the four circles read as one shape, without
            // the cost of joining their outlines.
            glass.fill.setFillRule(Qt::WindingFill);
            const QPointF offsets[] = {{14, 0}, {0, 14}, {-14, 0}, {0, -14}};
            for (const QPointF &offset : offsets) {
                QPainterPath circle;
                circle.addEllipse(QPointF(x, y) + offset, 16, 16);
                glass.fill.addPath(circle);
                glass.outlines.push_back(circle);
            }
            // The first sums are negative, hence the positive modulo: -64 becomes 32 and t is 1/3.
            // A step of 64 to the right or down changes the remainder, so such neighbours never
            // share a tint.
            glass.t = positiveModulo(x + y, 96) / 96;
            out.push_back(std::move(glass));
        }
    }
}

void chevron(std::vector<GlassPiece> &out, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // The lower edge of a band, y + 34 at the sides and y + 10.2 in the middle, is the upper edge
    // of the next, as 34 - 23.8 = 10.2. The bands therefore tile without gaps; change one of these
    // numbers and the others must follow.
    for (int k = 0; 34.0 * k < h + w; ++k) {
        const double y = 34.0 * k;
        QPainterPath band;
        band.moveTo(0, y);
        band.lineTo(w / 2, y - 23.8);
        band.lineTo(w, y);
        band.lineTo(w, y + 34);
        band.lineTo(w / 2, y + 10.2);
        band.lineTo(0, y + 34);
        band.closeSubpath();
        out.push_back(piece(band, (k % 4) / 4.0));
    }
}

void diamond(std::vector<GlassPiece> &out, QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // Rows are 20 apart while a diamond is 40 high, and odd rows move by half a diamond's width,
    // so the rows interlock into a closed lattice. Starting at -40 fills the top and left edges
    // too.
    for (int k = 0; - 40.0 + 20.0 * k < h + 40; ++k) {
        const double y = -40.0 + 20.0 * k;
        const double shift = k % 2 == 1 ? 20 : 0;
        for (double x0 = -40; x0 < w + 40; x0 += 40) {
            const double x = x0 + shift;
            QPainterPath path;
            path.moveTo(x, y - 20);
            path.lineTo(x + 20, y);
            path.lineTo(x, y + 20);
            path.lineTo(x - 20, y);
            path.closeSubpath();
            // Uses x0 without the row's shift. In row 0 the columns -40, 0 and 40 give remainders
            // 0, 1 and 2, so t is 0, 1/3 and 2/3, and neighbours in a row differ.
            out.push_back(piece(path, positiveModulo(k + 1 + x0, 3) / 3));
        }
    }
}

} // namespace

GlassPattern glassPatternFor(int pattern)
{
    switch (pattern) {
    case 0:
        return GlassPattern::rose;
    case 1:
        return GlassPattern::lancet;
    case 2:
        return GlassPattern::quatrefoil;
    case 3:
        return GlassPattern::chevron;
    default:
        return GlassPattern::diamond;
    }
}

std::vector<RoseRing> shareCardRoseRings(QSizeF size)
{
    const QPointF centre(size.width() / 2, 0.42 * size.height());
    const double longer = std::max(size.width(), size.height());
    std::vector<RoseRing> rings;
    for (int n = 3; n >= 1; --n) {
        // On a 360 square the radii are 223.2, 148.8 and 74.4 around (180, 151.2). The corners lie
        // outside even the largest ring and keep the plain background.
        rings.push_back({centre, 0.62 * longer * n / 3, 6 * n});
    }
    return rings;
}

std::vector<QRectF> shareCardLancetWindows(QSizeF size)
{
    const double c = size.width() / 5;
    std::vector<QRectF> windows;
    for (int i = 0; i < 5; ++i) {
        const double top = i % 2 == 0 ? 0.16 * size.height() : 0.1 * size.height();
        // The 3 units taken off each side leave 6 between windows. With width and height 360 the
        // second window spans x from 75 to 141 and starts at y = 36, while its neighbours start at
        // 57.6.
        windows.emplace_back(QPointF(i * c + 3, top), QPointF(i * c + c - 3, size.height()));
    }
    return windows;
}

std::vector<GlassPiece> shareCardGlassPieces(QSizeF size, int pattern)
{
    std::vector<GlassPiece> out;
    switch (glassPatternFor(pattern)) {
    case GlassPattern::rose:
        rose(out, size);
        break;
    case GlassPattern::lancet:
        lancet(out, size);
        break;
    case GlassPattern::quatrefoil:
        quatrefoil(out, size);
        break;
    case GlassPattern::chevron:
        chevron(out, size);
        break;
    case GlassPattern::diamond:
        diamond(out, size);
        break;
    }
    return out;
}

Color shareCardGlassTint(const ShareCardSwatch &swatch, double t)
{
    // Even a piece with t = 0 takes 12 % of the accent, so it stands out from the bare background;
    // t = 0.8 gives 45.6 %.
    return lerpColor(swatch.background, swatch.accent, 0.12 + 0.42 * t);
}

void ShareCardGlassPainter::paint(QPainter &painter, const QRectF &rect) const
{
    painter.save();
    // Cuts off the pieces that reach past the edges. Intersecting keeps a clip the caller has
    // already set, such as rounded corners. It comes before the move because rect is in the
    // caller's coordinates.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.translate(rect.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen lead(Qt::black, 1.4);
    lead.setJoinStyle(Qt::RoundJoin);
    lead.setCapStyle(Qt::RoundCap);
    for (const GlassPiece &glass : shareCardGlassPieces(rect.size(), m_pattern)) {
        const Color tint = shareCardGlassTint(m_swatch, glass.t);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cardColor(tint));
        painter.drawPath(glass.fill);
        // The lead is the background at 85 % over the glass. Laid on the piece's own tint
        // in advance it is opaque: translucent strokes make the raster engine hand every
        // few hundred spans to worker threads, which cost several times the drawing.
        lead.setColor(cardColor(lerpColor(tint, m_swatch.background, 0.85)));
        painter.setPen(lead);
        painter.setBrush(Qt::NoBrush);
        for (const QPainterPath &outline : glass.outlines) {
            painter.drawPath(outline);
        }
    }
    painter.restore();
}

QImage shareCardGlassChip(const ShareCardSwatch &swatch, int pattern, double side, double devicePixelRatio)
{
    // Rounds up so the image covers the whole side: 45 at a ratio of 1.5 is 67.5 and gives 68
    // pixels. At least one pixel is kept because a painter cannot open an empty image.
    const int pixels = std::max(1, int(std::ceil(side * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels, and the patterns leave gaps, so the background has to
    // be laid before painting.
    image.fill(cardColor(swatch.background));
    QPainter painter(&image);
    ShareCardGlassPainter(swatch, pattern).paint(painter, QRectF(0, 0, side, side));
    return image;
}
