/*
 * Maps what is known about a letter collection (busy flags, byte sizes, counts of narrated
 * letters) to the chip states, labels and dialog texts of its card. The functions hold no state,
 * so each answer depends on the arguments alone. An absent narration size and a size of 0 mean
 * different things: letterCollectionHasNarration draws that line, and the open label and both
 * narration chip functions go through it.
 */
#include "features/letters/domain/letter_collection_card_rules.h"

#include "services/bible/reference_format.h"

#include <QStringList>

#include <algorithm>

LibraryPartState letterCollectionAudioState(bool busy, bool installed, const std::optional<LetterCollectionAudioStatus> &status)
{
    if (busy) {
        return LibraryPartState::busy;
    }
    // The zero total has to be caught here, as the comparison below would take 0 of 0 as
    // installed.
    if (!installed || !status || status->total == 0) {
        return LibraryPartState::unavailable;
    }
    return status->downloaded >= status->total ? LibraryPartState::installed : LibraryPartState::available;
}

bool letterCollectionHasNarration(const std::optional<qint64> &audioSizeBytes)
{
    return !audioSizeBytes || *audioSizeBytes != 0;
}

QString letterCollectionSizeLine(const std::optional<qint64> &textBytes, const std::optional<qint64> &audioBytes)
{
    QStringList parts;
    if (textBytes) {
        parts << formatByteSize(*textBytes) + QStringLiteral(" text");
    }
    // An absent size leaves its part out altogether, while a known size below 1 is spelled out.
    if (audioBytes) {
        parts << (*audioBytes < 1 ? QStringLiteral("no narration") : formatByteSize(*audioBytes) + QStringLiteral(" narration"));
    }
    return parts.join(QStringLiteral(" · "));
}

QString letterCollectionOpenLabel(const std::optional<qint64> &audioSizeBytes)
{
    return letterCollectionHasNarration(audioSizeBytes) ? QStringLiteral("Read & listen") : QStringLiteral("Read letters");
}

LibraryPartState letterCollectionTextState(bool downloading, bool removing, bool installed)
{
    if (downloading || removing) {
        return LibraryPartState::busy;
    }
    return installed ? LibraryPartState::installed : LibraryPartState::available;
}

LibraryPartState letterCollectionNarrationChipState(const std::optional<qint64> &audioSizeBytes, LibraryPartState audioState)
{
    return letterCollectionHasNarration(audioSizeBytes) ? audioState : LibraryPartState::unavailable;
}

bool letterCollectionNarrationChipRemoves(const std::optional<qint64> &audioSizeBytes, LibraryPartState audioState)
{
    // Both tests are needed: with a known size of 0, even an installed state does not make the tap
    // a removal.
    return letterCollectionHasNarration(audioSizeBytes) && audioState == LibraryPartState::installed;
}

QString letterNarrationRemovalName(const QString &label)
{
    return label + QStringLiteral(" narration");
}

QString letterNarrationRemovalMessage(const QString &label)
{
    return QStringLiteral("The narration for ") + label + QStringLiteral(" will be deleted from this device. The letters themselves stay.");
}

std::optional<QString> letterCollectionRemovalMessage(const QString &author, int narratedBodies)
{
    if (narratedBodies < 1) {
        return std::nullopt;
    }
    return author + QStringLiteral("'s letters and their narration will no longer be available offline.");
}

int letterNarrationRemaining(int installedLetters, int narrationRecords)
{
    // The upper bound is itself kept at 0 or more because std::clamp needs a low bound no greater
    // than the high one. With 5 letters and 7 records, -2 becomes 0; with 5 and 2 the answer is 3.
    return std::clamp(installedLetters - narrationRecords, 0, std::max(0, installedLetters));
}

std::optional<QString> letterNarrationButtonLabel(bool downloading, int completed, int total, int installedLetters, int narrationRecords)
{
    if (downloading) {
        // A run whose total is still below 1 gets a label without counts, so it does not read "0
        // of 0".
        if (total < 1) {
            return QStringLiteral("Downloading narration…");
        }
        return QStringLiteral("Downloading narration — %1 of %2…").arg(completed).arg(total);
    }
    const int remaining = letterNarrationRemaining(installedLetters, narrationRecords);
    if (installedLetters == 0 || remaining == 0) {
        return std::nullopt;
    }
    // "letters" stays plural, also for one.
    return QStringLiteral("Download narration (%1 letters)").arg(remaining);
}
