#pragma once

#include <QObject>
#include <QString>

class PreferenceStore;

// The user's switch for moving living scenes ("Animate scene backgrounds"). Device-wide;
// missing, or unreadable, means on. Every mounted scene view listens to `changed`.
class LivingSceneSettings : public QObject
{
    Q_OBJECT

public:
    static inline const QString kMotionKey = QStringLiteral("living_scene_motion_enabled");

    static LivingSceneSettings &instance();
    // Left out, `prefs` is the app's store, looked up at each use.
    explicit LivingSceneSettings(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    bool motionEnabled() const { return m_motionEnabled; }
    bool isLoaded() const { return m_loaded; }

    // Reads the key once; notifies only when the value differs from the one held. A read
    // error keeps the value held.
    void load();
    // Holds the value, counting as loaded, and notifies when it changed; then writes it
    // every time, a failed write leaving the value in memory.
    void setMotionEnabled(bool enabled);

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    bool m_motionEnabled = true;
    bool m_loaded = false;
};
