#pragma once

#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"
#include "features/atlas/application/atlas_selection.h"
#include "features/atlas/application/atlas_view.h"
#include "features/atlas/domain/atlas_lettering.h"
#include "features/atlas/domain/atlas_map_colors.h"
#include "features/atlas/domain/atlas_pins.h"
#include "features/atlas/domain/atlas_relief_tiles.h"

#include <QFont>
#include <QPainterPath>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class FontRuns;
class QPainter;

// One line of text laid out for the map: left to right, cut with "…" past the width it
// was given. Measured and shaped once per font and text through the text run cache, so a
// frame only looks sizes up.
struct AtlasText
{
    QString text;
    QSizeF size;
    std::shared_ptr<FontRuns> runs;

    void draw(QPainter &painter, QPointF topLeft, Color color) const;
};

AtlasText atlasText(const QString &text, const QFont &font, std::optional<double> maxWidth = std::nullopt);

// The map's base text style: the family and fallback families of the app's default font,
// nothing else.
QFont atlasBaseFont();
// The base style at a size and weight, italic or spaced as asked.
QFont atlasFont(const QFont &base, double px, int weight, bool italic = false, double letterSpacing = 0);
// The font a lettering role is drawn in.
QFont atlasRoleFont(const QFont &base, AtlasTextRole role);
// The laid-out size of lettering, as `placeAtlasLettering` asks it.
AtlasTextMeasure atlasLetteringMeasure(const QFont &base);

// Paints every group, unselected ones first, then the last selected group's name tag.
void paintAtlasPins(QPainter &painter, QSizeF size, const QList<AtlasPlacedPin> &groups, const AtlasMapColors &colors, const QFont &base);

void paintAtlasLabels(QPainter &painter, QSizeF size, const AtlasView &view, const QList<QRectF> &occupied, const AtlasMapColors &colors,
    const QFont &base, const QList<AtlasLabel> &labels, const QList<AtlasMountain> &mountains, const QSet<QString> &pinNames,
    const QString &testament);

void paintAtlasRoute(QPainter &painter, QSizeF size, const AtlasView &view, const AtlasRoute &route, const AtlasMapColors &colors);

// The tiles blended into the land in soft light, at `opacity` clamped to 0 … 1.
void paintAtlasRelief(
    QPainter &painter, QSizeF size, const AtlasView &view, const QList<AtlasReliefTile> &tiles, const QPainterPath &land, double opacity);

// Paints every layer of the map, in order: sea, land, relief, coast, lakes, rivers,
// lettering, faded then active routes, pins.
class AtlasMapPainter
{
public:
    AtlasView view;
    std::shared_ptr<const AtlasLand> land;
    QList<AtlasPin> pins;
    QList<AtlasRoute> routes;
    QList<AtlasLabel> labels;
    QList<AtlasMountain> mountains;
    QList<AtlasReliefTile> tiles;
    QString testament;
    AtlasMapColors colors;
    QFont base;

    void paint(QPainter &painter, QSizeF size) const;
    // Whether anything it draws differs from `old`.
    bool shouldRepaint(const AtlasMapPainter &old) const;

    // The shapes in view as one even-odd path (a lake inside land cuts a hole); a shape
    // wholly outside is left out, one crossing the edge is added whole.
    static QPainterPath path(const QList<AtlasShape> &shapes, const AtlasView &view, QSizeF size, bool close = true);

private:
    // The sea, the land with its relief, coasts, lakes and rivers.
    void paintGround(QPainter &painter, QSizeF size) const;
};
