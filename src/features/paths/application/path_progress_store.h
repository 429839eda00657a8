#pragma once

#include "services/preferences/per_user_json_store.h"

// Progress through the study paths and the chosen set.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class PathProgressStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static PathProgressStore &instance();
    explicit PathProgressStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
