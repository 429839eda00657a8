#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// How the app's own calls fared: per vendor (in a vendor's "health") and per kind of AI
// request (the snapshot metrics' "health" list). Numbers are strict: a text where a
// number belongs fails the whole snapshot.

// The app's own calls to one vendor in the window.
struct VendorHealth
{
    qint64 requests = 0;
    qint64 errors = 0;
    // A fraction of one: 0.025 is 2.5 %.
    double errorRate = 0;
    std::optional<qint64> avgLatencyMs;

    // None for anything but an object, and for an object whose "requests" is not above
    // 0: a vendor nobody called has no health at all.
    static std::optional<VendorHealth> fromJson(const Json &value);
};

// The outcomes of one kind of AI request.
struct KindHealth
{
    // The value's text form; "null" when absent.
    QString kind;
    qint64 ok = 0;
    qint64 failed = 0;
    qint64 cached = 0;
    qint64 abandoned = 0;

    // None for anything but an object.
    static std::optional<KindHealth> fromJson(const Json &value);
};
