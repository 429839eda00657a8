#pragma once

#include "data/bible_study_snapshot.h"

#include <QCoroTask>

// Where the study store loads its data from and saves it to, whole.
class BibleStudyRepository
{
public:
    virtual ~BibleStudyRepository() = default;

    virtual QCoro::Task<BibleStudySnapshot> load() = 0;
    virtual QCoro::Task<> save(BibleStudySnapshot snapshot) = 0;
};
