#include "services/reference/reference_indexes.h"

namespace {

// No harmony or plate data ships yet: the indexes load nothing and stay unloaded,
// which the reader reads as "no harmony, no artwork".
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
