/*
 * Adds up a catalogue's sizes and words its download button and confirmation, holding no state.
 * The sizes become one optional total in sumBytes, which asksFirst compares with the limit and
 * formatBytes turns into text. An absent total drops the size from the label and makes asksFirst
 * answer true.
 */
#include "features/library/domain/library_download_all_texts.h"

#include <cmath>

namespace LibraryDownloadAllTexts {

namespace {

constexpr qint64 kDownloadAllKib = 1024;
constexpr qint64 kDownloadAllMib = 1048576;
constexpr qint64 kDownloadAllGib = 1073741824;

} // namespace

std::optional<qint64> sumBytes(const QList<std::optional<qint64>> &sizes)
{
    std::optional<qint64> total;
    // Unknown sizes are skipped: none, 5 and 7 give 12, so the total covers the known ones only. A
    // known 0 still gives a total of 0, not none.
    for (const std::optional<qint64> &size : sizes) {
        if (size) {
            total = total.value_or(0) + *size;
        }
    }
    return total;
}

std::optional<QString> formatBytes(std::optional<qint64> bytes)
{
    if (!bytes || *bytes <= 0) {
        return std::nullopt;
    }
    const double b = double(*bytes);
    if (*bytes >= kDownloadAllGib) {
        return QString::number(b / double(kDownloadAllGib), 'f', 1) + QStringLiteral(" GB");
    }
    // Limits are compared in exact bytes before rounding: 1536 bytes is 1.5 and shows as 2 KB,
    // 1572864 bytes is 1.5 and shows as 2 MB.
    if (*bytes < kDownloadAllMib) {
        return QString::number(qint64(std::round(b / double(kDownloadAllKib)))) + QStringLiteral(" KB");
    }
    return QString::number(qint64(std::round(b / double(kDownloadAllMib)))) + QStringLiteral(" MB");
}

QString idleLabel(int count, std::optional<qint64> totalBytes)
{
    const std::optional<QString> size = formatBytes(totalBytes);
    QString inner = QString::number(count);
    if (size) {
        inner += QStringLiteral(" \u00B7 ") + *size;
    }
    return QStringLiteral("Download all (") + inner + QStringLiteral(")");
}

QString downloadingLabel(int completed, int total)
{
    if (total < 1) {
        return QStringLiteral("Downloading\u2026");
    }
    return QStringLiteral("Downloading ") + QString::number(completed) + QStringLiteral(" of ") + QString::number(total)
        + QStringLiteral("\u2026");
}

bool asksFirst(std::optional<qint64> totalBytes)
{
    // Exactly 26214400 bytes starts without a question; one byte more asks.
    return !totalBytes || *totalBytes > kConfirmAboveBytes;
}

QString confirmTitle(const QString &noun)
{
    return QStringLiteral("Download all ") + noun + QStringLiteral("?");
}

QString confirmMessage(int count, const QString &noun, const std::optional<QString> &size)
{
    const QString head = QStringLiteral("This downloads ") + QString::number(count) + QStringLiteral(" ") + noun;
    if (!size) {
        return head + QStringLiteral(" for offline use. It may take a while on a slow connection.");
    }
    return head + QStringLiteral(" \u2014 about ") + *size + QStringLiteral(". Best done on Wi-Fi.");
}

} // namespace LibraryDownloadAllTexts
