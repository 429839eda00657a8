#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the journal recording's play bar shows for one state of the app-wide player: plain
// numbers, so the bar only paints them.

// A moment as "1:02:05" from an hour on, else "12:07"; seconds truncated, zero is "0:00".
QString _fmt(qint64 milliseconds);

// The player as the bar sees it. Position and duration are the verse looper's values, which
// for a journal track are the player's own.
struct JournalPlayBarInputs
{
    // The player's current track is this entry's.
    bool current = false;
    bool storePlaying = false;
    // The entry's recorded length, when known.
    std::optional<qint64> entryDurationMs = std::nullopt;
    qint64 storeDurationMs = 0;
    qint64 storePositionMs = 0;
};

struct JournalPlayBarValues
{
    bool playing = false;
    // The slider seeks only while the player holds this entry's track.
    bool sliderEnabled = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    // The position clamped to [0, maximum]; 0 of 1 for an unknown length.
    int sliderValue = 0;
    int sliderMaximum = 1;
    // "12:07 / 48:30".
    QString label;

    bool operator==(const JournalPlayBarValues &) const = default;
};

// The entry's length until the current player knows a longer-than-zero one; the position
// only while current.
JournalPlayBarValues journalPlayBarValues(const JournalPlayBarInputs &inputs);
