/*
 * Decides whether a telemetry call may be kept, answering with a refusal or with none. check takes
 * the device id first, then its owners in user_devices, then the other arguments, and last the
 * caller's allowance of new devices. Only that last step changes state, so a call refused earlier
 * uses up nothing.
 */
#include "emu_telemetry_gate.h"

namespace {

// PostgREST's status for a refusal of the database: 401 without a user, 403 with one.
EmuTelemetryRefusal telemetryDenied(const EmuCaller &caller, const std::string &message)
{
    return {caller.isUser() ? 403 : 401, "42501", message};
}

EmuTelemetryRefusal telemetryTooLarge(const std::string &message)
{
    return {413, "54000", message};
}

std::optional<EmuTelemetryRefusal> telemetryArgumentRefusal(const std::string &name, const Json &value)
{
    if (value.is_string()) {
        // Counted in UTF-16 units, not bytes: "é" counts as one. Exactly 200 passes, 201 is
        // refused.
        const size_t length = QString::fromStdString(value.get<std::string>()).size();
        if (length > size_t(EmuTelemetryGate::kMaxTextLength)) {
            return telemetryTooLarge(name + " is " + std::to_string(length) + " characters, over the limit of "
                + std::to_string(EmuTelemetryGate::kMaxTextLength));
        }
        return std::nullopt;
    }
    if (value.is_array()) {
        return EmuTelemetryRefusal{400, "22023", name + " must be an object of counts"};
    }
    // Null, numbers and booleans pass unchecked.
    if (!value.is_object()) {
        return std::nullopt;
    }
    if (value.size() > size_t(EmuTelemetryGate::kMaxCountKeys)) {
        return telemetryTooLarge(name + " holds " + std::to_string(value.size()) + " keys, over the limit of "
            + std::to_string(EmuTelemetryGate::kMaxCountKeys));
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (QString::fromStdString(it.key()).size() > EmuTelemetryGate::kMaxKeyLength) {
            return telemetryTooLarge(
                name + " has a key over the limit of " + std::to_string(EmuTelemetryGate::kMaxKeyLength) + " characters");
        }
        // Nested objects and strings are refused too, so a count map stays flat.
        if (!it.value().is_number()) {
            return EmuTelemetryRefusal{400, "22023", name + " holds numbers only"};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<EmuTelemetryRefusal> EmuTelemetryGate::check(
    const EmuDatabase &database, const Json &params, const EmuCaller &caller, qint64 nowMs)
{
    const auto device = params.find("p_device_id");
    if (device == params.end() || !device->is_string() || device->get_ref<const std::string &>().empty()) {
        return EmuTelemetryRefusal{400, "22023", "p_device_id must name the device"};
    }
    const std::string deviceId = device->get<std::string>();
    if (QString::fromStdString(deviceId).size() > kMaxTextLength) {
        return telemetryTooLarge("p_device_id is over the limit of " + std::to_string(kMaxTextLength) + " characters");
    }
    // A signed-in caller reports for a device of theirs or of nobody's; a signed-out one
    // for any, since its record names nobody and so is nobody else's.
    if (caller.isUser() && database.schema().table("user_devices")) {
        bool registered = false;
        bool theirs = false;
        // One id may have rows for several users, and a single row of the caller's is enough. An
        // id with no row at all passes.
        database.rowTable("user_devices").forEach([&](const Json &row) {
            if (row.at("id") == deviceId) {
                registered = true;
                theirs = theirs || row.at("user_id") == caller.userId;
            }
            // Ends the scan once a row of the caller's is found.
            return !theirs;
        });
        if (registered && !theirs) {
            return telemetryDenied(caller, "device " + deviceId + " is registered to another user");
        }
    }
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (it.key() != "p_device_id" && it.key() != "p_day") {
            if (auto refusal = telemetryArgumentRefusal(it.key(), it.value())) {
                return refusal;
            }
        }
    }
    // Everybody signed out shares the entry under the empty key, and so one allowance.
    Reporter &reporter = m_reporters[caller.isUser() ? caller.userId : std::string()];
    // A device already seen costs nothing; it stays known until clear, even after its time has
    // left the window.
    if (!reporter.devices.count(deviceId)) {
        // Times are appended in order, so the oldest is in front. After 20 new ids at time 0,
        // another is refused at 3,599,999 ms and accepted at 3,600,000.
        while (!reporter.newDeviceAtMs.empty() && reporter.newDeviceAtMs.front() <= nowMs - kDeviceWindowMs) {
            reporter.newDeviceAtMs.pop_front();
        }
        if (reporter.newDeviceAtMs.size() >= size_t(kNewDevicesPerHour)) {
            return EmuTelemetryRefusal{429, "", "Too many new devices reported; try again later"};
        }
        // Recorded only on acceptance, so refused attempts do not lengthen the wait.
        reporter.newDeviceAtMs.push_back(nowMs);
        reporter.devices.insert(deviceId);
    }
    return std::nullopt;
}
