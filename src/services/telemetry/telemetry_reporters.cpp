#include "services/telemetry/telemetry_reporters.h"

#include "utils/errors.h"

const QList<TelemetryReporter> &telemetryReporters()
{
    static const QList<TelemetryReporter> reporters = {
        {QStringLiteral("onboarding"), QStringLiteral("record_onboarding_progress"), QStringLiteral("onboarding_telemetry_pending_v1"),
            std::nullopt},
        {QStringLiteral("devotional"), QStringLiteral("record_devotional_activity"), QStringLiteral("devotional_telemetry_pending_v1"),
            QStringLiteral("devotional_telemetry_day_v1")},
        {QStringLiteral("feature"), QStringLiteral("record_feature_activity"), QStringLiteral("feature_telemetry_pending_v1"),
            QStringLiteral("feature_telemetry_day_v1")},
        {QStringLiteral("paths"), QStringLiteral("record_paths_activity"), QStringLiteral("paths_telemetry_pending_v1"),
            QStringLiteral("paths_telemetry_day_v1")},
        {QStringLiteral("insights"), QStringLiteral("record_insights_activity"), QStringLiteral("insights_telemetry_pending_v1"),
            QStringLiteral("insights_telemetry_day_v1")},
        {QStringLiteral("bible"), QStringLiteral("record_bible_activity"), QStringLiteral("bible_telemetry_pending_v1"),
            QStringLiteral("bible_telemetry_day_v1")},
        {QStringLiteral("theme"), QStringLiteral("record_theme_activity"), QStringLiteral("theme_telemetry_pending_v1"),
            QStringLiteral("theme_telemetry_day_v1")},
    };
    return reporters;
}

const TelemetryReporter &telemetryReporter(const QString &name)
{
    for (const TelemetryReporter &reporter : telemetryReporters()) {
        if (reporter.name == name) {
            return reporter;
        }
    }
    throw ArgumentError(QStringLiteral("unknown telemetry reporter ") + name);
}
