#pragma once

#include "features/study/application/analysis/reference_weight.h"
#include "models/study_records.h"
#include "utils/color.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The constant demo data and the geometry of the reference showcases: the I AM graph, the
// analyze slide's finished synthesis, the John 3:16 reference map and its radar. Views
// only paint what these rules place.

// A filled triangle: the tip, then the two base corners.
using ShowcaseTriangle = std::array<QPointF, 3>;

// --- Reference types --------------------------------------------------------------------

// The opaque colour of the type's "#rrggbb" entry in `table`; "#00D4AA" for a type the
// table lacks or an entry that is no colour.
Color referenceTypeColor(ReferenceType type, const QMap<ReferenceType, ReferenceTypeLabel> &table = referenceTypeLabels());
// The type's label in `table`, or the type's own name when it has none.
QString referenceTypeChipLabel(ReferenceType type, const QMap<ReferenceType, ReferenceTypeLabel> &table = referenceTypeLabels());

// --- I AM graph -------------------------------------------------------------------------

// One saying around the hub.
struct IAmNode
{
    QString referenceLabel;
    QString saying;
    QString icon;
    ReferenceType type = ReferenceType::quotation;

    bool operator==(const IAmNode &) const = default;
};

// The three sayings in John: a quotation, an allusion and a typology.
const QList<IAmNode> &iAmNodes();

inline constexpr int kIAmFlowMs = 2800;
inline constexpr double kIAmHubHalfWidth = 62;
inline constexpr double kIAmHubHalfHeight = 35;
inline constexpr double kIAmSatHalfWidth = 65;
inline constexpr double kIAmSatHalfHeight = 37;
inline constexpr double kIAmMaxWidth = 320;
inline constexpr double kIAmMaxHeight = 290;
inline constexpr double kIAmPhaseStep = 0.13;

// Where the graph's cards stand in a box of `size`.
struct IAmLayout
{
    QPointF hub;
    std::array<QPointF, 3> satellites;
    // Top-left corners of the hub card and of each saying's card.
    QPointF hubCorner;
    std::array<QPointF, 3> satelliteCorners;
};

IAmLayout iAmLayout(const QSizeF &size);
// The arrowhead on the hub card's border that points at the hub from `satellite`; none
// when the two coincide.
std::optional<ShowcaseTriangle> iAmArrowHead(const QPointF &hub, const QPointF &satellite);

// --- Analyze synthesis ------------------------------------------------------------------

struct AnalyzeRef
{
    QString label;
    QString relationType;
    QString verseText;
    QList<ReferenceHighlight> highlights;

    bool operator==(const AnalyzeRef &) const = default;
};

struct AnalyzeSample
{
    QString label;
    QString anchorReference;
    QString anchorText;
    QList<ReferenceHighlight> anchorHighlights;
    QList<AnalyzeRef> references;
    QList<ReferenceWeightDimension> dimensions;
    QString summary;

    bool operator==(const AnalyzeSample &) const = default;
};

// The "Synthesis" of Exodus 3:14 and three of Jesus' "I AM" sayings.
const AnalyzeSample &analyzeSample();

inline constexpr int kAnalyzeCardWidth = 460;
inline constexpr int kAnalyzePulseMs = 1700;
inline constexpr double kAnalyzeDotPhaseStep = 0.28;

// The card's scale in `available` width: below 1 to fit, never above.
double analyzeCardScale(double available);
// 44 px per satellite, 120 to 220.
int analyzeHubHeight(int satellites);
QPointF analyzeHubOrigin(double height);
// Satellite `index` (from 1) of `count` in a hub of `width` × `height`.
QPointF analyzeHubPoint(double width, double height, int index, int count);
// The spoke's arrow from `origin` to `point`; none when they coincide.
std::optional<ShowcaseTriangle> analyzeSpokeArrow(const QPointF &origin, const QPointF &point);

// --- Reference map ----------------------------------------------------------------------

enum class _NodeSide { top, left, right, bottom };

struct _RefNode
{
    QString label;
    QString kind;
    Color color;
    _NodeSide side = _NodeSide::top;

    bool operator==(const _RefNode &) const = default;
};

inline constexpr std::uint32_t kMapParallelColor = 0xFF5BA3F5;
inline constexpr std::uint32_t kMapAllusionColor = 0xFFE8A04D;
inline constexpr std::uint32_t kMapCentreColor = 0xFFB89AE8;
inline constexpr int kMapFlowMs = 2800;
inline constexpr double kMapPhaseStep = 0.11;
inline constexpr double kMapGraphHeight = 220;
inline constexpr int kMapFadeMs = 180;
const QSizeF kMapCentreSize{84, 40};
const QSizeF kMapNodeSize{76, 40};

// The four references around "Jn 3:16": Rom 5:8, Eph 2:4-5, 1 Jn 4:9, Rom 8:28.
const QList<_RefNode> &referenceMapNodes();
// How far the left and right nodes stand from the centre: min(c.x − 42, 128).
double referenceMapSideDistance(double width);
// A node's centre on `side` around the centre `c` of a box `width` wide.
QPointF referenceMapSidePos(_NodeSide side, const QPointF &c, double width);
// The middle of the border of a box centred on `centre` with `half` size that faces `side`.
QPointF _onEdgeOf(const QPointF &centre, const QSizeF &half, _NodeSide side);
_NodeSide oppositeSide(_NodeSide side);

// One edge of the map: its end on the centre node and its end on the reference node.
struct ReferenceMapEdgeEnds
{
    QPointF centreEnd;
    QPointF referenceEnd;
};
ReferenceMapEdgeEnds referenceMapEdgeEnds(const QPointF &centre, const QPointF &node, _NodeSide side);
// The arrowhead at the centre end, pointing into the centre node; none for a direction
// shorter than 0.5 px.
std::optional<ShowcaseTriangle> referenceMapArrowhead(const ReferenceMapEdgeEnds &ends);

struct _ConnectedRef
{
    QString reference;
    QString kind;
    Color color;
    QStringList topics;
    QString note;

    bool operator==(const _ConnectedRef &) const = default;
};

// The connected list's four cards, parallels first.
const QList<_ConnectedRef> &connectedRefs();
// The demo palette's colour of a topic key; none for a key outside it (drawn muted).
std::optional<Color> demoTopicColor(const QString &key);

// --- Radar ------------------------------------------------------------------------------

enum class _FilterKind { parallel, allusion };

inline size_t qHash(_FilterKind kind, size_t seed = 0)
{
    return ::qHash(int(kind), seed);
}

struct _FilterRef
{
    QString reference;
    QStringList topics;

    bool operator==(const _FilterRef &) const = default;
};

struct _RadarSeries
{
    QList<int> values;
    Color color;

    bool operator==(const _RadarSeries &) const = default;
};

inline constexpr int kRadarMax = 7;
inline constexpr double kRadarBoxHeight = 240;

Color filterKindColor(_FilterKind kind);
QString filterKindLabel(_FilterKind kind);
// The references of the kind, in table order.
const QList<_FilterRef> &filterRefs(_FilterKind kind);
const QStringList &radarAxes();
const _RadarSeries &radarSeries(_FilterKind kind);
// The series of the enabled kinds, parallel first.
QList<_RadarSeries> radarSeriesFor(const QSet<_FilterKind> &enabled);

// R = min(w/2, h/2) − 36.
double radarRadius(double width, double height);
// Axis i at iπ/4 − π/2: the first points up, the rest follow clockwise.
double radarAxisAngle(int axis);
// Vertex `axis` of `series` (a missing value counts as 0).
QPointF radarVertex(const QPointF &centre, double radius, const QList<int> &values, int axis);
// The label's offset as fractions of its own size: ((cos θ − 1)/2, (sin θ − 1)/2).
QPointF radarLabelShift(int axis);
// The label's top-left corner for a label of `size`.
QPointF radarLabelCorner(const QPointF &centre, double radius, int axis, const QSizeF &size);

// Switches `kind`: added when absent, removed when present and not the last.
QSet<_FilterKind> toggleFilter(const QSet<_FilterKind> &enabled, _FilterKind kind);

// The description of exactly one enabled kind.
struct RadarDescription
{
    _FilterKind kind = _FilterKind::parallel;
    QString label;
    QString references;
    QString shared;

    // "<label>: John 3:16 ↔ <references>  —  shared: <shared>".
    QString plainText() const;
};
// None unless exactly one kind is enabled.
std::optional<RadarDescription> radarDescription(const QSet<_FilterKind> &enabled);
// "ALL CONNECTED", or "CONNECTED BY PARALLEL" / "CONNECTED BY ALLUSION".
QString radarSectionHeader(const QSet<_FilterKind> &enabled);
// The cards of the enabled kinds, parallel first, each with its kind.
QList<std::pair<_FilterRef, _FilterKind>> radarConnectedCards(const QSet<_FilterKind> &enabled);
