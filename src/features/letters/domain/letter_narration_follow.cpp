/*
 * Ties a running narration to the letter on the page. letterNarratedPosition turns a flat queue
 * index into section and paragraph, and LetterNarrationFollow passes that position as key text to
 * the hold it owns, which answers with the key to scroll to, or none.
 */
#include "features/letters/domain/letter_narration_follow.h"

#include "features/letters/domain/letter_reader_anchors.h"

std::optional<LetterNarratedPosition> letterNarratedPosition(const std::optional<QString> &trackId, int queueIndex, const LetterBody &body)
{
    if (!trackId || *trackId != kLetterTrackPrefix + body.id || queueIndex < 0) {
        return std::nullopt;
    }
    int before = 0;
    // The queue index counts paragraphs across sections. With sections of 3 and 2 paragraphs,
    // index 4 passes the first (before becomes 3) and lands in section 1, paragraph 1.
    for (int i = 0; i < body.sections.size(); ++i) {
        const int count = int(body.sections.at(i).paragraphs.size());
        if (queueIndex < before + count) {
            return LetterNarratedPosition{queueIndex - before, i};
        }
        before += count;
    }
    return std::nullopt;
}

QString letterParagraphKey(const LetterNarratedPosition &position)
{
    return letterParagraphKeyText(position.section, position.paragraph);
}

LetterNarrationFollow::LetterNarrationFollow(const Clock &clock)
    : m_hold(clock)
{ }

std::optional<QString> LetterNarrationFollow::follow(const std::optional<LetterNarratedPosition> &position)
{
    return m_hold.follow(position ? std::optional<QString>(letterParagraphKey(*position)) : std::nullopt);
}

bool letterNarrationStopsOnLeave(const std::optional<QString> &trackId, const QString &routeLetterId, const std::optional<QString> &bodyId)
{
    if (!trackId || !trackId->startsWith(kLetterTrackPrefix)) {
        return false;
    }
    const QString id = trackId->mid(kLetterTrackPrefix.size());
    // Without a body id, the route's letter id alone decides.
    return id == routeLetterId || (bodyId && id == *bodyId);
}
