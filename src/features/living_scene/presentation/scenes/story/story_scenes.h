#pragma once

#include "features/living_scene/presentation/scenes/scene.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"
#include "features/living_scene/presentation/scenes/story/exodus_scene.h"
#include "features/living_scene/presentation/scenes/story/jonah_scene.h"

// Stand-in: the hand-made story scenes still to come (the psalm's pasture, the river of
// life) until their own painting lands. Each records the inputs it was applied to, is
// settled at once (the word progress 1 when the word is asked for, else 0), and paints only
// its back layer, filled with the frame's background, so that the round's ink stays
// legible over a plain backdrop.
class StandInStoryScene : public Scene
{
public:
    void apply(const SceneInputs &inputs, double time) override;
    std::shared_ptr<const SceneValues> valuesAt(double time) override;
    std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override;
    double landSettledAt() const override { return -1e9; }

    void paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const override;
    void paintLandA(QPainter &, const SceneValues &, const SceneFrame &) const override { }
    void paintLandB(QPainter &, const SceneValues &, const SceneFrame &) const override { }
    void paintFront(QPainter &, const SceneValues &, const SceneFrame &) const override { }

    // The inputs of the last `apply`.
    const SceneInputs &inputs() const { return m_inputs; }

private:
    SceneInputs m_inputs;
};

// Stand-in: Psalm 23.
class PsalmScene final : public StandInStoryScene
{ };

// Stand-in: Revelation 22.
class RevelationScene final : public StandInStoryScene
{ };
