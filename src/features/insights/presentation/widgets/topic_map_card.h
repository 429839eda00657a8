#pragma once

#include "features/insights/application/topic_graph_service.h"
#include "features/insights/domain/insights_scope.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/picture_cache.h"
#include "utils/color.h"

#include <QFont>
#include <QPointer>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class AppRouter;
class InsightsProviders;
class OpenHintChip;
class QLabel;
class QPainter;
class TickerProvider;

// The selected topic's pulse (a ring growing out of the node and fading, twice over
// 900 ms each) and its "Open" chip. Taps pass through all but the chip.
class TopicMapOpenHint : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPulse{900};

    TopicMapOpenHint(QPointF centre, double radius, const QString &label, std::function<void()> onOpen, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    OpenHintChip *chip() const { return m_chip; }
    QPointF centre() const { return m_centre; }
    // Follows the node when the map's size changes.
    void setCentre(QPointF centre);
    // The eased pulse now (0..1).
    double pulse() const;
    // The ring's radius and opacity now.
    double ringRadius() const;
    double ringOpacity() const;
    int cyclesPlayed() const { return m_cycles; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QPointF m_centre;
    double m_radius;
    AnimationController *m_pulse;
    OpenHintChip *m_chip;
    int m_cycles = 0;
};

// The map: edges, then nodes with their labels; a tap selects, a second tap opens.
class TopicMapView : public QWidget
{
    Q_OBJECT

public:
    TopicMapView(TopicGraph graph, std::function<void(std::optional<qsizetype>)> onTap, QWidget *parent = nullptr);

    const TopicGraph &graph() const { return m_graph; }
    void setSelected(std::optional<qsizetype> selected);
    std::optional<qsizetype> selected() const { return m_selected; }
    void setOnResize(std::function<void()> onResize) { m_onResize = std::move(onResize); }
    // Draws the map at `size`. It is painted once per look (size, pixel ratio, selection,
    // colours, font) and then copied: the pulse over it and every scroll repaint it, and
    // its long translucent edges take milliseconds to draw.
    void paintMap(QPainter &painter, QSizeF size) const;
    // The same map drawn straight onto `painter` in one pass, each shape stroked by its pen
    // as it is drawn: the picture paintMap copies looks exactly like this.
    void paintMapDirectly(QPainter &painter, QSizeF size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // What the map's picture depends on besides the graph, which a view keeps for life.
    struct Look
    {
        QSizeF size;
        double ratio = 1;
        std::optional<qsizetype> selected;
        Color primary;
        Color accent;
        Color surface;
        Color text;
        QFont font;

        bool operator==(const Look &) const = default;
    };

    // The map's geometry at one size: node centres and radii, and each node's ring and each
    // edge stroked once.
    // It depends on the graph and the size alone, so the map built anew after a tap takes
    // it from the map before it.
    struct Shapes
    {
        TopicGraph graph;
        QSizeF size;
        QList<QPointF> centres;
        QList<double> radii;
        QList<OutlinedDisc> nodes;
        QList<RoundCappedLine> edges;
    };

    // A node's label as laid out for a paint.
    struct NodeLabel
    {
        QStaticText text;
        QFont font;
        QPointF origin;
        QRectF box;
    };

    std::shared_ptr<const Shapes> shapesAt(QSizeF size) const;
    QList<NodeLabel> labelsFor(const Shapes &shapes) const;
    // What the edges, nodes and labels can ink.
    QRectF inkBounds(const Shapes &shapes, const QList<NodeLabel> &labels) const;
    // The edges, then each node (`labels` drawn after each node when given); what lies
    // outside the painter's device is skipped. With `keptOutlines` the strokes kept in
    // `shapes` are filled, else each is stroked by its pen.
    void paintShapes(QPainter &painter, const Shapes &shapes, const QList<NodeLabel> *labels, bool keptOutlines) const;
    void paintLabel(QPainter &painter, qsizetype index, const NodeLabel &label) const;

    std::function<void()> m_onResize;
    mutable PicturesForLook<Look> m_pictures;
    mutable std::shared_ptr<const Shapes> m_shapes;
    TopicGraph m_graph;
    std::optional<qsizetype> m_selected;
    std::function<void(std::optional<qsizetype>)> m_onTap;
};

// "Topic Map": the scope's heaviest topics as a ring joined by the verses they share.
class TopicMapCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kUnavailable = QStringLiteral("Topic links unavailable.");
    static inline const QString kNoLinks = QStringLiteral("No topics are linked to this scope yet.");

    // `router` null: the router that shows the card.
    TopicMapCard(InsightsProviders *providers, const InsightsScope &scope, const QString &caption, AppRouter *router = nullptr,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    TopicMapView *map() const { return m_map; }
    TopicMapOpenHint *hint() const { return m_hint; }
    std::optional<qsizetype> selected() const { return m_selected; }
    QString focusText() const;
    std::optional<QString> noteText() const;
    // As a tap on the map at `point` does.
    void tapAt(QPointF point);

    // "/topics/<id>", the id one percent-encoded path segment.
    static QString topicLocation(const QString &topicId);

private:
    void rebuild();
    void tapNode(std::optional<qsizetype> index);
    void open(qsizetype index);

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    QString m_caption;
    QPointer<AppRouter> m_router;
    TickerProvider *m_ticker;
    std::optional<qsizetype> m_selected;
    TopicMapView *m_map = nullptr;
    TopicMapOpenHint *m_hint = nullptr;
    QLabel *m_focus = nullptr;
};
