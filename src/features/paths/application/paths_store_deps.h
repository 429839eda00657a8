#pragma once

class Clock;
class DevotionalStreakStore;
class PreferenceStore;

// What the paths' progress stores reach; each is the app's own when not given.
struct PathsStoreDeps
{
    PreferenceStore *prefs = nullptr; // the app's store, looked up at each use
    const Clock *clock = nullptr; // the wall clock
    DevotionalStreakStore *streak = nullptr; // the process's streak store
};

// The stores' dependencies resolved: the given ones, or the app's own looked up at each use
// (the preference and streak stores) or once (the clock).
class PathsStoreServices
{
public:
    explicit PathsStoreServices(const PathsStoreDeps &deps);

    PreferenceStore &prefs() const;
    const Clock &clock() const { return m_clock; }
    DevotionalStreakStore &streak() const;

private:
    PreferenceStore *m_prefs;
    const Clock &m_clock;
    DevotionalStreakStore *m_streak;
};
