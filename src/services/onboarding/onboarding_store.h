#pragma once

#include "services/preferences/intro_completed_key.h"

#include <QObject>
#include <QString>

#include <functional>

class PreferenceStore;

// Whether the intro was completed, a device-wide flag: while it is false the router keeps
// the user on the welcome carousel and the account screens. Every change is written
// before listeners hear of it.
class OnboardingStore : public QObject
{
    Q_OBJECT

public:
    // Device-wide; the translation store reads it to tell a first run.
    static inline const QString kIntroCompletedKey = kIntroCompletedPreferenceKey;

    // `onRestart` runs first in reset(); it defaults to OnboardingTelemetry::restarted.
    explicit OnboardingStore(PreferenceStore &prefs, std::function<void()> onRestart = {}, QObject *parent = nullptr);

    // Reads the flag (false when absent); does not notify. A failing read reaches the
    // caller (the boot step that runs it is critical).
    void initialize();

    bool introCompleted() const { return m_introCompleted; }

    // Sets the flag once: memory first, so that a second call during the write does
    // nothing, then the write, then the notification. A failed write reaches the caller
    // with the flag set in memory and no notification.
    void markComplete();
    // Reports the restart, then clears the flag, writes false and notifies, also when it
    // was already false.
    void reset();

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &m_prefs;
    std::function<void()> m_onRestart;
    bool m_introCompleted = false;
};
