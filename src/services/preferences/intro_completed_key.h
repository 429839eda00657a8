#pragma once

#include <QString>

// The device-wide flag that the intro was completed: the onboarding writes it and the
// translation store reads it to tell a first run.
inline const QString kIntroCompletedPreferenceKey = QStringLiteral("intro_completed_v1");
