#pragma once

#include "services/telemetry/daily_telemetry.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// One local day of reader usage on this device.
struct BibleTelemetryDay
{
    // "yyyy-MM-dd", local time.
    QString day;
    qint64 opens = 0;
    // Kind or name → count; milliseconds in view per panel kind.
    Json sheets = Json::object();
    Json panels = Json::object();
    Json ms = Json::object();
    Json actions = Json::object();
    // The dwell an earlier run of the same day recorded; this run's dwell goes on top.
    // Not stored.
    Json priorMs = Json::object();

    bool isEmpty() const;
    // {"day", "opens", "sheets", "panels", "ms", "actions"}.
    Json toJson() const;
    // Forgiving, as a record of an older build may be: no object or no text "day" gives
    // nothing; counts that are not numbers are skipped, decimals cut to whole numbers.
    static std::optional<BibleTelemetryDay> fromJson(const Json &json);
    // The same from stored text; none when it is not JSON.
    static std::optional<BibleTelemetryDay> decode(const QString &text);
    // Adds every count of `other` into this record.
    void absorb(const BibleTelemetryDay &other);
    // Adds an earlier run's record of the same day; its dwell goes under this run's.
    void absorbStored(const BibleTelemetryDay &stored);
    // The parameters of "record_bible_activity"; empty maps are left out.
    Json toPayload(const QString &deviceId) const;
};

using BibleTelemetryDeps = TelemetryReporterDeps;

// Counts per local day how often the reader opens, which sheets and panels it shows, how
// long each panel stays in view and which reader actions are used, and sends the day's
// totals a few seconds after each change. The reader screen, its sheets and controls
// report here; nothing here ever reaches the user.
class BibleTelemetry : public QObject
{
    Q_OBJECT

public:
    static inline const QString kProcedure = QStringLiteral("record_bible_activity");
    static inline const QString kPendingKey = QStringLiteral("bible_telemetry_pending_v1");
    static inline const QString kDayKey = QStringLiteral("bible_telemetry_day_v1");
    // Four hours per panel kind and run.
    static constexpr qint64 kDwellCapMs = 14400000;
    static constexpr std::chrono::seconds kFlushDelay{5};

    static BibleTelemetry &instance();
    BibleTelemetry();
    explicit BibleTelemetry(BibleTelemetryDeps deps, QObject *parent = nullptr);
    ~BibleTelemetry() override;

    bool isEnabled() const { return m_daily.isEnabled(); }
    bool isFlushing() const { return m_daily.isFlushing(); }

    void pageOpened();
    // Sends at once.
    void pageLeft();
    // A sheet (`owner`) shows a panel; the same owner reporting the same kind again is
    // ignored.
    void panelShown(const QObject *owner, const QString &kind);
    // Only the owner of the panel in view can hide it.
    void panelHidden(const QObject *owner);
    void sheetOpened(const QString &kind);
    void action(const QString &name);
    // Today's counts so far, as this run holds them.
    const BibleTelemetryDay &day() const { return m_daily.current(); }

    // Resends a payload an earlier attempt parked.
    Task<> flushPendingOnBoot();

private:
    void count(Json BibleTelemetryDay::*map, const QString &key);

    DailyTelemetry<BibleTelemetryDay> m_daily;
    // The sheet that reported the panel in view, and that panel's kind. Compared only.
    const QObject *m_owner = nullptr;
    std::optional<QString> m_kind;
};
