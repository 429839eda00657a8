#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "utils/color.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class OrbitCardSlot;
class OrbitMapController;
class OrbitMapView;
class OrbitTrailBar;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// A whole orbit map for a feature that brings its graph and its card: the header, the
// map in a rounded box with a hint while nothing is selected, the trail bar, and the
// host's card for the selected node. The panel owns the selection, the trail and the
// map's controller; a graph of fewer than two nodes shows only the empty view.
class OrbitMapPanel : public QWidget
{
    Q_OBJECT

public:
    // Builds the card of the selected node; called again when the selection or the trail
    // changes.
    using CardBuilder = std::function<QWidget *(QWidget *parent, const OrbitCardScope &scope)>;

    struct Options
    {
        CardBuilder cardBuilder;
        // Taken over; may be null.
        QWidget *header = nullptr;
        QString hint;
        double height = 320;
        // Taken over; may be null (then an empty graph shows nothing).
        QWidget *empty = nullptr;
        // What the map's rounded corners are cut to: the page behind the panel.
        std::optional<Color> backdrop;
        TickerProvider *ticker = nullptr;
    };

    OrbitMapPanel(std::shared_ptr<const OrbitGraph> graph, Options options, QWidget *parent = nullptr);
    ~OrbitMapPanel() override;

    // A different object clears the selection; the trail restarts at its root.
    void setGraph(std::shared_ptr<const OrbitGraph> graph);

    const std::optional<QString> &selectedId() const { return m_selectedId; }
    const OrbitTrail &trail() const { return m_trail; }
    OrbitMapController &controller() const { return *m_controller; }
    // Null while the graph is empty.
    OrbitMapView *map() const { return m_map; }
    OrbitTrailBar *trailBar() const { return m_trailBar; }
    QLabel *hint() const { return m_hint; }
    // The host's card while a node is selected.
    QWidget *card() const;
    QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void select(const OrbitNode &node);
    void clearSelection();
    void placeHint();

    std::shared_ptr<const OrbitGraph> m_graph;
    Options m_options;
    OrbitMapController *m_controller;
    OrbitTrail m_trail;
    std::optional<QString> m_selectedId;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    QWidget *m_mapBox = nullptr;
    OrbitMapView *m_map = nullptr;
    QLabel *m_hint = nullptr;
    OrbitTrailBar *m_trailBar = nullptr;
    OrbitCardSlot *m_cardSlot = nullptr;
};
