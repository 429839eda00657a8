#pragma once

#include "services/bible_audio/bible_audio_storage_service.h"

#include <QList>
#include <QString>

#include <functional>

class PreferenceStore;

// Books of a licensed recording whose revision has since been withdrawn are deleted once
// per device: for each row of minimumAudioRevisions not yet swept (its marker
// "<translation>:<minimum>" under kWithdrawnSweptKey), the translation's audio folder keeps
// only the folders of books installed at the minimum revision or later (and, when there is
// none, nothing at all, the credits file included), and the entries below the minimum
// are dropped. A folder that cannot be listed or deleted leaves its row for the next
// start: no marker, no entry dropped. Links are deleted, never followed.
inline const QString kWithdrawnSweptKey = QStringLiteral("bible_audio_withdrawn_swept");

// The entries that remain; the list given when nothing was dropped.
QList<BibleAudioManifestEntry> removeWithdrawnRecordings(
    const QList<BibleAudioManifestEntry> &entries, const std::function<QString()> &audioRoot, PreferenceStore &preferences);
