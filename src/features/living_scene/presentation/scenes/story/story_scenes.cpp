/*
 * Paints a flat background and reports word progress that depends on the inputs alone, not on
 * time. `apply` stores the inputs, and `valuesAt` settles whatever was stored last.
 */
#include "features/living_scene/presentation/scenes/story/story_scenes.h"

#include "theme/color_conversion.h"

namespace {

struct StandInStoryValues final : SceneValues
{
    explicit StandInStoryValues(double word)
        : word(word)
    { }
    double wordProgress() const override { return word; }
    double word;
};

} // namespace

void StandInStoryScene::apply(const SceneInputs &inputs, double time)
{
    Q_UNUSED(time)
    m_inputs = inputs;
}

std::shared_ptr<const SceneValues> StandInStoryScene::valuesAt(double time)
{
    Q_UNUSED(time)
    return settled(m_inputs);
}

std::shared_ptr<const SceneValues> StandInStoryScene::settled(const SceneInputs &inputs) const
{
    // Progress jumps between 0 and 1 with `showWord`; there is no value in between.
    return std::make_shared<const StandInStoryValues>(inputs.showWord ? 1.0 : 0.0);
}

void StandInStoryScene::paintBack(QPainter &painter, const SceneValues &values, const SceneFrame &frame) const
{
    Q_UNUSED(values)
    painter.save();
    // The transform comes first because the viewport filled next is in design units.
    applySceneTransform(painter, frame.transform);
    painter.fillRect(frame.transform.designViewport(), toQColor(frame.background));
    painter.restore();
}
