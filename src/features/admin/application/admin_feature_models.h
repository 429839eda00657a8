#pragma once

#include "features/admin/application/admin_usage_card_model.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// The "features" record of the snapshot's metrics: the app's screens by the people who
// opened them, and the feature event counters (taps, finished rounds) the quizzes card
// reads. Numbers are lenient (anything but a number reads 0); a list key that is there
// and not a list fails the whole snapshot.

// One entry of "screens": a screen key or an event key ("topic_quiz_tap").
struct ScreenUsage
{
    QString screen;
    // Accounts, or installs when signed out.
    qint64 people = 0;
    // For an event key, the number of events.
    qint64 opens = 0;
    // Active time averaged per person.
    qint64 avgSeconds = 0;

    // None for anything but an object whose "screen" is a non-empty text.
    static std::optional<ScreenUsage> fromJson(const Json &value);
};

struct FeatureUsage
{
    qint64 people = 0;
    // Distinct screens, less the welcome entry and the event keys the reply counted.
    qint64 screenCount = 0;
    qint64 days = 0;
    // Reply order; neither "welcome" nor event keys.
    QList<ScreenUsage> screens;
    // The entries that are event keys, in reply order.
    QList<ScreenUsage> events;
    QList<AdminUsageDay> daily;

    // None for anything but an object.
    static std::optional<FeatureUsage> fromJson(const Json &value);

    // No screen entry (event counters alone do not make a features card).
    bool isEmpty() const { return screens.isEmpty(); }
    // The first screen entry of `screenKey`.
    std::optional<ScreenUsage> screenFor(const QString &screenKey) const;
    // The first event entry of `featureEventKey(screenKey, eventName)`; none, without
    // looking, when that is no event key.
    std::optional<ScreenUsage> eventFor(const QString &screenKey, const QString &eventName) const;
};

// How many screens the card lists; the rest are counted in the more line.
inline constexpr int kFeatureUsageRowLimit = 14;

// "42 people · 18 screens · 7 days with activity", or the empty-state line.
QString featureUsageSummary(const FeatureUsage &usage);
// "42 opens · 3m": the opens, then the average time when there is one.
QString featureScreenDetail(qint64 opens, qint64 avgSeconds);
// "+ 3 more screens" for the screens past the first 14; empty when none.
QString featureUsageMoreLine(const FeatureUsage &usage);
// The "Feature usage" card.
AdminUsageCardModel featureUsageCard(const FeatureUsage &usage, const QString &windowLabel);
