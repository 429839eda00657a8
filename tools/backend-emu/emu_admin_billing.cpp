/*
 * Keeps the app's usage calls as rows and turns them, with the accounts and the device rows, into
 * the JSON reports of the admin function. EmuUsageLog writes one row per call; EmuAdminData::read
 * later sorts those rows into telemetry and AI calls, holding pointers into the stored parameters,
 * so its data is good only while the table stays unchanged. EmuAdminBilling::handle checks the
 * request and the caller, fixes the time window, reads the data and passes both to
 * EmuAdminReports. The record builders there share a pattern: pick the calls, skip a call with a
 * parameter of the wrong type, tally into sorted maps, then write ranked lists.
 */
#include "emu_admin_billing.h"

#include "emu_values.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace {

// A missing key and a value that is not text both come back as empty, and callers read empty as
// "not given". A numeric p_device_id, for instance, counts as no device at all.
std::string textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Numbers are taken as milliseconds already. Text is parsed to microseconds and divided by 1000,
// so a moment one second after the epoch gives 1,000,000 and then 1000. Null, other types and
// unreadable text give 0, the epoch itself.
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

// Checks the shape only: ten characters, dashes at positions 4 and 7, digits elsewhere. That is
// enough for comparing days as plain strings, since year, month and day then sort in date order.
// Whether the day exists in the calendar is tested in dayTwoCohort, through QDate.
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

// Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. The value must already be known
// to be a number, because get<double>() throws on other types.
qint64 wholeNumber(const Json &value)
{
    return value.is_number_integer() ? value.get<qint64>() : qint64(value.get<double>());
}

// A procedure's map of key to count ("p_screen_opens": {"reader": 3}); entries that are
// not numbers are passed over. False when the parameter is there and is no map.
bool readCounts(const Json &params, const char *name, std::vector<std::pair<std::string, qint64>> &out)
{
    // Callers reuse one vector for many calls. Without this clear, a call that lacks the map would
    // count the entries of the call before it.
    out.clear();
    const auto it = params.find(name);
    // An explicit null is treated like an absent parameter: no entries, and still a success.
    if (it == params.end() || it->is_null()) {
        return true;
    }
    // A list or a plain number here fails the read, and the record builders then skip the whole
    // call rather than count part of it.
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
    // Set before any return, so a field of a reused struct never keeps the value of the previous
    // call when the parameter is absent.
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
    // The prefixes keep the two kinds of id apart, so a device "42" and a user "42" stay two
    // people. Somebody who reports first signed out and then signed in counts once as the install
    // and once as the account.
    return call.userId.empty() ? "d:" + call.deviceId : "u:" + call.userId;
}

// What one key (a screen, panel, section, theme and so on) gathered. People are a set, so a person
// who reports on five days still counts once, while `count` and `ms` are plain sums. What
// `touched` holds depends on the report: people who touched a section in the insights, devices
// that chose the theme themselves in the themes.
struct Tally
{
    std::set<std::string> people;
    std::set<std::string> touched;
    qint64 count = 0;
    qint64 ms = 0;

    // The average is per person, not per open, and both divisions round down: 5,500 ms over two
    // people is 5 s, then 2. The test for no people prevents a division by zero, as a tally can
    // hold a count without people.
    qint64 avgSeconds() const { return people.empty() ? 0 : ms / 1000 / qint64(people.size()); }
};

using Tallies = std::map<std::string, Tally>;

// One day's tally, shared by several reports that each fill a part of it: `sheetPeople` belongs to
// the bible record, `bankers` to BankedActivity, which in turn leaves `opens` at 0.
struct DayTally
{
    std::set<std::string> people;
    std::set<std::string> sheetPeople;
    std::set<std::string> bankers;
    qint64 opens = 0;
};

// Keys by their people, then their count, then by name.
std::vector<const Tallies::value_type *> ranked(const Tallies &tallies)
{
    // The result points into `tallies`, so the map has to outlive it and keep its entries. Passing
    // a temporary map would leave the pointers dangling.
    std::vector<const Tallies::value_type *> order;
    for (const auto &entry : tallies) {
        order.push_back(&entry);
    }
    // The map already yields its keys in name order and a stable sort keeps that order for ties.
    // With 3 people and 10 opens each, "a" stays ahead of "b", so the same data gives the same
    // list each time.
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
    // Worked out once, before the loop, since the conversion to a local date is the same for the
    // whole window.
    const std::string firstDay = window.firstDay();
    std::vector<const EmuTelemetryCall *> calls;
    for (const EmuTelemetryCall &call : data.telemetry) {
        // A call without a device id is left out even when a user sent it.
        if (call.name != procedure || call.deviceId.empty()) {
            continue;
        }
        // A call with no day is judged by when it arrived, a call with a day by that day alone.
        // The first day therefore counts whole: with 24 hours asked for at 15:00, a call for
        // yesterday morning is in, although the window opens at 15:00 yesterday. A late arrival
        // still counts for its own day, and a day that is not of the date shape is dropped.
        if (call.day.empty() ? call.atMs >= window.startMs() : (isLocalDate(call.day) && call.day >= firstDay)) {
            calls.push_back(&call);
        }
    }
    return calls;
}

// The map is sorted by its ISO day strings, so the points come out oldest first. Days without
// calls get no point. Calls that carry no day share the empty key, which sorts ahead of the dates.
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

// None means that no call fell in the window, and the report then has no such key. Calls that were
// found but could not be read give a record of zeros instead.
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
        // Both maps are read before anything is counted, so a call with one broken map adds
        // nothing, not even its person or its day.
        if (!readCounts(*call->params, "p_screen_opens", opens) || !readCounts(*call->params, "p_screen_ms", ms)) {
            continue;
        }
        const std::string person = personOf(*call);
        people.insert(person);
        devices.insert(call->deviceId);
        DayTally &day = days[call->day];
        day.people.insert(person);
        // A screen named with a count of 0 still gets the person, so `people` means those whose
        // report names the screen.
        for (const auto &[screen, count] : opens) {
            Tally &tally = screens[screen];
            tally.people.insert(person);
            tally.count += count;
            day.opens += count;
        }
        // Time goes to the same tally as the opens. A screen that was open across midnight may
        // report time without an open; it is then listed with 0 opens and its person still divides
        // the average.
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
    // "days" is the number of different days that had a counted call, not the length of the
    // window, and "devices" counts installs where "people" counts accounts first.
    return Json{{"people", people.size()}, {"screenCount", screens.size()}, {"days", days.size()}, {"devices", devices.size()},
        {"screens", list}, {"daily", dailyList(days, false)}};
}

// Follows featuresRecord, with three key families (sheets, panels, actions) and a total of opens
// that the call gives as one number, not as a map to be summed.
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
        // The chain stops at the first parameter of a wrong type and the call is skipped before
        // any tally changes. A new parameter has to be read here as well, not further down, to
        // keep calls counted whole or not at all.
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
            // A count of 0 names the source without a sheet having been opened. The person then
            // appears under that source but not among the sheet people of the record or of the
            // day.
            if (count > 0) {
                sheetPeople.insert(person);
                day.sheetPeople.insert(person);
            }
        }
        for (const auto &[panel, count] : panelOpens) {
            panels[panel].people.insert(person);
            panels[panel].count += count;
        }
        // Opens and time of a panel meet in one tally under the same key; the person set takes
        // care of being filled from both maps.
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

// Follows featuresRecord, with sections as the ranked part. Views, time and touches of a section
// come from three separate maps and meet in one tally.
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
        // Six parameters are checked before the first tally is touched, for the same reason as in
        // the other records: a half-readable call must not leave half its numbers behind.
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
        // Scopes and books gather opens only. With no people in their tallies, ranked() finds
        // equal sizes and orders them by their opens, then by name.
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
        // Touches do not add to the views. They mark who did more than look, and they also make
        // that person one of the section's people, so "touched_people" cannot exceed "people" even
        // if the views map lacks the section.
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
    // Scopes and books have the same form except for the name of the key, which is passed in.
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
    // Unlike the other records, everything here is keyed by device id and personOf is not used, so
    // two accounts on one install are one device.
    const auto calls = callsOf(data, window, "record_theme_activity");
    if (calls.empty()) {
        return std::nullopt;
    }
    // The state of a device as its latest report gives it; older reports still count for the taps.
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
        // A `p_theme_chosen` that is absent or null passes and counts as not chosen; a text or a
        // number makes the whole call unusable.
        if (!readCounts(params, "p_picks", pickTaps) || !readCounts(params, "p_sources", sourceTaps)
            || (chosen != params.end() && !chosen->is_null() && !chosen->is_boolean())) {
            continue;
        }
        const bool isChosen = chosen != params.end() && chosen->is_boolean() && chosen->get<bool>();
        Latest &device = latest[call->deviceId];
        // The day is compared before the arrival time, so a report for 1 May that arrives after
        // the one for 2 May does not replace it. With both equal the later one in the store wins.
        // The fresh entry has an empty day and time 0, so the first report of a device fills it.
        if (std::tie(call->day, call->atMs) >= std::tie(device.day, device.atMs)) {
            device = {call->day, call->atMs, textOf(params, "p_theme"), isChosen};
        }
        // Once chosen in any counted report, a device stays in this set. The "chosen" number
        // inside the "inUse" list goes by the latest report instead, so the two can differ when a
        // device goes back to a theme it did not choose.
        if (isChosen) {
            everChosen.insert(call->deviceId);
        }
        for (const auto &[theme, count] : pickTaps) {
            picks[theme].people.insert(call->deviceId);
            picks[theme].count += count;
            taps += count;
            // A map entry of 0 taps does not make the device a picker, though the device is still
            // listed under that theme.
            if (count > 0) {
                pickers.insert(call->deviceId);
            }
        }
        for (const auto &[source, count] : sourceTaps) {
            sources[source].people.insert(call->deviceId);
            sources[source].count += count;
        }
    }
    // Each device has one latest state and so falls under exactly one theme: the "devices" numbers
    // of this list add up to the record's "devices". Counts stay 0 here, which leaves the ranking
    // to devices and then name.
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
    // Picks and sources share one form and differ in the key's name only.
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

// ---- Day-keyed sections: one call per device and day holds that day's totals ----

bool readFlag(const Json &params, const char *name, bool &out)
{
    // Absent and null read as false. The number 1 or the text "true" is refused, as only a JSON
    // boolean will do.
    out = false;
    const auto it = params.find(name);
    if (it == params.end() || it->is_null()) {
        return true;
    }
    if (!it->is_boolean()) {
        return false;
    }
    out = it->get<bool>();
    return true;
}

// A text parameter; empty when absent. False when it is there and is no text.
bool readText(const Json &params, const char *name, std::string &out)
{
    // Cleared first for the same reason as in readCounts: the target may still hold the text of an
    // earlier call.
    out.clear();
    const auto it = params.find(name);
    if (it == params.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// The people a day-keyed procedure saw on each of their days, over every stored call: a
// cohort is made of those whose first day falls in the window, whatever the window holds.
// `achieved` marks the days on which a person reached what the section's cohort measures.
struct PersonDay
{
    // An entry with false still matters: being in the map at all says that the person was seen
    // that day.
    bool achieved = false;
};
using PeopleDays = std::map<std::string, std::map<std::string, PersonDay>>;

// The day-two cohort: people first seen on a day in the window before today, how many of
// them achieved on their first day, came back the next day (and achieved), came back within
// a week or at all. None when nobody's day two has come yet.
std::optional<Json> dayTwoCohort(
    const PeopleDays &people, const EmuAdminWindow &window, const char *achievedDay1, const char *returnedDay2, const char *achievedDay2)
{
    // Both ends are local dates, like the days the calls carry. Using UTC for one of them would
    // move people in or out of the cohort around midnight.
    const QDate first = QDate::fromString(QString::fromStdString(window.firstDay()), Qt::ISODate);
    const QDate today = QDateTime::fromMSecsSinceEpoch(window.nowMs).toLocalTime().date();
    qint64 cohort = 0, day1 = 0, back2 = 0, day2 = 0, week = 0, any = 0;
    for (const auto &[person, days] : people) {
        if (days.empty()) {
            continue;
        }
        // The inner map is sorted by ISO day, so its first key is the person's first day.
        const QDate start = QDate::fromString(QString::fromStdString(days.begin()->first), Qt::ISODate);
        // Drops days that do not exist in the calendar, people first seen before the window and
        // those first seen today, whose second day is still to come. With a window from 1 May and
        // today 4 May, first days of 1, 2 and 3 May are in.
        if (!start.isValid() || start < first || start >= today) {
            continue;
        }
        ++cohort;
        // A bool adds as 0 or 1, here and in the sums below.
        day1 += days.begin()->second.achieved;
        // Day two is the next calendar day, not the next day of use: somebody seen on 1 May and 3
        // May did not come back on day two.
        const auto next = days.find(start.addDays(1).toString(Qt::ISODate).toStdString());
        if (next != days.end()) {
            ++back2;
            day2 += next->second.achieved;
        }
        // Six days on makes a week that includes the first day: a start on 1 May ends on 7 May,
        // and a first return on 8 May counts only as "returnedAny".
        const std::string weekEnd = start.addDays(6).toString(Qt::ISODate).toStdString();
        // The second key is the earliest return, so if it lies past the week no other return can
        // lie within it. The size test must come first, because std::next would otherwise give the
        // end of the map, which may not be read.
        week += days.size() > 1 && std::next(days.begin())->first <= weekEnd;
        any += days.size() > 1;
    }
    if (cohort == 0) {
        return std::nullopt;
    }
    return Json{{"people", cohort}, {achievedDay1, day1}, {returnedDay2, back2}, {achievedDay2, day2}, {"returnedWithin7", week},
        {"returnedAny", any}};
}

// People per day, with those who banked the streak that day.
Json usersPerDay(const std::map<std::string, DayTally> &days)
{
    // Takes the days filled by BankedActivity, oldest first; a banker is also one of that day's
    // people, so "banked" is never above "users".
    Json list = Json::array();
    for (const auto &[day, tally] : days) {
        list.push_back({{"day", day}, {"users", tally.people.size()}, {"banked", tally.bankers.size()}});
    }
    return list;
}

// Who a procedure with banked days saw in the window: the people (and the guests among
// them) with the days they were active, the ones who banked with the days they banked,
// and each day's tally of both.
struct BankedActivity
{
    // The day sets hold pairs of person and day. Someone who reports from two devices on one day
    // is therefore one active day, and one banked day if either report banked.
    std::set<std::string> people, guests, bankers;
    std::set<std::pair<std::string, std::string>> activeDays, bankedDays;
    std::map<std::string, DayTally> days;

    // Counts the call's person, who banked that day or not, and answers who it was.
    std::string add(const EmuTelemetryCall &call, bool banked)
    {
        // Call it only once the call's parameters have been read successfully: it changes the
        // tallies at once, and nothing takes a person out again.
        const std::string person = personOf(call);
        people.insert(person);
        // A guest is a person known by install only, so the guests are a part of `people`, not an
        // addition to it.
        if (call.userId.empty()) {
            guests.insert(person);
        }
        activeDays.emplace(person, call.day);
        DayTally &tally = days[call.day];
        tally.people.insert(person);
        if (banked) {
            bankers.insert(person);
            bankedDays.emplace(person, call.day);
            tally.bankers.insert(person);
        }
        return person;
    }
};

// Every day-keyed call of a procedure in the store, the window aside.
std::vector<const EmuTelemetryCall *> allCallsOf(const EmuAdminData &data, const std::string &procedure)
{
    // Serves the cohorts. callsOf would not do for them: it drops what lies before the window, and
    // a person of long standing would then look new on their first day inside it.
    std::vector<const EmuTelemetryCall *> calls;
    for (const EmuTelemetryCall &call : data.telemetry) {
        // Stricter than callsOf, as a call without a proper day cannot be placed on a person's
        // calendar.
        if (call.name == procedure && !call.deviceId.empty() && isLocalDate(call.day)) {
            calls.push_back(&call);
        }
    }
    return calls;
}

// The median of whole numbers, halves rounded down; 0 for none.
qint64 median(std::vector<qint64> values)
{
    // The values are taken by copy, so sorting them leaves the caller's list in its order.
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // For an even number this is the upper of the two middle ones: 1, 2, 4, 9 gives (2 + 4) / 2 =
    // 3, and 1, 2 gives 3 / 2 = 1.
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A person's latest value, by day and then by arrival.
template<typename T>
struct LatestOf
{
    // An empty day and time 0 sort before a real call, so the first offer is taken without a
    // separate "is set" flag.
    std::string day;
    qint64 atMs = 0;
    T value{};

    void offer(const EmuTelemetryCall &call, T candidate)
    {
        // Offers may come in any order: a later day wins over a later arrival, and on a full tie
        // the last offer wins. The candidate is moved only when it is accepted.
        if (std::tie(call.day, call.atMs) >= std::tie(day, atMs)) {
            day = call.day;
            atMs = call.atMs;
            value = std::move(candidate);
        }
    }
};

// Bucket 0 is no streak, 1 is one day, 2 is 2 to 6 days, 3 is 7 to 29 and 4 is 30 or more, so a
// streak of 6 gives "2" and 7 gives "3". The names are single digits so that they sort correctly
// as map keys and can be turned back into numbers for the reply.
std::string streakBucket(qint64 days)
{
    return days >= 30 ? "4" : days >= 7 ? "3" : days >= 2 ? "2" : days >= 1 ? "1" : "0";
}

// The parameters of one devotional call. One object is filled again for call after call, which
// works because each reader resets its target before looking at the parameter.
struct DevotionalDay
{
    qint64 opens = 0, started = 0, completed = 0, right = 0, wrong = 0, level = 0, streak = 0, stepsDone = 0, chapters = 0, books = 0;
    bool banked = false;
    std::string mode, depth;
    std::vector<std::pair<std::string, qint64>> stepOpens, stepDone, stepMs;

    // False for a call whose parameters are not the reporter's types.
    bool read(const Json &params)
    {
        // The chain stops at the first bad parameter, so after a false the later fields still hold
        // the previous call's values. Use the fields only after a true.
        return readNumber(params, "p_opens", opens) && readNumber(params, "p_sessions_started", started)
            && readNumber(params, "p_sessions_completed", completed) && readNumber(params, "p_quiz_right", right)
            && readNumber(params, "p_quiz_wrong", wrong) && readNumber(params, "p_max_level", level)
            && readNumber(params, "p_streak", streak) && readNumber(params, "p_steps_done", stepsDone)
            && readNumber(params, "p_plan_chapters", chapters) && readNumber(params, "p_plan_books", books)
            && readFlag(params, "p_banked", banked) && readText(params, "p_reading_mode", mode) && readText(params, "p_depth", depth)
            && readCounts(params, "p_step_opens", stepOpens) && readCounts(params, "p_step_done", stepDone)
            && readCounts(params, "p_step_ms", stepMs);
    }
};

std::optional<Json> devotionalRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    constexpr const char *kProcedure = "record_devotional_activity";
    const auto calls = callsOf(data, window, kProcedure);
    if (calls.empty()) {
        return std::nullopt;
    }
    // Separate from Tally because a step has two counts, seen and done, and its average is per
    // view, not per person.
    struct Step
    {
        qint64 viewed = 0, done = 0, ms = 0;
        std::set<std::string> users;
    };
    std::map<std::string, Step> steps;
    // Keeps the steps in the order the calls first named them. The map alone would list them
    // alphabetically and lose the order in which they are reported.
    std::vector<std::string> stepOrder;
    BankedActivity activity;
    std::set<std::pair<std::string, std::string>> readingDays, journeyDays;
    std::map<std::string, qint64> progress;
    std::map<std::string, LatestOf<qint64>> streaks;
    std::map<std::string, qint64> deepest, chapters, books;
    std::map<std::string, LatestOf<std::string>> modes, depths;
    qint64 opens = 0, started = 0, completed = 0, right = 0, wrong = 0, longest = 0, journeyAnswers = 0;
    DevotionalDay day;
    for (const EmuTelemetryCall *call : calls) {
        if (!day.read(*call->params)) {
            continue;
        }
        const std::string person = activity.add(*call, day.banked);
        opens += day.opens;
        started += day.started;
        completed += day.completed;
        right += day.right;
        wrong += day.wrong;
        // The longest streak is the highest one any counted call gave, while the buckets below go
        // by each person's latest streak. A person who lost a streak of 12 days still sets the
        // longest but falls into a low bucket.
        longest = std::max(longest, day.streak);
        streaks[person].offer(*call, day.streak);
        // A level of 0 or none given leaves the person out of the level list instead of adding a
        // level 0.
        if (day.level > 0) {
            deepest[person] = std::max(deepest[person], day.level);
        }
        // Counts above eight go under "8", so a report of 11 steps adds to the same entry as one
        // of 8. The cap also keeps the keys to one digit, which makes their text order the number
        // order. Reports without a finished step are not counted.
        if (day.stepsDone > 0) {
            readingDays.emplace(person, call->day);
            progress[std::to_string(std::min<qint64>(day.stepsDone, 8))] += 1;
        }
        // Only the eight-step journey finished more than the reading in a day.
        if (day.stepsDone > 1) {
            // Quiz answers are added to the history only on such days; the totals of right and
            // wrong answers above take in the other days too.
            journeyDays.emplace(person, call->day);
            journeyAnswers += day.right + day.wrong;
        }
        // The largest report stands for the person, not the sum: reports of 3, 5 and 5 chapters
        // give 5. Reading the entry also creates it with 0, so people without chapters are in the
        // map and are sorted out when the readers are counted.
        chapters[person] = std::max(chapters[person], day.chapters);
        books[person] = std::max(books[person], day.books);
        // An empty text means that none was reported and must not replace a mode reported earlier.
        if (!day.mode.empty()) {
            modes[person].offer(*call, day.mode);
        }
        if (!day.depth.empty()) {
            depths[person].offer(*call, day.depth);
        }
        // Finds or creates the tally of a step and notes its place the first time. The returned
        // reference stays valid while more steps are added, since a std::map does not move its
        // entries.
        const auto stepOf = [&](const std::string &kind) -> Step & {
            auto [it, added] = steps.try_emplace(kind);
            if (added) {
                stepOrder.push_back(kind);
            }
            return it->second;
        };
        for (const auto &[kind, count] : day.stepOpens) {
            Step &step = stepOf(kind);
            step.viewed += count;
            if (count > 0) {
                step.users.insert(person);
            }
        }
        for (const auto &[kind, count] : day.stepDone) {
            Step &step = stepOf(kind);
            step.done += count;
            if (count > 0) {
                step.users.insert(person);
            }
        }
        // Time alone makes the step appear but does not count the person as a user of it.
        for (const auto &[kind, millis] : day.stepMs) {
            stepOf(kind).ms += millis;
        }
    }

    Json stepList = Json::array();
    for (const std::string &kind : stepOrder) {
        const Step &step = steps.at(kind);
        Json entry = {{"kind", kind}, {"viewed", step.viewed}, {"done", step.done}, {"users", step.users.size()}};
        // Without a view there is nothing to divide by, and the key is left out rather than sent
        // as 0. The average is per view: 9,000 ms over 4 views gives 2250.
        if (step.viewed > 0) {
            entry["avgMs"] = step.ms / step.viewed;
        }
        stepList.push_back(entry);
    }
    std::map<std::string, qint64> buckets;
    // Each person is counted once here, under the bucket of their latest streak, so the bucket
    // numbers add up to the number of people.
    for (const auto &[person, streak] : streaks) {
        ++buckets[streakBucket(streak.value)];
    }
    Json streakList = Json::array();
    for (const auto &[bucket, users] : buckets) {
        streakList.push_back({{"bucket", std::stoll(bucket)}, {"users", users}});
    }
    std::map<qint64, qint64> levels;
    // Each person counts under the deepest level they reached.
    for (const auto &[person, level] : deepest) {
        ++levels[level];
    }
    Json levelList = Json::array();
    qint64 multiLevel = 0;
    for (const auto &[level, users] : levels) {
        levelList.push_back({{"level", level}, {"users", users}});
        // People whose deepest level is above 1: with four at level 1, two at level 2 and one at
        // level 3 this gives 3.
        multiLevel += level > 1 ? users : 0;
    }
    Json progressList = Json::array();
    for (const auto &[steps, personDays] : progress) {
        progressList.push_back({{"steps", std::stoll(steps)}, {"days", personDays}});
    }
    // One person, one share: only the latest mode or depth counts, so somebody who switched is not
    // counted twice. People who never reported one are missing from the list, and the shares can
    // add up to less than "users".
    const auto shares = [](const std::map<std::string, LatestOf<std::string>> &latest, const char *key) {
        std::map<std::string, qint64> users;
        for (const auto &[person, value] : latest) {
            ++users[value.value];
        }
        Json list = Json::array();
        for (const auto &[value, count] : users) {
            list.push_back({{key, value}, {"users", count}});
        }
        return list;
    };
    qint64 readers = 0, finishers = 0, chaptersCovered = 0;
    // Zero entries exist for people without progress; the comparison adds 0 for them, so only
    // people with at least one chapter are readers.
    for (const auto &[person, count] : chapters) {
        readers += count > 0;
        chaptersCovered += count;
    }
    for (const auto &[person, count] : books) {
        finishers += count > 0;
    }

    Json record = {{"users", activity.people.size()}, {"guests", activity.guests.size()}, {"opens", opens},
        {"bankedUsers", activity.bankers.size()}, {"bankedDays", activity.bankedDays.size()}, {"activeDays", activity.activeDays.size()},
        {"sessionsStarted", started}, {"sessionsCompleted", completed}, {"quizRight", right}, {"quizWrong", wrong},
        {"longestStreak", longest}, {"steps", stepList}, {"streaks", streakList}, {"levels", levelList}, {"progress", progressList},
        {"daily", usersPerDay(activity.days)}, {"modes", shares(modes, "mode")}, {"depths", shares(depths, "depth")},
        {"reading", {{"readers", readers}, {"finishers", finishers}, {"chapters", chaptersCovered}, {"readingDays", readingDays.size()}}},
        {"history", {{"journeyDays", journeyDays.size()}, {"quizAnswers", journeyAnswers}, {"multiLevelUsers", multiLevel}}}};

    // Built from the whole store, because a person's first day may lie before the window and must
    // then keep them out of the cohort.
    PeopleDays cohort;
    for (const EmuTelemetryCall *call : allCallsOf(data, kProcedure)) {
        bool banked = false;
        // Only this one flag has to be readable. A call that the main loop skipped for another bad
        // parameter can still show that the person was there.
        if (readFlag(*call->params, "p_banked", banked)) {
            // Writing the entry also records the day as seen when nothing was banked. The |= keeps
            // a banked day banked when a second device reports the same day without it.
            cohort[personOf(*call)][call->day].achieved |= banked;
        }
    }
    // With nobody in the cohort the key is left out, so the reader can tell "nothing to measure
    // yet" from a return of zero.
    if (std::optional<Json> retention = dayTwoCohort(cohort, window, "bankedDay1", "openedDay2", "bankedDay2")) {
        record["retention"] = std::move(*retention);
    }
    return record;
}

// The parameters of one paths and trivia call, refilled for call after call like DevotionalDay.
// `levels` holds p_trivia_levels, which the record reports as "quick", not as its "levels".
struct PathsDay
{
    qint64 opens = 0, pathsStarted = 0, pathsCompleted = 0, triviaStarted = 0, triviaCompleted = 0, triviaChapters = 0;
    qint64 pathsDone = 0, chaptersDone = 0, booksDone = 0, bestMedium = 0, bestHard = 0;
    bool banked = false;
    std::vector<std::pair<std::string, qint64>> modeOpens, modeMs, pathAnswers, pathRight, triviaAnswers, triviaRight, scopes, levels;

    bool read(const Json &params)
    {
        // As in DevotionalDay, a false leaves the fields a mix of this call and the one before, so
        // the caller has to skip the call.
        return readNumber(params, "p_opens", opens) && readNumber(params, "p_paths_started", pathsStarted)
            && readNumber(params, "p_paths_completed", pathsCompleted) && readNumber(params, "p_trivia_started", triviaStarted)
            && readNumber(params, "p_trivia_completed", triviaCompleted) && readNumber(params, "p_trivia_chapters", triviaChapters)
            && readNumber(params, "p_paths_done", pathsDone) && readNumber(params, "p_chapters_done", chaptersDone)
            && readNumber(params, "p_books_done", booksDone) && readNumber(params, "p_best_medium_run", bestMedium)
            && readNumber(params, "p_best_hard_run", bestHard) && readFlag(params, "p_banked", banked)
            && readCounts(params, "p_mode_opens", modeOpens) && readCounts(params, "p_mode_ms", modeMs)
            && readCounts(params, "p_path_answers", pathAnswers) && readCounts(params, "p_path_right", pathRight)
            && readCounts(params, "p_trivia_answers", triviaAnswers) && readCounts(params, "p_trivia_right", triviaRight)
            && readCounts(params, "p_trivia_scopes", scopes) && readCounts(params, "p_trivia_levels", levels);
    }
};

// Follows devotionalRecord: tallies over the window first, then a cohort over the whole store.
// Running totals are kept per person by their maximum, events are summed.
std::optional<Json> pathsRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    constexpr const char *kProcedure = "record_paths_activity";
    const auto calls = callsOf(data, window, kProcedure);
    if (calls.empty()) {
        return std::nullopt;
    }
    // Mind the names: `levels` counts trivia answers by level, while `quick` counts the rounds of
    // p_trivia_levels.
    Tallies modes, kinds, levels, scopes, quick;
    std::map<std::string, qint64> kindRight, levelRight;
    BankedActivity activity;
    std::set<std::string> pathUsers, triviaUsers;
    std::map<std::string, qint64> pathsDone, chaptersDone, booksDone;
    qint64 opens = 0, pathsStarted = 0, pathsCompleted = 0, triviaStarted = 0, triviaCompleted = 0, triviaChapters = 0;
    qint64 bestMedium = 0, bestHard = 0;
    PathsDay day;
    for (const EmuTelemetryCall *call : calls) {
        if (!day.read(*call->params)) {
            continue;
        }
        const std::string person = activity.add(*call, day.banked);
        opens += day.opens;
        pathsStarted += day.pathsStarted;
        pathsCompleted += day.pathsCompleted;
        triviaStarted += day.triviaStarted;
        triviaCompleted += day.triviaCompleted;
        triviaChapters += day.triviaChapters;
        // An answers map that has any key at all marks the person, even when its counts are 0; an
        // empty map does not.
        if (day.pathsStarted > 0 || !day.pathAnswers.empty()) {
            pathUsers.insert(person);
        }
        if (day.triviaStarted > 0 || !day.triviaAnswers.empty()) {
            triviaUsers.insert(person);
        }
        // The best runs are records over everybody, so one maximum is enough and no person is kept
        // with it.
        bestMedium = std::max(bestMedium, day.bestMedium);
        bestHard = std::max(bestHard, day.bestHard);
        // These numbers are taken as totals so far. Adding up reports of 4, 6 and 6 would give 16
        // for a person who has done 6, hence the maximum per person and the sum over people
        // further down.
        pathsDone[person] = std::max(pathsDone[person], day.pathsDone);
        chaptersDone[person] = std::max(chaptersDone[person], day.chaptersDone);
        booksDone[person] = std::max(booksDone[person], day.booksDone);
        // A key with the value 0 is listed but gives the person no part in it, unlike in
        // featuresRecord, where naming a screen is enough.
        const auto count = [&person](Tallies &tallies, const std::vector<std::pair<std::string, qint64>> &counts) {
            for (const auto &[key, value] : counts) {
                Tally &entry = tallies[key];
                entry.count += value;
                if (value > 0) {
                    entry.people.insert(person);
                }
            }
        };
        count(modes, day.modeOpens);
        // The time joins the tally filled by the opens just above; it is divided by the opens
        // later, not by the people.
        for (const auto &[mode, millis] : day.modeMs) {
            modes[mode].ms += millis;
        }
        count(kinds, day.pathAnswers);
        count(levels, day.triviaAnswers);
        count(scopes, day.scopes);
        count(quick, day.levels);
        // Right answers sit in maps of their own, because a Tally has a single count and that one
        // holds the answers given.
        for (const auto &[kind, value] : day.pathRight) {
            kindRight[kind] += value;
        }
        for (const auto &[level, value] : day.triviaRight) {
            levelRight[level] += value;
        }
    }

    Json modeList = Json::array();
    for (const auto *entry : ranked(modes)) {
        Json mode = {{"mode", entry->first}, {"opens", entry->second.count}, {"users", entry->second.people.size()}};
        // A mode with time but no opens is listed without "avgMs", which also keeps the division
        // away from zero.
        if (entry->second.count > 0) {
            mode["avgMs"] = entry->second.ms / entry->second.count;
        }
        modeList.push_back(mode);
    }
    // The map of right answers is not const since looking up a missing key adds it with 0, so a
    // level where nobody was right shows "right" as 0. The list goes by the answers: a key that
    // only the right map has does not appear.
    const auto accuracy = [](const Tallies &answers, std::map<std::string, qint64> &rightAnswers, const char *key) {
        Json list = Json::array();
        for (const auto *entry : ranked(answers)) {
            list.push_back({{key, entry->first}, {"answered", entry->second.count}, {"right", rightAnswers[entry->first]},
                {"users", entry->second.people.size()}});
        }
        return list;
    };
    Json scopeList = Json::array();
    for (const auto *entry : ranked(scopes)) {
        scopeList.push_back({{"scope", entry->first}, {"rounds", entry->second.count}, {"users", entry->second.people.size()}});
    }
    Json quickList = Json::array();
    for (const auto *entry : ranked(quick)) {
        quickList.push_back({{"level", entry->first}, {"rounds", entry->second.count}});
    }
    qint64 pathsTotal = 0, chaptersTotal = 0, booksTotal = 0;
    // Only people with at least one chapter go into the median, as those with none would pull it
    // down. Totals of 0, 3 and 5 give two walkers and a median of 4.
    std::vector<qint64> walked;
    for (const auto &[person, count] : pathsDone) {
        pathsTotal += count;
    }
    for (const auto &[person, count] : chaptersDone) {
        chaptersTotal += count;
        if (count > 0) {
            walked.push_back(count);
        }
    }
    for (const auto &[person, count] : booksDone) {
        booksTotal += count;
    }
    const qint64 walkers = qint64(walked.size());
    Json record = {{"users", activity.people.size()}, {"guests", activity.guests.size()}, {"opens", opens}, {"pathsStarted", pathsStarted},
        {"pathsCompleted", pathsCompleted}, {"triviaStarted", triviaStarted}, {"triviaCompleted", triviaCompleted},
        {"activeDays", activity.activeDays.size()}, {"pathUsers", pathUsers.size()}, {"triviaChapters", triviaChapters},
        {"triviaUsers", triviaUsers.size()}, {"bankedUsers", activity.bankers.size()}, {"bankedDays", activity.bankedDays.size()},
        {"modes", modeList}, {"kinds", accuracy(kinds, kindRight, "kind")}, {"levels", accuracy(levels, levelRight, "level")},
        {"scopes", scopeList}, {"quick", quickList},
        {"reach",
            {{"pathsDone", pathsTotal}, {"chaptersDone", chaptersTotal}, {"booksDone", booksTotal}, {"bestMediumRun", bestMedium},
                {"bestHardRun", bestHard}, {"medianChapters", median(walked)}, {"walkers", walkers}}},
        {"daily", usersPerDay(activity.days)}};

    // The cohort once more needs the whole store. Here a day is achieved when a path or a trivia
    // round was completed on it, not when the streak was banked.
    PeopleDays cohort;
    for (const EmuTelemetryCall *call : allCallsOf(data, kProcedure)) {
        qint64 paths = 0, rounds = 0;
        if (readNumber(*call->params, "p_paths_completed", paths) && readNumber(*call->params, "p_trivia_completed", rounds)) {
            // The sum is compared first, then merged into the day: one path and no round gives 1 >
            // 0, which is true.
            cohort[personOf(*call)][call->day].achieved |= paths + rounds > 0;
        }
    }
    if (std::optional<Json> retention = dayTwoCohort(cohort, window, "finishedDay1", "returnedDay2", "finishedDay2")) {
        record["retention"] = std::move(*retention);
    }
    return record;
}

// ---- Onboarding: each call is the whole run so far ----

// The setup steps in the order a run meets them.
const std::vector<std::string> &onboardingSteps()
{
    // The order is that of the reply, and the first entry has a special role: onboardingRecord
    // counts it for each run and skips it in the reports. Another step put in front of it would
    // take over that role.
    static const std::vector<std::string> steps = {"carousel", "signed_in", "profile", "notifications", "personalize", "library_setup"};
    return steps;
}

// One pass through the setup. Most fields are those of the latest report; `firstMs` and `steps`
// are carried over from the earlier ones when a report is replaced.
struct OnboardingRun
{
    std::string deviceId;
    std::string platform;
    std::string slide;
    qint64 slideIndex = 0;
    std::string step;
    std::string status;
    bool skippedTour = false;
    bool signedIn = false; // the latest report came from a signed-in caller
    qint64 firstMs = 0;
    qint64 lastMs = 0;
    std::vector<std::pair<std::string, qint64>> slideMs;
    // Every step a report of the run named: the intro can pass over setup steps.
    std::set<std::string> steps;

    // Both kinds of completion close a run, the one into an existing account included. Any other
    // status, an empty one too, leaves it open.
    bool finished() const { return status == "completed" || status == "completed_existing_account"; }
};

// The runs of each device, oldest first: a report marked as a restart begins a new run, and
// a run's latest report stands for it.
std::vector<OnboardingRun> onboardingRuns(const EmuAdminData &data, const EmuAdminWindow &window)
{
    std::vector<const EmuTelemetryCall *> calls;
    for (const EmuTelemetryCall &call : data.telemetry) {
        // Goes by arrival time at both ends and does not look at a day, unlike callsOf.
        if (call.name == "record_onboarding_progress" && !call.deviceId.empty() && call.atMs >= window.startMs()
            && call.atMs <= window.nowMs) {
            calls.push_back(&call);
        }
    }
    // Grouped by device and then by time, so that the loop below meets the reports of a device in
    // the order they arrived. The sort is stable, so reports of the same millisecond keep their
    // order in the store.
    std::stable_sort(calls.begin(), calls.end(),
        [](const auto *a, const auto *b) { return std::tie(a->deviceId, a->atMs) < std::tie(b->deviceId, b->atMs); });
    std::vector<OnboardingRun> runs;
    // Holds the position of a device's newest run in `runs`. A pointer would not do, since
    // push_back may move the runs.
    std::map<std::string, size_t> current;
    for (const EmuTelemetryCall *call : calls) {
        const Json &params = *call->params;
        OnboardingRun report;
        bool restart = false;
        if (!readText(params, "p_slide", report.slide) || !readNumber(params, "p_slide_index", report.slideIndex)
            || !readText(params, "p_step", report.step) || !readText(params, "p_status", report.status)
            || !readFlag(params, "p_restart", restart) || !readFlag(params, "p_skipped_tour", report.skippedTour)
            || !readCounts(params, "p_slide_ms", report.slideMs)) {
            continue;
        }
        report.deviceId = call->deviceId;
        report.platform = call->platform;
        // Tested on the call, not on the parameters, and replaced with each report: a run that
        // began signed out and ended signed in counts as signed in.
        report.signedIn = !call->userId.empty();
        report.firstMs = report.lastMs = call->atMs;
        report.steps.insert(report.step);
        const auto open = current.find(call->deviceId);
        // A device's first report in the window opens a run even without the restart mark, because
        // the marked one may lie before the window.
        if (restart || open == current.end()) {
            // The size before the push is the position the new run will have, so this line has to
            // stay ahead of push_back.
            current[call->deviceId] = runs.size();
            runs.push_back(std::move(report));
            continue;
        }
        OnboardingRun &run = runs[open->second];
        if (run.finished()) {
            continue; // a run's first outcome is its outcome
        }
        // The new report is about to replace the run as a whole, so the start time and the steps
        // seen so far have to be copied into it first. Without this the run's duration would
        // always be 0.
        report.firstMs = run.firstMs;
        report.steps.insert(run.steps.begin(), run.steps.end());
        // A parked report can arrive late: the slide timing only grows.
        if (report.slideMs.empty()) {
            report.slideMs = run.slideMs;
        }
        run = std::move(report);
    }
    return runs;
}

// Minutes to a tenth, as the card shows them.
double minutesOf(qint64 ms)
{
    // 6,000 ms is a tenth of a minute. Rounding to whole tenths and then dividing by 10 turns
    // 95,000 ms into 15.83, then 16, then 1.6.
    return std::round(double(ms) / 6000.0) / 10.0;
}

// UTC with milliseconds, unlike the days of the reports, which are local dates.
std::string isoUtc(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}

// Takes the runs built by onboardingRuns and counts each one by its outcome: completed, completed
// into an existing account, still in progress or abandoned. These four add up to "started".
std::optional<Json> onboardingRecord(const EmuAdminData &data, const EmuAdminWindow &window)
{
    const std::vector<OnboardingRun> runs = onboardingRuns(data, window);
    if (runs.empty()) {
        return std::nullopt;
    }
    // Installs that belong to a user by now. Looked up by device id, this shows which guest runs
    // were followed by a sign-in.
    std::set<std::string> registered;
    for (const EmuAdminDevice &device : data.devices) {
        if (!device.userId.empty()) {
            registered.insert(device.id);
        }
    }
    const std::vector<std::string> &stepOrder = onboardingSteps();
    std::vector<qint64> stepReached(stepOrder.size(), 0);
    // Steps that are not in the fixed list are kept in the order they were met and listed after
    // the known ones, so a new step of the app shows up without a change here.
    std::vector<std::string> otherSteps;
    std::map<std::string, qint64> otherReached;
    // Slides by the position the carousel reported them at.
    std::map<qint64, std::string> slideAt;
    std::map<std::string, qint64> stalled;
    std::vector<std::string> stallOrder;
    std::map<std::string, std::pair<qint64, qint64>> dwell; // key → (total ms, runs)
    std::vector<std::string> dwellOrder;
    qint64 completed = 0, existing = 0, inProgress = 0, abandoned = 0, skipped = 0, skippedDone = 0;
    qint64 asGuest = 0, withAccount = 0, guestsLater = 0;
    std::vector<qint64> minutes;
    std::map<std::string, const OnboardingRun *> finisherOf;
    for (const OnboardingRun &run : runs) {
        // Every run opened the carousel; the other steps count where the run reported them.
        ++stepReached[0];
        for (const std::string &step : run.steps) {
            const auto known = std::find(stepOrder.begin(), stepOrder.end(), step);
            // The first step was counted just above for the run; counting its report too would
            // give it two.
            if (known == stepOrder.begin()) {
                continue;
            }
            if (known != stepOrder.end()) {
                ++stepReached[size_t(known - stepOrder.begin())];
            } else if (!step.empty()) {
                if (!otherReached.contains(step)) {
                    otherSteps.push_back(step);
                }
                ++otherReached[step];
            }
        }
        if (!run.slide.empty()) {
            // The first name seen at a position stays, even if a later run reports another slide
            // there.
            slideAt.try_emplace(run.slideIndex, run.slide);
        }
        for (const auto &[key, millis] : run.slideMs) {
            // Adds up the time and the number of runs that timed this slide. The second number is
            // at least 1 for each key, so the average below never divides by zero.
            auto [it, added] = dwell.try_emplace(key, 0, 0);
            if (added) {
                dwellOrder.push_back(key);
            }
            it->second.first += millis;
            ++it->second.second;
        }
        skipped += run.skippedTour;
        if (run.status == "completed_existing_account") {
            ++existing;
        } else if (run.status == "completed") {
            ++completed;
            // The bool adds 1 only for completed runs that skipped the tour, which makes this a
            // part of both "completed" and "skippedTour".
            skippedDone += run.skippedTour;
            // From the first to the latest report of the run, so a run known from a single report
            // has a length of 0. Completions into an existing account are left out of the median.
            minutes.push_back(run.lastMs - run.firstMs);
            if (run.signedIn) {
                ++withAccount;
            } else {
                ++asGuest;
                guestsLater += registered.contains(run.deviceId);
            }
            // A device that completed twice is listed once: runs of a device come oldest first, so
            // the newest completion stays. The pointer refers to `runs`, which is const and does
            // not move.
            finisherOf[run.deviceId] = &run;
        } else {
            // An unfinished run counts as abandoned once its latest report is a full 24 hours old.
            // Until then it is in progress.
            const bool stale = window.nowMs - run.lastMs >= qint64(24) * 3600 * 1000;
            ++(stale ? abandoned : inProgress);
            // Both kinds of unfinished run count as stalled on the slide they last reported.
            if (!run.slide.empty()) {
                if (!stalled.contains(run.slide)) {
                    stallOrder.push_back(run.slide);
                }
                ++stalled[run.slide];
            }
        }
    }
    Json steps = Json::array();
    for (size_t i = 0; i < stepOrder.size(); ++i) {
        // The first step is always listed as the base for the others; a known step that no run
        // reached is left out.
        if (i == 0 || stepReached[i] > 0) {
            steps.push_back({{"step", stepOrder[i]}, {"reached", stepReached[i]}});
        }
    }
    for (const std::string &step : otherSteps) {
        steps.push_back({{"step", step}, {"reached", otherReached[step]}});
    }
    Json slideReach = Json::array();
    // A run reached a slide when its latest position is at or past it. With runs last seen at
    // positions 0, 2 and 2, the slide at 0 has 3 and the slide at 2 has 2. A run that reported no
    // slide counts for none.
    for (const auto &[index, slide] : slideAt) {
        qint64 reached = 0;
        for (const OnboardingRun &run : runs) {
            reached += !run.slide.empty() && run.slideIndex >= index;
        }
        slideReach.push_back({{"slide", slide}, {"reached", reached}});
    }
    Json slides = Json::array();
    for (const std::string &slide : stallOrder) {
        slides.push_back({{"slide", slide}, {"stalled", stalled[slide]}});
    }
    Json dwellList = Json::array();
    for (const std::string &key : dwellOrder) {
        dwellList.push_back({{"slide", key}, {"avgMs", dwell[key].first / dwell[key].second}});
    }
    std::vector<const OnboardingRun *> finished;
    for (const auto &[device, run] : finisherOf) {
        finished.push_back(run);
    }
    // Newest completion first, so the limit of 20 below cuts off the oldest. Ties stay in the
    // order of the device ids.
    std::stable_sort(finished.begin(), finished.end(), [](const auto *a, const auto *b) { return a->lastMs > b->lastMs; });
    Json finishers = Json::array();
    constexpr size_t kFinishers = 20;
    for (size_t i = 0; i < finished.size() && i < kFinishers; ++i) {
        const OnboardingRun &run = *finished[i];
        finishers.push_back({{"deviceId", run.deviceId}, {"platform", run.platform}, {"completedAt", isoUtc(run.lastMs)},
            {"minutes", minutesOf(run.lastMs - run.firstMs)}, {"asGuest", !run.signedIn},
            {"hasAccount", registered.contains(run.deviceId)}});
    }
    Json record = {{"started", runs.size()}, {"completed", completed}, {"existing", existing}, {"inProgress", inProgress},
        {"abandoned", abandoned}, {"skippedTour", skipped}, {"skippedCompleted", skippedDone}, {"steps", steps}, {"slides", slides},
        {"dwell", dwellList}, {"slideReach", slideReach}, {"completedAsGuest", asGuest}, {"completedWithAccount", withAccount},
        {"guestsLaterSignedIn", guestsLater}, {"finishers", finishers}};
    // The median is taken in milliseconds and rounded once at the end. With no completed run the
    // key is left out instead of showing 0 minutes.
    if (!minutes.empty()) {
        record["medianMinutes"] = minutesOf(median(minutes));
    }
    return record;
}

// Accounts and installs, and their platforms.
void addPeopleAndDevices(Json &metrics, const EmuAdminData &data, const EmuAdminWindow &window)
{
    // The window's start alone decides what is new or active here; the totals cover the whole
    // store.
    const qint64 start = window.startMs();
    // A set of user ids, so an account with three devices counts once under "withDevice".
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
        // An account created in the window is new and one signed in to since its start is active;
        // one account can be both.
        fresh += account.createdMs >= start;
        active += account.lastSignInMs >= start;
        owning += withDevice.contains(account.id);
    }
    const qint64 total = qint64(data.accounts.size());
    metrics["users"] = {{"total", total}, {"new", fresh}, {"active", active}, {"withDevice", owning}, {"noDevice", total - owning}};

    // A device as the device rows and the usage calls know it together. An install that never
    // registered is known from its calls only.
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
        // Device rows go in first, so that a call for the same id adds to the entry instead of
        // making a guest of it. A row without a last-seen time falls back to its creation, as the
        // missing time reads as 0.
        seen[device.id] = {true, device.userId, device.platform, device.createdMs, std::max(device.lastSeenMs, device.createdMs)};
    }
    for (const EmuTelemetryCall &call : data.telemetry) {
        if (call.deviceId.empty()) {
            continue;
        }
        auto [it, added] = seen.try_emplace(call.deviceId);
        Seen &device = it->second;
        // A new entry starts at the time of this call. Left at 0, `firstMs` would win the minimum
        // below and the install would never count as new.
        if (added) {
            device.firstMs = call.atMs;
            device.platform = call.platform;
        }
        // Calls from before the window count too, and may move the first sight to before the
        // device row was created: an install used as a guest for weeks and registered today is not
        // new.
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
        // A guest is an install without a device row. A row that has no user is neither a guest
        // nor part of the account shares below.
        if (!device.registered) {
            devices["guests"] = devices["guests"].get<qint64>() + 1;
            devices["newGuests"] = devices["newGuests"].get<qint64>() + isNew;
            devices["activeGuests"] = devices["activeGuests"].get<qint64>() + isActive;
        }
        Share &share = perDevice[device.platform];
        ++share.devices;
        // The same device goes into both shares if it has a user. The account share holds only
        // such devices, the device share all installs, guests among them.
        if (device.registered && !device.userId.empty()) {
            share.users.insert(device.userId);
            Share &accountShare = perAccount[device.platform];
            ++accountShare.devices;
            accountShare.users.insert(device.userId);
        }
    }
    metrics["devices"] = devices;
    // Ranks by users or by devices, whichever the list is about, and leaves ties in the order of
    // the platform names.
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
    // Requests and successes are sums, callers a set of user ids, so a user with many requests of
    // one kind is one user of it.
    struct KindTally
    {
        qint64 requests = 0;
        qint64 ok = 0;
        std::set<std::string> callers;
    };
    std::map<std::string, KindTally> kinds;
    std::map<std::string, qint64> byCaller;
    for (const EmuAiCall &call : data.aiCalls) {
        // AI calls have no day of their own and go by the time they were made.
        if (call.atMs < window.startMs()) {
            continue;
        }
        KindTally &tally = kinds[call.kind];
        ++tally.requests;
        // Any status from 200 to 299 is a success. The rest counts as failed, including the 0 that
        // stands for a row without a status.
        tally.ok += call.status >= 200 && call.status < 300;
        // A signed-out request counts in the totals but names nobody, so it is not among the users
        // or the heaviest callers.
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
        // A kept AI call holds its kind, user, status and time only. Devices, cost and tokens are
        // therefore fixed zeros, there to give the reply its full form.
        kindList.push_back({{"kind", entry->first}, {"requests", tally.requests}, {"users", tally.callers.size()},
            {"accounts", tally.callers.size()}, {"devices", 0}, {"usd", 0.0}, {"tokens", 0}});
        healthList.push_back(
            {{"kind", entry->first}, {"ok", tally.ok}, {"failed", tally.requests - tally.ok}, {"cached", 0}, {"abandoned", 0}});
    }
    // Copied from the map, which can be sorted by key only; callers with equal numbers stay in the
    // order of their ids.
    std::vector<std::pair<std::string, qint64>> callers(byCaller.begin(), byCaller.end());
    std::stable_sort(callers.begin(), callers.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    Json topList = Json::array();
    constexpr size_t kTopUsers = 10;
    for (size_t i = 0; i < callers.size() && i < kTopUsers; ++i) {
        // Only the first eight characters of the user id are sent. A shorter id is sent whole, as
        // substr stops at the end of the text.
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
    // A schema without the usage table keeps no calls. Asking first makes this a no-op for the
    // caller, not an error.
    if (!database.schema().table(kTable)) {
        return;
    }
    const std::string deviceId = textOf(params, "p_device_id");
    const std::string day = textOf(params, "p_day");
    // A day's record is sent whole after every change: its latest call stands for it. Each
    // reporter (a user, or nobody while signed out) keeps a record of its own.
    const std::string id = !deviceId.empty() && !day.empty()
        ? toJsonBytes(Json::array({procedure, deviceId, day, userId})).toStdString()
                                                             : QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // The id is the JSON text of a list, so its parts cannot run together: "ab" and "c" differ
    // from "a" and "bc". The same procedure, device, day and user give the same id and so replace
    // the day's earlier row. A call without a device or a day has a random id and stays beside the
    // others. The parameters are stored whole, as the records read them later.
    database.rowTable(kTable).put(Json{{"id", id}, {"name", procedure}, {"params", params}, {"user_id", userId}, {"device_id", deviceId},
        {"day", day}, {"status", nullptr}, {"at_ms", atMs}});
}

void EmuUsageLog::recordAiCall(EmuDatabase &database, const Json &body, const std::string &userId, int status, qint64 atMs)
{
    if (!database.schema().table(kTable)) {
        return;
    }
    // Only the kind is taken from the body; the rest of the request is not stored. A body that is
    // no object gives an empty kind and is still counted.
    const std::string kind = body.is_object() ? textOf(body, "kind") : std::string();
    // Each request has an id of its own, since AI calls are counted one by one and none stands for
    // another. The name "ai-generate" is what EmuAdminData::read goes by to tell these rows from
    // telemetry, so the two must change together.
    database.rowTable(kTable).put(Json{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()}, {"name", "ai-generate"},
        {"params", Json{{"kind", kind}}}, {"user_id", userId}, {"device_id", ""}, {"day", ""}, {"status", status}, {"at_ms", atMs}});
}

// ---- The data counted ----

EmuAdminData EmuAdminData::read(const EmuDatabase &database, std::vector<EmuAccountSummary> accounts)
{
    EmuAdminData data;
    data.accounts = std::move(accounts);
    // Either table may be missing from a schema; its part of the data then stays empty.
    if (database.schema().table("user_devices")) {
        database.rowTable("user_devices").forEach([&](const Json &row) {
            data.devices.push_back({textOf(row, "id"), textOf(row, "user_id"), textOf(row, "platform"),
                millisOf(row.value("created_at", Json())), millisOf(row.value("last_seen_at", Json()))});
            // True asks for the next row.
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
                // The null that telemetry rows carry, like any status that is no whole number,
                // would read as 0 and so as a failure.
                data.aiCalls.push_back({textOf(*params, "kind"), textOf(row, "user_id"),
                    status != row.end() && status->is_number_integer() ? status->get<int>() : 0, at->get<qint64>()});
            } else {
                // The parameters are kept as a pointer into the stored row, not copied. The data
                // must be used up before the usage table changes. Device and day are read from the
                // parameters, not from the row's own columns.
                data.telemetry.push_back({name, &*params, textOf(row, "user_id"), textOf(*params, "p_device_id"), textOf(*params, "p_day"),
                    textOf(*params, "p_platform"), at->get<qint64>()});
            }
            return true;
        });
    }
    return data;
}

// Leaves out the calls these users made, and also what was reported signed out from devices
// registered to them. Accounts and devices stay complete, so the onboarding record can still tell
// which installs have an account.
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
        // AI calls carry no device, so here the user id is the only thing to go by.
        if (!userIds.contains(call.userId)) {
            rest.aiCalls.push_back(call);
        }
    }
    return rest;
}

// The local date on which the window opens, as ISO text that callsOf can compare with the days of
// the calls as strings.
std::string EmuAdminWindow::firstDay() const
{
    return QDateTime::fromMSecsSinceEpoch(startMs()).toLocalTime().date().toString(Qt::ISODate).toStdString();
}

// ---- The reports ----

Json EmuAdminReports::metrics(const EmuAdminData &data, const EmuAdminWindow &window)
{
    // People, devices and requests are always present. The sections after them add their key only
    // when they have calls in the window, so an absent key means no activity.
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
    if (std::optional<Json> devotional = devotionalRecord(data, window)) {
        metrics["devotional"] = std::move(*devotional);
    }
    if (std::optional<Json> onboarding = onboardingRecord(data, window)) {
        metrics["onboarding"] = std::move(*onboarding);
    }
    if (std::optional<Json> paths = pathsRecord(data, window)) {
        metrics["paths"] = std::move(*paths);
    }
    return metrics;
}

// The whole report in one reply. The time stamp is the window's own, so it names the moment the
// numbers were counted for.
Json EmuAdminReports::snapshot(const EmuAdminData &data, const EmuAdminWindow &window)
{
    // No vendor bills this machine, so there is no spend to report.
    return Json{{"hours", window.hours},
        {"generatedAt", QDateTime::fromMSecsSinceEpoch(window.nowMs, Qt::UTC).toString(Qt::ISODateWithMs).toStdString()},
        {"totalSpendUsd", 0.0}, {"vendors", Json::array()}, {"metrics", metrics(data, window)}};
}

// Two empty lists in the expected form; the window has no influence, so its parameter has no name.
Json EmuAdminReports::evals(const EmuAdminWindow &)
{
    return Json{{"evals", Json::array()}, {"latency", Json::array()}};
}

// Builds just the one record asked for, under a key equal to the action's name. Any other action,
// and a section without calls, gives an empty object. An action added here must also be added to
// the known ones in EmuAdminBilling::handle.
Json EmuAdminReports::section(const EmuAdminData &data, const EmuAdminWindow &window, const std::string &action)
{
    std::optional<Json> record = action == "devotional" ? devotionalRecord(data, window)
        : action == "paths"                             ? pathsRecord(data, window)
        : action == "onboarding"                        ? onboardingRecord(data, window)
                                                        : std::nullopt;
    Json reply = Json::object();
    if (record) {
        reply[action] = std::move(*record);
    }
    return reply;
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

// Returns the addresses as they are kept, in lower case and sorted, not as they were given.
QStringList EmuAdminBilling::admins() const
{
    QStringList list;
    for (const std::string &email : m_admins) {
        list.append(QString::fromStdString(email));
    }
    return list;
}

// Turns addresses into user ids. The comparison is exact and the admin list is in lower case, so
// the account addresses have to come in lower case too. An address with no account yet matches
// nobody until the account exists.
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
    // An absent or null action becomes the empty one, which asks for the full snapshot.
    if (const auto it = body.find("action"); it != body.end() && !it->is_null()) {
        if (!it->is_string()) {
            return HttpResponse::json(400, errorReply("\"action\" must be a text"));
        }
        action = it->get<std::string>();
    }
    // Tested before the caller is, so an unknown action gets 400 from anybody, admin or not.
    static const std::set<std::string> known = {"", "whoami", "evals", "devotional", "onboarding", "paths"};
    if (!known.contains(action)) {
        return HttpResponse::json(400, errorReply("unknown action " + action));
    }
    // Only the gateway's verified user counts; a signed-out caller is nobody.
    const std::vector<EmuAccountSummary> accounts = m_accounts ? m_accounts() : std::vector<EmuAccountSummary>{};
    // Worked out again for each request, so a change of the admin list or a new account takes
    // effect at once. Without an accounts callback the list is empty and nobody is an admin.
    const std::set<std::string> admins = adminIds(accounts);
    const bool isAdmin = caller.isUser() && admins.contains(caller.userId);
    // Answered before the admin test below, so that a caller who is no admin gets a plain false
    // and not a 403.
    if (action == "whoami") {
        return HttpResponse::json(200, Json{{"isAdmin", isAdmin}});
    }
    if (!isAdmin) {
        return HttpResponse::json(403, errorReply("forbidden"));
    }
    EmuAdminWindow window;
    // Read once, so that all parts of a reply count against the same moment.
    window.nowMs = m_nowMs();
    if (const auto it = body.find("hours"); it != body.end() && !it->is_null()) {
        if (!it->is_number()) {
            return HttpResponse::json(400, errorReply("\"hours\" must be a number"));
        }
        const qint64 hours = wholeNumber(*it);
        // A number outside 1 to 2160 (90 days) falls back to 24 and is not clamped: 0 and 5000
        // both give 24. The range is tested before the cast to int, which could not hold every
        // qint64.
        window.hours = hours >= 1 && hours <= 2160 ? int(hours) : 24;
    }
    // Read only after the caller has passed, as this walks the whole device and usage tables.
    const EmuAdminData data = EmuAdminData::read(m_database, accounts);
    if (action.empty()) {
        return HttpResponse::json(200, EmuAdminReports::snapshot(data, window));
    }
    if (action == "evals") {
        return HttpResponse::json(200, EmuAdminReports::evals(window));
    }
    // Only an explicit false leaves the admins out; absent, null or another type keeps them in.
    // The snapshot and the evals have been answered above, so the setting works on the single
    // sections alone.
    const auto include = body.find("includeAdminRuns");
    const bool leaveOutAdmins = include != body.end() && include->is_boolean() && !include->get<bool>();
    // The admins left out are the ones worked out for the permission test, so the person asking is
    // always among them.
    return HttpResponse::json(200, EmuAdminReports::section(leaveOutAdmins ? data.withoutUsers(admins) : data, window, action));
}
