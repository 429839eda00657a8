#pragma once

#include "shared/state/per_user_json_store.h"

// The verses the user bookmarked.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class VerseBookmarkStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit VerseBookmarkStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
