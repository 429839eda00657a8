#pragma once

#include <QList>
#include <QString>

#include <optional>

// One usage reporter's place at the backend and on the device.
struct TelemetryReporter
{
    QString name;
    QString procedure;
    QString pendingKey;
    // The device-wide key of its day record; none for a reporter that keeps one run in memory.
    std::optional<QString> dayKey;
};

// Every reporter, in the order the boot resends their parked payloads: onboarding,
// devotional, feature, paths, insights, Bible, theme.
const QList<TelemetryReporter> &telemetryReporters();

// The entry of a reporter by name ("feature"); throws ArgumentError for an unknown name.
const TelemetryReporter &telemetryReporter(const QString &name);
