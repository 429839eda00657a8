/*
 * Ticks and unticks link ids in a list of limited length.
 */
#include "features/study/domain/study_ref_selection.h"

bool toggleStudyRefId(QStringList &selectedIds, const QString &linkId)
{
    // Removal comes first, so a ticked id comes off even when the list is full.
    if (selectedIds.removeOne(linkId)) {
        return true;
    }
    if (selectedIds.size() >= StudyRefSelection::kMaxSelected) {
        return false;
    }
    selectedIds.append(linkId);
    return true;
}
