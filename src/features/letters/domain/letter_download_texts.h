#pragma once

#include <QString>
#include <QtGlobal>

namespace LetterDownloadTexts {

// A download's size as the letters' downloads list shows it: whole kilobytes below a tenth
// of a megabyte ("0 KB", "98 KB"), else megabytes with one decimal below ten ("4.8 MB")
// and none from ten on ("10 MB").
QString _fmtBytes(qint64 bytes);

// "1 letter", "3 letters".
QString letterCountText(int count);

} // namespace LetterDownloadTexts
