/*
 * Works out how regularly each tracked step kind was done in the recent window. The map's
 * text-sorted keys give the days from the window's first key on, days with an empty set are
 * dropped, and each kind is then looked for in the remaining days through `hasKind`.
 */
#include "features/devotional/domain/devotional_kind_stats.h"

#include "features/devotional/domain/devotional_day_marks.h"

#include <array>

namespace {

struct TrackedKind
{
    const char *key;
    const char *label;
    const char *icon;
};

// The kinds the by-step report follows, in its order.
constexpr std::array kTrackedKinds = {TrackedKind{"scripture", "Scripture", "menu_book_outlined"}};

// Today and the 29 days before it.
constexpr int kKindStatsWindowDays = 30;

} // namespace

bool hasKind(const QSet<QString> &ids, const QString &kind)
{
    const QString levelPrefix = kind + QLatin1Char('~');
    for (const QString &id : ids) {
        if (id == kind || id.startsWith(levelPrefix)) {
            return true;
        }
    }
    return false;
}

QList<DevotionalKindStat> devotionalKindStats(const QMap<QString, QSet<QString>> &dayStepIds, const QDateTime &now)
{
    // Today is itself one of the 30 days, so only 29 are subtracted: on 2026-03-30 the window
    // starts at "2026-03-01".
    const QString windowStart = devotionalDateKey(devotionalLocalDate(now).addDays(-(kKindStatsWindowDays - 1)));
    // Points into `dayStepIds`, which must stay unchanged while the list is in use.
    QList<const QSet<QString> *> active;
    for (auto it = dayStepIds.lowerBound(windowStart); it != dayStepIds.cend(); ++it) {
        if (!it.value().isEmpty()) {
            active.append(&it.value());
        }
    }
    QList<DevotionalKindStat> stats;
    stats.reserve(int(kTrackedKinds.size()));
    for (const TrackedKind &kind : kTrackedKinds) {
        const QString key = QString::fromLatin1(kind.key);
        int done = 0;
        for (const QSet<QString> *ids : active) {
            done += hasKind(*ids, key) ? 1 : 0;
        }
        // The active count is the same for every kind; it is 0 when no step was done, so check it
        // before dividing.
        stats.append(DevotionalKindStat{key, QString::fromLatin1(kind.label), QString::fromLatin1(kind.icon), done, int(active.size())});
    }
    return stats;
}
