#pragma once

#include "utils/curves.h"

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class AnimationController;
class TickerProvider;

// A small looping vector animation read from Lottie JSON: the subset the app's own art uses
// (one shape layer holding one path with a fill and a stroke, keyframed opacity and scale,
// linear or cubic easing). Anything outside it is left out; a file that does not read
// gives no animation.
struct VectorAnimation
{
    struct Keyframe
    {
        double frame = 0.0;
        std::vector<double> values;
        // The easing to the next keyframe; linear when the file gives none.
        std::optional<Curve> easing;
    };
    struct Track
    {
        std::vector<Keyframe> keys;
        std::vector<double> at(double frame) const;
    };

    double frameRate = 30.0;
    double firstFrame = 0.0;
    double lastFrame = 0.0;
    QSizeF size;
    QPainterPath path;
    QPointF anchor;
    QPointF position;
    Track opacity;
    Track scale;
    std::optional<QColor> fill;
    std::optional<QColor> stroke;
    double strokeWidth = 1.0;

    static std::optional<VectorAnimation> fromJson(const QByteArray &bytes);
    double durationMs() const { return (lastFrame - firstFrame) / frameRate * 1000.0; }
    // Paints the frame at `progress` (0…1 of the loop) fitted inside `box`.
    void paint(QPainter &painter, const QRectF &box, double progress) const;
};

// Plays a VectorAnimation in a loop while shown and while animations are on; otherwise it
// shows the first frame.
class LoopingVectorAnimation : public QWidget
{
    Q_OBJECT

public:
    LoopingVectorAnimation(std::optional<VectorAnimation> animation, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    // Reads the asset at `path` (none when it does not read).
    static std::optional<VectorAnimation> load(const QString &path);
    ~LoopingVectorAnimation() override;

    bool hasAnimation() const { return m_animation.has_value(); }
    double progress() const;
    bool isRunning() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();

    std::optional<VectorAnimation> m_animation;
    std::unique_ptr<AnimationController> m_loop;
};
