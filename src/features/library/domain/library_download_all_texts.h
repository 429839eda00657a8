#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The words and figures of a catalogue's "Download all" button, apart from the button so
// that they read the same wherever a catalogue places one.
namespace LibraryDownloadAllTexts {

// Above this many bytes (25 MiB), or without a size, the user is asked first.
inline constexpr qint64 kConfirmAboveBytes = 26214400;

// The sum of the known sizes; none when no size is known.
std::optional<qint64> sumBytes(const QList<std::optional<qint64>> &sizes);
// 1024-based: none for no size or nothing; "1.0 GB" with one decimal from a gibibyte,
// whole "1024 KB" below a mebibyte, else whole "12 MB".
std::optional<QString> formatBytes(std::optional<qint64> bytes);
// "Download all (3)" or "Download all (3 · 12 MB)".
QString idleLabel(int count, std::optional<qint64> totalBytes);
// "Downloading…" while the walk has no total yet, else "Downloading 1 of 4…".
QString downloadingLabel(int completed, int total);
// Whether starting asks first.
bool asksFirst(std::optional<qint64> totalBytes);
// "Download all letter collections?"
QString confirmTitle(const QString &noun);
// The question's text, with the size when there is one.
QString confirmMessage(int count, const QString &noun, const std::optional<QString> &size);

} // namespace LibraryDownloadAllTexts
