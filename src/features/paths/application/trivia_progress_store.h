#pragma once

#include "services/preferences/per_user_json_store.h"

// Progress through the Bible trivia.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class TriviaProgressStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static TriviaProgressStore &instance();
    explicit TriviaProgressStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
