#pragma once

#include "features/onboarding/application/onboarding_slide_dwell.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Clock;

// The onboarding funnel of the usage tab as the "admin-billing" function counts it, read
// with the admin replies' rules (AdminJson): counts are strict (a non-number fails the
// reply), reals optional, keys text ("null" when absent). Lists keep the reply's order.

// How many runs reached one onboarding step.
struct OnboardingFunnelStep
{
    QString step;
    qint64 reached = 0;

    // "Opened the carousel", "Created account", …; an unknown key as it is.
    QString label() const;
    static std::optional<OnboardingFunnelStep> fromJson(const Json &value);
};

// How many runs stopped on one carousel slide.
struct OnboardingSlideStall
{
    QString slide;
    qint64 stalled = 0;

    // The slide's label (onboardingSlideLabel).
    QString label() const;
    static std::optional<OnboardingSlideStall> fromJson(const Json &value);
};

// How many runs reached one carousel slide.
struct OnboardingSlideReach
{
    QString slide;
    qint64 reached = 0;

    static std::optional<OnboardingSlideReach> fromJson(const Json &value);
};

// How runs finished with or without an account; read from the funnel object itself.
struct OnboardingGuestStats
{
    qint64 completedAsGuest = 0;
    qint64 completedWithAccount = 0;
    qint64 guestsLaterSignedIn = 0;

    bool isEmpty() const { return completedAsGuest == 0 && completedWithAccount == 0 && guestsLaterSignedIn == 0; }
    static OnboardingGuestStats fromJson(const Json &object);
};

// One of the most recent finishers, one per device.
struct OnboardingFinisher
{
    QString deviceId;
    // "" when the reply has none.
    QString platform;
    // UTC when the text carries "Z" or an offset, local time without; none when it does
    // not parse.
    std::optional<QDateTime> completedAt;
    std::optional<double> minutes;
    bool asGuest = false;
    bool hasAccount = false;

    // The first eight characters of the id (the whole id when shorter).
    QString deviceRef() const;
    // None for a non-object and for a "deviceId" that is not a non-empty text; throws
    // JsonDecodeError for a "platform" that is neither text nor null, or a non-numeric
    // "minutes".
    static std::optional<OnboardingFinisher> fromJson(const Json &value);
};

struct OnboardingFunnel
{
    qint64 started = 0;
    qint64 completed = 0;
    qint64 existing = 0;
    qint64 inProgress = 0;
    qint64 abandoned = 0;
    qint64 skippedTour = 0;
    qint64 skippedCompleted = 0;
    std::optional<double> medianMinutes;
    QList<OnboardingFunnelStep> steps;
    QList<OnboardingSlideStall> slides;
    QList<OnboardingSlideDwell> dwell;
    QList<OnboardingSlideReach> slideReach;
    OnboardingGuestStats guestStats;
    // Newest first as the backend sends them; never sorted here.
    QList<OnboardingFinisher> finishers;

    // None for anything but an object; throws JsonDecodeError for a value of the wrong
    // kind under a count, a real or a list key, and passes on the dwell decoder's refusal.
    static std::optional<OnboardingFunnel> fromJson(const Json &value);
};

// The step label of `key` ("carousel" → "Opened the carousel"); unknown keys unchanged.
QString onboardingStepLabel(const QString &key);
// The slide label of `key` ("overview" → "What's inside"); unknown keys unchanged, and
// "notifications" and "library_setup" show as their keys.
QString onboardingSlideLabel(const QString &key);

// How long ago a run finished: "" for none; "just now" under a minute (and for a moment
// in the future), then "12m ago", "3h ago", "2d ago" (whole units, cut toward zero).
QString finisherAge(const std::optional<QDateTime> &completedAt, const Clock &clock);
