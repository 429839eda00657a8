#pragma once

#include "services/telemetry/parked_telemetry_reporter.h"

#include <QString>

#include <optional>

class PreferenceStore;

// Which reading palette is in use each day and whether the user picked it.
//
// Stand-in: `inUse` keeps today's record under the reporter's day key; its send loop
// comes with the theme settings screen. A payload an earlier run parked is resent at boot.
class ThemeTelemetry
{
public:
    static ThemeTelemetry &instance();
    explicit ThemeTelemetry(std::optional<bool> enabled = std::nullopt, PreferenceStore *prefs = nullptr);

    QCoro::Task<> flushPendingOnBoot() { return m_parked.flushPendingOnBoot(); }
    // When enabled, stores the palette id and the picked flag in today's record.
    void inUse(const QString &paletteId, bool picked);

private:
    bool m_enabled;
    PreferenceStore *m_prefs;
    ParkedTelemetryReporter m_parked;
};
