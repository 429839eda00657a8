#include "shared/widgets/animated_gradient_border.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/alpha_blur.h"
#include "shared/widgets/analyze_pressable.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace std::chrono_literals;

namespace {

QPainterPath ringOutline(const QSizeF &size, double width, double radius)
{
    const QRectF outline = QRectF(QPointF(0, 0), size).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double r = std::clamp(radius, 0.0, std::min(outline.width(), outline.height()) / 2.0);
    QPainterPath path;
    path.addRoundedRect(outline, r, r);
    return path;
}

} // namespace

QConicalGradient sweepGradient(QPointF centre, const std::vector<Color> &colors, double rotation, double alpha)
{
    // A colour at clockwise fraction t sits at Qt's counter-clockwise position 1 − t
    // when the gradient starts at minus the rotation.
    QConicalGradient gradient(centre, -rotation * 360.0);
    const int count = int(colors.size());
    for (int i = 0; i < count; ++i) {
        QColor color = toQColor(colors[std::size_t(i)]);
        color.setAlphaF(color.alphaF() * alpha);
        const double t = count == 1 ? 0.0 : double(i) / (count - 1);
        gradient.setColorAt(1.0 - t, color);
    }
    return gradient;
}

// --- GradientRingPainter -----------------------------------------------------------

namespace {

// Steps of the colour lookup around the circle.
constexpr int kAngleSteps = 2048;

QImage alphaImage(const QSize &pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

std::vector<std::uint8_t> alphaOf(const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint8_t> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        std::uint8_t *row = alpha.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            row[x] = std::uint8_t(qAlpha(line[x]));
        }
    }
    return alpha;
}

inline std::uint32_t scalePremultiplied(std::uint32_t pixel, std::uint32_t factor)
{
    // Each 8-bit channel × factor / 255, two channels at a time.
    std::uint32_t rb = (pixel & 0x00FF00FF) * factor;
    std::uint32_t ag = ((pixel >> 8) & 0x00FF00FF) * factor;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF) + 0x00800080) >> 8) & 0x00FF00FF;
    ag = ((ag + ((ag >> 8) & 0x00FF00FF) + 0x00800080)) & 0xFF00FF00;
    return rb | ag;
}

inline std::uint32_t over(std::uint32_t top, std::uint32_t bottom)
{
    return top + scalePremultiplied(bottom, 255 - (top >> 24));
}

} // namespace

double GradientRingPainter::glowReach(const GradientRingSpec &ring)
{
    return ring.glow > 0 ? 1.2 * ring.width + std::ceil(3.0 * ring.glow) : (ring.edgeColor ? 0.8 : 0.0);
}

void GradientRingPainter::prepareShapes(const QSizeF &size, const GradientRingSpec &ring, qreal ratio)
{
    const QString key = QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ring.width)
                            .arg(ring.radius)
                            .arg(ring.glow)
                            .arg(ring.edgeColor ? ring.edgeColor->toArgb() : 0u)
                            .arg(ratio);
    if (key == m_shapeKey) {
        return;
    }
    m_shapeKey = key;
    m_ratio = ratio;
    m_margin = std::ceil(glowReach(ring)) + 1;
    const QSizeF logical(size.width() + 2 * m_margin, size.height() + 2 * m_margin);
    m_pixels = (logical * ratio).toSize();
    const QPainterPath outline = ringOutline(size, ring.width, ring.radius);
    const auto draw = [&](const std::function<void(QPainter &)> &paint) {
        QImage image = alphaImage(m_pixels);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(ratio, ratio);
        p.translate(m_margin, m_margin);
        paint(p);
        return image;
    };

    std::vector<std::uint8_t> glow;
    if (ring.glow > 0) {
        glow = alphaOf(draw([&](QPainter &p) { p.strokePath(outline, QPen(Qt::white, 2.4 * ring.width)); }));
        // The glow is white, so its alpha blurred alone is the blurred image's alpha.
        blurAlpha(glow, m_pixels.width(), m_pixels.height(), ring.glow * ratio);
    }
    const std::vector<std::uint8_t> line = alphaOf(draw([&](QPainter &p) { p.strokePath(outline, QPen(Qt::white, ring.width)); }));
    const QImage edge
        = ring.edgeColor ? draw([&](QPainter &p) { p.strokePath(outline, QPen(toQColor(*ring.edgeColor), ring.width + 1.6)); }) : QImage();

    // Each covered pixel's angle about the box centre, clockwise from 3 o'clock as the
    // screen shows it (y grows downward).
    m_covered.clear();
    const double cx = (m_margin + size.width() / 2) * ratio;
    const double cy = (m_margin + size.height() / 2) * ratio;
    const int columns = m_pixels.width();
    for (int y = 0; y < m_pixels.height(); ++y) {
        const auto *edgeLine = edge.isNull() ? nullptr : reinterpret_cast<const std::uint32_t *>(edge.constScanLine(y));
        for (int x = 0; x < columns; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(columns) + std::size_t(x);
            const std::uint32_t glowAlpha = glow.empty() ? 0 : (std::uint32_t(glow[i]) + 1) / 2;
            const std::uint32_t edgePixel = edgeLine ? edgeLine[x] : 0;
            if ((glowAlpha | line[i] | edgePixel) == 0) {
                continue;
            }
            double turn = std::atan2(y + 0.5 - cy, x + 0.5 - cx) / (2 * M_PI);
            if (turn < 0) {
                turn += 1.0;
            }
            m_covered.push_back(Covered{
                std::uint32_t(i), edgePixel, std::uint16_t(int(turn * kAngleSteps) % kAngleSteps), std::uint8_t(glowAlpha), line[i]});
        }
    }
    m_frame = QImage(m_pixels, QImage::Format_ARGB32_Premultiplied);
    m_frame.fill(Qt::transparent);
}

void GradientRingPainter::prepareColors(const std::vector<Color> &colors)
{
    if (colors == m_colors && !m_lut.empty()) {
        return;
    }
    m_colors = colors;
    m_lut.assign(kAngleSteps, 0);
    const int count = int(colors.size());
    for (int i = 0; i < kAngleSteps; ++i) {
        const double t = double(i) / kAngleSteps;
        Color c = colors.front();
        if (count > 1) {
            const double at = t * (count - 1);
            const int low = std::min(count - 2, int(std::floor(at)));
            c = lerpColor(colors[std::size_t(low)], colors[std::size_t(low + 1)], at - low);
        }
        m_lut[std::size_t(i)] = qPremultiply(qRgba(c.r, c.g, c.b, c.a));
    }
}

void GradientRingPainter::paint(QPainter &painter, const QSizeF &size, const GradientRingSpec &ring)
{
    if (size.isEmpty() || ring.colors.empty()) {
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    prepareShapes(size, ring, ratio);
    prepareColors(ring.colors);

    static_assert((kAngleSteps & (kAngleSteps - 1)) == 0, "the lookup wraps with a mask");
    const std::uint32_t wrap = kAngleSteps - 1;
    const auto shift = std::uint32_t(std::lround(ring.rotation * kAngleSteps));
    auto *out = reinterpret_cast<std::uint32_t *>(m_frame.bits());
    for (const Covered &at : m_covered) {
        const std::uint32_t color = m_lut[(std::uint32_t(at.angle) - shift) & wrap];
        // The glow at half alpha, the edge over it, the ring over both.
        std::uint32_t pixel = at.glow ? scalePremultiplied(color, at.glow) : 0;
        if (at.edge) {
            pixel = over(at.edge, pixel);
        }
        if (at.ring) {
            pixel = over(scalePremultiplied(color, at.ring), pixel);
        }
        out[at.index] = pixel;
    }
    m_frame.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(-m_margin, -m_margin), m_frame);
}

// --- AnimatedGradientBorder --------------------------------------------------------

// Draws the widget, then its ring in front, reaching beyond the widget for the glow.
class GradientRingEffect : public QGraphicsEffect
{
public:
    explicit GradientRingEffect(AnimatedGradientBorder *border)
        : QGraphicsEffect(border)
        , m_border(border)
    { }

    void refreshBounds() { updateBoundingRect(); }

protected:
    QRectF boundingRectFor(const QRectF &rect) const override
    {
        const double reach = GradientRingPainter::glowReach(m_border->ringNow()) + 1;
        return rect.adjusted(-reach, -reach, reach, reach);
    }

    void draw(QPainter *painter) override
    {
        // Through the pixmap, as TransformEffect does: a shared painter misplaces a
        // directly drawn source.
        QPoint offset;
        const QPixmap content = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->drawPixmap(offset, content);
        const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
        painter->save();
        painter->translate(box.topLeft());
        m_ring.paint(*painter, box.size(), m_border->ringNow());
        painter->restore();
    }

private:
    AnimatedGradientBorder *m_border;
    GradientRingPainter m_ring;
};

AnimatedGradientBorder::Options AnimatedGradientBorder::Options::rainbow(
    double radius, double width, double glow, std::optional<Color> edgeColor)
{
    Options ring;
    ring.radius = radius;
    ring.width = width;
    ring.glow = glow;
    ring.edgeColor = edgeColor;
    ring.colors = rainbowRingColors();
    ring.period = std::chrono::milliseconds(3600);
    return ring;
}

AnimatedGradientBorder::AnimatedGradientBorder(QWidget *child, Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_child(child)
    , m_effect(new GradientRingEffect(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
    }
    setGraphicsEffect(m_effect);
    relayout();
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnimatedGradientBorder::syncSpin);
    syncSpin();
}

AnimatedGradientBorder::~AnimatedGradientBorder()
{
    // QWidget's destructor hides the widget, which asks the effect for its bounds; by then
    // this part of the object is gone, so the effect must go first.
    setGraphicsEffect(nullptr);
    m_effect = nullptr;
}

void AnimatedGradientBorder::relayout()
{
    const int inset = int(std::lround(m_options.width));
    layout()->setContentsMargins(inset, inset, inset, inset);
    m_effect->refreshBounds();
}

void AnimatedGradientBorder::setOptions(const Options &options)
{
    const bool animateChanged = options.animate != m_options.animate;
    m_options = options;
    relayout();
    if (animateChanged) {
        syncSpin();
    }
    m_effect->update();
}

void AnimatedGradientBorder::setAnimate(bool animate)
{
    Options next = m_options;
    next.animate = animate;
    setOptions(next);
}

double AnimatedGradientBorder::rotation() const
{
    return m_spin ? m_spin->value() : 0.0;
}

bool AnimatedGradientBorder::spinning() const
{
    return m_spin && m_spin->isAnimating();
}

GradientRingSpec AnimatedGradientBorder::ringNow() const
{
    GradientRingSpec ring;
    ring.colors = gradientRingColors(m_options.animate, m_options.colors);
    ring.rotation = m_options.animate ? rotation() : 0.0;
    ring.radius = m_options.radius;
    ring.width = m_options.width;
    ring.glow = m_options.glow;
    ring.edgeColor = m_options.edgeColor;
    return ring;
}

void AnimatedGradientBorder::syncSpin()
{
    if (!m_spin) {
        m_spin = new AnimationController(m_ticker, m_options.period, this);
        connect(m_spin, &AnimationController::valueChanged, m_effect, [this] { m_effect->update(); });
    }
    // A hidden ring does not turn, so it costs nothing off screen; it resumes on show.
    if (!m_options.animate) {
        m_spin->stop();
    } else {
        MotionPolicy::syncEndless(this, *m_spin);
    }
}

bool AnimatedGradientBorder::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncSpin();
    }
    return handled;
}

// --- AnimatedGradient --------------------------------------------------------------

AnimatedGradient::AnimatedGradient(std::vector<Color> colors, QWidget *child, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_colors(std::move(colors))
    , m_controller(new AnimationController(ticker ? *ticker : TickerProvider::system(), 14000ms, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
    connect(m_controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &AnimatedGradient::syncDrift);
    syncDrift();
}

AnimatedGradient::~AnimatedGradient() = default;

void AnimatedGradient::setColors(std::vector<Color> colors)
{
    m_colors = std::move(colors);
    update();
}

bool AnimatedGradient::drifting() const
{
    return m_controller->isAnimating();
}

std::pair<QPointF, QPointF> AnimatedGradient::axisNow() const
{
    if (!MotionPolicy::animationsEnabled()) {
        return {QPointF(0, 0), QPointF(1, 1)};
    }
    return driftingGradientAxis(Curves::easeInOut().transform(m_controller->value()));
}

void AnimatedGradient::syncDrift()
{
    MotionPolicy::syncEndless(this, *m_controller, true);
    update();
}

bool AnimatedGradient::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncDrift();
    }
    return handled;
}

void AnimatedGradient::paintEvent(QPaintEvent *)
{
    if (m_colors.empty()) {
        return;
    }
    QPainter painter(this);
    const auto [begin, end] = axisNow();
    const QRectF box(rect());
    QLinearGradient gradient(
        QPointF(box.width() * begin.x(), box.height() * begin.y()), QPointF(box.width() * end.x(), box.height() * end.y()));
    const int count = int(m_colors.size());
    for (int i = 0; i < count; ++i) {
        gradient.setColorAt(count == 1 ? 0.0 : double(i) / (count - 1), toQColor(m_colors[std::size_t(i)]));
    }
    painter.fillRect(box, gradient);
}

// --- AnimatedGradientBackdrop ------------------------------------------------------

AnimatedGradientBackdrop::AnimatedGradientBackdrop(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_ticker(ticker)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void AnimatedGradientBackdrop::refresh()
{
    const std::vector<Color> &colors = AppColors::gradient();
    if (colors.size() < 2) {
        delete m_gradient;
        setFixedSize(0, 0);
        hide();
        return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_gradient) {
        m_gradient->setColors(colors);
    } else {
        m_gradient = new AnimatedGradient(colors, nullptr, this, m_ticker);
        m_gradient->setGeometry(rect());
    }
    show();
}

void AnimatedGradientBackdrop::resizeEvent(QResizeEvent *)
{
    if (m_gradient) {
        m_gradient->setGeometry(rect());
    }
}

// --- AnalyzeFeaturedShell ----------------------------------------------------------

namespace {

constexpr int kKickerRaise = 3;
constexpr int kRingDrop = 6;

// The featured card behind the body: the background (or the chrome gradient) with the
// stained-glass overlay, corners 15.
class FeaturedCard : public QWidget
{
public:
    explicit FeaturedCard(QWidget *body)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(13, 15, 13, 13);
        layout->setSpacing(0);
        if (body) {
            layout->addWidget(body);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        CardDecoration card;
        card.radius = 15;
        if (auto gradient = stainedGlassCardGradient()) {
            card.gradient = *gradient;
        } else {
            card.color = AppColors::background();
        }
        card.overlay = stainedGlassCardOverlay();
        paintCardDecoration(painter, QRectF(rect()), card);
    }
};

} // namespace

AnalyzeFeaturedShell::AnalyzeFeaturedShell(
    const QString &kicker, std::function<void()> onTap, QWidget *body, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    AnimatedGradientBorder::Options ring;
    ring.radius = 17;
    ring.width = 2;
    ring.glow = 4;
    ring.edgeColor = AppColors::text().withOpacity(0.35);
    ring.colors = rainbowRingColors();
    ring.period = 3600ms;
    ring.animate = true;

    // The pressable frame is the shell; the ring sits 6 below its top and the kicker
    // stands 3 above it, so the shell keeps those 3 px above the frame.
    m_frame = new QWidget;
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setContentsMargins(0, kRingDrop, 0, 0);
    frameLayout->setSpacing(0);
    m_border = new AnimatedGradientBorder(new FeaturedCard(body), ring, nullptr, ticker);
    frameLayout->addWidget(m_border);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kKickerRaise, 0, 0);
    layout->addWidget(new AnalyzePressable(std::move(onTap), 17, m_frame, QMargins(), nullptr, ticker));

    // Over the ring's top edge, not clipped by the frame; taps on it press the frame.
    m_kicker = new AnalyzeKicker(kicker, this);
    m_kicker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_kicker->raise();
}

void AnalyzeFeaturedShell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize hint = m_kicker->sizeHint();
    m_kicker->setGeometry(13, 0, std::min(hint.width(), std::max(0, width() - 26)), hint.height());
}
