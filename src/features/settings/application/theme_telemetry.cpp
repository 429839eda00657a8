#include "features/settings/application/theme_telemetry.h"

#include "features/settings/application/theme_today_key.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/test_runner.h"

ThemeTelemetry &ThemeTelemetry::instance()
{
    static ThemeTelemetry telemetry;
    return telemetry;
}

ThemeTelemetry::ThemeTelemetry(std::optional<bool> enabled, PreferenceStore *prefs)
    : m_enabled(enabled.value_or(!isUnderTestRunner()))
    , m_prefs(prefs)
    , m_parked(QStringLiteral("theme"), enabled)
{ }

void ThemeTelemetry::inUse(const QString &paletteId, bool picked)
{
    if (!m_enabled) {
        return;
    }
    PreferenceStore &prefs = m_prefs ? *m_prefs : PreferenceStore::instance();
    const Json record{{"day", themeTodayKey(Clock::system()).toStdString()}, {"palette", paletteId.toStdString()}, {"picked", picked}};
    prefs.setString(*telemetryReporter(QStringLiteral("theme")).dayKey, toJsonString(record));
}
