#pragma once

// The "admin-billing" function of the local backend: who is an admin (an allowlist of
// e-mail addresses given at the start), and the dashboard's snapshot and reports counted
// from what this backend really holds: its accounts, the registered devices, the
// "ai-generate" calls it served and the usage telemetry it accepted. What it cannot know
// (vendors, spend, tokens, evaluation runs, response times) is sent empty, never made up.

#include "emu_auth.h"
#include "emu_http.h"
#include "emu_rest.h"

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <string>
#include <vector>

// The internal table of the calls the dashboard counts (emu_schema.cpp), written where the
// calls are accepted so that a saved emulator keeps them with its other rows.
namespace EmuUsageLog {
inline constexpr const char *kTable = "emu_telemetry_calls";
// An accepted telemetry call. A call carries its device's running totals for the day, so
// the latest call of a procedure, device, day and caller replaces the one before.
void recordTelemetryCall(EmuDatabase &database, const std::string &procedure, const Json &params, const std::string &userId, qint64 atMs);
// A served "ai-generate" call: the body's "kind", the caller and the answer's status.
void recordAiCall(EmuDatabase &database, const Json &body, const std::string &userId, int status, qint64 atMs);
} // namespace EmuUsageLog

struct EmuAdminDevice
{
    std::string id;
    std::string userId;
    std::string platform;
    qint64 createdMs = 0;
    qint64 lastSeenMs = 0;
};

// A stored telemetry call; `params` points into the table's row.
struct EmuTelemetryCall
{
    std::string name;
    const Json *params = nullptr;
    std::string userId;
    std::string deviceId;
    std::string day; // "p_day" as the caller wrote it; empty when it sent none
    std::string platform;
    qint64 atMs = 0;
};

struct EmuAiCall
{
    std::string kind;
    std::string userId;
    int status = 0;
    qint64 atMs = 0;
};

// Everything the reports count, read once per request. Valid while the database is unchanged.
struct EmuAdminData
{
    std::vector<EmuAccountSummary> accounts;
    std::vector<EmuAdminDevice> devices;
    std::vector<EmuTelemetryCall> telemetry;
    std::vector<EmuAiCall> aiCalls;

    static EmuAdminData read(const EmuDatabase &database, std::vector<EmuAccountSummary> accounts);
    // The same without the calls of these accounts and of the devices registered to them.
    EmuAdminData withoutUsers(const std::set<std::string> &userIds) const;
};

// A window of whole hours that ends now.
struct EmuAdminWindow
{
    int hours = 24;
    qint64 nowMs = 0;
    qint64 startMs() const { return nowMs - qint64(hours) * 3600 * 1000; }
    // The local date ("yyyy-MM-dd") of the window's start: a day-keyed call counts from it.
    std::string firstDay() const;
};

namespace EmuAdminReports {
// The snapshot reply: {"hours","generatedAt","totalSpendUsd","vendors","metrics"}.
Json snapshot(const EmuAdminData &data, const EmuAdminWindow &window);
// The "metrics" object alone.
Json metrics(const EmuAdminData &data, const EmuAdminWindow &window);
// The "evals" reply: no run is recorded and no model is timed here.
Json evals(const EmuAdminWindow &window);
// The reply of "devotional", "onboarding" or "paths": the section's key only when its
// procedure has calls in the window.
Json section(const EmuAdminData &data, const EmuAdminWindow &window, const std::string &action);
} // namespace EmuAdminReports

class EmuAdminBilling
{
public:
    using Accounts = std::function<std::vector<EmuAccountSummary>()>;

    EmuAdminBilling(const EmuDatabase &database, Accounts accounts, std::function<qint64()> nowMs);

    // The admins' e-mail addresses, compared in lower case; empty (the default): nobody.
    void setAdmins(const QStringList &emails);
    QStringList admins() const;

    // The function's answer. The admin is the verified caller whose account's address is on
    // the allowlist; nothing in the body can make a caller one.
    HttpResponse handle(const Json &body, const EmuCaller &caller) const;

private:
    std::set<std::string> adminIds(const std::vector<EmuAccountSummary> &accounts) const;

    const EmuDatabase &m_database;
    Accounts m_accounts;
    std::function<qint64()> m_nowMs;
    std::set<std::string> m_admins;
};
