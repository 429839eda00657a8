/*
 * Builds one fixed onboarding funnel reply from two key tables, one of steps and one of slides,
 * plus totals written out by hand. It takes no clock: the finishers are dated back from a constant
 * moment, so each call gives the same reply.
 */
#pragma once

// An onboarding funnel as a busy week reports it: 10 steps, 14 slides stopped on and
// reached, 20 dwell keys and 50 recent finishers.

#include "utils/json.h"

#include <QDateTime>
#include <QString>

inline Json benchAdminOnboardingFunnel()
{
    const char *stepKeys[]
        = {"carousel", "signed_in", "profile", "notifications", "personalize", "library_setup", "theme", "reader", "first_verse", "done"};
    const char *slideKeys[] = {"welcome", "overview", "i_am", "analyze", "libraries", "demo", "topics", "journal", "devotional", "sync",
        "widgets", "appearance", "nav_swap", "notifications"};
    Json steps = Json::array();
    for (int i = 0; i < 10; ++i) {
        steps.push_back({{"step", stepKeys[i]}, {"reached", 500 - i * 40}});
    }
    Json slides = Json::array();
    Json reach = Json::array();
    for (int i = 0; i < 14; ++i) {
        slides.push_back({{"slide", slideKeys[i]}, {"stalled", 30 - i}});
        reach.push_back({{"slide", slideKeys[i]}, {"reached", 480 - i * 25}});
    }
    Json dwell = Json::array();
    for (int i = 0; i < 20; ++i) {
        // The first 14 rows use the slide keys and the last six the first six step keys, so i = 19
        // reads stepKeys[5].
        dwell.push_back(
            {{"slide", i < 14 ? slideKeys[i] : stepKeys[i - 14]}, {"avgMs", 1200 + i * 3100}, {"medianMs", 900 + i * 2500}, {"n", 40 + i}});
    }
    Json finishers = Json::array();
    const QDateTime newest(QDate(2026, 1, 1), QTime(11, 0), Qt::UTC);
    for (int i = 0; i < 50; ++i) {
        // Finishers are half an hour apart, newest first, so the last is 24.5 hours before the
        // first. Every tenth one is both a guest and an account holder.
        finishers.push_back(
            {{"deviceId", ss(QStringLiteral("%1-4a1b-9c2d-e3f4a5b6c7d8").arg(0x3f9a01bc + i * 7919, 8, 16, QLatin1Char('0')))},
                {"platform", i % 3 == 0 ? "linux" : "windows"}, {"completedAt", ss(newest.addSecs(-i * 1800).toString(Qt::ISODate))},
                {"minutes", 4.5 + i * 0.25}, {"asGuest", i % 2 == 0}, {"hasAccount", i % 5 == 0}});
    }
    // Completed, inProgress and abandoned add up to started (300 + 90 + 130 = 520), and the guest
    // and account finishers to completed (120 + 180 = 300).
    return Json{{"started", 520}, {"completed", 300}, {"existing", 40}, {"inProgress", 90}, {"abandoned", 130}, {"skippedTour", 60},
        {"skippedCompleted", 25}, {"medianMinutes", 8.4}, {"steps", steps}, {"slides", slides}, {"dwell", dwell}, {"slideReach", reach},
        {"completedAsGuest", 120}, {"completedWithAccount", 180}, {"guestsLaterSignedIn", 35}, {"finishers", finishers}};
}
