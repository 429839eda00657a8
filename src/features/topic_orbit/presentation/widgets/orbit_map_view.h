#pragma once

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/presentation/widgets/orbit_pointer_input.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/color.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class OrbitLabelCache;
class OrbitMapController;
class OrbitMapViewState;
class QPainter;
class QNativeGestureEvent;
class QTouchEvent;
class TickerProvider;

// One glass button of the map's chrome: a stadium on the surface colour at 0.92 with a
// 1-px outline, an icon, or for the back pill a chevron, the root's dot and its label
// cut to the width given. One button for screen readers, named by its label.
class OrbitGlassButton : public PaintedPressable
{
    Q_OBJECT

public:
    // An icon button: the icon at 16 px with 7 px around it.
    OrbitGlassButton(const QString &icon, const QString &semanticLabel, std::function<void()> onTap, QWidget *parent = nullptr);
    // The back pill: chevron, the dot in `dotColor` and the label.
    OrbitGlassButton(const QString &label, Color dotColor, const QString &semanticLabel, std::function<void()> onTap, QWidget *parent = nullptr);

    void setPill(const QString &label, Color dotColor, const QString &semanticLabel);
    // The pill's width with its whole label.
    int naturalWidth() const;
    QSize sizeHint() const override;
    // The label as it fits the current width.
    QString shownLabel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLook(QPainter &painter) const;

    QString m_icon;
    QString m_label;
    Color m_dot;
    QPixmap m_look;
    QString m_lookKey;
    bool m_pill = false;
    bool m_pressed = false;
};

// The row of glass buttons over a map, 10 px from its left, top and right edges: the back
// pill while a node other than the root is selected, then zoom in, zoom out and recenter.
// Its buttons are the map's own children, so the rest of the map keeps its presses.
class OrbitMapChrome : public QObject
{
    Q_OBJECT

public:
    OrbitMapChrome(QWidget *map, std::function<void()> onHome, std::function<void(double)> onZoom);

    void update(const OrbitGraph *graph, const std::optional<QString> &selectedId);
    void layout(int width);

    OrbitGlassButton *back() const { return m_back; }
    OrbitGlassButton *zoomIn() const { return m_zoomIn; }
    OrbitGlassButton *zoomOut() const { return m_zoomOut; }
    OrbitGlassButton *recenter() const { return m_recenter; }

private:
    OrbitGlassButton *m_back;
    OrbitGlassButton *m_zoomIn;
    OrbitGlassButton *m_zoomOut;
    OrbitGlassButton *m_recenter;
};

// The interactive 3-D map every orbit surface embeds: it paints the graph through its own
// camera, turns by dragging, zooms by pinching (two touch points, a trackpad pinch) and
// with the chrome's buttons, and flies to a tapped node and selects it. On first show and
// for every new graph object it swoops in to the root; idle on the root it sways; a host
// steers it through its controller. The mouse wheel is left to the page around it.
class OrbitMapView : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        // Required: a focus selected this node.
        std::function<void(const OrbitNode &)> onSelect;
        // After a finished gesture, a zoom button or the home button.
        std::function<void()> onInteract;
        OrbitMapController *controller = nullptr;
        // What far nodes fade toward: the palette's background.
        Color background;
        // Frames; the system's by default.
        TickerProvider *ticker = nullptr;
    };

    // The graph holds its root and is laid out.
    OrbitMapView(std::shared_ptr<const OrbitGraph> graph, Options options, QWidget *parent = nullptr);
    ~OrbitMapView() override;

    // A different object is a new map (selection cleared, intro replayed).
    void setGraph(std::shared_ptr<const OrbitGraph> graph);
    void setController(OrbitMapController *controller);
    void setBackground(Color background);
    void setOnSelect(std::function<void(const OrbitNode &)> onSelect);
    void setOnInteract(std::function<void()> onInteract);
    // Rounds the map's corners: what lies outside them is painted in `outside`, and a
    // 1-px outline in `border` follows them.
    void setFrame(double radius, Color border, Color outside);

    const OrbitMapViewState &state() const { return *m_state; }
    OrbitMapViewState &state() { return *m_state; }
    const OrbitMapChrome &chrome() const { return *m_chrome; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();
    void rebuildLabels();
    void onStateChanged();
    void touchEvent(QTouchEvent *event);
    void nativeGesture(QNativeGestureEvent *event);

    Options m_options;
    std::unique_ptr<OrbitMapViewState> m_state;
    std::unique_ptr<OrbitLabelCache> m_labels;
    OrbitMapChrome *m_chrome;
    QPointer<OrbitMapController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    std::optional<QString> m_shownSelection;
    // The pointer's path of the running gesture.
    OrbitFlingTrack m_fling;
    QPointF m_lastPoint;
    bool m_mouseDown = false;
    // Touch: the points of the running gesture, its span at the start.
    int m_touchPoints = 0;
    double m_touchStartSpan = 0.0;
    QPointF m_touchFocal;
    // Trackpad pinch: the scale since its start.
    double m_nativeScale = 1.0;
    double m_frameRadius = 0.0;
    Color m_frameBorder;
    Color m_frameOutside;
};
