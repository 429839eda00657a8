#pragma once

#include <QString>

class PreferenceStore;

// Whether the reader's first-run coachmark over words and verses was seen on this
// device. Older builds kept the flag per user; any user's flag counts and is carried
// over to the device-wide key.
class BibleCoachmarkFlag
{
public:
    static inline const QString kSeenKey = QStringLiteral("bible_word_verse_coachmark_seen_v1");

    // False on any preference error.
    static bool isSeen(PreferenceStore &prefs);
    static void markSeen(PreferenceStore &prefs);
};
