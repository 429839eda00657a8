#pragma once

#include "models/bible_models.h"
#include "services/word_study/word_study_models.h"

#include <QList>
#include <QString>

#include <optional>

class HymnAudioPlaybackStore;

// How far the reader has come through a passage: 1 when it fits (no scroll range), else
// the offset over the range, clamped to 0…1. The view takes the new value only when it
// moved by more than kDevotionalProgressThreshold.
inline constexpr double kDevotionalProgressThreshold = 0.005;
double devotionalPassageProgress(double offset, double maxExtent);
// The new progress to take, none while it moved by the threshold or less.
std::optional<double> devotionalProgressUpdate(double current, double offset, double maxExtent);

// What the narration control of a passage shows.
enum class DevotionalListenState { idle, loadedPaused, loadedPlaying };

// The track id of a chapter's narration: "bible:" + translation + ":" + book.
QString devotionalListenWantId(const QString &translationId, const QString &bookId);
// Loaded when the player's track is this book's narration in this translation and the
// queue stands on `chapter` (the track's first chapter plus the queue index).
DevotionalListenState devotionalListenState(
    const HymnAudioPlaybackStore &audio, const QString &translationId, const QString &bookId, int chapter);

// One piece of a verse as the devotional verse list lays it out: a word with its
// alignment or the plain text around it.
struct DevotionalVerseSpan
{
    QString text;
    // Studiable words only: the key the word is counted under, its occurrence among
    // earlier words with the same key, and its Strong's number.
    QString key = {};
    int occurrence = -1;
    QString strong = {};
    bool studiable = false;

    bool operator==(const DevotionalVerseSpan &) const = default;
};

// The key a verse-list word is counted under: a word of Hebrew or Greek letters folded as
// the tagged text folds it; any other word without its leading and trailing runs of
// non-alphanumerics, lower-cased, with the remaining non-alphanumeric runs removed.
// Alphanumeric: A–Z, a–z, 0–9 and the Latin-1 letters.
QString devotionalVerseSpanKey(const QString &token);

// The display text cut into spans against the verse's alignment ("<key>|<n>" → Strong's
// number). No alignment, or an empty one, gives one plain span of the whole text; else
// each token is a span and a studiable token's following space is a plain span of its own
// (so an underline never runs under it). A token looks up "<key>|<n>", then "<key>|0".
QList<DevotionalVerseSpan> devotionalVerseSpans(const QString &displayText, const VerseAlignmentMap *alignment);

// The word gesture a span carries: "tap" while the underlines are on, "hold" while off,
// then "|" verse "|" key "|" occurrence. One recognizer per key for the list's life.
QString devotionalRecognizerKey(bool underlines, int verse, const QString &key, int occurrence);

// Following the verse being narrated. A user scroll pauses it for kPauseMs.
class DevotionalVerseFollow
{
public:
    static constexpr qint64 kPauseMs = 6000;
    static constexpr double kAlignment = 0.3;
    static constexpr int kFirstRevealMs = 420;
    static constexpr int kLaterRevealMs = 200;
    static constexpr int kMaxJumps = 2;
    static constexpr double kMinJumpPx = 8.0;

    void noteUserScroll(qint64 nowMs) { m_pauseUntilMs = nowMs + kPauseMs; }
    qint64 pauseUntilMs() const { return m_pauseUntilMs; }
    std::optional<int> lastFollowed() const { return m_lastFollowed; }

    // Whether to bring `active` into view now: a verse, not the one last followed, active
    // in this list, and no user scroll within the pause. Taking it makes it the last one.
    bool take(std::optional<int> active, bool activeInList, qint64 nowMs);

private:
    qint64 m_pauseUntilMs = 0;
    std::optional<int> m_lastFollowed;
};

// Where to jump for a row not built yet: its share of the list's range less 0.3 of the
// viewport, clamped to the extents; none when that is under 8 px from the offset.
std::optional<double> devotionalEstimatedFollowOffset(
    int index, int count, double minExtent, double maxExtent, double viewport, double currentOffset);

// "Open in Bible": the reader at the verse with its drawer open and the verse flashed
// anew (`flashQuery` is the reader's landing suffix, "&flash=<n>").
QString devotionalOpenInBibleLocation(const QString &bookId, int chapter, int verse, const QString &flashQuery);
