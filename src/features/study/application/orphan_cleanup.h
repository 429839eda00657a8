#pragma once

#include "utils/task.h"

#include <QString>
#include <QStringList>

class PreferenceStore;

// Once per device (marker "data_integrity_orphan_cleanup_v1"), before the study store
// loads: in every user namespace found on the device, removes the study links, notes and
// marks whose passage is missing and the passage-topic entries of missing passages, and
// sets every topic's passage count to the entries that name it. It works on the stored
// JSON values of the study repository directly.
//
// Nothing removed is lost: the removed elements of a namespace are first added to
// "bible_orphans_backup_v1_<namespace>" (collection name → list of removed elements; the
// passage-topic entries as an object), written in one batch with the pruned values. A
// value that does not decode, or is of the wrong shape, fails the run before anything of
// its namespace is written; the marker stays unset and the next start runs it again.
Task<> pruneOrphanedUserData(PreferenceStore *prefs = nullptr);

namespace OrphanCleanup {

inline const QString kMarker = QStringLiteral("data_integrity_orphan_cleanup_v1");
inline const QString kBackupBase = QStringLiteral("bible_orphans_backup_v1_");

// The namespaces named by the store's keys: each key beginning "bible_" and holding
// "_user_" names the rest of it from that first "_user_"'s "user_", each once, in key
// order. Copies of damaged values kept aside ("..._damaged_v<n>") name no namespace.
QStringList userNamespaces(const QStringList &keys);

} // namespace OrphanCleanup
