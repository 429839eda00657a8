/*
 * Runs one pack's removal as a coroutine, with the view's busy mark set before the wait and
 * cleared after it on success and failure alike.
 */
#include "features/library/presentation/widgets/asset_pack_removal.h"

#include "shared/state/asset_pack_store.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

Task<> removeAssetPackMarked(
    QPointer<QWidget> view, AssetPackStore *store, AssetPack pack, QSet<QString> *busy, std::function<void()> rebuild, QString logWhat)
{
    busy->insert(pack.id);
    rebuild();
    QString failure;
    try {
        auto removing = store->remove(pack);
        co_await removing;
    } catch (...) {
        // The reason is kept as text because a coroutine cannot await inside a handler, and both
        // outcomes share the steps below.
        failure = errorMessage(std::current_exception());
        debugPrint(QStringLiteral("[Library] ") + logWhat + QStringLiteral(" ") + pack.id + QStringLiteral(" failed: ") + failure);
    }
    // `busy` belongs to the view, so once that is gone neither the set nor `rebuild` may be
    // touched.
    if (!view) {
        co_return;
    }
    busy->remove(pack.id);
    rebuild();
    if (!failure.isEmpty()) {
        fireAndForget(
            SnackHost::show(view, SnackSpec{QStringLiteral("Remove failed: ") + failure}), QStringLiteral("[Library] removal snack"));
    }
}
