#pragma once

#include "data/bible_study_snapshot.h"
#include "utils/task.h"

class PreferenceStore;

// Where the study store loads its data from and saves it to, whole.
class BibleStudyRepository
{
public:
    virtual ~BibleStudyRepository() = default;

    virtual Task<BibleStudySnapshot> load() = 0;
    virtual Task<> save(BibleStudySnapshot snapshot) = 0;

    // The device store the repository keeps its data in, when it keeps it on the device:
    // the study store keeps its per-user flags beside the data. Null otherwise.
    virtual PreferenceStore *devicePreferences() { return nullptr; }

    // Moves each stored value of the current user that does not decode out of the way,
    // so that the next load reads the others; returns the keys moved. None by default.
    virtual QStringList setAsideUnreadable() { return {}; }
};
