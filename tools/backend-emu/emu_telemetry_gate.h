#pragma once

// What the hosted telemetry procedures check before they keep a report, answered as
// PostgREST answers their errors, and the local backend's own limit on how many devices
// one caller may invent: a hosted project leaves that to its API gateway's rate limits.

#include "emu_rest.h"

#include "utils/json.h"

#include <QtGlobal>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>

struct EmuTelemetryRefusal
{
    int status = 400;
    std::string code;
    std::string message;
};

class EmuTelemetryGate
{
public:
    // What the app sends at most: short names, and count maps by screen, step, book or
    // theme.
    static constexpr int kMaxTextLength = 200;
    static constexpr int kMaxCountKeys = 200;
    static constexpr int kMaxKeyLength = 100;
    // New device ids one caller (a user, or everybody signed out) may report in an hour.
    static constexpr int kNewDevicesPerHour = 20;
    static constexpr qint64 kDeviceWindowMs = 3600 * 1000;

    // Why the call is refused, or none: a caller with no API role, a device registered to
    // other users only, an argument larger than the app sends, or one new device too many.
    std::optional<EmuTelemetryRefusal> check(const EmuDatabase &database, const Json &params, const EmuCaller &caller, qint64 nowMs);
    void clear() { m_reporters.clear(); }

private:
    struct Reporter
    {
        std::set<std::string> devices;
        std::deque<qint64> newDeviceAtMs;
    };

    std::map<std::string, Reporter> m_reporters;
};
