#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class TickerProvider;

// One end of the reader's word selection: a thin bar on the end word's outer edge with a
// round knob on its outer end, in a 50 × 48 slot. A tap on the outer half grows the
// selection by a word, on the inner half shrinks it (each falling back to the other
// direction); a drag, or a long press and move, takes the end to the word nearest the
// pointer. A handle that can neither grow nor shrink is drawn faint and takes nothing.
class SelectionHandle : public QWidget
{
    Q_OBJECT

public:
    static constexpr unsigned kColor = 0xFF4A90E2;
    static constexpr double kDisabledOpacity = 0.45;
    static constexpr int kLongPressMs = 500;

    struct Config
    {
        bool isStart = true;
        bool barOnLeft = true;
        bool canExpand = false;
        bool canContract = false;
        std::function<void()> onExpand;
        std::function<void()> onContract;
        std::function<void(QPointF global)> onDragTo;
        std::function<void()> onTouchStart;
        std::function<void()> onTouchEnd;
    };

    explicit SelectionHandle(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~SelectionHandle() override;

    void setConfig(Config config);
    const Config &config() const { return m_config; }
    bool handleEnabled() const { return m_config.canExpand || m_config.canContract; }
    bool dragging() const { return m_dragging; }
    // The painted bar and knob now, in the handle's coordinates.
    QRectF barRect() const;
    QRectF knobRect() const;
    double opacity() const { return handleEnabled() ? 1.0 : kDisabledOpacity; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void beginDrag();
    void endDrag();
    void triggerStep(bool expand);
    void touchEnded();

    Config m_config;
    std::unique_ptr<AnimationController> m_size;
    bool m_dragging = false;
    bool m_touching = false;
    QPointF m_pressAt;
    int m_longPressTimer = 0;
};

// The layer the handles live in: a transparent view over exactly the verse list's
// viewport, so the handles are clipped to it, masked to the handles themselves so every
// other press reaches the text beneath.
class SelectionHandlesLayer : public QWidget
{
    Q_OBJECT

public:
    explicit SelectionHandlesLayer(QWidget *parent, TickerProvider *ticker = nullptr);

    SelectionHandle *startHandle() const { return m_start; }
    SelectionHandle *endHandle() const { return m_end; }

    // Shows each handle in its slot (layer coordinates) with its configuration, or hides it.
    void place(const std::optional<QRect> &startSlot, SelectionHandle::Config start, const std::optional<QRect> &endSlot,
        SelectionHandle::Config end);

private:
    void updateMask();

    SelectionHandle *m_start;
    SelectionHandle *m_end;
};
