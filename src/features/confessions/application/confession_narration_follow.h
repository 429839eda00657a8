#pragma once

#include "models/confession_document.h"
#include "shared/state/narration_follow_hold.h"

#include <QString>

#include <chrono>
#include <optional>

class Clock;
class HymnAudioPlaybackStore;

// The confession reader's side of narration: whether the player holds this document's
// narration, which section it reads, moving it to a section, and when the page should
// scroll to the section being read.

// The player holds a confession track of the document: "confession:<id>" or
// "confession:<id>::<wording>".
bool _isDocAudioTrack(const HymnAudioPlaybackStore &audio, const ConfessionDocument &document);

// The id of the section the document's narration reads; none for another track or a
// queue index outside the sections.
std::optional<QString> _activeAudioSectionId(const HymnAudioPlaybackStore &audio, const ConfessionDocument &document);

// Moves the document's narration to the start of the section; nothing for another track
// or a section the document does not hold.
void _seekAudioToSection(HymnAudioPlaybackStore &audio, const ConfessionDocument &document, const QString &sectionId);

// Decides when the page follows the narrated section. A user drag holds following for six
// seconds; the section reached after the hold is followed then.
class ConfessionNarrationFollow
{
public:
    static constexpr std::chrono::milliseconds kUserScrollHold = NarrationFollowHold::kUserScrollHold;
    // Where and how the page scrolls to the followed section.
    static constexpr double kAlignment = 0.08;
    static constexpr std::chrono::milliseconds kScrollDuration{480};

    ConfessionNarrationFollow(const HymnAudioPlaybackStore &audio, const Clock &clock);

    // The reader calls this on every user drag of its page.
    void _noteUserSectionScroll();

    // Run when the player's track id or queue index changes: the section to scroll into
    // view, or none (another track, the same section again, or within the hold, which
    // leaves the last followed section as it was).
    std::optional<QString> _followNarratedSection(const ConfessionDocument &document);

    const std::optional<QString> &lastFollowedSectionId() const { return m_hold.lastFollowed(); }

private:
    const HymnAudioPlaybackStore &m_audio;
    NarrationFollowHold m_hold;
};
