/*
 * Starts a letter's narration in the shared player and moves it to the reader's anchors. A start
 * resolves the queue, probes its first source, asks whether the view is still there and only then
 * hands over the track. Seeking works on a track already loaded, recognized by the same body-based
 * id. Its indexes rely on the queue holding one clip per paragraph in section order.
 */
#include "features/letters/application/letter_narration.h"

#include "features/letters/application/letter_audio_download_service.h"
#include "features/letters/domain/letter_narration_follow.h"
#include "features/letters/domain/letter_reader_anchors.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/downloads/binary_download_client.h"
#include "services/hymns/hymn_media.h"

#include <QFileInfo>

QString letterTrackId(const QString &bodyId)
{
    return kLetterTrackPrefix + bodyId;
}

Task<bool> letterClipPlayable(QString source, LetterClipProbe probe)
{
    if (source.startsWith(QLatin1String("http://")) || source.startsWith(QLatin1String("https://"))) {
        if (!probe.urlExists) {
            auto asking = BinaryDownloadClient::exists(QUrl(source));
            co_return co_await asking;
        }
        auto asking = probe.urlExists(QUrl(source));
        co_return co_await asking;
    }
    if (probe.fileExists) {
        co_return probe.fileExists(source);
    }
    // A folder at the path answers false, just like a path with nothing there.
    co_return QFileInfo(source).isFile();
}

QList<int> letterAnchorQueueIndexes(const LetterBody &body)
{
    // The reader anchors by the same rule, so anchor i and queue anchor i name one place.
    const auto labelled = [](const LetterSection &section) { return section.label && !section.label->trimmed().isEmpty(); };
    const bool anyLabel = letterAnchoredBySections(body);
    QList<int> indexes;
    int offset = 0;
    // Take sections with 2, 1 and 3 paragraphs, the first and third labelled: they start at 0 and
    // 3, so the indexes are 0, 3. Without labels they are 0 to 5.
    for (const LetterSection &section : body.sections) {
        if (anyLabel) {
            if (labelled(section)) {
                indexes.append(offset);
            }
        } else {
            for (int j = 0; j < section.paragraphs.size(); ++j) {
                indexes.append(offset + j);
            }
        }
        // Unlabelled sections advance the offset too, since their clips take up places in the
        // queue.
        offset += int(section.paragraphs.size());
    }
    return indexes;
}

void seekLetterAudioToAnchor(HymnAudioPlaybackStore &audio, const LetterBody &body, int anchorIndex)
{
    // An index means something only in this letter's queue; in another track it would jump to an
    // unrelated place.
    if (!audio.isCurrentTrack(letterTrackId(body.id))) {
        return;
    }
    const QList<int> indexes = letterAnchorQueueIndexes(body);
    if (anchorIndex < 0 || anchorIndex >= indexes.size()) {
        return;
    }
    audio.seekToQueueIndex(indexes.at(anchorIndex));
}

Task<LetterNarrationOutcome> startLetterNarration(
    LetterBody body, std::function<bool()> stillShown, std::optional<QString> portraitUrl, LetterNarrationLaunch launch)
{
    QStringList queue;
    if (launch.resolveQueue) {
        auto resolving = launch.resolveQueue(body);
        queue = co_await resolving;
    } else {
        auto resolving = LetterAudioDownloadService::instance().resolveQueue(body);
        queue = co_await resolving;
    }
    if (queue.isEmpty()) {
        co_return LetterNarrationOutcome::noClips;
    }
    auto probing = letterClipPlayable(queue.first(), launch.probe);
    const bool playable = co_await probing;
    // Asked before the probe's answer is used, so a closed view gets gone and not unavailable,
    // which would call for a message. An empty stillShown counts as still shown.
    if (stillShown && !stillShown()) {
        co_return LetterNarrationOutcome::gone;
    }
    if (!playable) {
        co_return LetterNarrationOutcome::unavailable;
    }
    if (!launch.audio) {
        co_return LetterNarrationOutcome::gone;
    }
    HymnAudioPlaybackStore &audio = *launch.audio;
    // Presence decides, not content: a given portrait that is an empty string still keeps the
    // author's portrait from being used.
    const std::optional<QString> artwork = portraitUrl ? portraitUrl : authorPortraitUrl(body.author);
    const QString title = body.shortTitle.value_or(body.title);
    // The player is handed the track and left to load it; a source it refuses is its own
    // concern.
    audio.play(HymnTrack::letter(letterTrackId(body.id), title, body.author, artwork, queue));
    co_return LetterNarrationOutcome::played;
}
