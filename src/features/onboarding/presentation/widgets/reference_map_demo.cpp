/*
 * Shows a small interactive demo of the references around one Bible verse: a graph with flowing
 * edges, a tab strip, and below it either a list of reference cards or a radar chart with filters.
 * ReferenceMapDemo holds the current tab and two animations; the graph asks it for a fresh edge
 * snapshot on each paint, and a tab change swaps the lower content, faded in when motion is
 * allowed. The statistics view holds the set of enabled kinds and rebuilds its whole content from
 * it whenever a pill changes the set. The remaining functions build or paint the pieces for these
 * two.
 */
#include "features/onboarding/presentation/widgets/reference_map_demo.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

QFont mapFont(double px, int weight, double spacing = 0)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    // Zero spacing leaves the font's own letter spacing untouched.
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

void fillTriangle(QPainter &painter, const ShowcaseTriangle &triangle, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(triangle[0]);
    path.lineTo(triangle[1]);
    path.lineTo(triangle[2]);
    path.closeSubpath();
    painter.fillPath(path, colour);
}

QLabel *mapLabel(const QString &text, const QFont &font, Color colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    setTextColor(label, colour);
    return label;
}

// A label in spaced capitals over a section.
QLabel *sectionHeader(const QString &text, QWidget *parent)
{
    QLabel *label = mapLabel(text, mapFont(11, 800, 1.2), AppColors::textMuted(), parent);
    label->setObjectName(QStringLiteral("showcase-section-header"));
    return label;
}

// One node of the map: a rounded box on the background with its label and kind line.
void paintNode(QPainter &painter, const QPointF &centre, const QSizeF &size, const QString &label, const QString &kind, Color colour)
{
    const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
    // The box is inset by 0.7, half this pen's width, so the outline stays within the node's size.
    painter.setPen(QPen(toQColor(colour), 1.4));
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawRoundedRect(box.adjusted(0.7, 0.7, -0.7, -0.7), 10, 10);
    const QFont labelFont = mapFont(11, 700);
    painter.setFont(labelFont);
    painter.setPen(toQColor(AppColors::text()));
    const QFontMetricsF metrics(labelFont);
    // Keeps 4 px free on each side of a long label.
    const QString shown = metrics.elidedText(label, Qt::ElideRight, size.width() - 8);
    // The centre node passes no kind, so its label alone is centred in the box.
    if (kind.isEmpty()) {
        painter.drawText(box, Qt::AlignCenter, shown);
        return;
    }
    const QFont kindFont = mapFont(9, 600);
    // The two lines are centred as one block: heights of 14 and 11 in a box of 40 start at (40 -
    // 25) / 2 = 7.5 below its top.
    const double total = metrics.height() + QFontMetricsF(kindFont).height();
    const double top = box.top() + (box.height() - total) / 2;
    painter.drawText(QRectF(box.left(), top, box.width(), metrics.height()), Qt::AlignCenter, shown);
    painter.setFont(kindFont);
    painter.setPen(toQColor(colour));
    painter.drawText(QRectF(box.left(), top + metrics.height(), box.width(), QFontMetricsF(kindFont).height()), Qt::AlignCenter, kind);
}

// The graph box: edges under the nodes, laid out to its size.
class _Graph : public QWidget
{
public:
    _Graph(const ReferenceMapDemo *demo, QWidget *parent)
        : QWidget(parent)
        , m_demo(demo)
    {
        setFixedHeight(int(kMapGraphHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Taken anew on each paint, so it carries the current width and flow phase. Nothing is
        // cached here, and a plain update() is enough to advance the animation.
        const _EdgeFlowPainter edges = m_demo->edgePainter();
        edges.paint(painter);
        paintNode(painter, edges.centre, kMapCentreSize, QStringLiteral("Jn 3:16"), QString(), Color::argb(kMapCentreColor));
        for (const auto &[position, node] : edges.edges) {
            paintNode(painter, position, kMapNodeSize, node.label, node.kind, node.color);
        }
    }

private:
    // Borrowed, not owned: the demo creates the graph as its own child.
    const ReferenceMapDemo *m_demo;
};

// One tab of the strip: lavender while current, muted otherwise.
class MapTabButton : public QWidget
{
public:
    // The button keeps no selected flag but asks `current` while painting, so it cannot disagree
    // with the demo's tab. In return, the demo has to call update() on the buttons when the tab
    // changes.
    MapTabButton(QString label, std::function<bool()> current, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_label(std::move(label))
        , m_current(std::move(current))
        , m_onTap(std::move(onTap))
    {
        setFixedHeight(34);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool current = m_current();
        if (current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(Color::argb(kMapCentreColor).withOpacity(0.35)));
            painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
        }
        painter.setFont(mapFont(13, 700));
        painter.setPen(toQColor(current ? AppColors::text() : AppColors::textMuted()));
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed even after the pointer has left it,
        // so the test lets a user cancel by dragging away.
        if (rect().contains(event->position().toPoint()) && m_onTap) {
            m_onTap();
        }
    }

private:
    QString m_label;
    std::function<bool()> m_current;
    std::function<void()> m_onTap;
};

CardDecoration demoCardDecoration(std::optional<Color> border = std::nullopt)
{
    CardDecoration decoration = plainOutlinedCardDecoration(12);
    decoration.color = AppColors::surface();
    // Without a border colour the one from the plain outlined decoration stays.
    if (border) {
        decoration.borderColor = *border;
    }
    return decoration;
}

// One connected reference: its link, name, kind pill, topic chips and note.
QWidget *_ConnectedRefCard(const _ConnectedRef &ref)
{
    auto *card = new DecoratedBox(demoCardDecoration());
    card->setObjectName(QStringLiteral("connected-ref-card"));
    // connectedReferences finds the cards by the object name above and reads this property back,
    // so both names have to match there.
    card->setProperty("reference", ref.reference);
    auto *column = bareLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    auto *link = new QLabel(card);
    link->setPixmap(MaterialIcons::icon(QStringLiteral("link"), toQColor(Color::argb(kMapCentreColor)), 16).pixmap(16, 16));
    head->addWidget(link);
    head->addWidget(mapLabel(ref.reference, mapFont(14, 800), AppColors::text(), card));
    auto *kind = mapLabel(ref.kind, mapFont(11, 700), ref.color, card);
    // Appended and not assigned, so that a style sheet the label already has is kept along with
    // the pill's border.
    kind->setStyleSheet(kind->styleSheet()
        + QStringLiteral("QLabel { border: 1px solid %1; border-radius: 9px; padding: 1px 8px; }").arg(toQColor(ref.color).name()));
    head->addWidget(kind);
    head->addStretch(1);
    column->addLayout(head);
    auto *chips = new WrapRow(6, 6, card);
    for (const QString &topic : ref.topics) {
        chips->add(new DemoTopicChip(topic));
    }
    column->addWidget(chips);
    column->addWidget(mapLabel(ref.note, fontPx(13), AppColors::textSecondary(), card));
    return card;
}

QWidget *_ConnectedCard()
{
    // Returned without a parent; showFace passes it on to be placed in the face slot.
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("connected"));
    auto *column = bareLayout(list);
    column->setSpacing(10);
    for (const _ConnectedRef &ref : connectedRefs()) {
        column->addWidget(_ConnectedRefCard(ref));
    }
    return list;
}

// A count bar: the label, the bar and the count.
QWidget *_CountBar(const QString &label, int count, int total, Color colour)
{
    // Declared inside the function because nothing else draws this bar. The radius of 3 is half
    // the fixed height of 6, which gives round ends.
    class Bar : public QWidget
    {
    public:
        Bar(double fraction, Color colour)
            : m_fraction(fraction)
            , m_colour(colour)
        {
            setFixedHeight(6);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::surfaceLight().withOpacity(0.4)));
            painter.drawRoundedRect(QRectF(rect()), 3, 3);
            painter.setBrush(toQColor(m_colour));
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 3, 3);
        }

    private:
        double m_fraction;
        Color m_colour;
    };
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("count-bar"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    QLabel *name = mapLabel(label, mapFont(12, 600), AppColors::textSecondary(), row);
    // The fixed widths of the name and the number leave equally wide bars in rows of the same
    // width, so their lengths can be compared.
    name->setFixedWidth(64);
    line->addWidget(name);
    // The cast comes before the division, since 1 / 3 in integers would be 0. A count of 1 out of
    // 3 fills 50 px of a 150 px bar, and a total of zero gives an empty bar instead of a division
    // by zero.
    line->addWidget(new Bar(total > 0 ? double(count) / total : 0, colour), 1);
    QLabel *number = mapLabel(QString::number(count), mapFont(12, 700), AppColors::text(), row);
    number->setFixedWidth(18);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(number);
    return row;
}

QWidget *_ConnectedByFilterCard(const _FilterRef &ref, Color colour)
{
    // The border carries the kind's colour at 45 percent, which ties the card to its filter pill
    // and polygon.
    auto *card = new DecoratedBox(demoCardDecoration(colour.withOpacity(0.45)));
    card->setObjectName(QStringLiteral("connected-by-filter-card"));
    auto *column = bareLayout(card);
    column->setContentsMargins(12, 8, 12, 8);
    column->addWidget(mapLabel(ref.reference, mapFont(13, 700), AppColors::text(), card));
    column->addWidget(mapLabel(ref.topics.join(QStringLiteral(" \u00B7 ")), fontPx(11.5), AppColors::textMuted(), card));
    return card;
}

QLabel *_Description(const RadarDescription &description)
{
    // The texts are escaped because the label renders rich text, where a stray < or & would be
    // read as markup. All six values go into one arg() call, so a percent sign inside a text is
    // not taken for a marker.
    const QColor kind = toQColor(filterKindColor(description.kind));
    const QString html
        = QStringLiteral("<span style=\"color:%1; font-weight:800\">%2: </span>"
                         "<span style=\"color:%3\">John 3:16 \u2194 %4&nbsp;&nbsp;\u2014&nbsp;&nbsp;shared: </span>"
                         "<span style=\"color:%5; font-weight:700\">%6</span>")
              .arg(kind.name(), description.label.toHtmlEscaped(), toQColor(AppColors::textSecondary()).name(),
                  description.references.toHtmlEscaped(), toQColor(AppColors::text()).name(), description.shared.toHtmlEscaped());
    auto *label = new QLabel(html);
    label->setObjectName(QStringLiteral("radar-description"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(13));
    QColor fill = kind;
    fill.setAlphaF(0.08F);
    QColor border = kind;
    border.setAlphaF(0.4F);
    // Each chained arg() fills all occurrences of the lowest marker left, so the order must stay
    // red, green, blue, fill alpha, border alpha. The border reuses the first three, as both
    // colours are made from the same kind colour.
    label->setStyleSheet(QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); border: 1px solid rgba(%1,%2,%3,%5); border-radius: 10px; "
                                        "padding: 8px 10px; }")
                             .arg(fill.red())
                             .arg(fill.green())
                             .arg(fill.blue())
                             .arg(fill.alphaF())
                             .arg(border.alphaF()));
    label->setToolTip(description.plainText());
    return label;
}

} // namespace

// --- Pieces ---------------------------------------------------------------------------

DemoTopicChip::DemoTopicChip(const QString &key, QWidget *parent)
    : PaintedTextWidget(key, parent)
{
    // Set before any layout asks for a size, because sizeHint measures with font(). The fixed
    // policy then makes that hint the actual size.
    setFont(mapFont(11, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

Color DemoTopicChip::colour() const
{
    // A topic without a colour of its own falls back to the muted text colour.
    return demoTopicColor(m_text).value_or(AppColors::textMuted());
}

QSize DemoTopicChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Adds 8 px at each side and 3 px above and below: a text of 40 × 14 gives a chip of 56 × 20.
    return QSize(metrics.horizontalAdvance(m_text) + 16, metrics.height() + 6);
}

void DemoTopicChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color c = colour();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(c.withOpacity(0.55)), 1));
    painter.setBrush(toQColor(c.withOpacity(0.16)));
    // A radius of half the height turns the rectangle into a pill at any font size.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(font());
    painter.setPen(toQColor(c));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

_FilterPill::_FilterPill(const QString &label, Color colour, bool selected, std::function<void()> onTap, QWidget *parent)
    : PaintedTextWidget(label, parent)
    , m_colour(colour)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
{
    // The selected state given here is not toggled by a tap: the view reacts by building new pills
    // with the new state.
    setFont(mapFont(13, 700));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize _FilterPill::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Left padding, dot, gap, text, right padding. The first three add up to 28, where paintEvent
    // starts the text, so the two must change together. A text of 50 px makes a pill 92 px wide.
    return QSize(14 + 8 + 6 + metrics.horizontalAdvance(m_text) + 14, metrics.height() + 14);
}

void _FilterPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset leaves room for half of the thicker 1.6 outline, so selecting a pill does not
    // change its size.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_selected) {
        painter.setPen(QPen(toQColor(m_colour), 1.6));
        painter.setBrush(toQColor(m_colour.withOpacity(0.22)));
    } else {
        painter.setPen(QPen(toQColor(m_colour.withOpacity(0.55)), 1.0));
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(m_colour));
    painter.drawEllipse(QRectF(14, height() / 2.0 - 4, 8, 8));
    painter.setFont(font());
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textSecondary()));
    painter.drawText(QRectF(28, 0, width() - 28, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

void _FilterPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()) && m_onTap) {
        // Keep this the last statement: in the statistics view the tap rebuilds the content and
        // replaces this very pill.
        m_onTap();
    }
}

// --- Radar ----------------------------------------------------------------------------

_RadarChart::_RadarChart(QList<_RadarSeries> series, QWidget *parent)
    : QWidget(parent)
    , m_series(std::move(series))
{
    setObjectName(QStringLiteral("radar-chart"));
    // The height is fixed and the width follows the layout, so the radius has to be worked out
    // from both at each paint.
    setFixedHeight(int(kRadarBoxHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void _RadarChart::paintRadar(QPainter &painter) const
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = radarRadius(width(), height());
    // Too small an area leaves no room for a chart, and neither the grid nor the polygons are
    // drawn.
    if (radius <= 0) {
        return;
    }
    // The grid and the axis labels stand still: painted once per size and copied.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The size is compared in device pixels, so a move to a screen with another ratio renews the
    // grid as well as a resize does.
    if (m_grid.size() != pixels) {
        m_grid = QPixmap(pixels);
        m_grid.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, and the parts between the grid lines must let the
        // card show through.
        m_grid.fill(Qt::transparent);
        QPainter grid(&m_grid);
        paintGrid(grid, centre, radius);
    }
    painter.drawPixmap(0, 0, m_grid);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const _RadarSeries &series : m_series) {
        QPolygonF points;
        for (int axis = 0; axis < 8; ++axis) {
            points << radarVertex(centre, radius, series.values, axis);
        }
        painter.setPen(QPen(toQColor(series.color), 1.8));
        // The polygons are painted in list order, later ones on top. The light fill keeps an
        // earlier polygon and the grid visible where they overlap.
        painter.setBrush(toQColor(series.color.withOpacity(0.28)));
        painter.drawPolygon(points);
    }
}

// Works in logical coordinates with the centre and radius that paintRadar also uses for the
// polygons, so their corners fall on the spokes drawn here.
void _RadarChart::paintGrid(QPainter &painter, const QPointF &centre, double radius) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const auto octagon = [&](double r) {
        QPolygonF points;
        for (int axis = 0; axis < 8; ++axis) {
            const double theta = radarAxisAngle(axis);
            points << centre + r * QPointF(std::cos(theta), std::sin(theta));
        }
        return points;
    };
    QColor grid = toQColor(AppColors::borderLight());
    // Scales the alpha the theme colour already has instead of replacing it, so a translucent
    // border colour becomes fainter still.
    grid.setAlphaF(grid.alphaF() * 0.65F);
    painter.setPen(QPen(grid, 0.8));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k <= kRadarMax; ++k) {
        // The radius is a double, so the division is not an integer one. Were the maximum 3, a
        // radius of 90 would give rings at 30, 60 and 90, the last at full radius.
        painter.drawPolygon(octagon(radius * k / kRadarMax));
    }
    for (int axis = 0; axis < 8; ++axis) {
        const double theta = radarAxisAngle(axis);
        painter.drawLine(centre, centre + radius * QPointF(std::cos(theta), std::sin(theta)));
    }
    const QFont font = mapFont(10.5, 600);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textSecondary()));
    // Runs over the label list, while the rings, the spokes and the polygons count a fixed eight
    // axes. The list must hold eight labels, in axis order, for the names to match.
    for (int axis = 0; axis < radarAxes().size(); ++axis) {
        const QString &label = radarAxes()[axis];
        // The label's size goes into the corner calculation too, so the box drawn and the box
        // placed are the same. The extra pixel allows for rounding of the text width.
        const QSizeF size(metrics.horizontalAdvance(label) + 1, metrics.height());
        painter.drawText(QRectF(radarLabelCorner(centre, radius, axis, size), size), Qt::AlignCenter, label);
    }
}

void _RadarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRadar(painter);
}

StatisticsRadarView::StatisticsRadarView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statistics"));
    auto *card = new DecoratedBox(gradientCardDecoration(16, std::nullopt, false));
    auto *outer = bareLayout(this);
    outer->addWidget(card);
    m_body = bareLayout(card);
    m_body->setContentsMargins(14, 14, 14, 14);
    // Must come after m_body is set, since rebuild puts the content into that layout.
    rebuild();
}

void StatisticsRadarView::_toggle(_FilterKind kind)
{
    const QSet<_FilterKind> next = toggleFilter(m_enabled, kind);
    // An unchanged set means the toggle had no effect, and the present widgets stay as they are.
    if (next == m_enabled) {
        return;
    }
    m_enabled = next;
    rebuild();
}

QString StatisticsRadarView::header() const
{
    return m_header ? m_header->text() : QString();
}

QStringList StatisticsRadarView::cardReferences() const
{
    // Filled by rebuild next to the cards themselves, so the list is in the order shown and needs
    // no search through the widgets.
    return m_cards;
}

void StatisticsRadarView::rebuild()
{
    // The new content is put together completely before it replaces the old one at the end. The
    // member pointers are redirected to the new widgets on the way, so none is left on the content
    // being removed.
    QWidget *next = new QWidget;
    auto *column = bareLayout(next);
    column->setSpacing(10);
    column->addWidget(mapLabel(QStringLiteral("Topics by Reference"), mapFont(16, 800), AppColors::text(), next));
    column->addWidget(mapLabel(QStringLiteral("Tap a reference type to toggle its polygon \u2014 both shown by default."), fontPx(12.5),
        AppColors::textSecondary(), next));
    m_chart = new _RadarChart(radarSeriesFor(m_enabled), next);
    column->addWidget(m_chart);
    auto *pills = new QHBoxLayout;
    pills->setSpacing(10);
    pills->addStretch(1);
    // The old pills go away with the old content, so their pointers must not stay in the list.
    m_pills.clear();
    // The callbacks hold a guarded pointer that turns null when the view is destroyed, and a tap
    // arriving after that does nothing.
    const QPointer<StatisticsRadarView> self(this);
    for (_FilterKind kind : {_FilterKind::parallel, _FilterKind::allusion}) {
        auto *pill = new _FilterPill(filterKindLabel(kind), filterKindColor(kind), m_enabled.contains(kind), [self, kind] {
            if (self) {
                self->_toggle(kind);
            }
        });
        m_pills << pill;
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    column->addLayout(pills);
    // Reset first, because radarDescription may give nothing for the enabled kinds, and the
    // pointer would otherwise still name the previous label.
    m_description = nullptr;
    if (const std::optional<RadarDescription> description = radarDescription(m_enabled)) {
        m_description = _Description(*description);
        column->addWidget(m_description);
    }
    // These counts are fixed and ignore the filters: 3 of 3 fills the whole bar, 1 of 3 a third of
    // it.
    column->addWidget(_CountBar(QStringLiteral("Parallel"), 3, 3, filterKindColor(_FilterKind::parallel)));
    column->addWidget(_CountBar(QStringLiteral("Allusion"), 1, 3, filterKindColor(_FilterKind::allusion)));
    m_header = sectionHeader(radarSectionHeader(m_enabled), next);
    column->addWidget(m_header);
    m_cards.clear();
    for (const auto &[ref, kind] : radarConnectedCards(m_enabled)) {
        column->addWidget(_ConnectedByFilterCard(ref, filterKindColor(kind)));
        m_cards << ref.reference;
    }
    // The old content may hold the pill that was tapped.
    replaceLaidContent(m_body, m_content, next);
}

// --- Map ------------------------------------------------------------------------------

void _EdgeFlowPainter::paint(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < edges.size(); ++i) {
        const auto &[position, node] = edges[i];
        const ReferenceMapEdgeEnds ends = referenceMapEdgeEnds(centre, position, node.side);
        // The flow drawing is supplied from outside and may be empty, in which case only the
        // arrowheads appear. Edge i is shifted by i phase steps, so the edges do not pulse in
        // unison.
        if (drawFlow) {
            drawFlow(painter, node.color, ends.centreEnd, ends.referenceEnd, flow, kMapPhaseStep * i);
        }
        // referenceMapArrowhead may return no triangle, and the edge then goes without a head. The
        // head is painted after the flow so that it lies on top of the line's end.
        if (const std::optional<ShowcaseTriangle> head = referenceMapArrowhead(ends)) {
            fillTriangle(painter, *head, toQColor(node.color));
        }
    }
}

ReferenceMapDemo::ReferenceMapDemo(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_flow(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kMapFlowMs), this))
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kMapFadeMs), this))
    , m_drawFlow(ViewFactory<ReferenceFlowPaintersView>::make().edge)
{
    setObjectName(QStringLiteral("ReferenceMapDemo"));
    auto *column = bareLayout(this);
    column->setSpacing(10);
    m_graph = new _Graph(this, this);
    column->addWidget(m_graph);
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("map-tab-strip"));
    auto *tabs = new QHBoxLayout(strip);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    const std::pair<const char *, Tab> entries[] = {{"Connected", Tab::connected}, {"Statistics", Tab::statistics}};
    for (const auto &[label, value] : entries) {
        // Each button's lambdas capture this copy by value. Before C++20 a structured binding
        // cannot be captured itself.
        const Tab tab = value;
        auto *button = new MapTabButton(
            QLatin1String(label), [this, tab] { return m_tab == tab; }, [this, tab] { setTab(tab); }, strip);
        m_tabs << button;
        tabs->addWidget(button, 1);
    }
    column->addWidget(strip);
    m_header = sectionHeader(QStringLiteral("CONNECTED"), this);
    column->addWidget(m_header);
    auto *faceHost = new QWidget(this);
    m_faceSlot = bareLayout(faceHost);
    column->addWidget(faceHost);
    column->addStretch(1);
    // qOverload picks the update() without arguments; the value of the signal is dropped, as the
    // graph reads the phase when it paints.
    connect(m_flow, &AnimationController::valueChanged, m_graph, qOverload<>(&QWidget::update));
    connect(m_fade, &AnimationController::valueChanged, this, [this](double value) {
        // The effect is looked up on the current face at each step instead of being captured, so a
        // face swapped in the middle of a fade leaves no stale pointer here.
        if (m_face) {
            if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_face->graphicsEffect())) {
                effect->setOpacity(value);
                if (value >= 1) {
                    // Removing the effect also deletes it, so `effect` must not be used after this
                    // line. Without it the face is painted directly again and not through an
                    // offscreen image.
                    m_face->setGraphicsEffect(nullptr);
                }
            }
        }
    });
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &ReferenceMapDemo::syncFlow);
    // Comes last because it needs the header label and the face slot. The widget is not visible
    // yet, so the first face appears without a fade.
    showFace();
}

ReferenceMapDemo::~ReferenceMapDemo() = default;

void ReferenceMapDemo::setTab(Tab tab)
{
    // Tapping the current tab keeps its face, and with it the filters chosen in the statistics
    // view.
    if (tab == m_tab) {
        return;
    }
    // Set before the buttons are updated and the face is made, since both read the tab from here.
    m_tab = tab;
    for (QWidget *button : m_tabs) {
        button->update();
    }
    showFace();
}

_EdgeFlowPainter ReferenceMapDemo::edgePainter() const
{
    _EdgeFlowPainter painter;
    // Positions come from the graph's present size, so a resize needs no extra bookkeeping.
    const QPointF c(m_graph->width() / 2.0, m_graph->height() / 2.0);
    painter.centre = c;
    for (const _RefNode &node : referenceMapNodes()) {
        painter.edges.append({referenceMapSidePos(node.side, c, m_graph->width()), node});
    }
    // With animations off the phase rests at 0.5, so the picture does not depend on where the
    // controller stopped.
    painter.flow = MotionPolicy::animationsEnabled() ? m_flow->value() : 0.5;
    painter.drawFlow = m_drawFlow;
    return painter;
}

QStringList ReferenceMapDemo::connectedReferences() const
{
    QStringList references;
    // Gives an empty list on the statistics tab, whose face has its own cards under another object
    // name.
    if (m_tab == Tab::connected && m_face) {
        for (const QWidget *card : m_face->findChildren<QWidget *>(QStringLiteral("connected-ref-card"))) {
            references << card->property("reference").toString();
        }
    }
    return references;
}

void ReferenceMapDemo::showFace()
{
    m_header->setText(m_tab == Tab::connected ? QStringLiteral("CONNECTED") : QStringLiteral("STATISTICS"));
    // The radar is made anew each time, so it comes back with both kinds shown.
    QWidget *next = m_tab == Tab::connected ? _ConnectedCard() : new StatisticsRadarView;
    // The fade handler reaches the effect through m_face, so the swap has to precede the start of
    // the fade.
    replaceLaidContent(m_faceSlot, m_face, next);
    // A hidden demo gets its face at full opacity, as nobody would see the fade.
    if (MotionPolicy::animationsEnabled() && isVisible()) {
        auto *effect = new QGraphicsOpacityEffect(next);
        effect->setOpacity(0);
        next->setGraphicsEffect(effect);
        // Starts from the beginning even if the previous fade was cut off, say at 0.4, or had
        // already run to 1.
        m_fade->setValue(0);
        m_fade->forward();
    }
}

void ReferenceMapDemo::showEvent(QShowEvent *)
{
    // Visibility is one input of the flow's state, so showing and hiding both end up in syncFlow,
    // as a change of the motion policy does.
    syncFlow();
}

void ReferenceMapDemo::hideEvent(QHideEvent *)
{
    syncFlow();
}

void ReferenceMapDemo::syncFlow()
{
    MotionPolicy::syncEndless(this, *m_flow);
    // A stopped flow sends no more values, so the graph is repainted here to switch between the
    // moving phase and the resting one.
    m_graph->update();
}
