#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The words of the library's restore sheet: the offer, the progress line and bar, and
// the outcome, apart from the sheet so that they are read the same in every state.
struct LibraryRestoreTexts
{
    // "1 item", "3 items".
    static QString _plural(int count);
    // "1023 B", "2 KB" (halves away from zero), "5.0 MB" below 10 MB, "15 MB" from 10 on;
    // no larger unit.
    static QString _formatBytes(qint64 bytes);
    // "You previously downloaded 3 items (~12.4 MB) on another device. Re-download them
    // now?"; no size in parentheses below 1 byte.
    static QString offer(int count, qint64 totalBytes);
    // "Restoring 2 of 3… 40%" while items remain, "Finishing up…" once all are done.
    static QString progress(int doneItems, int total, double itemFraction);
    // The bar's value, (done + fraction) ÷ total within 0..1; none (indeterminate) for no
    // items.
    static std::optional<double> progressValue(int doneItems, int total, double itemFraction);
    // "Restored 2 items." or "Restored 0, 3 couldn't be downloaded. Try those again from
    // the Library."
    static QString done(int restored, int failed);
};
