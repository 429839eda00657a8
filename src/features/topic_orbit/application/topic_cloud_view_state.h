#pragma once

#include "features/topic_orbit/application/orbit_wake_ticker.h"
#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TickerProvider;
class TopicCloudController;

// Everything the interactive topic cloud does apart from drawing: its camera and clock,
// the selection, hover and spotlight, the fly-in on first layout, the drift of the
// overview, turning, pinching and inertia, taps and hover against the hits of the last
// paint, the controller's requests, and the frame ticker, which runs while the camera
// moves and for 30 s (overview) or 10 s (focused) after the last wake.
class TopicCloudViewState
{
public:
    static constexpr double kRadiansPerPixel = 0.0065;
    static constexpr double kAwakeOverview = 30.0;
    static constexpr double kAwakeFocused = 10.0;
    static constexpr double kPinchMin = 50.0;
    static constexpr double kPinchMax = 2000.0;

    struct Callbacks
    {
        // A selection, or nothing when the overview is shown.
        std::function<void(const TopicCloudNode *)> onSelected;
        // The topic under the pointer (or nothing) and where the pointer is.
        std::function<void(const TopicCloudNode *, const QPointF &)> onHover;
        // The clock moved or something shown changed.
        std::function<void()> repaint;
    };

    explicit TopicCloudViewState(TickerProvider &ticker);
    ~TopicCloudViewState();
    TopicCloudViewState(const TopicCloudViewState &) = delete;
    TopicCloudViewState &operator=(const TopicCloudViewState &) = delete;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // Asked at every use; false flies nothing (jumps), drifts not and draws no particles.
    void setAnimationsEnabled(std::function<bool()> enabled) { m_animationsEnabled = std::move(enabled); }
    bool animate() const;

    // A different object is a new cloud: the selection is found again by id, the hover
    // goes (unreported) and the camera is refitted. False for the cloud already shown.
    bool setCloud(std::shared_ptr<const TopicCloud> cloud);
    const std::shared_ptr<const TopicCloud> &cloud() const { return m_cloud; }

    // The view laid out at `size`; true when it changed, then the caller runs afterLayout
    // after the frame (the intro on the first layout, a refit later).
    bool layout(const QSizeF &size);
    void afterLayout();
    int maxLabels() const { return m_maxLabels; }

    void focus(const QString &topicId);
    void showAll(bool notify = true);
    void onController(TopicCloudController &controller);

    void scaleStart();
    // The focal point's movement since the last update, the pointers down and the
    // gesture's scale since its start.
    void scaleUpdate(const QPointF &movement, int pointers, double scale);
    // The release velocity (px/s) with the pointers still down.
    void scaleEnd(const QPointF &velocity, int pointersLeft);
    void tapAt(const QPointF &point);
    // A position, or nothing when the pointer left.
    void hover(const std::optional<QPointF> &point);
    // Zoom buttons and the wheel: the camera's dolly within its limits.
    void dolly(double factor);

    OrbitCamera &camera() { return m_camera; }
    const OrbitCamera &camera() const { return m_camera; }
    std::vector<TopicCloudHit> &hits() { return m_hits; }
    const TopicCloudNode *selected() const { return m_selected; }
    const TopicCloudNode *hovered() const { return m_hovered; }
    const std::optional<QString> &spotlight() const { return m_spotlight; }
    double clock() const { return m_ticker.clock(); }
    const QPointF &velocity() const { return m_velocity; }
    double idleSeconds() const { return m_ticker.idleSeconds(); }
    bool isTicking() const;
    const QSizeF &size() const { return m_size; }

private:
    void wake();
    void refit();
    void intro();
    OrbitWakeTicker::Frame frame(double step);
    void repaint();
    bool hasSize() const { return m_size.width() > 0 && m_size.height() > 0; }

    Callbacks m_callbacks;
    std::function<bool()> m_animationsEnabled;
    std::shared_ptr<const TopicCloud> m_cloud;
    OrbitCamera m_camera;
    std::vector<TopicCloudHit> m_hits;
    const TopicCloudNode *m_selected = nullptr;
    const TopicCloudNode *m_hovered = nullptr;
    std::optional<QString> m_spotlight;
    QPointF m_velocity;
    double m_pinchStartDistance = 0.0;
    QSizeF m_size{0, 0};
    QSizeF m_previousSize{0, 0};
    int m_maxLabels = 24;
    // Last, so that its frames stop before the state they move goes.
    OrbitWakeTicker m_ticker;
};
