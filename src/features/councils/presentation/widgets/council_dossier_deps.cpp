/*
 * Picks, at each call, the dependency the caller supplied or else the app's shared one. Supplied
 * services are held as plain pointers, so their owner must keep them alive as long as any copy of
 * this struct is in use.
 */
#include "features/councils/presentation/widgets/council_dossier_deps.h"

#include "features/councils/application/council_offline_pack_service.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/connectivity/connectivity_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"

CouncilOfflinePackService &CouncilDossierDeps::offlineService() const
{
    return offline ? *offline : CouncilOfflinePackService::instance();
}

ConnectivityStore &CouncilDossierDeps::connectivityStore() const
{
    return connectivity ? *connectivity : AppStores::instance().connectivity();
}

CommentatorDirectoryProvider &CouncilDossierDeps::directoryProvider() const
{
    return directory ? *directory : commentatorDirectoryProvider();
}

void CouncilDossierDeps::open(QWidget *context, const QString &location, const QVariant &extra) const
{
    // A supplied push wins before the context is looked at, so the context may then be null.
    if (push) {
        push(location, extra);
        return;
    }
    // Where no router is found the call quietly does nothing.
    if (AppRouter *router = routerOf(context)) {
        router->push(location, extra);
    }
}
