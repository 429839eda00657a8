/*
 * Restore figures become sentences and a bar value here, without any state: each function depends
 * on its arguments alone. The offer and the outcome share the singular and plural wording, and the
 * progress text and the bar take the same three figures, so a caller should pass both the same
 * ones.
 */
#include "features/library/domain/library_restore_texts.h"

#include <algorithm>
#include <cmath>

QString LibraryRestoreTexts::_plural(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
}

QString LibraryRestoreTexts::_formatBytes(qint64 bytes)
{
    // The unit is chosen before rounding, so 1048575 bytes read "1024 KB" and not "1.0 MB".
    if (bytes < 1048576) {
        if (bytes < 1024) {
            return QString::number(bytes) + QStringLiteral(" B");
        }
        // std::round takes halves away from zero.
        return QString::number(qint64(std::round(double(bytes) / 1024.0))) + QStringLiteral(" KB");
    }
    const double megabytes = double(bytes) / 1048576.0;
    return QString::number(megabytes, 'f', megabytes < 10 ? 1 : 0) + QStringLiteral(" MB");
}

QString LibraryRestoreTexts::offer(int count, qint64 totalBytes)
{
    // An unknown or zero size drops the whole parenthesis, its leading space included.
    const QString size = totalBytes < 1 ? QString() : QStringLiteral(" (~") + _formatBytes(totalBytes) + QStringLiteral(")");
    return QStringLiteral("You previously downloaded ") + _plural(count) + size + QStringLiteral(" on another device. Re-download ")
        + (count == 1 ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral(" now?");
}

QString LibraryRestoreTexts::progress(int doneItems, int total, double itemFraction)
{
    if (doneItems >= total) {
        return QStringLiteral("Finishing up\u2026");
    }
    // The item under way is one past those done: 1 done of 3 shows "Restoring 2 of 3".
    const int current = std::clamp(doneItems + 1, 1, std::max(total, 1));
    return QStringLiteral("Restoring ") + QString::number(current) + QStringLiteral(" of ") + QString::number(total)
        + QStringLiteral("\u2026 ") + QString::number(qint64(std::round(itemFraction * 100))) + QStringLiteral("%");
}

std::optional<double> LibraryRestoreTexts::progressValue(int doneItems, int total, double itemFraction)
{
    // Leaves before the division by the total; with no items there is no share to show.
    if (total == 0) {
        return std::nullopt;
    }
    return std::clamp((doneItems + itemFraction) / total, 0.0, 1.0);
}

QString LibraryRestoreTexts::done(int restored, int failed)
{
    if (failed > 0) {
        return QStringLiteral("Restored ") + QString::number(restored) + QStringLiteral(", ") + QString::number(failed)
            + QStringLiteral(" couldn't be downloaded. Try those again from the Library.");
    }
    return QStringLiteral("Restored ") + _plural(restored) + QStringLiteral(".");
}
