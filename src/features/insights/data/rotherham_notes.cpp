/*
 * Reads the notes asset, parses it in the background with the rotherham source, and shares the one
 * result with all callers. Read and parse errors are caught and become an empty set.
 */
#include "features/insights/data/rotherham_notes.h"

#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/log.h"

namespace {

Task<BsbTextBasis> readRotherhamNotes()
{
    try {
        auto loading = AssetPacks::loadString(RotherhamNotes::kAssetPath);
        QString text = co_await loading;
        std::function<BsbTextBasis()> work = [text = std::move(text)] { return BsbTextBasis::parse(text, TextBasisSource::rotherham); };
        auto parsing = runInBackground(std::move(work));
        co_return co_await parsing;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[RotherhamNotes] no notes: %1").arg(QString::fromUtf8(error.what())));
    }
    co_return BsbTextBasis();
}

} // namespace

Task<BsbTextBasis> RotherhamNotes::load()
{
    // Unlike the versification maps, a failed read is not tried again this run.
    static const SharedFuture<BsbTextBasis> shared = share(readRotherhamNotes());
    // The static future is initialised by the first call; each caller awaits its own copy of the
    // handle.
    const SharedFuture<BsbTextBasis> pending = shared;
    co_return co_await pending;
}
