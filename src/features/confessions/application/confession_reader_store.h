#pragma once

#include "shared/state/per_user_json_store.h"

// The confession reader's bookmarks, recent documents (at most 12) and reading places.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class ConfessionReaderStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit ConfessionReaderStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
