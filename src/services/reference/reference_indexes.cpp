#include "services/reference/reference_indexes.h"

namespace {

// No plate data ships yet: the index loads nothing and stays unloaded, which the reader
// reads as "no artwork".
class UnloadedPlateIndex final : public PlateIndex
{
public:
    bool isLoaded() const override { return false; }
    bool isLoading() const override { return false; }
    QCoro::Task<> ensureLoaded() override { co_return; }
    QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }
};

} // namespace

PlateIndex &PlateIndex::instance()
{
    static UnloadedPlateIndex index;
    return index;
}
