#pragma once

#include "features/admin/application/admin_feature_models.h"

#include <QList>
#include <QString>

// The funnel of each of the app's three quizzes (an offer tapped, the quiz reached, a round
// finished), worked out from the features record's screen entries and event counters.
struct QuizUsage
{
    QString label;
    // From the quiz's "tap" event.
    qint64 tappedPeople = 0;
    qint64 taps = 0;
    // From the quiz's screen entry.
    qint64 reachedPeople = 0;
    qint64 opens = 0;
    qint64 avgSeconds = 0;
    // From the quiz's "done" event.
    qint64 finishedPeople = 0;
    qint64 rounds = 0;

    // Every figure 0 where its entry is missing.
    static QuizUsage from(const FeatureUsage &usage, const QString &screenKey, const QString &label);

    bool hasActivity() const { return tappedPeople != 0 || reachedPeople != 0 || finishedPeople != 0; }
};

// The three quizzes, always all three, in this order: creeds and confessions, Greek and
// Hebrew words, topics.
QList<QuizUsage> quizUsageFrom(const FeatureUsage &usage);

// "52 taps · 40 quiz opens · 17 rounds finished", the sums over the three quizzes.
QString quizUsageSummary(const QList<QuizUsage> &quizzes);
// "40 opens · 2m".
QString quizReachedDetail(qint64 opens, qint64 avgSeconds);
// The "Test your knowledge" card: every quiz's funnel against one bar maximum (the
// largest people figure of all nine) once any quiz has activity.
AdminUsageCardModel quizUsageCard(const FeatureUsage &usage, const QString &windowLabel);
