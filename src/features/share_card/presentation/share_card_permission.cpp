/*
 * Grants the save unconditionally; the widget is ignored and may be null.
 */
#include "features/share_card/presentation/share_card_permission.h"

bool ensurePhotoSaveAccess(const QWidget *)
{
    return true;
}
