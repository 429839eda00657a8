#include "features/hymns/domain/featured_hymns.h"

#include "models/letters/tradition_color.h"
#include "services/daily/daily_rotation.h"
#include "utils/clock.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype kFeaturedHymns = 6;
constexpr qint64 kReformedSeed = 24304;
constexpr qint64 kOtherSeed = 2021;

} // namespace

QList<Hymn> hymnDailyWindow(const QList<Hymn> &pool, qint64 day, qint64 seed)
{
    if (pool.isEmpty()) {
        return {};
    }
    QList<Hymn> sorted = pool;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Hymn &a, const Hymn &b) { return QString::compare(a.id, b.id) < 0; });
    const qint64 n = sorted.size();
    const qint64 w = std::min<qint64>(n, kFeaturedHymns);
    // Each run of n steps visits every index once, so the walk ends within 2n steps.
    std::vector<bool> taken(std::size_t(n), false);
    QList<Hymn> window;
    window.reserve(w);
    for (qint64 c = 0; window.size() < w; ++c) {
        const qint64 i = shuffledIndexForStep(day * w + c, seed, n);
        if (!taken[std::size_t(i)]) {
            taken[std::size_t(i)] = true;
            window.append(sorted[i]);
        }
    }
    return window;
}

QList<Hymn> featuredHymns(const QList<Hymn> &hymns, const std::function<QStringList(const Hymn &)> &traditionsOf, const Clock *clock)
{
    QList<Hymn> reformed;
    QList<Hymn> others;
    for (const Hymn &hymn : hymns) {
        const QStringList traditions = traditionsOf(hymn);
        bool catholic = false;
        bool isReformed = false;
        for (const QString &tradition : traditions) {
            const QString name = tradition.toLower();
            catholic = catholic || isCatholicTradition(name);
            isReformed = isReformed || name == QLatin1String("reformed");
        }
        if (!catholic) {
            (isReformed ? reformed : others).append(hymn);
        }
    }

    const Clock &time = clock ? *clock : Clock::system();
    const qint64 day = dailyRotationDayIndex(time.now().toLocalTime().date());
    const QList<Hymn> r = hymnDailyWindow(reformed, day, kReformedSeed);
    const QList<Hymn> o = hymnDailyWindow(others, day, kOtherSeed);

    QList<Hymn> picks;
    qsizetype ri = 0;
    qsizetype oi = 0;
    while (picks.size() < kFeaturedHymns && (ri < r.size() || oi < o.size())) {
        const bool otherTurn = picks.size() % 3 == 2 && oi < o.size();
        if (otherTurn || ri >= r.size()) {
            picks.append(o[oi++]);
        } else {
            picks.append(r[ri++]);
        }
    }
    return picks;
}
