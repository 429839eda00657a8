/*
 * Holds the calculations behind a passage step: reading progress, the state of the narration
 * control, the cutting of a verse into tappable words, and the following of the narrated verse.
 * Words pass through devotionalVerseSpanKey to be counted and looked up in the alignment, and the
 * key and occurrence that result also name a word's recognizer. Only DevotionalVerseFollow keeps
 * state between calls; its clock comes in as an argument.
 */
#include "features/devotional/application/devotional_passage_rules.h"

#include "features/devotional/application/devotional_word_study_rules.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/bible/tagged_text_service.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

double devotionalPassageProgress(double offset, double maxExtent)
{
    if (maxExtent <= 0) {
        return 1.0;
    }
    return std::clamp(offset / maxExtent, 0.0, 1.0);
}

std::optional<double> devotionalProgressUpdate(double current, double offset, double maxExtent)
{
    const double next = devotionalPassageProgress(offset, maxExtent);
    // With a range of 1000 and progress at 0.5, offset 504 gives 0.504 and is dropped, while
    // offset 510 gives 0.51 and is taken.
    if (std::abs(next - current) <= kDevotionalProgressThreshold) {
        return std::nullopt;
    }
    return next;
}

QString devotionalListenWantId(const QString &translationId, const QString &bookId)
{
    return QStringLiteral("bible:") + translationId + QLatin1Char(':') + bookId;
}

DevotionalListenState devotionalListenState(
    const HymnAudioPlaybackStore &audio, const QString &translationId, const QString &bookId, int chapter)
{
    const std::optional<HymnTrack> &track = audio.currentTrack();
    // The id names only translation and book, so the chapter has to be checked too: a track that
    // starts at chapter 3 with the queue at index 2 stands on chapter 5.
    const bool loaded = track && track->kind == HymnTrack::kBible && track->id == devotionalListenWantId(translationId, bookId)
        && track->chapter + audio.queueIndex() == chapter;
    if (!loaded) {
        return DevotionalListenState::idle;
    }
    return audio.isPlaying() ? DevotionalListenState::loadedPlaying : DevotionalListenState::loadedPaused;
}

namespace {

bool isSpanAlphanumeric(QChar c)
{
    const char16_t u = c.unicode();
    // The gaps at 0xD7 and 0xF7 leave out the multiplication and division signs, which sit among
    // the Latin-1 letters.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (u >= 0xC0 && u <= 0xD6)
        || (u >= 0xD8 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFF);
}

} // namespace

QString devotionalVerseSpanKey(const QString &token)
{
    if (TaggedTextService::hasAncientScript(token)) {
        return TaggedTextService::normalizeAncient(token);
    }
    qsizetype begin = 0;
    qsizetype end = token.size();
    while (begin < end && !isSpanAlphanumeric(token.at(begin))) {
        ++begin;
    }
    while (end > begin && !isSpanAlphanumeric(token.at(end - 1))) {
        --end;
    }
    QString key;
    key.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = token.at(i);
        // Trimming the ends does not reach inner punctuation, so it is dropped here: "Don't,"
        // becomes "dont".
        if (isSpanAlphanumeric(c)) {
            key.append(c.toLower());
        }
    }
    return key.trimmed();
}

QList<DevotionalVerseSpan> devotionalVerseSpans(const QString &displayText, const VerseAlignmentMap *alignment)
{
    if (!alignment || alignment->isEmpty()) {
        return {DevotionalVerseSpan{displayText}};
    }
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList tokens = displayText.split(whitespace, Qt::SkipEmptyParts);
    QList<DevotionalVerseSpan> spans;
    spans.reserve(tokens.size() * 2);
    QHash<QString, int> seen;
    // Plain text runs are joined so that a verse of plain words stays a few spans.
    QString plain;
    const auto flushPlain = [&] {
        if (!plain.isEmpty()) {
            spans.append(DevotionalVerseSpan{plain});
            plain.clear();
        }
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens[i];
        const QString separator = i + 1 < tokens.size() ? QStringLiteral(" ") : QString();
        const QString key = devotionalVerseSpanKey(token);
        if (key.isEmpty()) {
            plain += token + separator;
            continue;
        }
        // Counted before the alignment is consulted, so a word that turns out not to be studiable
        // still uses up its number. The first "the" is 0 and the second 1, whatever either one
        // maps to.
        const int occurrence = seen[key]++;
        const QString base = key + QLatin1Char('|');
        QString strong = alignment->value(base + QString::number(occurrence));
        if (strong.isEmpty()) {
            strong = alignment->value(base + QLatin1Char('0'));
        }
        if (!devotionalIsStudiable(strong)) {
            plain += token + separator;
            continue;
        }
        // The pending plain text must go out before the word to keep reading order, and the word's
        // separator then opens the next plain run. With "God" and "loved" studiable, "God so
        // loved" gives "God", " so ", "loved".
        flushPlain();
        spans.append(DevotionalVerseSpan{token, key, occurrence, strong, true});
        plain = separator;
    }
    flushPlain();
    return spans;
}

QString devotionalRecognizerKey(bool underlines, int verse, const QString &key, int occurrence)
{
    return (underlines ? QStringLiteral("tap|") : QStringLiteral("hold|")) + QString::number(verse) + QLatin1Char('|') + key
        + QLatin1Char('|') + QString::number(occurrence);
}

bool DevotionalVerseFollow::take(std::optional<int> active, bool activeInList, qint64 nowMs)
{
    // A refusal leaves m_lastFollowed alone, so a verse turned down during the pause can still be
    // taken once the pause is over.
    if (!active || active == m_lastFollowed || !activeInList || nowMs < m_pauseUntilMs) {
        return false;
    }
    m_lastFollowed = active;
    return true;
}

std::optional<double> devotionalEstimatedFollowOffset(
    int index, int count, double minExtent, double maxExtent, double viewport, double currentOffset)
{
    if (count <= 0) {
        return std::nullopt;
    }
    // Row 10 of 20 in a range of 0 to 1000 with a viewport of 500 gives 500 - 150 = 350. The
    // std::max keeps the upper bound from falling below the lower one, for which std::clamp is
    // undefined.
    const double estimate
        = std::clamp(minExtent + double(index) / double(count) * (maxExtent - minExtent) - DevotionalVerseFollow::kAlignment * viewport,
            minExtent, std::max(minExtent, maxExtent));
    if (std::abs(estimate - currentOffset) < DevotionalVerseFollow::kMinJumpPx) {
        return std::nullopt;
    }
    return estimate;
}

QString devotionalOpenInBibleLocation(const QString &bookId, int chapter, int verse, const QString &flashQuery)
{
    // The parts are joined as they come, so flashQuery has to bring its own leading "&".
    return QStringLiteral("/bible?book=") + bookId + QStringLiteral("&chapter=") + QString::number(chapter) + QStringLiteral("&verse=")
        + QString::number(verse) + QStringLiteral("&drawer=open") + flashQuery;
}
