/*
 * Places books on a canvas by their style coordinates and works out what surrounds them: tap hits,
 * label boxes, group colours and captions. Tap testing and label layout both go through place(),
 * so they agree with the drawn points only when given the same canvas size. Selection is not
 * stored here: pointAt finds the tapped book, selectionAfterTap gives the next selection, and
 * staysLit tells which books go with it.
 */
#include "features/lexicon/domain/lexicon_voices_geometry.h"

#include "utils/number_text.h"

#include <QUrl>

#include <algorithm>

namespace LexiconVoicesGeometry {

double boxHeight(double width)
{
    // The height follows the width only between about 367 and 633: a width of 500 gives 300, 300
    // gives 220 and 1000 gives 380.
    return std::clamp(width * 0.6, 220.0, 380.0);
}

QRectF area(const QSizeF &canvas)
{
    // On a canvas smaller than its margins the size stops at 0 instead of turning negative, which
    // would mirror the points.
    return QRectF(kLeft, kTop, std::max(0.0, canvas.width() - kLeft - kRight), std::max(0.0, canvas.height() - kTop - kBottom));
}

QPointF place(const StyleBookPoint &book, const QSizeF &canvas)
{
    const QRectF box = area(canvas);
    // Maps -1..1 onto the area: x -1 is the left edge, 0 the middle, 1 the right edge. y is
    // flipped because canvas y grows downwards, so 1 is the top. A missing coordinate lands in the
    // middle, and one beyond the range falls outside the area, as nothing clamps it.
    return QPointF(box.left() + (book.x.value_or(0) + 1) / 2 * box.width(), box.top() + (1 - book.y.value_or(0)) / 2 * box.height());
}

std::optional<QString> pointAt(const QList<StyleBookPoint> &placed, const QSizeF &canvas, QPointF tap)
{
    std::optional<QString> hit;
    // Compared as a square, which spares the root; a tap exactly on the radius still hits.
    double best = kHitRadiusSquared;
    for (const StyleBookPoint &book : placed) {
        const QPointF d = place(book, canvas) - tap;
        const double distance = d.x() * d.x() + d.y() * d.y();
        // "<=": on a tie the later book wins.
        if (distance <= best) {
            best = distance;
            hit = book.id;
        }
    }
    return hit;
}

std::optional<QString> selectionAfterTap(const std::optional<QString> &selected, const std::optional<QString> &hit)
{
    // Tapping empty space or the selected book again clears the selection.
    if (!hit || hit == selected) {
        return std::nullopt;
    }
    return hit;
}

namespace {

// Strict: rectangles that only touch do not overlap.
bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

QRectF insideCanvas(QRectF rect, const QSizeF &canvas)
{
    // A label larger than the canvas is pinned at its left or top edge.
    rect.moveLeft(std::max(0.0, std::min(rect.left(), canvas.width() - rect.width())));
    rect.moveTop(std::max(0.0, std::min(rect.top(), canvas.height() - rect.height())));
    return rect;
}

} // namespace

QList<QRectF> labelRects(
    const QList<StyleBookPoint> &placed, const QSizeF &canvas, const std::function<QSizeF(const StyleBookPoint &)> &sizeOf)
{
    // Greedy: earlier books choose first and are never moved, so the order of the input decides
    // who gets the better spot. Entry i of the result belongs to book i of the input.
    QList<QRectF> taken;
    taken.reserve(placed.size());
    for (const StyleBookPoint &book : placed) {
        const QPointF p = place(book, canvas);
        const QSizeF size = sizeOf(book);
        const double w = size.width();
        const double h = size.height();
        // In order of preference: right, left, below, above. Each is moved inside the canvas
        // before the overlap test, so the test sees the final position.
        const QRectF candidates[] = {
            insideCanvas(QRectF(p.x() + 8, p.y() - h / 2, w, h), canvas),
            insideCanvas(QRectF(p.x() - 8 - w, p.y() - h / 2, w, h), canvas),
            insideCanvas(QRectF(p.x() - w / 2, p.y() + 7, w, h), canvas),
            insideCanvas(QRectF(p.x() - w / 2, p.y() - 7 - h, w, h), canvas),
        };
        // Stands when all four spots are taken: the label then overlaps rather than being left
        // out.
        QRectF chosen = candidates[0];
        for (const QRectF &candidate : candidates) {
            // Growing by 1 asks for a gap of at least 1 pixel between labels; exactly 1 passes,
            // because touching does not count as overlap.
            const QRectF grown = candidate.adjusted(-1, -1, 1, 1);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRectF &other) { return overlaps(grown, other); })) {
                chosen = candidate;
                break;
            }
        }
        taken.append(chosen);
    }
    return taken;
}

const QList<Color> &groupPalette()
{
    static const QList<Color> palette{Color::argb(0xFFA33716), Color::argb(0xFF2F86C9), Color::argb(0xFF4A6E12), Color::argb(0xFFC86FA8),
        Color::argb(0xFF0E8F80), Color::argb(0xFFBE8A22), Color::argb(0xFF7A4BB0)};
    return palette;
}

Color groupColor(const QHash<QString, int> &groupIndex, const QString &group)
{
    const auto found = groupIndex.constFind(group);
    // The divisor must equal the palette's length. Index 7 starts again at the first colour, which
    // an unknown group also gets.
    return groupPalette().at(found == groupIndex.constEnd() ? 0 : found.value() % 7);
}

QHash<QString, int> groupIndex(const StyleTestament &testament)
{
    QHash<QString, int> index;
    const QStringList order = testament.groupOrder();
    for (int i = 0; i < order.size(); ++i) {
        // The position in the group order selects the colour, so changing that order recolours the
        // groups.
        index.insert(order.at(i), i);
    }
    return index;
}

QString testamentLabel(const QString &key)
{
    // Any key other than "nt" reads as the Hebrew one.
    return key == QLatin1String("nt") ? QStringLiteral("Greek NT") : QStringLiteral("Hebrew OT");
}

QString placedLine(const StyleTestament &testament)
{
    return QStringLiteral("%1 of %2 books placed").arg(testament.placed().size()).arg(testament.books.size());
}

std::optional<QString> unplacedLine(const StyleTestament &testament, int minTokens)
{
    const QList<StyleBookPoint> unplaced = testament.unplaced();
    if (unplaced.isEmpty()) {
        return std::nullopt;
    }
    QStringList names;
    for (const StyleBookPoint &book : unplaced) {
        names.append(book.name);
    }
    return QStringLiteral("Under ") + groupedCount(minTokens) + QStringLiteral(" words, so not placed: ") + names.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

QString legendLabel(const QList<QPair<QString, QString>> &groups, const QString &key)
{
    for (const auto &[groupKey, label] : groups) {
        if (groupKey == key) {
            return label;
        }
    }
    return key;
}

QString hint()
{
    return QStringLiteral(
        "Tap a book. Where it sits comes from the text alone — the word classes it leans on and its most frequent words — "
        "and the colour is only the traditional grouping.");
}

QString openInsightsLabel()
{
    return QStringLiteral("Open Insights");
}

QString caption(const StyleTestament &testament, const StyleBookPoint &book)
{
    QStringList names;
    for (const QString &id : book.nearest) {
        // Neighbours whose id the testament does not know are passed over, so the sentence names
        // only books found.
        if (const StyleBookPoint *near = testament.byId(id)) {
            names.append(near->name);
        }
    }
    if (names.isEmpty()) {
        return book.name;
    }
    QString list = names.last();
    if (names.size() > 1) {
        // Three names read "A, B and C", two read "A and B"; a single one needs no joining.
        list = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    }
    return book.name + QStringLiteral(" reads most like ") + list + QLatin1Char('.');
}

bool staysLit(const StyleBookPoint &book, const StyleBookPoint *selected)
{
    // One direction only: a book that lists the selected one as near, but is not in the selected
    // one's own list, is not lit.
    return !selected || book.id == selected->id || selected->nearest.contains(book.id);
}

QString insightsLocation(const QString &bookId)
{
    return QStringLiteral("/insights/") + QString::fromLatin1(QUrl::toPercentEncoding(bookId));
}

} // namespace LexiconVoicesGeometry
