#pragma once

#include "features/living_scene/presentation/scenes/scene.h"

#include <memory>
#include <utility>

// A scene whose values all come from one timeline: the round's inputs move the timeline,
// and the values at a time, the still picture for some inputs and the land's settled time
// are the timeline's own. The scene itself only paints.
template<typename Timeline>
class TimelineScene : public Scene
{
public:
    void apply(const SceneInputs &inputs, double time) override { m_timeline.apply(inputs, time); }
    std::shared_ptr<const SceneValues> valuesAt(double time) override { return m_timeline.valuesAt(time); }
    std::shared_ptr<const SceneValues> settled(const SceneInputs &inputs) const override { return m_timeline.settled(inputs); }
    double landSettledAt() const override { return m_timeline.landSettledAt(); }

    const Timeline &timeline() const { return m_timeline; }

protected:
    template<typename... Args>
    explicit TimelineScene(Args &&...args)
        : m_timeline(std::forward<Args>(args)...)
    { }

    Timeline m_timeline;
};
