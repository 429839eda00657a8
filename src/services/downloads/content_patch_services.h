#pragma once

#include <QCoroTask>
#include <QStringList>

// Re-installs installed hymnals whose catalogue version is newer.
//
// Stand-in: the hymnal catalogue is not published yet, so there is never a newer version.
class HymnCollectionCatalogService
{
public:
    static HymnCollectionCatalogService &instance();
    QCoro::Task<> refreshOutdatedInstalls();
};

// Patches installed commentaries whose catalogue version is newer; answers the patched ids.
//
// Stand-in: the commentary catalogue is not published yet, so nothing is ever patched.
class CommentaryPatchService
{
public:
    static CommentaryPatchService &instance();
    QCoro::Task<QStringList> refreshOutdatedInstalls();
};
