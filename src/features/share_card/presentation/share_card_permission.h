#pragma once

class QWidget;

// Whether the app may add the card to the photo library, asking the user first where the
// platform has one. The Linux desktop has no photo library and so nothing to ask: the
// answer is yes, and the save itself then says why it cannot be done.
bool ensurePhotoSaveAccess(const QWidget *view);
