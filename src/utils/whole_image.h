#pragma once

#include <QByteArray>

// Whether `bytes` hold a whole picture file of the kinds artwork comes in (PNG, JPEG, GIF,
// WebP): the kind's signature where it starts and its end mark (or stated length) where
// it ends. A file cut short, or another file under a picture's name (an error page), is
// not one. No pixel is decoded: code without the GUI library asks this before it keeps a
// picture.
bool isWholeImageFile(const QByteArray &bytes);
