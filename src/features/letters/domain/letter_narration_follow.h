#pragma once

#include "models/letters/letter_body.h"
#include "shared/state/narration_follow_hold.h"

#include <QString>

#include <chrono>
#include <optional>

class Clock;

// The letter reader's side of narration, without the page: which paragraph the narration
// reads, when the page scrolls to it, and whether leaving the page stops the narration.

// What a letter's narration track id starts with, before the body's id.
inline const QString kLetterTrackPrefix = QStringLiteral("letter:");

// Where narration stands in a letter: a paragraph within a section, both from 0.
struct LetterNarratedPosition
{
    int paragraph = 0;
    int section = 0;

    bool operator==(const LetterNarratedPosition &) const = default;
};

// The paragraph of the body the queue index reads while the loaded track is the body's
// narration ("letter:" + body id); none for another track or none, a negative index or
// one at or past the letter's paragraph count.
std::optional<LetterNarratedPosition> letterNarratedPosition(const std::optional<QString> &trackId, int queueIndex, const LetterBody &body);

// The paragraph's key text, as the body's paragraph views are keyed: "section:paragraph".
QString letterParagraphKey(const LetterNarratedPosition &position);

// When the page follows the narrated paragraph: the one followed last is not followed
// again, and for six seconds after a user drag nothing is, nor remembered. The page
// scrolls the paragraph's top 12 % down the viewport over 480 ms, easing out.
class LetterNarrationFollow
{
public:
    static constexpr std::chrono::milliseconds kUserScrollHold = NarrationFollowHold::kUserScrollHold;
    static constexpr double kAlignment = 0.12;
    static constexpr std::chrono::milliseconds kScrollDuration{480};

    explicit LetterNarrationFollow(const Clock &clock);

    // A user drag on the narrow page.
    void noteUserScroll() { m_hold.noteUserScroll(); }
    // The paragraph key to bring into view for the narrated position, or none.
    std::optional<QString> follow(const std::optional<LetterNarratedPosition> &position);

    qint64 suspendedUntilMs() const { return m_hold.heldUntilMs(); }
    const std::optional<QString> &lastFollowedParagraph() const { return m_hold.lastFollowed(); }

private:
    NarrationFollowHold m_hold;
};

// Whether leaving the reader of `routeLetterId` stops the loaded track: only a letter's
// narration whose id after "letter:" is the route's letter id or the loaded body's id.
bool letterNarrationStopsOnLeave(const std::optional<QString> &trackId, const QString &routeLetterId, const std::optional<QString> &bodyId);
