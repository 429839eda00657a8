#pragma once

#include "services/downloads/downloaded_records_store.h"
#include "services/letters/downloaded_letter.h"

#include <QList>

#include <optional>

// The letters saved one by one for offline reading (DownloadedLetter records), kept
// under their letter's id; the letter data service lists those no installed collection
// holds.
// Kept under the device-wide key "downloaded_letters_v1"; a stored list is read up to its
// first record that does not decode, and records without an id are neither read nor kept.
class DownloadedLettersStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedLettersStore &instance();
    explicit DownloadedLettersStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    static inline const QString kKey = QStringLiteral("downloaded_letters_v1");

    // Every record, newest download first.
    QList<DownloadedLetter> all() const;
    // The record of the letter id, or none.
    std::optional<DownloadedLetter> entryFor(const QString &letterId) const;
    // Inserts or replaces the record under its id (a replaced one keeps its place),
    // persists and notifies; a record without id is ignored.
    Task<> put(DownloadedLetter letter);
    // A record already in its stored JSON form.
    using DownloadedRecordsStore::put;
};
