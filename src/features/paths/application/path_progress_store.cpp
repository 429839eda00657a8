#include "features/paths/application/path_progress_store.h"

PathProgressStore &PathProgressStore::instance()
{
    static PathProgressStore store;
    return store;
}

PathProgressStore::PathProgressStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("PathProgressStore"), {QStringLiteral("study_paths_progress"), QStringLiteral("study_paths_set")},
        Reads::everyCall, prefs, parent)
{ }
