#pragma once

#include "features/topic_orbit/domain/orbit_trail.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "utils/color.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OrbitCardSlot;
class OrbitMapController;
class OrbitMapView;
class QVBoxLayout;
class TickerProvider;

struct OrbitMapStackOptions
{
    // The map box's corner radius, and what its corners are cut to.
    double frameRadius = 16;
    Color backdrop;
    TickerProvider *ticker = nullptr;
    // After each finished gesture on the map and its zoom and home buttons; none for none.
    std::function<void()> onInteract;
    OrbitNodeCardDeps cardDeps;
};

// What the orbit cards and sections show under their own heading, in one column: the legend
// of the graph's kinds (8 px after it), the map in its rounded box, the trail bar, 10 px,
// and the card of the selected node (the root while none is). It owns the selection, the
// trail and the map's controller: a tap, the home button or a controller request selects a
// node and steps the trail to it; a new graph object restarts the trail at its root.
class OrbitMapStack : public QWidget
{
    Q_OBJECT

public:
    using Options = OrbitMapStackOptions;

    explicit OrbitMapStack(Options options, QWidget *parent = nullptr);
    ~OrbitMapStack() override;

    // Shows a graph that is not empty, with the text of verse cards read from the
    // translation (none: the built-in KJV) and `rootFootnote` on the root's card. Widgets
    // are rebuilt only where the graph, the trail, the shown node or the texts changed.
    void showGraph(std::shared_ptr<const OrbitGraph> graph, std::optional<QString> translationId, std::optional<QString> rootFootnote);
    // Back to the root, on the next `showGraph`.
    void clearSelection() { m_selectedId.reset(); }
    void setOnInteract(std::function<void()> onInteract);

    // None while the root is shown.
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    const OrbitTrail &trail() const { return m_trail; }
    OrbitMapController &controller() const { return *m_controller; }

    // The map's box; its owner sets its height.
    QWidget *mapFrame() const { return m_mapFrame; }
    // Null until a graph is shown.
    OrbitMapView *map() const { return m_map; }
    OrbitLegend *legend() const { return m_legend; }
    OrbitTrailBar *trailBar() const { return m_trailBar; }
    OrbitNodeCard *nodeCard() const;

private:
    void select(const OrbitNode &node);
    void refresh();
    void buildNodeCard();

    Options m_options;
    OrbitMapController *m_controller;
    OrbitTrail m_trail;
    std::optional<QString> m_selectedId;
    std::shared_ptr<const OrbitGraph> m_graph;
    std::optional<QString> m_translationId;
    std::optional<QString> m_rootFootnote;

    QVBoxLayout *m_layout;
    QWidget *m_mapFrame;
    OrbitMapView *m_map = nullptr;
    QPointer<OrbitLegend> m_legend;
    OrbitTrailBar *m_trailBar;
    OrbitCardSlot *m_cardSlot;
    std::shared_ptr<const OrbitGraph> m_legendGraph;
};
