#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_view.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <functional>

// The text styles of the map's lettering; the painter turns each into a font.
enum class AtlasTextRole { sea, river, land, region, mountain };

// The role a label is lettered in: its kind, a label without one as a sea.
AtlasTextRole atlasLabelRole(const AtlasLabel &label);

// The text as drawn: land and region names in capitals, the rest as written.
QString atlasLabelDisplayText(const AtlasLabel &label);

// The laid-out size of one line of `text` in `role`, as the painter will draw it.
using AtlasTextMeasure = std::function<QSizeF(const QString &text, AtlasTextRole role)>;

struct AtlasPlacedLabel
{
    // As drawn (capitals for lands and regions).
    QString text;
    AtlasTextRole role = AtlasTextRole::sea;
    QRectF box;
};

struct AtlasPlacedMountain
{
    QPointF point;
    QString name;
    QRectF nameBox;
};

struct AtlasLettering
{
    QList<AtlasPlacedLabel> labels;
    QList<AtlasPlacedMountain> mountains;
};

// Everything the map's inputs that lettering reads.
struct AtlasLetteringInput
{
    QSizeF size = {};
    AtlasView view = {};
    // From `atlasPinRects`.
    QList<QRectF> pinRects = {};
    QList<AtlasLabel> labels = {};
    QList<AtlasMountain> mountains = {};
    // Every pin's name, lower-cased.
    QSet<QString> pinNames = {};
    // "ot" or "nt".
    QString testament = {};
};

// Where the lettering goes, placed greedily so that no two pieces of text, and no text and
// pin, overlap: the labels in list order, then the mountains. A box is free when it keeps
// 3 from every edge and overlaps (strictly: touching is not overlapping) nothing placed
// so far; a label or mountain that finds no free box is left out.
AtlasLettering placeAtlasLettering(const AtlasLetteringInput &input, const AtlasTextMeasure &measure);
