#pragma once

#include "services/downloads/downloaded_records_store.h"
#include "services/letters/downloaded_letter.h"

#include <QList>

#include <optional>

// The letters saved one by one for offline reading (DownloadedLetter records), kept
// under their letter's id; the letter data service lists those no installed collection
// holds.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; the
// downloads that fill it come with its feature.
class DownloadedLettersStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedLettersStore &instance();
    explicit DownloadedLettersStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Every record, newest download first. A record that does not decode is left out
    // (logged).
    QList<DownloadedLetter> letters() const;
    // The record of the letter id, or none (also when it does not decode).
    std::optional<DownloadedLetter> letterFor(const QString &letterId) const;
};
