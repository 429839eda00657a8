/*
 * Builds the sentences shown around a whole-edition audio download from plain counts, sizes and
 * errors, keeping no state. The question takes its size wording from editionSizeText, and the
 * closing message takes its singular or plural from bookCount.
 */
#include "features/library/domain/bible_audio_texts.h"

#include <cmath>

namespace BibleAudioTexts {

std::optional<QString> editionSizeText(std::optional<qint64> bytes)
{
    if (!bytes || *bytes < 1) {
        return std::nullopt;
    }
    constexpr qint64 kGigabyte = 1000000000;
    // The unit is chosen from the exact byte count before rounding: 1,500,000 is 1.5 and rounds to
    // 2 MB, while 1,340,000,000 gives 1.3 GB.
    if (*bytes < kGigabyte) {
        return QString::number(std::llround(double(*bytes) / 1e6)) + QStringLiteral(" MB");
    }
    return QString::number(double(*bytes) / 1e9, 'f', 1) + QStringLiteral(" GB");
}

QString downloadAllTitle(const QString &editionName)
{
    return QStringLiteral("Download all of ") + editionName + QStringLiteral("?");
}

QString downloadAllMessage(int missingBooks, std::optional<qint64> editionBytes)
{
    const QString count = QString::number(missingBooks);
    const std::optional<QString> size = editionSizeText(editionBytes);
    const QString sentence = size
        ? QStringLiteral("This downloads ") + count + QStringLiteral(" books — about ") + *size + QStringLiteral(" of audio.")
        : QStringLiteral("This downloads ") + count + QStringLiteral(" books of audio.");
    return sentence + QStringLiteral(" You can stop at any time, and books already downloaded are skipped.");
}

QString bookCount(int books)
{
    return books == 1 ? QStringLiteral("1 book") : QString::number(books) + QStringLiteral(" books");
}

QString runResultMessage(int books, bool cancelled, const std::optional<QString> &error)
{
    // Cancelling is tested first, so a stopped run reports its count even when that is 0 or an
    // error was recorded.
    if (cancelled) {
        return QStringLiteral("Stopped after ") + bookCount(books) + QStringLiteral(".");
    }
    if (books == 0) {
        return error ? QStringLiteral("Download failed: ") + *error : QStringLiteral("No audio found for these books yet.");
    }
    if (!error) {
        return QStringLiteral("Downloaded ") + bookCount(books) + QStringLiteral(".");
    }
    // Once a book is installed the error's own text is dropped; only its presence changes the
    // sentence.
    return QStringLiteral("Downloaded ") + bookCount(books) + QStringLiteral("; some audio was unavailable.");
}

} // namespace BibleAudioTexts
