/*
 * Holds the sample data and the geometry for four reference showcases: the I AM hub, the analyze
 * card, the reference map and the radar. The geometry functions are pure: they take sizes and
 * points and return positions or arrowhead triangles, in coordinates where y grows downwards. The
 * radar functions all start from a set of enabled filter kinds, which toggleFilter changes and the
 * series, description, header and card functions read. The data lists are function-local statics,
 * and several repeat the same passages and topics, so an edit to one usually has to be carried
 * into the others.
 */
#include "features/onboarding/domain/reference_showcases.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Used both when a type has no row in the table and when its row holds a colour string that cannot
// be read.
constexpr std::uint32_t kMissingTypeColor = 0xFF00D4AA;

QPointF showcaseUnit(const QPointF &v)
{
    const double length = std::hypot(v.x(), v.y());
    // A zero vector stays zero instead of being divided by 0, which would spread NaN into every
    // point derived from it.
    return length > 0 ? v / length : QPointF();
}

// Pairs a phrase with the key of the dimension it illustrates. The phrase should be copied exactly
// from its passage and the key should be one listed in the sample's dimensions.
ReferenceHighlight showcaseMark(const char *text, const char *dimension)
{
    return ReferenceHighlight{QString::fromUtf8(text), QString::fromUtf8(dimension)};
}

QString showcaseQuoted(const char *lead, const char *spoken)
{
    // Only the spoken part is put between quotation marks; the lead brings its own trailing space.
    return QString::fromUtf8(lead) + QLatin1Char('"') + QString::fromUtf8(spoken) + QLatin1Char('"');
}

} // namespace

Color referenceTypeColor(ReferenceType type, const QMap<ReferenceType, ReferenceTypeLabel> &table)
{
    const auto found = table.constFind(type);
    if (found == table.constEnd()) {
        return Color::argb(kMissingTypeColor);
    }
    // Checks the form before parsing, so toUInt below needs no success flag. A short form such as
    // "#FFF" or a value without "#" takes the fallback colour.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(found->color).hasMatch()) {
        return Color::argb(kMissingTypeColor);
    }
    // Drops the "#" and reads the rest in base 16, so "#3B82F6" becomes 0x3B82F6.
    return Color::rgb(found->color.mid(1).toUInt(nullptr, 16));
}

QString referenceTypeChipLabel(ReferenceType type, const QMap<ReferenceType, ReferenceTypeLabel> &table)
{
    const auto found = table.constFind(type);
    // An empty label counts as missing, so a chip falls back to the type's name instead of showing
    // a blank.
    if (found == table.constEnd() || found->label.isEmpty()) {
        return referenceTypeName(type);
    }
    return found->label;
}

// --- I AM -----------------------------------------------------------------------------

const QList<IAmNode> &iAmNodes()
{
    // Three rows, as many as iAmLayout places satellites; a fourth would need a position there as
    // well.
    static const QList<IAmNode> nodes = {
        {QStringLiteral("JOHN 8:58"), QStringLiteral("Before Abraham was, I AM"), QStringLiteral("menu_book"), ReferenceType::quotation},
        {QStringLiteral("JOHN 8:12"), QStringLiteral("I am the light of the world"), QStringLiteral("wb_sunny"), ReferenceType::allusion},
        {QStringLiteral("JOHN 14:6"), QStringLiteral("I am the way & the life"), QStringLiteral("route"), ReferenceType::typology},
    };
    return nodes;
}

IAmLayout iAmLayout(const QSizeF &size)
{
    const double w = size.width();
    const double h = size.height();
    IAmLayout layout;
    layout.hub = QPointF(w / 2, 0.52 * h);
    // Centres of the top, bottom left and bottom right satellites. The right one never moves left
    // of x = 203, which keeps it at least 136 from the left one at x = 67. The limit takes over
    // below a width of 270: at 240 the plain formula would give 173.
    layout.satellites = {QPointF(w / 2, 39), QPointF(67, h - 39), QPointF(std::max(w - 67, 203.0), h - 39)};
    layout.hubCorner = layout.hub - QPointF(kIAmHubHalfWidth, kIAmHubHalfHeight);
    for (std::size_t i = 0; i < layout.satellites.size(); ++i) {
        // Satellites are stored by centre, and boxes are placed by their top left corner, hence
        // the half size taken off. Arrowheads need the centres, so both are kept.
        layout.satelliteCorners[i] = layout.satellites[i] - QPointF(kIAmSatHalfWidth, kIAmSatHalfHeight);
    }
    return layout;
}

// Finds where the line from the hub's centre to a satellite leaves the hub's box, and puts the
// arrow tip there, pointing at the hub.
std::optional<ShowcaseTriangle> iAmArrowHead(const QPointF &hub, const QPointF &satellite)
{
    if (hub == satellite) {
        return std::nullopt;
    }
    const QPointF u = showcaseUnit(satellite - hub);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Distance along the line until it reaches the box's left or right side. A vertical line never
    // does, so infinity lets the other distance win and avoids dividing by zero.
    const double tx = u.x() == 0 ? infinity : kIAmHubHalfWidth / std::abs(u.x());
    const double ty = u.y() == 0 ? infinity : kIAmHubHalfHeight / std::abs(u.y());
    // The nearer crossing is the real exit from the box. For a satellite straight above, u is (0,
    // -1), so t is the half height and the tip is the middle of the top side.
    const double t = std::min(tx, ty);
    const QPointF tip = hub + t * u;
    const QPointF across(-u.y(), u.x());
    // The base lies 11 further out towards the satellite and is 12 wide, so the triangle stays
    // outside the hub's box.
    const QPointF base = tip + 11 * u;
    return ShowcaseTriangle{tip, base + 6 * across, base - 6 * across};
}

// --- Analyze --------------------------------------------------------------------------

const AnalyzeSample &analyzeSample()
{
    static const AnalyzeSample sample = [] {
        AnalyzeSample s;
        s.label = QStringLiteral("Synthesis");
        s.anchorReference = QStringLiteral("Exodus 3:14");
        // The second lead begins with a space because the two quoted pieces are joined directly.
        s.anchorText = showcaseQuoted("God said to Moses, ", "I AM WHO I AM.")
            + showcaseQuoted(" And he said, ", "Say this to the people of Israel: I AM has sent me to you.");
        // Each phrase occurs letter for letter in the passage above, capitals included. When the
        // text is edited, its highlights have to be edited with it.
        s.anchorHighlights = {showcaseMark("I AM WHO I AM", "doctrine"), showcaseMark("I AM has sent me", "verbal")};
        s.references = {
            {QStringLiteral("John 8:58"), QStringLiteral("Quotation"),
                showcaseQuoted("Jesus said to them, ", "Truly, truly, I say to you, before Abraham was, I AM."),
                {showcaseMark("I AM", "verbal")}},
            {QStringLiteral("John 8:12"), QStringLiteral("Allusion"),
                showcaseQuoted("Again Jesus spoke to them, saying, ", "I am the light of the world."),
                {showcaseMark("I am", "verbal"), showcaseMark("light of the world", "theme")}},
            {QStringLiteral("John 14:6"), QStringLiteral("Typology"),
                showcaseQuoted(
                    "Jesus said to him, ", "I am the way, and the truth, and the life. No one comes to the Father except through me."),
                {showcaseMark("I am the way, and the truth, and the life", "doctrine")}},
        };
        // The first string of each row is the key the highlights refer to: "doctrine", "verbal" or
        // "theme". The numbers 40, 32 and 28 add up to 100.
        s.dimensions = {
            {QStringLiteral("doctrine"), QStringLiteral("Doctrine"), 40,
                QStringLiteral(
                    "Each Johannine 'I AM' claims the divine self-existence God reveals at the burning bush for Jesus himself.")},
            {QStringLiteral("verbal"), QStringLiteral("Verbal echo"), 32,
                QString::fromUtf8("Jesus' Greek ἐγώ εἰμι echoes the Septuagint's rendering of the divine Name in Exodus 3:14.")},
            {QStringLiteral("theme"), QStringLiteral("Shared theme"), 28,
                QStringLiteral("The God who names himself to Moses now makes himself known in the Son's self-revelation.")},
        };
        s.summary = QString::fromUtf8(
            "In three 'I AM' sayings Jesus takes the covenant Name of the burning bush onto his own lips — before Abraham was, as the "
            "light of the world, as the way to the Father — revealing the Son as the great I AM of Exodus 3:14.");
        return s;
    }();
    return sample;
}

double analyzeCardScale(double available)
{
    if (available <= 0) {
        return 0;
    }
    // Shrinks the card to fit but never enlarges it: half of kAnalyzeCardWidth gives 0.5, and
    // twice the width still gives 1.
    return std::min(1.0, available / kAnalyzeCardWidth);
}

int analyzeHubHeight(int satellites)
{
    // Allows 44 per satellite within fixed limits: two satellites get 120 rather than 88, three
    // get 132, and from five on the height stays at 220.
    return std::clamp(44 * satellites, 120, 220);
}

QPointF analyzeHubOrigin(double height)
{
    return QPointF(112, height / 2);
}

// The index counts from 1 to count. Dividing by count + 1 leaves equal gaps above the first and
// below the last point: with a height of 132 and three points, y is 33, 66 and 99. An index of 0
// would land on the top edge.
QPointF analyzeHubPoint(double width, double height, int index, int count)
{
    return QPointF(width - 104, height / (count + 1) * index);
}

std::optional<ShowcaseTriangle> analyzeSpokeArrow(const QPointF &origin, const QPointF &point)
{
    // Without a distance there is no direction to point in, so no arrow is drawn.
    if (origin == point) {
        return std::nullopt;
    }
    const QPointF u = showcaseUnit(point - origin);
    const QPointF across(-u.y(), u.x());
    const QPointF base = point - 12 * u;
    // The tip stops 4 short of the point and the base lies 12 back, giving a head 8 long and 8
    // wide. From (112, 66) to (300, 66) the tip is at x = 296 and the base at x = 288, with
    // corners at y = 62 and 70.
    return ShowcaseTriangle{point - 4 * u, base + 4 * across, base - 4 * across};
}

// --- Reference map --------------------------------------------------------------------

const QList<_RefNode> &referenceMapNodes()
{
    // Each side is used once. Positions come from the side alone, so two nodes sharing a side
    // would lie on top of each other.
    static const QList<_RefNode> nodes = {
        {QStringLiteral("Rom 5:8"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor), _NodeSide::top},
        {QStringLiteral("Eph 2:4-5"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor), _NodeSide::left},
        {QStringLiteral("1 Jn 4:9"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor), _NodeSide::right},
        {QStringLiteral("Rom 8:28"), QStringLiteral("Allusion"), Color::argb(kMapAllusionColor), _NodeSide::bottom},
    };
    return nodes;
}

double referenceMapSideDistance(double width)
{
    // Keeps the side nodes' centres 42 inside the edges until the distance reaches its cap of 128
    // at a width of 340. A width of 300 gives 108. The width must exceed 84 for the distance to
    // stay positive.
    return std::min(width / 2 - 42, 128.0);
}

QPointF referenceMapSidePos(_NodeSide side, const QPointF &c, double width)
{
    // Only left and right depend on the width; top and bottom sit a fixed 78 from the centre.
    const double d = referenceMapSideDistance(width);
    switch (side) {
    case _NodeSide::top:
        return QPointF(c.x(), c.y() - 78);
    case _NodeSide::bottom:
        return QPointF(c.x(), c.y() + 78);
    case _NodeSide::left:
        return QPointF(c.x() - d, c.y());
    case _NodeSide::right:
        return QPointF(c.x() + d, c.y());
    }
    // Reached only by a value outside the enumerators. Having no default branch lets the compiler
    // warn when a new side is not handled.
    return c;
}

// Gives the side of a node that faces back to the centre, which is where its edge must end.
_NodeSide oppositeSide(_NodeSide side)
{
    switch (side) {
    case _NodeSide::top:
        return _NodeSide::bottom;
    case _NodeSide::bottom:
        return _NodeSide::top;
    case _NodeSide::left:
        return _NodeSide::right;
    case _NodeSide::right:
        return _NodeSide::left;
    }
    return side;
}

// Returns the middle of one side of a box given by its centre and half its size, so callers must
// halve the full size first.
QPointF _onEdgeOf(const QPointF &centre, const QSizeF &half, _NodeSide side)
{
    switch (side) {
    case _NodeSide::top:
        return QPointF(centre.x(), centre.y() - half.height());
    case _NodeSide::bottom:
        return QPointF(centre.x(), centre.y() + half.height());
    case _NodeSide::left:
        return QPointF(centre.x() - half.width(), centre.y());
    case _NodeSide::right:
        return QPointF(centre.x() + half.width(), centre.y());
    }
    return centre;
}

ReferenceMapEdgeEnds referenceMapEdgeEnds(const QPointF &centre, const QPointF &node, _NodeSide side)
{
    // Joins the two facing sides so the line runs between the boxes, not through them. For the top
    // node it goes from the top of the centre box to the bottom of the node's box.
    return {_onEdgeOf(centre, kMapCentreSize / 2, side), _onEdgeOf(node, kMapNodeSize / 2, oppositeSide(side))};
}

std::optional<ShowcaseTriangle> referenceMapArrowhead(const ReferenceMapEdgeEnds &ends)
{
    // Points from the reference to the centre, so the arrowhead ends at the centre box.
    const QPointF direction = ends.centreEnd - ends.referenceEnd;
    const double length = std::hypot(direction.x(), direction.y());
    QPointF tip = ends.centreEnd;
    // The tip is drawn back by 2 to leave a small gap, but only on a line longer than that;
    // otherwise it would pass the other end.
    if (length > 2) {
        tip -= direction / length * 2;
    }
    // Ends this close give no usable direction, and the division below would be by nearly zero.
    if (length < 0.5) {
        return std::nullopt;
    }
    const QPointF u = direction / length;
    const QPointF across(-u.y(), u.x());
    // For ends at (100, 100) and (100, 60) the tip is (100, 98) and the base is at y = 89, with
    // corners at x = 95 and 105.
    const QPointF base = tip - 9 * u;
    return ShowcaseTriangle{tip, base + 5 * across, base - 5 * across};
}

const QList<_ConnectedRef> &connectedRefs()
{
    // The same four passages as referenceMapNodes but in a different order and with full book
    // names, so the two lists must not be matched by index. Topics are lowercase keys of
    // demoTopicColor, and filterRefs repeats them.
    static const QList<_ConnectedRef> refs = {
        {QStringLiteral("Romans 5:8"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor),
            {QStringLiteral("atonement"), QStringLiteral("love"), QStringLiteral("grace")},
            QString::fromUtf8(
                "Both emphasize God's love demonstrated in the sending of Christ — \"while we were still sinners, Christ died for us.\"")},
        {QStringLiteral("1 John 4:9"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor),
            {QStringLiteral("love"), QStringLiteral("atonement")},
            QString::fromUtf8(
                "John's letter restates the same Gospel — \"God sent his only Son into the world, so that we might live through him.\"")},
        {QStringLiteral("Ephesians 2:4-5"), QStringLiteral("Parallel"), Color::argb(kMapParallelColor),
            {QStringLiteral("grace"), QStringLiteral("love"), QStringLiteral("resurrection")},
            QString::fromUtf8("Paul echoes the same love + sending — \"rich in mercy ... made us alive together with Christ.\"")},
        {QStringLiteral("Romans 8:28"), QStringLiteral("Allusion"), Color::argb(kMapAllusionColor),
            {QStringLiteral("grace"), QStringLiteral("covenant")},
            QStringLiteral("Allusion to God's purposeful love — those whom he loved he calls and works all things for their good.")},
    };
    return refs;
}

std::optional<Color> demoTopicColor(const QString &key)
{
    // Keys are lowercase and compared exactly, so the capitalised names of radarAxes are not found
    // here. An unknown topic gives no colour, and the caller has to choose one.
    static const QHash<QString, std::uint32_t> palette = {
        {QStringLiteral("atonement"), 0xFFE74C3C},
        {QStringLiteral("love"), 0xFFE91E63},
        {QStringLiteral("justification"), 0xFFFF9800},
        {QStringLiteral("messiah"), 0xFF9C27B0},
        {QStringLiteral("trinity"), 0xFF3498DB},
        {QStringLiteral("resurrection"), 0xFF2ECC71},
        {QStringLiteral("tulip"), 0xFF00BCD4},
        {QStringLiteral("prayer"), 0xFF8BC34A},
        {QStringLiteral("repentance"), 0xFFFF5722},
        {QStringLiteral("covenant"), 0xFF795548},
        {QStringLiteral("grace"), 0xFF673AB7},
        {QStringLiteral("faith"), 0xFFFFC107},
    };
    const auto found = palette.constFind(key);
    if (found == palette.constEnd()) {
        return std::nullopt;
    }
    return Color::argb(*found);
}

// --- Radar ----------------------------------------------------------------------------

Color filterKindColor(_FilterKind kind)
{
    // Everything that is not parallel counts as allusion, here and in filterKindLabel, filterRefs
    // and radarSeries. A third kind would be treated as allusion in all of them until each is
    // extended.
    return Color::argb(kind == _FilterKind::parallel ? kMapParallelColor : kMapAllusionColor);
}

QString filterKindLabel(_FilterKind kind)
{
    return kind == _FilterKind::parallel ? QStringLiteral("Parallel") : QStringLiteral("Allusion");
}

const QList<_FilterRef> &filterRefs(_FilterKind kind)
{
    // References and topics repeat those of connectedRefs, split by kind; keep the two in step.
    // The order here is the order of the cards and of the names in radarDescription.
    static const QList<_FilterRef> parallel = {
        {QStringLiteral("Romans 5:8"), {QStringLiteral("atonement"), QStringLiteral("love"), QStringLiteral("grace")}},
        {QStringLiteral("1 John 4:9"), {QStringLiteral("love"), QStringLiteral("atonement")}},
        {QStringLiteral("Ephesians 2:4-5"), {QStringLiteral("grace"), QStringLiteral("love"), QStringLiteral("resurrection")}},
    };
    static const QList<_FilterRef> allusion = {
        {QStringLiteral("Romans 8:28"), {QStringLiteral("grace"), QStringLiteral("covenant")}},
    };
    return kind == _FilterKind::parallel ? parallel : allusion;
}

const QStringList &radarAxes()
{
    // The position in this list is the axis number, so its order must match the values in
    // radarSeries. The step in radarAxisAngle fits exactly eight axes.
    static const QStringList axes
        = {QStringLiteral("Atonement"), QStringLiteral("Love"), QStringLiteral("Justification"), QStringLiteral("Messiah"),
            QStringLiteral("Grace"), QStringLiteral("TULIP"), QStringLiteral("Prayer"), QStringLiteral("Resurrection")};
    return axes;
}

const _RadarSeries &radarSeries(_FilterKind kind)
{
    // One value per axis in the order of radarAxes: the parallel series has 6 for Atonement and 7
    // for Love. radarVertex divides them by kRadarMax.
    static const _RadarSeries parallel{{6, 7, 6, 6, 5, 1, 1, 1}, Color::argb(kMapParallelColor)};
    static const _RadarSeries allusion{{2, 1, 1, 0, 1, 1, 2, 1}, Color::argb(kMapAllusionColor)};
    return kind == _FilterKind::parallel ? parallel : allusion;
}

QList<_RadarSeries> radarSeriesFor(const QSet<_FilterKind> &enabled)
{
    QList<_RadarSeries> series;
    // Goes through the kinds in a fixed order because a QSet has none; the series would otherwise
    // be free to change places between runs.
    for (_FilterKind kind : {_FilterKind::parallel, _FilterKind::allusion}) {
        if (enabled.contains(kind)) {
            series << radarSeries(kind);
        }
    }
    return series;
}

double radarRadius(double width, double height)
{
    // Takes the smaller half so the circle fits both ways, less 36 as room for the labels around
    // it. A 300 by 240 area gives 84; both sides must exceed 72 for a positive radius.
    return std::min(width / 2, height / 2) - 36;
}

double radarAxisAngle(int axis)
{
    // Steps of 45 degrees, turned back by 90 so axis 0 points up. As y grows downwards the axes
    // run clockwise: axis 2 points right and axis 4 down.
    return axis * std::numbers::pi / 4 - std::numbers::pi / 2;
}

QPointF radarVertex(const QPointF &centre, double radius, const QList<int> &values, int axis)
{
    // An axis beyond the end of the list counts as 0 and falls on the centre, so a short series
    // still closes its shape. The axis itself must not be negative.
    const double value = axis < values.size() ? values[axis] : 0;
    const double r = radius * value / kRadarMax;
    const double theta = radarAxisAngle(axis);
    return centre + QPointF(r * std::cos(theta), r * std::sin(theta));
}

QPointF radarLabelShift(int axis)
{
    const double theta = radarAxisAngle(axis);
    // How far to move a label from its anchor, as a fraction of its own size, so that it grows
    // away from the chart. The top axis gives (-0.5, -1), centred above; the right axis gives (0,
    // -0.5), starting at the anchor and centred vertically.
    return QPointF((std::cos(theta) - 1) / 2, (std::sin(theta) - 1) / 2);
}

QPointF radarLabelCorner(const QPointF &centre, double radius, int axis, const QSizeF &size)
{
    const double theta = radarAxisAngle(axis);
    // The anchor lies 16 outside the circle. With centre (150, 120), radius 84 and a 60 by 20
    // label, axis 2 has its anchor at (250, 120) and the label's top left corner at (250, 110).
    const QPointF anchor = centre + (radius + 16) * QPointF(std::cos(theta), std::sin(theta));
    const QPointF shift = radarLabelShift(axis);
    return anchor + QPointF(shift.x() * size.width(), shift.y() * size.height());
}

QSet<_FilterKind> toggleFilter(const QSet<_FilterKind> &enabled, _FilterKind kind)
{
    QSet<_FilterKind> next = enabled;
    if (!next.contains(kind)) {
        next.insert(kind);
    } else if (next.size() > 1) {
        next.remove(kind);
    }
    return next;
}

QString RadarDescription::plainText() const
{
    return label + QStringLiteral(": John 3:16 \u2194 ") + references + QStringLiteral("  \u2014  shared: ") + shared;
}

std::optional<RadarDescription> radarDescription(const QSet<_FilterKind> &enabled)
{
    // The text describes a single kind, so with none or both enabled there is nothing to return.
    // The choice of kind below relies on this check.
    if (enabled.size() != 1) {
        return std::nullopt;
    }
    static const QSet<QString> sharedWithCentre = {QStringLiteral("love"), QStringLiteral("grace"), QStringLiteral("faith")};
    RadarDescription description;
    description.kind = enabled.contains(_FilterKind::parallel) ? _FilterKind::parallel : _FilterKind::allusion;
    description.label = filterKindLabel(description.kind);
    QStringList references;
    QStringList shared;
    for (const _FilterRef &ref : filterRefs(description.kind)) {
        references << ref.reference;
        for (const QString &topic : ref.topics) {
            // Keeps a topic once, in the order first met. For parallel this gives "love, grace",
            // as atonement and resurrection are not in the set; for allusion only "grace" remains.
            if (sharedWithCentre.contains(topic) && !shared.contains(topic)) {
                shared << topic;
            }
        }
    }
    description.references = references.join(QStringLiteral(", "));
    // The word "none" keeps the sentence complete when no topic is shared.
    description.shared = shared.isEmpty() ? QStringLiteral("none") : shared.join(QStringLiteral(", "));
    return description;
}

QString radarSectionHeader(const QSet<_FilterKind> &enabled)
{
    // The general header covers both an empty set and two kinds. Past this check the set has
    // exactly one element, so reading its first below is valid.
    if (enabled.size() != 1) {
        return QStringLiteral("ALL CONNECTED");
    }
    return QStringLiteral("CONNECTED BY ") + filterKindLabel(*enabled.cbegin()).toUpper();
}

QList<std::pair<_FilterRef, _FilterKind>> radarConnectedCards(const QSet<_FilterKind> &enabled)
{
    QList<std::pair<_FilterRef, _FilterKind>> cards;
    // Parallel cards come before allusion cards whatever the order in the set. Each card carries
    // its kind because the reference alone does not tell it; with both enabled there are three
    // cards and then one.
    for (_FilterKind kind : {_FilterKind::parallel, _FilterKind::allusion}) {
        if (enabled.contains(kind)) {
            for (const _FilterRef &ref : filterRefs(kind)) {
                cards.append({ref, kind});
            }
        }
    }
    return cards;
}
