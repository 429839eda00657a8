#pragma once

#include "shared/state/per_user_json_store.h"

// The review quizzes' Leitner boxes.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; its records, mutations and remote sync come with its feature.
class ReviewStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    static ReviewStore &instance();
    explicit ReviewStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
