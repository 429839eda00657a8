#include "features/hymns/domain/featured_hymns.h"

#include "models/letters/tradition_color.h"
#include "services/daily/daily_rotation.h"
#include "utils/clock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr qsizetype kFeaturedHymns = 6;
constexpr qint64 kReformedSeed = 24304;
constexpr qint64 kOtherSeed = 2021;

} // namespace

namespace {

// The first eight code units of an id packed into two numbers, which compare in the
// ids' code-unit order; ids that share those eight are compared whole.
struct HymnIdKey
{
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    const Hymn *hymn = nullptr;

    explicit HymnIdKey(const Hymn *of)
        : hymn(of)
    {
        const QString &id = of->id;
        for (qsizetype i = 0; i < 8; ++i) {
            const std::uint64_t unit = i < id.size() ? id.at(i).unicode() : 0;
            (i < 4 ? high : low) |= unit << (16 * (3 - (i % 4)));
        }
    }

    bool operator<(const HymnIdKey &other) const
    {
        if (high != other.high) {
            return high < other.high;
        }
        if (low != other.low) {
            return low < other.low;
        }
        return QString::compare(hymn->id, other.hymn->id) < 0;
    }
};

// The window over hymns held elsewhere: the home passes thousands, and only six are copied.
std::vector<const Hymn *> dailyWindowOf(const std::vector<const Hymn *> &pool, qint64 day, qint64 seed)
{
    if (pool.empty()) {
        return {};
    }
    std::vector<HymnIdKey> sorted(pool.cbegin(), pool.cend());
    // Ids are unique within a library, so no tie needs a stable order.
    std::sort(sorted.begin(), sorted.end());
    const auto n = qint64(sorted.size());
    const qint64 w = std::min<qint64>(n, kFeaturedHymns);
    // Each run of n steps visits every index once, so the walk ends within 2n steps.
    std::vector<bool> taken(std::size_t(n), false);
    std::vector<const Hymn *> window;
    window.reserve(std::size_t(w));
    for (qint64 c = 0; qint64(window.size()) < w; ++c) {
        const auto i = std::size_t(shuffledIndexForStep(day * w + c, seed, n));
        if (!taken[i]) {
            taken[i] = true;
            window.push_back(sorted[i].hymn);
        }
    }
    return window;
}

} // namespace

QList<Hymn> hymnDailyWindow(const QList<Hymn> &pool, qint64 day, qint64 seed)
{
    std::vector<const Hymn *> pointers;
    pointers.reserve(std::size_t(pool.size()));
    for (const Hymn &hymn : pool) {
        pointers.push_back(&hymn);
    }
    QList<Hymn> window;
    for (const Hymn *hymn : dailyWindowOf(pointers, day, seed)) {
        window.append(*hymn);
    }
    return window;
}

QList<Hymn> featuredHymns(const QList<Hymn> &hymns, const std::function<QStringList(const Hymn &)> &traditionsOf, const Clock *clock)
{
    std::vector<const Hymn *> reformed;
    std::vector<const Hymn *> others;
    for (const Hymn &hymn : hymns) {
        bool catholic = false;
        bool isReformed = false;
        // Both tests are on the lower-cased name: isCatholicTradition lower-cases it, and
        // "reformed" is compared without regard to case, so no copy is made per name.
        for (const QString &tradition : traditionsOf(hymn)) {
            catholic = catholic || isCatholicTradition(tradition);
            isReformed = isReformed || tradition.compare(QLatin1String("reformed"), Qt::CaseInsensitive) == 0;
        }
        if (!catholic) {
            (isReformed ? reformed : others).push_back(&hymn);
        }
    }

    const Clock &time = clock ? *clock : Clock::system();
    const qint64 day = dailyRotationDayIndex(time.now().toLocalTime().date());
    const std::vector<const Hymn *> r = dailyWindowOf(reformed, day, kReformedSeed);
    const std::vector<const Hymn *> o = dailyWindowOf(others, day, kOtherSeed);

    QList<Hymn> picks;
    std::size_t ri = 0;
    std::size_t oi = 0;
    while (picks.size() < kFeaturedHymns && (ri < r.size() || oi < o.size())) {
        const bool otherTurn = picks.size() % 3 == 2 && oi < o.size();
        picks.append(otherTurn || ri >= r.size() ? *o[oi++] : *r[ri++]);
    }
    return picks;
}
