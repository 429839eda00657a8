#include "emu_admin_billing.h"

#include "emu_values.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

std::string textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

qint64 millisOf(const Json &value)
{
    if (value.is_number()) {
        return value.get<qint64>();
    }
    if (value.is_string()) {
        return parseTimestampMicros(value.get<std::string>()).value_or(0) / 1000;
    }
    return 0;
}

bool isLocalDate(const std::string &day)
{
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') {
        return false;
    }
    for (size_t i = 0; i < day.size(); ++i) {
        if (i != 4 && i != 7 && (day[i] < '0' || day[i] > '9')) {
            return false;
        }
    }
    return true;
}

qint64 wholeNumber(const Json &value)
{
    return value.is_number_integer() ? value.get<qint64>() : qint64(value.get<double>());
}

// A procedure's map of key to count ("p_screen_opens": {"reader": 3}); entries that are
// not numbers are passed over. False when the parameter is there and is no map.
bool readCounts(const Json &params, const char *name, std::vector<std::pair<std::string, qint64>> &out)
{
    out.clear();
    const auto it = params.find(name);
    if (it == params.end() || it->is_null()) {
        return true;
    }
    if (!it->is_object()) {
        return false;
    }
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        if (entry->is_number()) {
            out.emplace_back(entry.key(), wholeNumber(*entry));
        }
    }
    return true;
}

// A whole-number parameter; 0 when absent. False when it is there and is no number.
bool readNumber(const Json &params, const char *name, qint64 &out)
{
    out = 0;
    const auto it = params.find(name);
    if (it == params.end() || it->is_null()) {
        return true;
    }
    if (!it->is_number()) {
        return false;
    }
    out = wholeNumber(*it);
    return true;
}

// Accounts when the call came from a signed-in caller, otherwise the install.
std::string personOf(const EmuTelemetryCall &call)
{
    return call.userId.empty() ? "d:" + call.deviceId : "u:" + call.userId;
}

struct Tally
{
    std::set<std::string> people;
    std::set<std::string> touched;
    qint64 count = 0;
    qint64 ms = 0;

    qint64 avgSeconds() const { return people.empty() ? 0 : ms / 1000 / qint64(people.size()); }
};

using Tallies = std::map<std::string, Tally>;

struct DayTally
{
    std::set<std::string> people;
    std::set<std::string> sheetPeople;
    qint64 opens = 0;
};

// Keys by their people, then their count, then by name.
std::vector<const Tallies::value_type *> ranked(const Tallies &tallies)
{
    std::vector<const Tallies::value_type *> order;
    for (const auto &entry : tallies) {
        order.push_back(&entry);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto *a, const auto *b) {
        if (a->second.people.size() != b->second.people.size()) {
            return a->second.people.size() > b->second.people.size();
        }
        return a->second.count > b->second.count;
    });
    return order;
}

// The calls of one procedure that count in the window.
std::vector<const EmuTelemetryCall *> callsOf(const EmuAdminData &data, const EmuAdminWindow &window, const std::string &procedure)
{
    const std::string firstDay = window.firstDay();
    std::vector<const EmuTelemetryCall *> calls;
    for (const EmuTelemetryCall &call : data.telemetry) {
        if (call.name != procedure || call.deviceId.empty()) {
            continue;
        }
        if (call.day.empty() ? call.atMs >= window.startMs() : (isLocalDate(call.day) && call.day >= firstDay)) {
            calls.push_back(&call);
        }
    }
    return calls;
}

Json dailyList(const std::map<std::string, DayTally> &days, bool withSheets)
{
    Json list = Json::array();
    for (const auto &[day, tally] : days) {
        Json point = {{"day", day}, {"people", tally.people.size()}, {"opens", tally.opens}};
        if (withSheets) {
            point["sheet_people"] = tally.sheetPeople.size();
        }
        list.push_back(point);
    }
    return list;
}

std::optional<Json> featuresRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    const auto calls = callsOf(data, window, "record_feature_activity");
    if (calls.empty()) {
        return std::nullopt;
    }
    Tallies screens;
    std::set<std::string> people;
    std::set<std::string> devices;
    std::map<std::string, DayTally> days;
    std::vector<std::pair<std::string, qint64>> opens;
    std::vector<std::pair<std::string, qint64>> ms;
    for (const EmuTelemetryCall *call : calls) {
        if (!readCounts(*call->params, "p_screen_opens", opens) || !readCounts(*call->params, "p_screen_ms", ms)) {
            continue;
        }
        const std::string person = personOf(*call);
        people.insert(person);
        devices.insert(call->deviceId);
        DayTally &day = days[call->day];
        day.people.insert(person);
        for (const auto &[screen, count] : opens) {
            Tally &tally = screens[screen];
            tally.people.insert(person);
            tally.count += count;
            day.opens += count;
        }
        for (const auto &[screen, millis] : ms) {
            Tally &tally = screens[screen];
            tally.people.insert(person);
            tally.ms += millis;
        }
    }
    Json list = Json::array();
    for (const auto *entry : ranked(screens)) {
        list.push_back({{"screen", entry->first}, {"people", entry->second.people.size()}, {"opens", entry->second.count},
            {"avg_seconds", entry->second.avgSeconds()}});
    }
    return Json{{"people", people.size()}, {"screenCount", screens.size()}, {"days", days.size()}, {"devices", devices.size()},
        {"screens", list}, {"daily", dailyList(days, false)}};
}

std::optional<Json> bibleRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    const auto calls = callsOf(data, window, "record_bible_activity");
    if (calls.empty()) {
        return std::nullopt;
    }
    Tallies sheets;
    Tallies panels;
    Tallies actions;
    std::set<std::string> people;
    std::set<std::string> sheetPeople;
    std::map<std::string, DayTally> days;
    qint64 totalOpens = 0;
    std::vector<std::pair<std::string, qint64>> sheetOpens, panelOpens, panelMs, actionTaps;
    for (const EmuTelemetryCall *call : calls) {
        qint64 opens = 0;
        const Json &params = *call->params;
        if (!readNumber(params, "p_opens", opens) || !readCounts(params, "p_sheet_opens", sheetOpens)
            || !readCounts(params, "p_panel_opens", panelOpens) || !readCounts(params, "p_panel_ms", panelMs)
            || !readCounts(params, "p_actions", actionTaps)) {
            continue;
        }
        const std::string person = personOf(*call);
        people.insert(person);
        totalOpens += opens;
        DayTally &day = days[call->day];
        day.people.insert(person);
        day.opens += opens;
        for (const auto &[source, count] : sheetOpens) {
            sheets[source].people.insert(person);
            sheets[source].count += count;
            if (count > 0) {
                sheetPeople.insert(person);
                day.sheetPeople.insert(person);
            }
        }
        for (const auto &[panel, count] : panelOpens) {
            panels[panel].people.insert(person);
            panels[panel].count += count;
        }
        for (const auto &[panel, millis] : panelMs) {
            panels[panel].people.insert(person);
            panels[panel].ms += millis;
        }
        for (const auto &[action, count] : actionTaps) {
            actions[action].people.insert(person);
            actions[action].count += count;
        }
    }
    Json sheetList = Json::array();
    for (const auto *entry : ranked(sheets)) {
        sheetList.push_back({{"source", entry->first}, {"opens", entry->second.count}, {"people", entry->second.people.size()}});
    }
    Json panelList = Json::array();
    for (const auto *entry : ranked(panels)) {
        panelList.push_back({{"panel", entry->first}, {"people", entry->second.people.size()}, {"opens", entry->second.count},
            {"avg_seconds", entry->second.avgSeconds()}});
    }
    Json actionList = Json::array();
    for (const auto *entry : ranked(actions)) {
        actionList.push_back({{"action", entry->first}, {"taps", entry->second.count}, {"people", entry->second.people.size()}});
    }
    return Json{{"people", people.size()}, {"opens", totalOpens}, {"sheetPeople", sheetPeople.size()}, {"days", days.size()},
        {"sheets", sheetList}, {"panels", panelList}, {"actions", actionList}, {"daily", dailyList(days, true)}};
}

std::optional<Json> insightsRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    const auto calls = callsOf(data, window, "record_insights_activity");
    if (calls.empty()) {
        return std::nullopt;
    }
    Tallies sections;
    Tallies scopes;
    Tallies books;
    std::set<std::string> people;
    std::map<std::string, DayTally> days;
    qint64 totalOpens = 0;
    std::vector<std::pair<std::string, qint64>> scopeOpens, bookOpens, views, ms, touches;
    for (const EmuTelemetryCall *call : calls) {
        qint64 opens = 0;
        const Json &params = *call->params;
        if (!readNumber(params, "p_opens", opens) || !readCounts(params, "p_scope_opens", scopeOpens)
            || !readCounts(params, "p_books", bookOpens) || !readCounts(params, "p_section_views", views)
            || !readCounts(params, "p_section_ms", ms) || !readCounts(params, "p_section_touches", touches)) {
            continue;
        }
        const std::string person = personOf(*call);
        people.insert(person);
        totalOpens += opens;
        DayTally &day = days[call->day];
        day.people.insert(person);
        day.opens += opens;
        for (const auto &[scope, count] : scopeOpens) {
            scopes[scope].count += count;
        }
        for (const auto &[book, count] : bookOpens) {
            books[book].count += count;
        }
        for (const auto &[section, count] : views) {
            sections[section].people.insert(person);
            sections[section].count += count;
        }
        for (const auto &[section, millis] : ms) {
            sections[section].people.insert(person);
            sections[section].ms += millis;
        }
        for (const auto &[section, count] : touches) {
            if (count > 0) {
                sections[section].people.insert(person);
                sections[section].touched.insert(person);
            }
        }
    }
    Json sectionList = Json::array();
    for (const auto *entry : ranked(sections)) {
        sectionList.push_back({{"section", entry->first}, {"people", entry->second.people.size()}, {"views", entry->second.count},
            {"touched_people", entry->second.touched.size()}, {"avg_seconds", entry->second.avgSeconds()}});
    }
    auto opensList = [](const Tallies &tallies, const char *keyName) {
        Json list = Json::array();
        for (const auto *entry : ranked(tallies)) {
            list.push_back({{keyName, entry->first}, {"opens", entry->second.count}});
        }
        return list;
    };
    return Json{{"people", people.size()}, {"opens", totalOpens}, {"sectionCount", sections.size()}, {"days", days.size()},
        {"sections", sectionList}, {"scopes", opensList(scopes, "scope")}, {"books", opensList(books, "book")},
        {"daily", dailyList(days, false)}};
}

// Colour themes count installs: a theme is a setting of the device.
std::optional<Json> themesRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    const auto calls = callsOf(data, window, "record_theme_activity");
    if (calls.empty()) {
        return std::nullopt;
    }
    struct Latest
    {
        std::string day;
        qint64 atMs = 0;
        std::string theme;
        bool chosen = false;
    };
    std::map<std::string, Latest> latest;
    std::set<std::string> everChosen;
    std::set<std::string> pickers;
    qint64 taps = 0;
    Tallies picks;
    Tallies sources;
    std::vector<std::pair<std::string, qint64>> pickTaps, sourceTaps;
    for (const EmuTelemetryCall *call : calls) {
        const Json &params = *call->params;
        const auto chosen = params.find("p_theme_chosen");
        if (!readCounts(params, "p_picks", pickTaps) || !readCounts(params, "p_sources", sourceTaps)
            || (chosen != params.end() && !chosen->is_null() && !chosen->is_boolean())) {
            continue;
        }
        const bool isChosen = chosen != params.end() && chosen->is_boolean() && chosen->get<bool>();
        Latest &device = latest[call->deviceId];
        if (std::tie(call->day, call->atMs) >= std::tie(device.day, device.atMs)) {
            device = {call->day, call->atMs, textOf(params, "p_theme"), isChosen};
        }
        if (isChosen) {
            everChosen.insert(call->deviceId);
        }
        for (const auto &[theme, count] : pickTaps) {
            picks[theme].people.insert(call->deviceId);
            picks[theme].count += count;
            taps += count;
            if (count > 0) {
                pickers.insert(call->deviceId);
            }
        }
        for (const auto &[source, count] : sourceTaps) {
            sources[source].people.insert(call->deviceId);
            sources[source].count += count;
        }
    }
    Tallies inUse;
    for (const auto &[device, state] : latest) {
        Tally &tally = inUse[state.theme];
        tally.people.insert(device);
        if (state.chosen) {
            tally.touched.insert(device);
        }
    }
    Json inUseList = Json::array();
    for (const auto *entry : ranked(inUse)) {
        inUseList.push_back({{"theme", entry->first}, {"devices", entry->second.people.size()}, {"chosen", entry->second.touched.size()}});
    }
    auto switches = [](const Tallies &tallies, const char *keyName) {
        Json list = Json::array();
        for (const auto *entry : ranked(tallies)) {
            list.push_back({{keyName, entry->first}, {"taps", entry->second.count}, {"devices", entry->second.people.size()}});
        }
        return list;
    };
    return Json{{"devices", latest.size()}, {"chosen", everChosen.size()}, {"pickers", pickers.size()}, {"taps", taps},
        {"inUse", inUseList}, {"picks", switches(picks, "theme")}, {"sources", switches(sources, "source")}};
}

// Accounts and installs, and their platforms.
void addPeopleAndDevices(Json &metrics, const EmuAdminData &data, const EmuAdminWindow &window)
{
    const qint64 start = window.startMs();
    std::set<std::string> withDevice;
    for (const EmuAdminDevice &device : data.devices) {
        if (!device.userId.empty()) {
            withDevice.insert(device.userId);
        }
    }
    qint64 fresh = 0;
    qint64 active = 0;
    qint64 owning = 0;
    for (const EmuAccountSummary &account : data.accounts) {
        fresh += account.createdMs >= start;
        active += account.lastSignInMs >= start;
        owning += withDevice.contains(account.id);
    }
    const qint64 total = qint64(data.accounts.size());
    metrics["users"] = {{"total", total}, {"new", fresh}, {"active", active}, {"withDevice", owning}, {"noDevice", total - owning}};

    struct Seen
    {
        bool registered = false;
        std::string userId;
        std::string platform;
        qint64 firstMs = 0;
        qint64 lastMs = 0;
    };
    std::map<std::string, Seen> seen;
    for (const EmuAdminDevice &device : data.devices) {
        seen[device.id] = {true, device.userId, device.platform, device.createdMs, std::max(device.lastSeenMs, device.createdMs)};
    }
    for (const EmuTelemetryCall &call : data.telemetry) {
        if (call.deviceId.empty()) {
            continue;
        }
        auto [it, added] = seen.try_emplace(call.deviceId);
        Seen &device = it->second;
        if (added) {
            device.firstMs = call.atMs;
            device.platform = call.platform;
        }
        device.firstMs = std::min(device.firstMs, call.atMs);
        device.lastMs = std::max(device.lastMs, call.atMs);
        if (device.platform.empty()) {
            device.platform = call.platform;
        }
    }
    Json devices = {{"total", 0}, {"new", 0}, {"active", 0}, {"guests", 0}, {"newGuests", 0}, {"activeGuests", 0}};
    struct Share
    {
        std::set<std::string> users;
        qint64 devices = 0;
    };
    std::map<std::string, Share> perDevice;
    std::map<std::string, Share> perAccount;
    for (const auto &[id, device] : seen) {
        const bool isNew = device.firstMs >= start;
        const bool isActive = device.lastMs >= start;
        devices["total"] = devices["total"].get<qint64>() + 1;
        devices["new"] = devices["new"].get<qint64>() + isNew;
        devices["active"] = devices["active"].get<qint64>() + isActive;
        if (!device.registered) {
            devices["guests"] = devices["guests"].get<qint64>() + 1;
            devices["newGuests"] = devices["newGuests"].get<qint64>() + isNew;
            devices["activeGuests"] = devices["activeGuests"].get<qint64>() + isActive;
        }
        Share &share = perDevice[device.platform];
        ++share.devices;
        if (device.registered && !device.userId.empty()) {
            share.users.insert(device.userId);
            Share &accountShare = perAccount[device.platform];
            ++accountShare.devices;
            accountShare.users.insert(device.userId);
        }
    }
    metrics["devices"] = devices;
    auto shareList = [](const std::map<std::string, Share> &shares, bool byUsers) {
        std::vector<const std::pair<const std::string, Share> *> order;
        for (const auto &entry : shares) {
            order.push_back(&entry);
        }
        std::stable_sort(order.begin(), order.end(), [byUsers](const auto *a, const auto *b) {
            return byUsers ? a->second.users.size() > b->second.users.size() : a->second.devices > b->second.devices;
        });
        Json list = Json::array();
        for (const auto *entry : order) {
            list.push_back({{"platform", entry->first}, {"users", entry->second.users.size()}, {"devices", entry->second.devices}});
        }
        return list;
    };
    metrics["platforms"] = shareList(perAccount, true);
    metrics["devicePlatforms"] = shareList(perDevice, false);
}

// The AI request kinds the app asked for, their answers and the heaviest callers.
void addRequests(Json &metrics, const EmuAdminData &data, const EmuAdminWindow &window)
{
    struct KindTally
    {
        qint64 requests = 0;
        qint64 ok = 0;
        std::set<std::string> callers;
    };
    std::map<std::string, KindTally> kinds;
    std::map<std::string, qint64> byCaller;
    for (const EmuAiCall &call : data.aiCalls) {
        if (call.atMs < window.startMs()) {
            continue;
        }
        KindTally &tally = kinds[call.kind];
        ++tally.requests;
        tally.ok += call.status >= 200 && call.status < 300;
        if (!call.userId.empty()) {
            tally.callers.insert(call.userId);
            ++byCaller[call.userId];
        }
    }
    std::vector<const std::pair<const std::string, KindTally> *> order;
    for (const auto &entry : kinds) {
        order.push_back(&entry);
    }
    std::stable_sort(order.begin(), order.end(), [](const auto *a, const auto *b) { return a->second.requests > b->second.requests; });
    Json kindList = Json::array();
    Json healthList = Json::array();
    for (const auto *entry : order) {
        const KindTally &tally = entry->second;
        kindList.push_back({{"kind", entry->first}, {"requests", tally.requests}, {"users", tally.callers.size()},
            {"accounts", tally.callers.size()}, {"devices", 0}, {"usd", 0.0}, {"tokens", 0}});
        healthList.push_back(
            {{"kind", entry->first}, {"ok", tally.ok}, {"failed", tally.requests - tally.ok}, {"cached", 0}, {"abandoned", 0}});
    }
    std::vector<std::pair<std::string, qint64>> callers(byCaller.begin(), byCaller.end());
    std::stable_sort(callers.begin(), callers.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    Json topList = Json::array();
    constexpr size_t kTopUsers = 10;
    for (size_t i = 0; i < callers.size() && i < kTopUsers; ++i) {
        topList.push_back({{"ref", callers[i].first.substr(0, 8)}, {"requests", callers[i].second}, {"owner", "account"}});
    }
    metrics["kinds"] = kindList;
    metrics["health"] = healthList;
    metrics["topUsers"] = topList;
}

Json errorReply(const std::string &message)
{
    return Json{{"error", message}};
}

} // namespace

// ---- The calls kept ----

void EmuUsageLog::recordTelemetryCall(
    EmuDatabase &database, const std::string &procedure, const Json &params, const std::string &userId, qint64 atMs)
{
    if (!database.schema().table(kTable)) {
        return;
    }
    const std::string deviceId = textOf(params, "p_device_id");
    const std::string day = textOf(params, "p_day");
    // A day's record is sent whole after every change: its latest call stands for it.
    const std::string id = !deviceId.empty() && !day.empty() ? toJsonBytes(Json::array({procedure, deviceId, day})).toStdString()
                                                             : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    database.rowTable(kTable).put(Json{{"id", id}, {"name", procedure}, {"params", params}, {"user_id", userId}, {"device_id", deviceId},
        {"day", day}, {"status", nullptr}, {"at_ms", atMs}});
}

void EmuUsageLog::recordAiCall(EmuDatabase &database, const Json &body, const std::string &userId, int status, qint64 atMs)
{
    if (!database.schema().table(kTable)) {
        return;
    }
    const std::string kind = body.is_object() ? textOf(body, "kind") : std::string();
    database.rowTable(kTable).put(Json{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}, {"name", "ai-generate"},
        {"params", Json{{"kind", kind}}}, {"user_id", userId}, {"device_id", ""}, {"day", ""}, {"status", status}, {"at_ms", atMs}});
}

// ---- The data counted ----

EmuAdminData EmuAdminData::read(const EmuDatabase &database, std::vector<EmuAccountSummary> accounts)
{
    EmuAdminData data;
    data.accounts = std::move(accounts);
    if (database.schema().table("user_devices")) {
        database.rowTable("user_devices").forEach([&](const Json &row) {
            data.devices.push_back({textOf(row, "id"), textOf(row, "user_id"), textOf(row, "platform"),
                millisOf(row.value("created_at", Json())), millisOf(row.value("last_seen_at", Json()))});
            return true;
        });
    }
    if (database.schema().table(EmuUsageLog::kTable)) {
        database.rowTable(EmuUsageLog::kTable).forEach([&](const Json &row) {
            const auto params = row.find("params");
            const auto at = row.find("at_ms");
            if (params == row.end() || !params->is_object() || at == row.end() || !at->is_number()) {
                return true; // not a call this backend wrote: left out of the counts
            }
            const std::string name = textOf(row, "name");
            if (name == "ai-generate") {
                const auto status = row.find("status");
                data.aiCalls.push_back({textOf(*params, "kind"), textOf(row, "user_id"),
                    status != row.end() && status->is_number_integer() ? status->get<int>() : 0, at->get<qint64>()});
            } else {
                data.telemetry.push_back({name, &*params, textOf(row, "user_id"), textOf(*params, "p_device_id"), textOf(*params, "p_day"),
                    textOf(*params, "p_platform"), at->get<qint64>()});
            }
            return true;
        });
    }
    return data;
}

EmuAdminData EmuAdminData::withoutUsers(const std::set<std::string> &userIds) const
{
    std::set<std::string> theirDevices;
    for (const EmuAdminDevice &device : devices) {
        if (userIds.contains(device.userId)) {
            theirDevices.insert(device.id);
        }
    }
    EmuAdminData rest;
    rest.accounts = accounts;
    rest.devices = devices;
    for (const EmuTelemetryCall &call : telemetry) {
        if (!userIds.contains(call.userId) && !theirDevices.contains(call.deviceId)) {
            rest.telemetry.push_back(call);
        }
    }
    for (const EmuAiCall &call : aiCalls) {
        if (!userIds.contains(call.userId)) {
            rest.aiCalls.push_back(call);
        }
    }
    return rest;
}

std::string EmuAdminWindow::firstDay() const
{
    return QDateTime::fromMSecsSinceEpoch(startMs()).toLocalTime().date().toString(Qt::ISODate).toStdString();
}

// ---- The reports ----

Json EmuAdminReports::metrics(const EmuAdminData &data, const EmuAdminWindow &window)
{
    Json metrics = Json::object();
    addPeopleAndDevices(metrics, data, window);
    addRequests(metrics, data, window);
    if (std::optional<Json> features = featuresRecord(data, window)) {
        metrics["features"] = std::move(*features);
    }
    if (std::optional<Json> bible = bibleRecord(data, window)) {
        metrics["bible"] = std::move(*bible);
    }
    if (std::optional<Json> insights = insightsRecord(data, window)) {
        metrics["insights"] = std::move(*insights);
    }
    if (std::optional<Json> themes = themesRecord(data, window)) {
        metrics["themes"] = std::move(*themes);
    }
    return metrics;
}

Json EmuAdminReports::snapshot(const EmuAdminData &data, const EmuAdminWindow &window)
{
    // No vendor bills this machine, so there is no spend to report.
    return Json{{"hours", window.hours},
        {"generatedAt", QDateTime::fromMSecsSinceEpoch(window.nowMs, Qt::UTC).toString(Qt::ISODateWithMs).toStdString()},
        {"totalSpendUsd", 0.0}, {"vendors", Json::array()}, {"metrics", metrics(data, window)}};
}

Json EmuAdminReports::evals(const EmuAdminWindow &)
{
    return Json{{"evals", Json::array()}, {"latency", Json::array()}};
}

Json EmuAdminReports::section(const EmuAdminData &, const EmuAdminWindow &, const std::string &)
{
    // The devotional, onboarding and paths reporters send nothing yet: no calls, no section.
    return Json::object();
}

// ---- The function ----

EmuAdminBilling::EmuAdminBilling(const EmuDatabase &database, Accounts accounts, std::function<qint64()> nowMs)
    : m_database(database)
    , m_accounts(std::move(accounts))
    , m_nowMs(std::move(nowMs))
{ }

void EmuAdminBilling::setAdmins(const QStringList &emails)
{
    m_admins.clear();
    for (const QString &email : emails) {
        const QString address = email.trimmed().toLower();
        if (!address.isEmpty()) {
            m_admins.insert(address.toStdString());
        }
    }
}

QStringList EmuAdminBilling::admins() const
{
    QStringList list;
    for (const std::string &email : m_admins) {
        list.append(QString::fromStdString(email));
    }
    return list;
}

std::set<std::string> EmuAdminBilling::adminIds(const std::vector<EmuAccountSummary> &accounts) const
{
    std::set<std::string> ids;
    for (const EmuAccountSummary &account : accounts) {
        if (!account.email.empty() && m_admins.contains(account.email)) {
            ids.insert(account.id);
        }
    }
    return ids;
}

HttpResponse EmuAdminBilling::handle(const Json &body, const EmuCaller &caller) const
{
    if (!body.is_object()) {
        return HttpResponse::json(400, errorReply("the request body must be a JSON object"));
    }
    std::string action;
    if (const auto it = body.find("action"); it != body.end() && !it->is_null()) {
        if (!it->is_string()) {
            return HttpResponse::json(400, errorReply("\"action\" must be a text"));
        }
        action = it->get<std::string>();
    }
    static const std::set<std::string> known = {"", "whoami", "evals", "devotional", "onboarding", "paths"};
    if (!known.contains(action)) {
        return HttpResponse::json(400, errorReply("unknown action " + action));
    }
    // Only the gateway's verified user counts; a signed-out caller is nobody.
    const std::vector<EmuAccountSummary> accounts = m_accounts ? m_accounts() : std::vector<EmuAccountSummary>{};
    const std::set<std::string> admins = adminIds(accounts);
    const bool isAdmin = caller.isUser() && admins.contains(caller.userId);
    if (action == "whoami") {
        return HttpResponse::json(200, Json{{"isAdmin", isAdmin}});
    }
    if (!isAdmin) {
        return HttpResponse::json(403, errorReply("forbidden"));
    }
    EmuAdminWindow window;
    window.nowMs = m_nowMs();
    if (const auto it = body.find("hours"); it != body.end() && !it->is_null()) {
        if (!it->is_number()) {
            return HttpResponse::json(400, errorReply("\"hours\" must be a number"));
        }
        const qint64 hours = wholeNumber(*it);
        window.hours = hours >= 1 && hours <= 2160 ? int(hours) : 24;
    }
    const EmuAdminData data = EmuAdminData::read(m_database, accounts);
    if (action.empty()) {
        return HttpResponse::json(200, EmuAdminReports::snapshot(data, window));
    }
    if (action == "evals") {
        return HttpResponse::json(200, EmuAdminReports::evals(window));
    }
    const auto include = body.find("includeAdminRuns");
    const bool leaveOutAdmins = include != body.end() && include->is_boolean() && !include->get<bool>();
    return HttpResponse::json(200, EmuAdminReports::section(leaveOutAdmins ? data.withoutUsers(admins) : data, window, action));
}
