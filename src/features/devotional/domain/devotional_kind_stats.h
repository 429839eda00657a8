#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// How regularly one kind of devotional step got done over the last 30 days.
struct DevotionalKindStat
{
    // The step kind's id, as it begins the step ids ("scripture").
    QString key;
    // English label; the report words it in the study language itself.
    QString label;
    // The Material icon's name, as `MaterialIcons` draws it.
    QString icon;
    // Active days in the window on which a step of this kind was done.
    int daysDone = 0;
    // Days in the window on which any step was done.
    int daysActive = 0;

    bool operator==(const DevotionalKindStat &) const = default;
};

// Whether some id of `ids` is `kind` itself or one of its level ids ("scripture~L3"); an id
// that only starts with the same letters ("scriptures") is another kind.
bool hasKind(const QSet<QString> &ids, const QString &kind);

// One stat per tracked kind (only "scripture" for now) over today and the 29 days before
// it, from the streak store's step ids per date key. A day counts as active when its set
// is not empty; keys are compared as text with the window's first key, so a key that is
// not a date never falls inside by accident of order.
QList<DevotionalKindStat> devotionalKindStats(const QMap<QString, QSet<QString>> &dayStepIds, const QDateTime &now);
