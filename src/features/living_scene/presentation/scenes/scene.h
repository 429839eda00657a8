#pragma once

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/application/scene_values.h"

#include <QPainter>
#include <QtGlobal>

#include <memory>

// Moves a painter from view pixels into the design units of the 430 × 932 frame.
inline void applySceneTransform(QPainter &painter, const SceneTransform &transform)
{
    transform.applyTo(painter);
}

// A living scene: its timeline of values moved by the round's progress, and its five
// layers painted from values at any time. The living scene view holds one per shown spec
// and paints the layers bottom to top (back, landA, glow, landB, front); every motion is a
// pure function of the frame time. A scene with nothing to show in a layer paints nothing
// there.
class Scene
{
public:
    virtual ~Scene() = default;

    // Moves every target to what `inputs` asks, animating from what is shown at `time`
    // (unchanged targets keep running); at kSceneSettledTime the values are the targets at
    // once.
    virtual void apply(const SceneInputs &inputs, double time) = 0;
    // The values at clock seconds `time`; a scene may keep the last answer by time.
    virtual std::shared_ptr<const SceneValues> valuesAt(double time) = 0;
    // The values at rest for `inputs`, leaving the timeline alone: the still picture.
    virtual std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const = 0;
    // Clock seconds after which the land layers no longer change; moved by `apply`.
    virtual double landSettledAt() const = 0;

    // Each paints in view pixels: it saves the painter, applies the frame's transform,
    // paints in design units and restores. `values` is always what this scene answered
    // from `valuesAt` or `settled`. With `frame.animate` false it draws its still pose.
    virtual void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const = 0;
    virtual void paintLandA(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const = 0;
    // Most scenes have no glow of their own between the land layers.
    virtual void paintGlow(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
    {
        Q_UNUSED(painter)
        Q_UNUSED(values)
        Q_UNUSED(frame)
    }
    virtual void paintLandB(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const = 0;
    virtual void paintFront(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const = 0;

protected:
    // The scene's own values type; another type is a programming error.
    template<typename Values>
    static const Values &valuesAs(const SceneValues &values)
    {
        Q_ASSERT(dynamic_cast<const Values *>(&values) != nullptr);
        return static_cast<const Values &>(values);
    }
};
