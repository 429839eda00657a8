#include "services/reference/reference_indexes.h"

namespace {

// No chronology, harmony or plate data ships yet: the indexes load nothing and stay
// unloaded, which the reader reads as "no rail, no headings, no artwork".
class UnloadedChronologyIndex final : public ChronologyIndex
{
public:
    bool isLoaded() const override { return false; }
    bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    QList<BibleEra> eras() const override { return {}; }
    QList<Pericope> forBook(const QString &) const override { return {}; }
    std::optional<Pericope> forVerse(const QString &, int, int) const override { return std::nullopt; }
    std::optional<Pericope> pericopeAtRailFraction(double) const override { return std::nullopt; }
    QMap<int, Pericope> pericopeStartsIn(const QString &, int) const override { return {}; }
    QSet<QString> eraOpenings() const override { return {}; }
};

class UnloadedHarmonyIndex final : public HarmonyIndex
{
public:
    QCoro::Task<> ensureLoaded() override { co_return; }
};

class UnloadedPlateIndex final : public PlateIndex
{
public:
    bool isLoaded() const override { return false; }
    bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }
};

} // namespace

ChronologyIndex &ChronologyIndex::instance()
{
    static UnloadedChronologyIndex index;
    return index;
}

HarmonyIndex &HarmonyIndex::instance()
{
    static UnloadedHarmonyIndex index;
    return index;
}

PlateIndex &PlateIndex::instance()
{
    static UnloadedPlateIndex index;
    return index;
}
