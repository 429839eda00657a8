#pragma once

#include "shared/state/per_user_json_store.h"

// The results of the user's topic scans.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class TopicScanResultsStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit TopicScanResultsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
