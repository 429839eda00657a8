/*
 * Finds room for the map's labels and mountain names. placeAtlasLettering starts an AtlasRoom with
 * the pin rectangles, tests each candidate box against it and reserves the boxes it accepts, so an
 * earlier entry keeps its space from a later one. Role and display text are settled before
 * measuring, because the size of the box depends on both.
 */
#include "features/atlas/domain/atlas_lettering.h"

namespace {

constexpr double kAtlasLetterEdge = 3.0;
constexpr double kAtlasLabelRoom = 3.0;
constexpr double kAtlasMountainRoom = 2.0;
constexpr double kAtlasMarkerHalfWidth = 5.0;
constexpr double kAtlasMarkerHalfHeight = 4.5;
constexpr double kAtlasMountainNameGap = 7.0;

// Strict comparisons let boxes share an edge. Unlike QRectF::intersects, a box of zero width
// strictly inside another still counts as overlapping.
bool atlasOverlaps(const QRectF &a, const QRectF &b)
{
    return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() && b.bottom() > a.top();
}

class AtlasRoom
{
public:
    AtlasRoom(QSizeF size, QList<QRectF> occupied)
        : m_size(size)
        , m_occupied(std::move(occupied))
    { }

    bool isFree(const QRectF &box) const
    {
        if (box.left() < kAtlasLetterEdge || box.top() < kAtlasLetterEdge || box.right() > m_size.width() - kAtlasLetterEdge
            || box.bottom() > m_size.height() - kAtlasLetterEdge) {
            return false;
        }
        for (const QRectF &taken : m_occupied) {
            if (atlasOverlaps(box, taken)) {
                return false;
            }
        }
        return true;
    }

    // Only the reserved box grows, not the one tested later, so two labels end up at least 3
    // apart, not 6.
    void take(const QRectF &box, double grow) { m_occupied.append(box.adjusted(-grow, -grow, grow, grow)); }

private:
    QSizeF m_size;
    QList<QRectF> m_occupied;
};

} // namespace

AtlasTextRole atlasLabelRole(const AtlasLabel &label)
{
    switch (label.kind.value_or(AtlasLabelKind::sea)) {
    case AtlasLabelKind::river:
        return AtlasTextRole::river;
    case AtlasLabelKind::land:
        return AtlasTextRole::land;
    case AtlasLabelKind::region:
        return AtlasTextRole::region;
    case AtlasLabelKind::sea:
        break;
    }
    return AtlasTextRole::sea;
}

QString atlasLabelDisplayText(const AtlasLabel &label)
{
    const AtlasTextRole role = atlasLabelRole(label);
    return role == AtlasTextRole::land || role == AtlasTextRole::region ? label.text.toUpper() : label.text;
}

AtlasLettering placeAtlasLettering(const AtlasLetteringInput &input, const AtlasTextMeasure &measure)
{
    AtlasLettering out;
    AtlasRoom room(input.size, input.pinRects);
    QSet<QString> drawn;
    for (const AtlasLabel &label : input.labels) {
        // The label's own text is compared here, not its capitals; pinNames holds lower-cased
        // names, hence toLower.
        if (input.view.span > label.maxSpan || drawn.contains(label.text) || input.pinNames.contains(label.text.toLower())) {
            continue;
        }
        // A label without a testament passes for both.
        if (label.testament && *label.testament != input.testament) {
            continue;
        }
        const AtlasTextRole role = atlasLabelRole(label);
        const QString text = atlasLabelDisplayText(label);
        const QSizeF textSize = measure(text, role);
        const QPointF at = input.view.project(AtlasLatLng{label.lat, label.lng}, input.size);
        const QRectF box(at.x() - textSize.width() / 2, at.y() - textSize.height() / 2, textSize.width(), textSize.height());
        if (!room.isFree(box)) {
            continue;
        }
        out.labels.append(AtlasPlacedLabel{text, role, box});
        room.take(box, kAtlasLabelRoom);
        // Recorded only once placed, so a later label with the same text still gets its chance
        // when this one found no room.
        drawn.insert(label.text);
    }
    for (const AtlasMountain &mountain : input.mountains) {
        if (input.view.span > mountain.maxSpan || input.pinNames.contains(mountain.name.toLower())) {
            continue;
        }
        const QPointF at = input.view.project(AtlasLatLng{mountain.lat, mountain.lng}, input.size);
        const QRectF marker(
            at.x() - kAtlasMarkerHalfWidth, at.y() - kAtlasMarkerHalfHeight, 2 * kAtlasMarkerHalfWidth, 2 * kAtlasMarkerHalfHeight);
        // The room holds the pins ungrown, so the 2 of clearance between marker and pin has to be
        // tested separately.
        const bool onPin = std::any_of(input.pinRects.begin(), input.pinRects.end(), [&](const QRectF &pin) {
            return atlasOverlaps(pin.adjusted(-kAtlasMountainRoom, -kAtlasMountainRoom, kAtlasMountainRoom, kAtlasMountainRoom), marker);
        });
        if (onPin || !room.isFree(marker)) {
            continue;
        }
        const QSizeF nameSize = measure(mountain.name, AtlasTextRole::mountain);
        const double top = at.y() - nameSize.height() / 2;
        // The name starts 7 from the point and the marker ends at 5, leaving 2 between them. For a
        // point at x 100 and a name 40 wide, the box runs from 107 to 147, or from 53 to 93 when
        // moved to the left side.
        QRectF nameBox(at.x() + kAtlasMountainNameGap, top, nameSize.width(), nameSize.height());
        if (!room.isFree(nameBox)) {
            nameBox.moveLeft(at.x() - kAtlasMountainNameGap - nameSize.width());
            if (!room.isFree(nameBox)) {
                continue;
            }
        }
        out.mountains.append(AtlasPlacedMountain{at, mountain.name, nameBox});
        // Marker and name are reserved together after both fit, so a mountain left out blocks
        // nothing.
        room.take(marker, kAtlasMountainRoom);
        room.take(nameBox, kAtlasMountainRoom);
    }
    return out;
}
