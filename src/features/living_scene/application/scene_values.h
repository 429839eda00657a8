#pragma once

// What a scene's values at one moment offer every caller besides its painters. GUI-free, so
// that timelines in the core library answer them.
class SceneValues
{
public:
    virtual ~SceneValues() = default;
    // How far the chapter word overlay has appeared, 0..1.
    virtual double wordProgress() const = 0;
};
