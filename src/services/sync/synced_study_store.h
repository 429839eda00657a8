#pragma once

#include "data/bible_study_snapshot.h"
#include "utils/task.h"

#include <QObject>

// The study data as the study sync keeps it in step: the flag shown while a pull runs,
// the snapshot held now, and the merged snapshot handed back. The study store is the
// app's; the sync owns only this face of it.
class SyncedStudyStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Notifies when the flag changes.
    virtual void setSyncing(bool syncing) = 0;
    virtual BibleStudySnapshot currentSnapshot() const = 0;
    // Takes a merged snapshot over; never pushes.
    virtual Task<> refreshFromSync(BibleStudySnapshot snapshot) = 0;
};
