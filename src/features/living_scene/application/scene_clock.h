#pragma once

// Clock seconds at which a scene is applied to mean "settled": every transition then
// began long ago, so the values equal their targets at once.
inline constexpr double kSceneSettledTime = -1e9;

// The clock a living scene runs on: its current time in seconds.
class SceneClock
{
public:
    virtual ~SceneClock() = default;
    virtual double seconds() const = 0;
};

// The view's clock, set from its frame ticker; starts at 0.
class MutableSceneClock final : public SceneClock
{
public:
    double seconds() const override { return m_seconds; }
    void setSeconds(double seconds) { m_seconds = seconds; }

private:
    double m_seconds = 0;
};
