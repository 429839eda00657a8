#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The words of the Bible audio catalogue's whole-edition download: its question and the
// snack that ends a run.
namespace BibleAudioTexts {

// The whole edition's size in decimal units, as the question before downloading all of
// it states it: whole "1000 MB" below 1,000,000,000 bytes, from there "1.0 GB" with one
// decimal; none without a size (absent or below 1).
std::optional<QString> editionSizeText(std::optional<qint64> bytes);
// "Download all of <edition>?"
QString downloadAllTitle(const QString &editionName);
// "This downloads 40 books — about 1.2 GB of audio. You can stop at any time, and books
// already downloaded are skipped." ("books" also for one; without a size "… 40 books of
// audio. …").
QString downloadAllMessage(int missingBooks, std::optional<qint64> editionBytes);
// "1 book" or "N books".
QString bookCount(int books);
// How a run ended, `books` counting those installed: "Stopped after 3 books.",
// "Downloaded 12 books." or "Downloaded 12 books; some audio was unavailable."; a run that
// installed nothing says so instead of a count: "Download failed: <the first error>", or
// "No audio found for these books yet." when no book failed.
QString runResultMessage(int books, bool cancelled, const std::optional<QString> &error);

} // namespace BibleAudioTexts
