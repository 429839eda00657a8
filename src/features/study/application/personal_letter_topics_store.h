#pragma once

#include "shared/state/per_user_json_store.h"

// The user's study topics tagged on letter sections. Unlike the letter links it stays on
// the device: no row sync.
//
// Stand-in: it keeps its per-user key and its loading; its records, the lookups by
// section and the tagging come with the letter reader.
class PersonalLetterTopicsStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    explicit PersonalLetterTopicsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
