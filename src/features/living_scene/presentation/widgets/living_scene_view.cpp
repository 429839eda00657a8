/*
 * Shows a scene either moving, driven by a ticker, or still, as a kept picture; `m_state` holds
 * which of the two applies and the clock. While moving, each tick the state handles asks for a
 * repaint, which paints the back, glow and front live and copies the two land layers from kept
 * images. While still, one picture is kept together with the inputs it was made for, and a change
 * of progress cross-fades it into the next. Code that changes what the scene looks like therefore
 * has to mark the land dirty and renew or drop the still picture, or an old image stays on screen.
 */
#include "features/living_scene/presentation/widgets/living_scene_view.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/presentation/scenes/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region_scene.h"
#include "features/living_scene/presentation/scenes/story/story_scenes.h"
#include "features/living_scene/presentation/widgets/chapter_word_view.h"
#include "features/living_scene/presentation/widgets/scene_pulse.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTransform>

#include <algorithm>

// The front layer leaves the switch by `break` because it has more to do: the pulse goes on top of
// everything else. It is drawn under the scene's transform, with its age as the time: a pulse
// started at 12.0 on a clock now at 12.5 is painted at 0.5. A still frame has no running clock, so
// it shows no pulse.
void SceneLayerPainter::paint(
    QPainter &painter, const SceneValues &values, const SceneFrame &frame, const std::optional<ScenePulseFrame> &pulse) const
{
    switch (m_layer) {
    case SceneLayer::back:
        m_scene.paintBack(painter, values, frame);
        return;
    case SceneLayer::landA:
        m_scene.paintLandA(painter, values, frame);
        return;
    case SceneLayer::glow:
        m_scene.paintGlow(painter, values, frame);
        return;
    case SceneLayer::landB:
        m_scene.paintLandB(painter, values, frame);
        return;
    case SceneLayer::front:
        break;
    }
    m_scene.paintFront(painter, values, frame);
    if (pulse && frame.animate) {
        painter.save();
        frame.transform.applyTo(painter);
        painter.setRenderHint(QPainter::Antialiasing);
        paintScenePulse(painter, frame.transform, pulse->kind, frame.time - pulse->startedAt);
        painter.restore();
    }
}

LivingSceneView::LivingSceneView(LivingSceneViewParams params, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_tickerProvider(deps.ticker ? *deps.ticker : TickerProvider::system())
    , m_settings(deps.settings ? *deps.settings : LivingSceneSettings::instance())
    , m_state(m_params.maxFps)
{
    // Qt does not clear the widget before an opaque paint, so both ways of painting have to cover
    // all of it. The still picture is filled with the background first; while moving, the live
    // layers must do it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Starts at 1, which means no fade is under way and the current picture shows at full
    // strength.
    m_fade = std::make_unique<AnimationController>(
        m_tickerProvider, std::chrono::milliseconds(kCrossFadeMs), AnimationController::Options{.value = 1.0});
    connect(m_fade.get(), &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));

    m_scene = sceneFor(m_params.spec);
    m_scene->apply(inputs(), kSceneSettledTime);
    // A pulse that is already there when the view appears belongs to an earlier answer.
    m_state.adoptPulse(m_params.pulse);

    // Connected before `load()`, so that a change announced while loading is not missed.
    // `resolveMotion` is also called directly below, which sets the first mode even if no signal
    // comes.
    connect(&m_settings, &LivingSceneSettings::changed, this, &LivingSceneView::resolveMotion);
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &LivingSceneView::resolveMotion);
    m_settings.load();
    rebuildWord();
    resolveMotion();
}

LivingSceneView::~LivingSceneView() = default;

// The recipe scene is also the fallback after the switch. With no `default` label, a compiler can
// warn when a new kind is not handled here.
std::unique_ptr<Scene> LivingSceneView::sceneFor(const SceneSpec &spec)
{
    switch (spec.kind) {
    case SceneKind::eden:
        return std::make_unique<EdenScene>();
    case SceneKind::region:
        return std::make_unique<RegionScene>(spec);
    case SceneKind::exodusSea:
        return std::make_unique<ExodusScene>();
    case SceneKind::psalmPasture:
        return std::make_unique<PsalmScene>();
    case SceneKind::jonahStorm:
        return std::make_unique<JonahScene>();
    case SceneKind::revelationRiver:
        return std::make_unique<RevelationScene>();
    case SceneKind::recipe:
        break;
    }
    return std::make_unique<RecipeScene>(spec);
}

SceneInputs LivingSceneView::inputs() const
{
    // Answers do not change a picture: the view's inputs carry none.
    SceneInputs in;
    in.state.beat = m_params.beat;
    in.state.missed = m_params.missed;
    in.showWord = m_params.showWord;
    return in;
}

Color LivingSceneView::background() const
{
    return m_params.spec.background.value_or(AppColors::background());
}

bool LivingSceneView::isTickerRunning() const
{
    return m_ticker && m_ticker->isActive();
}

double LivingSceneView::crossFade() const
{
    return m_fade->value();
}

// A still frame has time 0 and `animate` off, so two renders of the same inputs, size and
// parameters get the same frame.
SceneFrame LivingSceneView::frameFor(QSizeF size) const
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(size, m_params.lift);
    frame.background = background();
    frame.time = m_state.isStill() ? 0 : m_state.clockSeconds();
    frame.animate = !m_state.isStill();
    return frame;
}

void LivingSceneView::setParams(LivingSceneViewParams params)
{
    // The new parameters are in place before anything below runs, because `inputs()`, `sceneFor`
    // and `updateWord` read `m_params`; `old` is kept for the comparisons.
    const LivingSceneViewParams old = std::exchange(m_params, std::move(params));
    m_state.setMaxFps(m_params.maxFps);
    // The id decides whether the scene object is kept. Under the same id the scene takes the new
    // inputs at the state's time, so it can move on from where it is instead of starting over.
    if (old.spec.id == m_params.spec.id) {
        // Sets compare by members, whatever their order.
        if (old.beat != m_params.beat || old.showWord != m_params.showWord || old.missed != m_params.missed) {
            m_scene->apply(inputs(), m_state.applyTime());
            m_landDirty = true;
            // This runs outside a paint, so the ratio comes from the kept picture. With another
            // ratio the next `paintStill` would find a mismatch and render again without a fade,
            // which would cut this one short.
            if (m_state.isStill()) {
                // Each change of progress fades the old picture into the new one.
                refreshStill(true, m_stillPicture.isNull() ? devicePixelRatioF() : m_stillPicture.devicePixelRatio());
            }
        }
    } else {
        // A different scene starts settled and does not fade from the old one: without a key the
        // next still paint renders afresh, and the previous picture is let go.
        m_scene = sceneFor(m_params.spec);
        m_scene->apply(inputs(), kSceneSettledTime);
        m_landDirty = true;
        m_stillKey.reset();
        m_previousStill = {};
        m_fade->setValue(1);
    }
    if (old.spec.id != m_params.spec.id || old.showWord != m_params.showWord) {
        rebuildWord();
    }
    m_state.offerPulse(m_params.pulse);
    if (old.reduceMotion != m_params.reduceMotion) {
        resolveMotion();
    }
    updateWord();
    update();
}

void LivingSceneView::resolveMotion()
{
    const bool still
        = LivingSceneViewState::resolveStill(m_params.reduceMotion, MotionPolicy::animationsEnabled(), m_settings.motionEnabled());
    // The work inside is for a change of mode; when `setStill` returns false the kept pictures
    // stay. The inputs are applied again first, at the time that fits the new mode, so that what
    // is rendered next starts from them.
    if (m_state.setStill(still)) {
        m_scene->apply(inputs(), m_state.applyTime());
        // Motion switched off jumps to the settled picture; no fade from what moved.
        m_fade->setValue(1);
        m_previousStill = {};
        m_stillKey.reset();
        m_landDirty = true;
        updateWord();
        update();
    }
    // Called even when the mode is the same, since it does nothing if the ticker already runs or
    // rests as wanted.
    syncTicker();
}

// The ticker runs while the view is both moving and visible, so a hidden view costs no frames. It
// is created on first need, which means a view that stays still never has one.
void LivingSceneView::syncTicker()
{
    const bool wanted = !m_state.isStill() && isVisible();
    if (wanted && !isTickerRunning()) {
        if (!m_ticker) {
            m_ticker = m_tickerProvider.createTicker([this](std::chrono::microseconds elapsed) { onTick(elapsed); });
        }
        // The state has to know of the new run before its first tick arrives.
        m_state.beginRun();
        m_ticker->start();
    } else if (!wanted && isTickerRunning()) {
        m_ticker->stop();
    }
}

void LivingSceneView::onTick(std::chrono::microseconds elapsed)
{
    // The time at which the land settles goes in with the tick, and the answer says whether the
    // land needs a new render. A tick that is not handled asks for no repaint, so the last frame
    // stays up.
    const LivingSceneViewState::Tick tick = m_state.onTick(elapsed, m_scene->landSettledAt());
    if (!tick.handled) {
        return;
    }
    if (tick.land) {
        m_landDirty = true;
    }
    updateWord();
    update();
}

void LivingSceneView::rebuildWord()
{
    // Deleting a child widget also takes it out of its parent. The pointer is cleared at once
    // because a new word may not follow, and `updateWord` relies on null to mean there is none.
    delete m_word;
    m_word = nullptr;
    if (m_params.showWord && m_params.spec.keyword) {
        m_word = new ChapterWordView(*m_params.spec.keyword, m_params.spec.tone == SceneTone::dark, this);
    }
    // The new word starts hidden; placing it here is what shows it.
    updateWord();
}

void LivingSceneView::updateWord()
{
    if (!m_word) {
        return;
    }
    // Uses the same clock and the same fit as `frameFor`, so the word keeps in step with the
    // picture beneath it. A still view shows the word fully arrived.
    const double progress = m_state.isStill() ? 1 : m_scene->valuesAt(m_state.clockSeconds())->wordProgress();
    m_word->setPlacement(SceneTransform::fit(QSizeF(size()), m_params.lift), progress);
}

void LivingSceneView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The land is laid out for the size, so it has to be drawn again. The still picture needs no
    // mark, as `paintStill` compares its size.
    m_landDirty = true;
    updateWord();
}

void LivingSceneView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncTicker();
}

void LivingSceneView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    syncTicker();
}

namespace {

// Draws a picture made at the painter's pixel ratio pixel for pixel. Drawn at a point, an
// image of ratio 2 goes through the raster engine's scaling path (a HiDPI frame's kept land
// was most of its time); in device pixels it is a blit.
// From device row `top` on (the rows above it left as they are).
void blitAtRatio(QPainter &painter, const QImage &image, int top = 0);

// The first row of a premultiplied picture with any pixel that is not fully transparent
// (its height when there is none). The land lies across the lower part of the view, and a
// copy blends every pixel it is given, bare ones too.
int firstInkedRow(const QImage &image)
{
    // In a premultiplied format a pixel with zero alpha has zero colour too, so comparing the
    // whole value with 0 is enough. If the first ink in a picture of 600 rows is at row 400, the
    // copy blends 200 rows instead of 600.
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](quint32 pixel) { return pixel != 0; })) {
            return y;
        }
    }
    return image.height();
}

// The pixels per logical pixel of what is painted on: the screen's ratio, or a grab's
// (a widget rendered into an image of another ratio paints through the image's scale,
// while the painter's device is still the widget).
double paintedRatio(QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    // Accepts a transform with no more than translation and an even scale. Rotated, sheared or
    // unevenly scaled painting has no single ratio, so the device's own is used.
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m11() == device.m22()) {
        return device.m11();
    }
    return painter.device()->devicePixelRatioF();
}

void blitAtRatio(QPainter &painter, const QImage &image, int top)
{
    // A picture without ink has `top` equal to its height, so nothing is drawn.
    if (top >= image.height()) {
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    const QRectF pixels(QPointF(0, top), QSizeF(image.width(), image.height() - top));
    if (ratio == 1.0) {
        painter.drawImage(pixels.topLeft(), image, pixels);
        return;
    }
    painter.save();
    // Combined with the transform already set, so the widget's offset is kept. At ratio 2 the
    // scale of 0.5 cancels the device's 2 and one image pixel lands on one device pixel; row 300
    // is then at logical y 150.
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio), true);
    painter.drawImage(pixels, image, pixels);
    painter.restore();
}

} // namespace

QImage LivingSceneView::layerImage(SceneLayer layer, const SceneValues &values, const SceneFrame &frame, double ratio) const
{
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Clear to begin with, so that the layers painted earlier show through where this one has no
    // ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    SceneLayerPainter(*m_scene, layer).paint(painter, values, frame);
    return image;
}

void LivingSceneView::paintMoving(QPainter &painter)
{
    const SceneFrame frame = frameFor(QSizeF(size()));
    // Fetched once per paint, so that all layers show the same moment.
    const auto values = m_scene->valuesAt(frame.time);
    // The pixels of whatever is painted on: the screen, or a grab at another ratio.
    const double ratio = paintedRatio(painter);
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Besides a dirty mark, another size or ratio forces a new render, as when the view is grabbed
    // at ratio 1 on a screen of ratio 2.
    if (m_landDirty || m_landA.size() != pixels || m_landA.devicePixelRatio() != ratio) {
        m_landA = layerImage(SceneLayer::landA, *values, frame, ratio);
        m_landB = layerImage(SceneLayer::landB, *values, frame, ratio);
        m_landATop = firstInkedRow(m_landA);
        m_landBTop = firstInkedRow(m_landB);
        m_landDirty = false;
        ++m_landRenders;
    }
    // The order is the scene's depth, back to front. The glow lies between the two land layers,
    // which is why the land is kept as two images and not one.
    SceneLayerPainter(*m_scene, SceneLayer::back).paint(painter, *values, frame);
    blitAtRatio(painter, m_landA, m_landATop);
    SceneLayerPainter(*m_scene, SceneLayer::glow).paint(painter, *values, frame);
    blitAtRatio(painter, m_landB, m_landBTop);
    SceneLayerPainter(*m_scene, SceneLayer::front).paint(painter, *values, frame, m_state.visiblePulse());
}

QImage LivingSceneView::renderStill(const SceneInputs &in, double ratio) const
{
    const SceneFrame frame = frameFor(QSizeF(size()));
    const auto values = m_scene->settled(in);
    QImage image((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Filled with the background, so that places no layer paints still have a colour, both on
    // screen and in a cross-fade.
    image.fill(toQColor(frame.background));
    QPainter painter(&image);
    for (const SceneLayer layer : {SceneLayer::back, SceneLayer::landA, SceneLayer::glow, SceneLayer::landB, SceneLayer::front}) {
        SceneLayerPainter(*m_scene, layer).paint(painter, *values, frame);
    }
    return image;
}

void LivingSceneView::refreshStill(bool fade, double ratio)
{
    const SceneInputs in = inputs();
    // With no earlier picture there is nothing to fade from, so the first one appears at once. The
    // old picture has to be set aside before the new render replaces it.
    fade = fade && !m_stillPicture.isNull();
    m_previousStill = fade ? m_stillPicture : QImage();
    m_stillPicture = renderStill(in, ratio);
    m_stillKey = in;
    ++m_stillRenders;
    if (fade) {
        // Back to 0 before the animation starts, or a controller resting at 1 would already be at
        // its goal.
        m_fade->setValue(0);
        MotionPolicy::animate(*m_fade, 1, std::chrono::milliseconds(kCrossFadeMs));
    } else {
        m_fade->setValue(1);
    }
}

void LivingSceneView::paintStill(QPainter &painter)
{
    const double ratio = paintedRatio(painter);
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // Catches the first paint, a dropped key and a new size or ratio. These render without a fade,
    // and `refreshStill` sets the fade to 1 before it is read below, so the new picture shows
    // whole.
    if (!m_stillKey || *m_stillKey != inputs() || m_stillPicture.size() != pixels || m_stillPicture.devicePixelRatio() != ratio) {
        refreshStill(false, ratio);
    }
    const double t = m_fade->value();
    // The old picture is drawn in full and the new one over it at `t`: at 0.25 an opaque pixel is
    // three parts old and one part new. Fading the old one out as well would let whatever lies
    // behind shine through midway.
    if (t < 1 && !m_previousStill.isNull()) {
        blitAtRatio(painter, m_previousStill);
        painter.setOpacity(t);
        blitAtRatio(painter, m_stillPicture);
        painter.setOpacity(1);
    } else {
        blitAtRatio(painter, m_stillPicture);
    }
}

void LivingSceneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_state.isStill()) {
        paintStill(painter);
    } else {
        paintMoving(painter);
    }
}
