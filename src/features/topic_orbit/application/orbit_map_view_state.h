#pragma once

#include "features/topic_orbit/application/orbit_wake_ticker.h"
#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_frame_plan.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OrbitMapController;
class TickerProvider;

// Where a tap lands: of the hits whose rectangle holds the point (left and top edges
// inclusive, right and bottom exclusive) the nearest, the earlier in paint order of
// equal depth; null on empty space.
const OrbitHit *orbitHitAt(const std::vector<OrbitHit> &hits, const QPointF &point);

// Everything an interactive orbit map does apart from drawing: its camera and clock, the
// selection, the swoop in and the sway, turning and pinching, inertia, taps on the hits
// of the last paint, and the frame ticker that runs for ten seconds after any wake and
// as long as a flight or a fling lasts. The view feeds it gestures, sizes and frames and
// paints what it holds; it calls back to report a selection and to ask for a repaint.
class OrbitMapViewState
{
public:
    static constexpr double kIdleSeconds = 10.0;
    static constexpr double kTapSlop = 6.0;
    static constexpr double kRadiansPerPixel = 0.0065;
    static constexpr double kInertiaDecay = 0.97;
    static constexpr double kInertiaStop = 0.02;

    struct Callbacks
    {
        // A focus selected this node (taps, the home button, controller requests).
        std::function<void(const OrbitNode &)> onSelect;
        // After a finished gesture, a zoom button or the home button.
        std::function<void()> onInteract;
        // The clock moved or the selection changed.
        std::function<void()> repaint;
    };

    // What to run after the frame that follows a layout.
    enum class AfterLayout {
        // The size changed: fit the root (with the intro while a fit is pending), or
        // re-frame the selection.
        resized,
        // A new graph at the same size: swoop in to its root.
        newGraph,
    };

    explicit OrbitMapViewState(TickerProvider &ticker);
    ~OrbitMapViewState();
    OrbitMapViewState(const OrbitMapViewState &) = delete;
    OrbitMapViewState &operator=(const OrbitMapViewState &) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // Asked at every focus and frame; reduced motion drops the intro, the sway and the
    // pulses and makes flights jumps.
    void setAnimationsEnabled(std::function<bool()> enabled) { m_animationsEnabled = std::move(enabled); }
    bool animate() const;

    // A different graph object is a new map: the selection goes, a fit is pending and the
    // map wakes. False for the graph already shown.
    bool setGraph(std::shared_ptr<const OrbitGraph> graph);
    const std::shared_ptr<const OrbitGraph> &graph() const { return m_graph; }

    // The view laid out at `size`: what to run after the frame, if anything.
    std::optional<AfterLayout> layout(const QSizeF &size);
    void afterLayout(AfterLayout step);

    // Flies to the node (jumps under reduced motion), selects it and wakes; `intro`
    // swoops in from 2.4 times as far and turned aside; `notify` reports the node. Nothing
    // for an id the graph lacks or before a size is known.
    void focus(const QString &id, bool intro = false, bool notify = true);
    // Takes the controller's pending id and focuses it; without one only repaints.
    void takeControllerRequest(OrbitMapController &controller);

    // A gesture: its start point, each move of its focal point with the pointer count and
    // the scale since the start, and its end with the release velocity (px/s) and the
    // pointers still down.
    void scaleStart(const QPointF &point);
    void scaleUpdate(const QPointF &movement, int pointers, double scale);
    void scaleEnd(const QPointF &velocity, int pointersLeft);
    // Makes the running gesture a drag, never a tap (a trackpad pinch).
    void dropTapStart() { m_tapStart.reset(); }
    void tapAt(const QPointF &point);
    void zoomButton(double factor);
    void homeButton();
    // Frames the selection (or the root) again for the size: a running flight bends.
    void refit();

    OrbitCamera &camera() { return m_camera; }
    const OrbitCamera &camera() const { return m_camera; }
    // Refilled by every paint.
    std::vector<OrbitHit> &hits() { return m_hits; }
    const std::optional<QString> &selectedId() const { return m_selectedId; }
    double clock() const { return m_ticker.clock(); }
    // Yaw and pitch rates, radians per second.
    const QPointF &velocity() const { return m_velocity; }
    double idleSeconds() const { return m_ticker.idleSeconds(); }
    bool isTicking() const;
    const QSizeF &size() const { return m_size; }
    bool fitPending() const { return m_fitPending; }

private:
    void wake();
    OrbitWakeTicker::Frame frame(double step);
    void repaint();
    bool hasSize() const { return m_size.width() > 0 && m_size.height() > 0; }

    Callbacks m_callbacks;
    std::function<bool()> m_animationsEnabled;
    std::shared_ptr<const OrbitGraph> m_graph;
    OrbitCamera m_camera;
    std::vector<OrbitHit> m_hits;
    QSizeF m_size;
    std::optional<QString> m_selectedId;
    bool m_fitPending = true;
    QPointF m_velocity;
    double m_pinchBase = 0.0;
    QPointF m_panTotal;
    std::optional<QPointF> m_tapStart;
    // Last, so that its frames stop before the state they move goes.
    OrbitWakeTicker m_ticker;
};
