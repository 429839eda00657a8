/*
 * Reads a small part of a JSON vector animation format and plays it in an endless loop. Parsing
 * reduces the file to one path with an optional fill and stroke, plus keyframe tracks for opacity
 * and scale; painting turns a progress from 0 to 1 into a frame and samples those tracks. The
 * widget owns an AnimationController whose value is that progress and repaints on each change.
 * Visibility and the motion policy decide whether it runs, and a file that can't be used gives an
 * empty optional, with which the widget draws nothing.
 */
#include "shared/widgets/looping_vector_animation.h"

#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "utils/animation_controller.h"
#include "utils/json.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcVectorAnimation, "vellumar.widgets.vector_animation")

namespace {

// A value of the file: a number or a list of numbers.
std::vector<double> vectorNumbers(const Json &value)
{
    std::vector<double> numbers;
    if (value.is_number()) {
        numbers.push_back(value.get<double>());
    } else if (value.is_array()) {
        for (const auto &item : value) {
            // Entries that aren't numbers are dropped, so the values after them move up one place.
            if (item.is_number()) {
                numbers.push_back(item.get<double>());
            }
        }
    }
    return numbers;
}

// A handle's component may be a number or a list; of a list only the first entry is used, so one
// easing serves all values of a keyframe. A missing component counts as 0.
double vectorFirstNumber(const Json &tangent, const char *axis)
{
    const auto numbers = vectorNumbers(tangent.value(axis, Json()));
    return numbers.empty() ? 0.0 : numbers.front();
}

// An animatable property: {"a": 0, "k": value} or {"a": 1, "k": [keyframes]}.
VectorAnimation::Track vectorTrack(const Json &property)
{
    VectorAnimation::Track track;
    if (!property.is_object()) {
        return track;
    }
    const Json &k = property.value("k", Json());
    // Anything not marked as animated with a list of keys becomes a single key, which Track::at
    // returns for every frame.
    if (property.value("a", 0) == 1 && k.is_array()) {
        for (const auto &key : k) {
            VectorAnimation::Keyframe frame;
            frame.frame = key.value("t", 0.0);
            frame.values = vectorNumbers(key.value("s", Json()));
            // Both handles are needed for a curve; without them the step to the next key is
            // linear.
            if (key.contains("o") && key.contains("i")) {
                frame.easing = Curve::cubic(vectorFirstNumber(key["o"], "x"), vectorFirstNumber(key["o"], "y"),
                    vectorFirstNumber(key["i"], "x"), vectorFirstNumber(key["i"], "y"));
            }
            track.keys.push_back(std::move(frame));
        }
    } else {
        track.keys.push_back({0.0, vectorNumbers(k), std::nullopt});
    }
    return track;
}

// Takes the value at frame 0 only, so movement in the property is not kept. Fewer than two numbers
// give the origin.
QPointF vectorPoint(const Json &property)
{
    const auto values = vectorTrack(property).at(0.0);
    return values.size() >= 2 ? QPointF(values[0], values[1]) : QPointF();
}

std::optional<QColor> vectorPaint(const Json &item)
{
    const auto rgba = vectorTrack(item.value("c", Json())).at(0.0);
    // Without three colour components there is no paint, and vectorCollectShapes goes on to try
    // the next item of that kind.
    if (rgba.size() < 3) {
        return std::nullopt;
    }
    const auto opacity = vectorTrack(item.value("o", Json())).at(0.0);
    QColor color = QColor::fromRgbF(float(rgba[0]), float(rgba[1]), float(rgba[2]));
    // Opacity is a percentage: 50 becomes an alpha of 0.5, and a missing one means opaque.
    color.setAlphaF(float(std::clamp(opacity.empty() ? 1.0 : opacity[0] / 100.0, 0.0, 1.0)));
    return color;
}

QPainterPath vectorPath(const Json &shape)
{
    QPainterPath path;
    const Json &k = shape.value("ks", Json()).value("k", Json());
    // Only a still outline is an object here. Keyframed outlines come as a list and give an empty
    // path, after which the next path item gets its chance.
    if (!k.is_object()) {
        return path;
    }
    const Json &v = k.value("v", Json());
    const Json &in = k.value("i", Json());
    const Json &out = k.value("o", Json());
    if (!v.is_array() || v.empty()) {
        return path;
    }
    // A missing or malformed entry reads as (0, 0), which for a handle means it lies on its vertex
    // and doesn't bend the curve.
    auto point = [](const Json &list, std::size_t index) {
        if (!list.is_array() || index >= list.size()) {
            return QPointF();
        }
        const auto xy = vectorNumbers(list[index]);
        return xy.size() >= 2 ? QPointF(xy[0], xy[1]) : QPointF();
    };
    const std::size_t count = v.size();
    path.moveTo(point(v, 0));
    const bool closed = k.value("c", false);
    // With three vertices an open path gets two segments, a closed one three, the modulo leading
    // the last back to vertex 0. The list is known not to be empty here, so `count - 1` can't wrap
    // around.
    for (std::size_t i = 1; i <= (closed ? count : count - 1); ++i) {
        const std::size_t from = i - 1;
        const std::size_t to = i % count;
        const QPointF start = point(v, from);
        const QPointF end = point(v, to);
        // Handles are stored relative to their vertex: vertex (10, 10) with out handle (5, 0) puts
        // the control point at (15, 10).
        path.cubicTo(start + point(out, from), end + point(in, to), end);
    }
    if (closed) {
        path.closeSubpath();
    }
    return path;
}

// The first path, fill and stroke of a layer's shapes, looking into groups.
void vectorCollectShapes(const Json &items, VectorAnimation &animation)
{
    if (!items.is_array()) {
        return;
    }
    for (const auto &item : items) {
        const std::string type = item.value("ty", std::string());
        if (type == "gr") {
            vectorCollectShapes(item.value("it", Json()), animation);
        } else if (type == "sh" && animation.path.isEmpty()) {
            animation.path = vectorPath(item);
        } else if (type == "fl" && !animation.fill) {
            animation.fill = vectorPaint(item);
        } else if (type == "st" && !animation.stroke) {
            animation.stroke = vectorPaint(item);
            const auto width = vectorTrack(item.value("w", Json())).at(0.0);
            animation.strokeWidth = width.empty() ? 1.0 : width[0];
        }
    }
}

} // namespace

// Finds the first pair of keys whose end is not before `frame` and blends between them; outside
// the keys the nearest end holds. This relies on keys being in ascending frame order. Keys 100 at
// frame 0 and 120 at frame 30 give 110 at frame 15 without easing. A track without keys returns an
// empty list, and callers choose their own default.
std::vector<double> VectorAnimation::Track::at(double frame) const
{
    if (keys.empty()) {
        return {};
    }
    if (keys.size() == 1 || frame <= keys.front().frame) {
        return keys.front().values;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe &from = keys[i];
        const Keyframe &to = keys[i + 1];
        if (frame > to.frame) {
            continue;
        }
        // Keeps the division defined when two keys share a frame.
        const double span = std::max(1e-9, to.frame - from.frame);
        double t = std::clamp((frame - from.frame) / span, 0.0, 1.0);
        if (from.easing) {
            t = from.easing->transform(t);
        }
        std::vector<double> values(from.values.size());
        for (std::size_t j = 0; j < values.size(); ++j) {
            // When the next key has fewer values, the surplus ones hold still instead of being
            // read past its end.
            const double end = j < to.values.size() ? to.values[j] : from.values[j];
            values[j] = from.values[j] + (end - from.values[j]) * t;
        }
        return values;
    }
    return keys.back().values;
}

std::optional<VectorAnimation> VectorAnimation::fromJson(const QByteArray &bytes)
{
    try {
        const Json doc = parseJson(bytes);
        VectorAnimation animation;
        // Raised to at least 1, so a file stating 0 can't leave a zero frame rate.
        animation.frameRate = std::max(1.0, doc.value("fr", 30.0));
        animation.firstFrame = doc.value("ip", 0.0);
        animation.lastFrame = doc.value("op", animation.firstFrame + 1.0);
        animation.size = QSizeF(doc.value("w", 100.0), doc.value("h", 100.0));
        const Json &layers = doc.value("layers", Json());
        if (!layers.is_array()) {
            return std::nullopt;
        }
        for (const auto &layer : layers) {
            // Only the first layer of this type is used: the loop breaks after it, and a layer
            // without a type is skipped.
            if (layer.value("ty", -1) != 4) {
                continue;
            }
            const Json &transform = layer.value("ks", Json());
            animation.opacity = vectorTrack(transform.value("o", Json()));
            animation.scale = vectorTrack(transform.value("s", Json()));
            animation.anchor = vectorPoint(transform.value("a", Json()));
            animation.position = vectorPoint(transform.value("p", Json()));
            vectorCollectShapes(layer.value("shapes", Json()), animation);
            break;
        }
        // Without an outline there is nothing to draw, and without a positive frame span nothing
        // to play, so both reject the whole file.
        if (animation.path.isEmpty() || !(animation.lastFrame > animation.firstFrame)) {
            return std::nullopt;
        }
        return animation;
    } catch (const std::exception &error) {
        qCWarning(lcVectorAnimation) << "animation does not read:" << error.what();
        return std::nullopt;
    }
}

void VectorAnimation::paint(QPainter &painter, const QRectF &box, double progress) const
{
    // Progress is spread over the file's own frame range: 0.5 between frames 10 and 70 is frame
    // 40.
    const double frame = firstFrame + std::clamp(progress, 0.0, 1.0) * (lastFrame - firstFrame);
    const auto o = opacity.at(frame);
    const auto s = scale.at(frame);
    // The smaller ratio fits the whole picture without distortion, and the translation below
    // centres it. A 100 × 100 picture in a 200 × 50 box is scaled by 0.5 and starts 75 from the
    // left.
    const double fit = std::min(box.width() / size.width(), box.height() / size.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - size.width() * fit / 2.0, box.center().y() - size.height() * fit / 2.0);
    painter.scale(fit, fit);
    // QPainter applies the latest transform to the points first: the anchor moves to the origin,
    // the shape is scaled around it and then carried to its position. Another order would scale
    // around the wrong point.
    painter.translate(position);
    // Scale is a percentage per axis; a single value serves both axes and none means 100.
    painter.scale(s.size() >= 1 ? s[0] / 100.0 : 1.0, s.size() >= 2 ? s[1] / 100.0 : (s.empty() ? 1.0 : s[0] / 100.0));
    painter.translate(-anchor);
    // Multiplied into the painter's current opacity, so a fade already set by the caller still
    // applies.
    painter.setOpacity(painter.opacity() * std::clamp(o.empty() ? 1.0 : o[0] / 100.0, 0.0, 1.0));
    painter.setPen(stroke ? QPen(*stroke, strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen));
    painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
    painter.restore();
}

LoopingVectorAnimation::LoopingVectorAnimation(std::optional<VectorAnimation> animation, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_animation(std::move(animation))
    , m_loop(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(),
          std::chrono::milliseconds(m_animation ? std::max(1, int(m_animation->durationMs())) : 1000)))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_loop.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] { sync(); });
}

// Destroying the controller through its unique_ptr needs the complete type, which is included
// here.
LoopingVectorAnimation::~LoopingVectorAnimation() = default;

std::optional<VectorAnimation> LoopingVectorAnimation::load(const QString &path)
{
    const auto bytes = AssetSource::instance().read(path);
    if (!bytes) {
        qCWarning(lcVectorAnimation) << "no animation at" << path;
        return std::nullopt;
    }
    return VectorAnimation::fromJson(*bytes);
}

double LoopingVectorAnimation::progress() const
{
    return m_loop->value();
}

bool LoopingVectorAnimation::isRunning() const
{
    return m_loop->isAnimating();
}

// Showing and hiding both change whether the loop should run, so each is followed by a sync before
// the usual handling.
bool LoopingVectorAnimation::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return QWidget::event(event);
}

void LoopingVectorAnimation::sync()
{
    if (!m_animation) {
        return;
    }
    MotionPolicy::syncEndless(this, *m_loop);
    // Hidden or with motion turned off, the loop is stopped and put back to 0, so a still widget
    // shows the first frame and not whichever one it had reached.
    if (!isVisible() || !MotionPolicy::animationsEnabled()) {
        // Still: the first frame.
        m_loop->stop();
        m_loop->setValue(0.0);
    }
}

void LoopingVectorAnimation::paintEvent(QPaintEvent *)
{
    if (!m_animation) {
        return;
    }
    QPainter painter(this);
    m_animation->paint(painter, QRectF(rect()), m_loop->value());
}
