#pragma once

#include "data/study_row_ids.h"

#include <QString>

class PreferenceStore;

// The soft deletions of study rows this device knows of, per user: the deleted ids of
// its last pull plus what its own saves soft-deleted. They tell a re-created record
// (a passage "john_3_16" saved again after its deletion) from a stale copy that a
// deletion elsewhere must remove: a known deletion whose id is in the local data was
// re-created here.
class KnownStudyDeletions
{
public:
    static inline const QString kBaseKey = QStringLiteral("study_known_deletions_v1");

    // Without a store: the process's preference store, taken at each call.
    explicit KnownStudyDeletions(PreferenceStore *prefs = nullptr);

    // Empty when nothing (or nothing readable) is stored for the user.
    StudyRowIds load(const QString &userId) const;
    void store(const QString &userId, const StudyRowIds &ids) const;

    // The user's namespaced key; the same as UserSession::key while that user is signed in.
    static QString keyFor(const QString &userId);

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
};
