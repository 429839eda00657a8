#pragma once

#include <QCoroTask>
#include <QStringList>

// Patches installed commentaries whose catalogue version is newer; answers the patched ids.
//
// Stand-in: the commentary catalogue is not published yet, so nothing is ever patched.
class CommentaryPatchService
{
public:
    static CommentaryPatchService &instance();
    QCoro::Task<QStringList> refreshOutdatedInstalls();
};
