#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class CommentatorDirectoryProvider;
class ConnectivityStore;
class CouncilOfflinePackService;

// What the dossier's views read and where they go; left out, each is the app's own.
struct CouncilDossierDeps
{
    CouncilOfflinePackService *offline = nullptr;
    ConnectivityStore *connectivity = nullptr;
    CommentatorDirectoryProvider *directory = nullptr;
    // Pushes a location with its extra value. Left out: the router that shows the view.
    std::function<void(const QString &location, const QVariant &extra)> push = {};

    CouncilOfflinePackService &offlineService() const;
    ConnectivityStore &connectivityStore() const;
    CommentatorDirectoryProvider &directoryProvider() const;
    // Pushes through `push`, else through the router of `context`.
    void open(QWidget *context, const QString &location, const QVariant &extra = QVariant()) const;
};
