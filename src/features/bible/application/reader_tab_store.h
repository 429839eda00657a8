#pragma once

#include "shared/state/per_user_json_store.h"

// The reader's open tabs.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class ReaderTabStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit ReaderTabStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
