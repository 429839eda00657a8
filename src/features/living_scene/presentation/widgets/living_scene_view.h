#pragma once

#include "features/living_scene/application/living_scene_view_params.h"
#include "features/living_scene/application/living_scene_view_state.h"
#include "features/living_scene/application/scene_spec.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/widgets/chapter_word_view.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class AnimationController;
class LivingSceneSettings;
class Ticker;
class TickerProvider;

// What a living scene view runs on; tests hand in their own.
struct LivingSceneViewDeps
{
    // The system's frame ticker when none.
    TickerProvider *ticker = nullptr;
    // The process-wide settings when none.
    LivingSceneSettings *settings = nullptr;
};

// Paints one layer of a scene at one frame; the front layer also paints the answer pulse
// over everything when the frame animates.
class SceneLayerPainter
{
public:
    SceneLayerPainter(const Scene &scene, SceneLayer layer)
        : m_scene(scene)
        , m_layer(layer)
    { }

    void paint(QPainter &painter, const SceneValues &values, const SceneFrame &frame,
        const std::optional<ScenePulseFrame> &pulse = std::nullopt) const;

private:
    const Scene &m_scene;
    SceneLayer m_layer;
};

// A living scene full-bleed behind a trivia round: the scene object for the round's scene, moved
// by one frame ticker at up to `maxFps` handled frames a second while shown and moving,
// its five layers painted bottom to top with the answer pulse on top. The two land layers
// are kept as device-pixel images and repainted only while the land moves. With motion off
// (the caller, the desktop or the user's setting) it shows the settled picture, rendered
// once per change and cross-faded over 300 ms, and runs no ticker. Decorative: no focus,
// no mouse.
class LivingSceneView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCrossFadeMs = 300;

    using Deps = LivingSceneViewDeps;

    explicit LivingSceneView(LivingSceneViewParams params, QWidget *parent = nullptr, Deps deps = {});
    ~LivingSceneView() override;

    // The caller's rebuild with new parameters: the same spec id moves the progress (or
    // cross-fades the still picture), another id shows its scene settled; a pulse with a
    // new serial plays.
    void setParams(LivingSceneViewParams params);
    const LivingSceneViewParams &params() const { return m_params; }

    // The scene object of a spec's kind.
    static std::unique_ptr<Scene> sceneFor(const SceneSpec &spec);

    Scene &scene() const { return *m_scene; }
    const LivingSceneViewState &viewState() const { return m_state; }
    bool isStill() const { return m_state.isStill(); }
    double clockSeconds() const { return m_state.clockSeconds(); }
    bool isTickerRunning() const;
    // How often the two land layers were painted anew, and the still picture rendered.
    int landRenders() const { return m_landRenders; }
    int stillRenders() const { return m_stillRenders; }
    // The still picture's cross-fade, 1 when none runs.
    double crossFade() const;
    // The chapter word overlay, when shown.
    ChapterWordView *chapterWord() const { return m_word; }
    // The frame a paint of `size` pixels gets.
    SceneFrame frameFor(QSizeF size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SceneInputs inputs() const;
    Color background() const;
    void resolveMotion();
    void syncTicker();
    void onTick(std::chrono::microseconds elapsed);
    void rebuildWord();
    void updateWord();
    void paintMoving(QPainter &painter);
    void paintStill(QPainter &painter);
    QImage renderStill(const SceneInputs &inputs, double ratio) const;
    // Renders the still picture of the current inputs, fading from the last one when asked.
    void refreshStill(bool fade, double ratio);
    QImage layerImage(SceneLayer layer, const SceneValues &values, const SceneFrame &frame, double ratio) const;

    LivingSceneViewParams m_params;
    TickerProvider &m_tickerProvider;
    LivingSceneSettings &m_settings;
    std::unique_ptr<Scene> m_scene;
    LivingSceneViewState m_state;
    std::unique_ptr<Ticker> m_ticker;
    std::unique_ptr<AnimationController> m_fade;
    QPointer<ChapterWordView> m_word;

    // The land layers as last painted, and whether they must be painted anew.
    QImage m_landA;
    QImage m_landB;
    // The first device rows of the kept land that hold anything: above them both are bare.
    int m_landATop = 0;
    int m_landBTop = 0;
    bool m_landDirty = true;
    int m_landRenders = 0;

    // The still picture for `m_stillKey` and the one it fades from.
    QImage m_stillPicture;
    QImage m_previousStill;
    std::optional<SceneInputs> m_stillKey;
    int m_stillRenders = 0;
};
