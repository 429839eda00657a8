#pragma once

#include "models/letters/letter_body.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class HymnAudioPlaybackStore;

// A letter read aloud through the app's one player: its track id, whether a clip can be
// played, where each of the reader's anchors starts in the queue, and the decisions that
// start the narration. The views that show the button, the sheet and the rail player stand
// on these.

// "letter:" + the body's id: the narration of every letter is keyed by its body.
QString letterTrackId(const QString &bodyId);

// What the first clip of a queue is probed with; each left out is the real one.
struct LetterClipProbe
{
    // Whether a file exists at the path.
    std::function<bool(const QString &path)> fileExists;
    // A HEAD request answering 200–399 (BinaryDownloadClient::exists).
    std::function<Task<bool>(QUrl url)> urlExists;
};

// An "http://" or "https://" source answers by a HEAD request; anything else is a path
// and answers whether that file exists.
Task<bool> letterClipPlayable(QString source, LetterClipProbe probe = {});

// The queue index each of the reader's anchors leads to. With a labelled section anywhere
// (a label not blank after trimming), one per labelled section: its first paragraph's clip
// (a labelled section without paragraphs gives the next section's first clip, or one past
// the end). Without labels, anchor k leads to clip k.
QList<int> letterAnchorQueueIndexes(const LetterBody &body);

// Moves this letter's narration to the start of the anchor's clip; nothing while another
// track (or none) is loaded or for an anchor outside the list. It never starts audio.
void seekLetterAudioToAnchor(HymnAudioPlaybackStore &audio, const LetterBody &body, int anchorIndex);

// Where a launch gets its player, queue and probe; the queue and probe left out are the
// app's own, the player is the view's (the app's, unless the view was given one).
struct LetterNarrationLaunch
{
    HymnAudioPlaybackStore *audio = nullptr;
    std::function<Task<QStringList>(LetterBody body)> resolveQueue;
    LetterClipProbe probe;
};

enum class LetterNarrationOutcome {
    // The body has no clips: nothing happens and nothing is shown.
    noClips,
    // The track went to the player (not awaited).
    played,
    // The first clip cannot be reached: the caller tells the user kLetterAudioUnavailable.
    unavailable,
    // The calling view went before the checks ended: nothing played, nothing to show.
    gone,
};

inline const QString kLetterAudioUnavailable = QStringLiteral("Audio for this letter isn't available yet.");

// Resolves the body's queue, probes its first clip only and, while `stillShown` holds,
// hands `launch.audio` the letter's track (none given: nothing is played): artwork the given portrait, else the author's
// portrait address; the title the short title, else the title; the author the body's.
// Errors of the queue reach the caller.
Task<LetterNarrationOutcome> startLetterNarration(
    LetterBody body, std::function<bool()> stillShown, std::optional<QString> portraitUrl, LetterNarrationLaunch launch = {});
