/*
 * Keeps the intro flag in memory and writes changes through to the preferences; initialize() must
 * run before the flag is relied on, since it starts out false.
 */
#include "services/onboarding/onboarding_store.h"

#include "services/onboarding/onboarding_telemetry.h"
#include "services/preferences/preference_store.h"

// An empty onRestart is replaced here, so reset() can call it untested.
OnboardingStore::OnboardingStore(PreferenceStore &prefs, std::function<void()> onRestart, QObject *parent)
    : QObject(parent)
    , m_prefs(prefs)
    , m_onRestart(onRestart ? std::move(onRestart) : [] { OnboardingTelemetry::instance().restarted(); })
{ }

void OnboardingStore::initialize()
{
    m_introCompleted = m_prefs.getBool(kIntroCompletedKey).value_or(false);
}

void OnboardingStore::markComplete()
{
    if (m_introCompleted) {
        return;
    }
    m_introCompleted = true;
    m_prefs.setBool(kIntroCompletedKey, true);
    Q_EMIT changed();
}

void OnboardingStore::reset()
{
    // If this throws, the flag and the stored value are unchanged.
    m_onRestart();
    m_introCompleted = false;
    m_prefs.setBool(kIntroCompletedKey, false);
    Q_EMIT changed();
}
