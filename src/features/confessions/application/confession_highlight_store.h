#pragma once

#include "shared/state/per_user_json_store.h"

// The user's highlights in confession documents.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class ConfessionHighlightStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static ConfessionHighlightStore &instance();
    explicit ConfessionHighlightStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
