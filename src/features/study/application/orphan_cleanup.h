#pragma once

#include <QCoroTask>

class PreferenceStore;

// Once per device (marker "data_integrity_orphan_cleanup_v1"): prunes per-user data left
// without an owner in every user namespace.
//
// Stand-in: no record kind can be orphaned yet (the study records keep their links in
// one snapshot), so only the marker is written.
QCoro::Task<> pruneOrphanedUserData(PreferenceStore *prefs = nullptr);
