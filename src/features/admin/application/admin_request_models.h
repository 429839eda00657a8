#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// The small records of the snapshot's "metrics" that the usage tab's own cards show:
// accounts, installs, AI request kinds, the heaviest users and operating systems. Each
// decoder is given any JSON value and answers none for anything but an object; its
// numbers are strict (a text where a number belongs fails the whole snapshot).

// Accounts (the "users" object).
struct AdminUserCounts
{
    qint64 total = 0;
    qint64 newCount = 0;
    qint64 active = 0;
    qint64 withDevice = 0;
    // The one count that keeps "not sent" apart from 0.
    std::optional<qint64> noDevice;

    static std::optional<AdminUserCounts> fromJson(const Json &value);
};

// Installs by device id (the "devices" object); a guest is a device no account claimed.
struct AdminDeviceCounts
{
    qint64 total = 0;
    qint64 newCount = 0;
    qint64 active = 0;
    qint64 guests = 0;
    qint64 newGuests = 0;
    qint64 activeGuests = 0;

    static std::optional<AdminDeviceCounts> fromJson(const Json &value);
};

// One kind of AI request (an element of "kinds").
struct KindUsage
{
    // The value's text form; "null" when absent.
    QString kind;
    qint64 requests = 0;
    qint64 users = 0;
    qint64 accounts = 0;
    qint64 devices = 0;
    double usd = 0;
    qint64 tokens = 0;

    static std::optional<KindUsage> fromJson(const Json &value);

    // "interpretive_weight" reads "Interpretive weight"; a kind of underscores and blanks
    // alone reads as it is.
    QString label() const;
    // Who sent the requests: "3 accounts · 1 device", or "1 user" when neither is above 0.
    QString ownersLabel() const;
};

// One of the heaviest users (an element of "topUsers").
struct TopUserUsage
{
    // A short account or device id; "no account id" for anything but a non-empty text.
    QString ref;
    qint64 requests = 0;
    std::optional<QString> owner;

    static std::optional<TopUserUsage> fromJson(const Json &value);

    bool isDevice() const { return owner == QStringLiteral("device"); }
};

// One operating system (an element of "platforms", per account, and of
// "devicePlatforms", per device).
struct PlatformShare
{
    // The value's text form; "null" when absent.
    QString platform;
    qint64 users = 0;
    qint64 devices = 0;

    static std::optional<PlatformShare> fromJson(const Json &value);

    // "ios" reads "iOS", "macos" "macOS", an empty one "Unknown", any other with its first
    // character upper-cased; the match is case-sensitive.
    QString label() const;
};
