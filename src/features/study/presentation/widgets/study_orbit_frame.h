#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class OrbitGraph;
class OrbitMapController;
class OrbitMapView;
class QLabel;
class TickerProvider;
struct OrbitNode;

// The frame of the study workspace's orbit maps: the map with rounded corners (the page
// lies outside them) and, 12 px above its foot, the hint "Drag to turn · tap a node to go
// to it" for while nothing is selected. The view sets the frame's height.
class StudyOrbitFrame : public QWidget
{
    Q_OBJECT

public:
    explicit StudyOrbitFrame(QWidget *parent = nullptr);

    // Puts the map of `graph` in the frame; a node's focus calls `onSelect`.
    OrbitMapView *showMap(std::shared_ptr<const OrbitGraph> graph, OrbitMapController *controller, TickerProvider *ticker,
        std::function<void(const OrbitNode &)> onSelect);
    OrbitMapView *map() const { return m_map; }
    QLabel *hint() const { return m_hint; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHint();

    QLabel *m_hint;
    OrbitMapView *m_map = nullptr;
};

// The card under a study orbit map for its selected node: a surface with 16-px corners
// and a 1-px border behind what the card shows.
class StudyOrbitCardSurface : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
