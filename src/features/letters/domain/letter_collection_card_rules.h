#pragma once

#include "shared/state/library_part_state.h"

#include <QString>

#include <optional>

// What a letter collection's card on "Browse Letters" shows and offers, without its views.

// Narrated bodies and all bodies of an installed collection.
struct LetterCollectionAudioStatus
{
    int downloaded = 0;
    int total = 0;

    bool operator==(const LetterCollectionAudioStatus &) const = default;
};

// The narration part of a collection: busy while its download or removal runs here; not
// installed, without a status or without bodies unavailable; every body narrated
// installed; otherwise available.
LibraryPartState letterCollectionAudioState(bool busy, bool installed, const std::optional<LetterCollectionAudioStatus> &status);

// A collection has narration unless its narration size is exactly 0 (unknown counts as
// having it).
bool letterCollectionHasNarration(const std::optional<qint64> &audioSizeBytes);

// "1.4 MB text · 38.2 MB narration", "1.4 MB text · no narration"; empty without parts.
QString letterCollectionSizeLine(const std::optional<qint64> &textBytes, const std::optional<qint64> &audioBytes);

// "Read & listen" for a collection with narration, else "Read letters".
QString letterCollectionOpenLabel(const std::optional<qint64> &audioSizeBytes);

// The text chip: busy while downloading or removing, else installed or available.
LibraryPartState letterCollectionTextState(bool downloading, bool removing, bool installed);

// The narration chip: the narration part's state when the collection has narration,
// else unavailable.
LibraryPartState letterCollectionNarrationChipState(const std::optional<qint64> &audioSizeBytes, LibraryPartState audioState);

// Whether the narration chip's tap removes (narration there and installed) or downloads.
bool letterCollectionNarrationChipRemoves(const std::optional<qint64> &audioSizeBytes, LibraryPartState audioState);

// The removal dialogs: the narration's item name and message, and the text removal's
// message when some of its letters' narration is on the device (none: the default).
QString letterNarrationRemovalName(const QString &label);
QString letterNarrationRemovalMessage(const QString &label);
std::optional<QString> letterCollectionRemovalMessage(const QString &author, int narratedBodies);

// The app-wide narration button: the letters still without narration (kept within 0 and
// the installed letters), and its label; none while there is nothing to fetch and no run.
int letterNarrationRemaining(int installedLetters, int narrationRecords);
std::optional<QString> letterNarrationButtonLabel(bool downloading, int completed, int total, int installedLetters, int narrationRecords);
