/*
 * Words byte sizes and letter counts for display, holding no state.
 */
#include "features/letters/domain/letter_download_texts.h"

#include <cmath>

namespace LetterDownloadTexts {

QString _fmtBytes(qint64 bytes)
{
    if (bytes < 1) {
        return QStringLiteral("0 KB");
    }
    const double megabytes = double(bytes) / 1048576.0;
    // The unit is chosen before rounding: 104857 bytes fall just short of 0.1 and read "102 KB",
    // 104858 read "0.1 MB".
    if (megabytes >= 0.1) {
        return QString::number(megabytes, 'f', megabytes < 10 ? 1 : 0) + QStringLiteral(" MB");
    }
    // std::round takes halves away from zero.
    return QString::number(qint64(std::round(double(bytes) / 1024.0))) + QStringLiteral(" KB");
}

QString letterCountText(int count)
{
    return count == 1 ? QStringLiteral("1 letter") : QStringLiteral("%1 letters").arg(count);
}

} // namespace LetterDownloadTexts
