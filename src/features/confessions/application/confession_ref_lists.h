#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class PreferenceStore;

// How the confession stores keep their reference lists: each a string list under its own
// per-user key, cleaned on every read and every write (ConfessionRefCodec::_sanitizeRefs).

// The cleaned list under `key`. A row that is there but reads as no string list is kept
// aside (PerUserJsonStore::keepDamagedValue) and reads as the empty list.
QStringList readConfessionRefList(
    PreferenceStore &prefs, const QString &key, const QString &tag, std::optional<int> maxItems = std::nullopt);
// Writes the list; a failed write is logged under `tag`, and memory stays ahead of storage
// until the next change.
void writeConfessionRefList(PreferenceStore &prefs, const QString &key, const QStringList &refs, const QString &tag);
