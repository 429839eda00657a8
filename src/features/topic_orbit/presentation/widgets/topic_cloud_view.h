#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "features/topic_orbit/presentation/widgets/orbit_pointer_input.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_chrome.h"
#include "utils/color.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DrawerAnimationStore;
class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;
class TickerProvider;
class TopicCloudController;
class TopicCloudLabels;
class TopicCloudPainter;
class TopicCloudViewState;
struct TopicCloudPalette;

// The interactive topic cloud of the topics screen: spheres, bows and labels through its
// own camera; drag to turn, pinch, wheel and the zoom buttons to zoom, a tap on a sphere
// to fly to that topic, "All topics" to fly back; hover reports the topic under the
// pointer. On a page that scrolls the wheel is the page's until the map has been clicked
// (until the pointer leaves it) or while Ctrl is held. It flies in on its first layout and drifts slowly while idle in the overview.
// Two fingers down close and lock the side drawer until fewer than two remain.
class TopicCloudView : public QWidget
{
    Q_OBJECT

public:
    // A press and release that moved less than this (logical px) is a tap; the cloud
    // turns only once a drag has passed it.
    static constexpr double kTouchSlop = 18.0;

    struct Options
    {
        // Told of each selection, and of nothing when the overview is shown.
        std::function<void(const TopicCloudNode *)> onSelected;
        TopicCloudController *controller = nullptr;
        // The surface behind the cloud; the palette is made from it.
        Color background;
        // Hover reports with the pointer's position (the zero point when it left).
        std::function<void(const TopicCloudNode *, const QPointF &)> onHover;
        TopicCloudChromeLayout layout = TopicCloudChromeLayout::mobile;
        // Frames; the system's by default.
        TickerProvider *ticker = nullptr;
        // The side drawer's pinch lock; DrawerAnimationStore::instance() by default.
        DrawerAnimationStore *drawer = nullptr;
    };

    TopicCloudView(std::shared_ptr<const TopicCloud> cloud, Options options, QWidget *parent = nullptr);
    ~TopicCloudView() override;

    // A different object is a new cloud (the selection kept by id when still there).
    void setCloud(std::shared_ptr<const TopicCloud> cloud);
    void setController(TopicCloudController *controller);

    void focus(const QString &topicId);
    void showAll(bool notify = true);

    const TopicCloudViewState &state() const { return *m_state; }
    TopicCloudViewState &state() { return *m_state; }
    const TopicCloudChrome &chrome() const { return *m_chrome; }
    TopicCloudLabels &labels() { return *m_labels; }
    TopicCloudPalette palette() const;
    // "Map of <n> topics", and ", <name> selected" with a selection.
    QString semanticLabel() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onStateChanged();
    void touchEvent(QTouchEvent *event);
    void nativeGesture(QNativeGestureEvent *event);
    void pointersChanged();
    void gestureStart(const QPointF &point);
    void gestureMove(const QPointF &focal, int pointers, double scale);
    void gestureEnd(quint64 time, const QPointF &point, int pointersLeft);
    // The wheel scrolls a page around the map: not clicked, no Ctrl, and a scroll area
    // above the map can scroll.
    bool wheelBelongsToPage(const QWheelEvent &event) const;

    Options m_options;
    std::unique_ptr<TopicCloudViewState> m_state;
    std::unique_ptr<TopicCloudLabels> m_labels;
    std::unique_ptr<TopicCloudPainter> m_painter;
    TopicCloudChrome *m_chrome;
    DrawerAnimationStore *m_drawer;
    QPointer<TopicCloudController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    // The pointer's path of the running gesture.
    OrbitFlingTrack m_fling;
    // The running gesture: where it started and last was, whether it passed the slop or
    // ever had a second pointer (then it is no tap).
    bool m_gesture = false;
    QPointF m_gestureStart;
    QPointF m_gestureLast;
    double m_travel = 0.0;
    bool m_dragging = false;
    bool m_multi = false;
    bool m_mouseDown = false;
    // Clicked since the pointer came over it: the wheel zooms.
    bool m_engaged = false;
    QSet<int> m_touchIds;
    int m_touchCount = 0;
    double m_touchStartSpan = 0.0;
    double m_nativeScale = 1.0;
};
