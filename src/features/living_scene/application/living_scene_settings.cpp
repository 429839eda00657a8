/*
 * Keeps the motion switch in memory in front of the preference store, so that asking for it never
 * touches storage. Loading and setting both emit only on a difference, and a standard exception
 * from the store ends here as a warning.
 */
#include "features/living_scene/application/living_scene_settings.h"

#include "services/preferences/preference_store.h"

#include <QDebug>

#include <exception>

LivingSceneSettings &LivingSceneSettings::instance()
{
    static LivingSceneSettings settings;
    return settings;
}

LivingSceneSettings::LivingSceneSettings(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

PreferenceStore &LivingSceneSettings::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

void LivingSceneSettings::load()
{
    if (m_loaded) {
        return;
    }
    // Set before the read, so a read that fails is not tried again by a later call.
    m_loaded = true;
    bool enabled = m_motionEnabled;
    try {
        enabled = prefs().getBool(kMotionKey).value_or(true);
    } catch (const std::exception &error) {
        qWarning() << "[LivingSceneSettings] could not read" << kMotionKey << error.what();
        return;
    }
    if (enabled != m_motionEnabled) {
        m_motionEnabled = enabled;
        Q_EMIT changed();
    }
}

void LivingSceneSettings::setMotionEnabled(bool enabled)
{
    // A later `load` now returns at once and cannot replace this choice with the stored value.
    m_loaded = true;
    if (enabled != m_motionEnabled) {
        m_motionEnabled = enabled;
        Q_EMIT changed();
    }
    try {
        prefs().setBool(kMotionKey, enabled);
    } catch (const std::exception &error) {
        qWarning() << "[LivingSceneSettings] could not write" << kMotionKey << error.what();
    }
}
