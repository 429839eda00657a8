#pragma once

// Narration without a sound device: the scriptable player store, verse timing documents
// served by chapter key (at once, never, after a promise, or as a read error), and the
// Bible chapter tracks the listening coordinator builds.

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <QHash>
#include <QMap>

#include <variant>

namespace Narration {

// A document with spans (verse, start, end) and an optional duration.
inline QString timingDocument(const QList<std::tuple<int, int, int>> &spans, std::optional<int> durationMs = std::nullopt)
{
    Json verses = Json::array();
    for (const auto &[verse, start, end] : spans) {
        verses.push_back(Json{{"v", verse}, {"startMs", start}, {"endMs", end}});
    }
    Json document = {{"format", "bible-verse-timing-v1"}};
    if (durationMs) {
        document["durationMs"] = *durationMs;
    }
    document["verses"] = verses;
    return QString::fromStdString(document.dump());
}

// Verses of `span` ms each from 0, back to back.
inline QString evenTiming(int verses, int span)
{
    QList<std::tuple<int, int, int>> spans;
    for (int v = 1; v <= verses; ++v) {
        spans.append({v, (v - 1) * span, v * span});
    }
    return timingDocument(spans);
}

inline HymnAudioPlaybackStore::Track bibleTrack(
    const QString &translation, const QString &book, int firstChapter, int items = 1, const QString &hymnId = QString())
{
    QStringList queue;
    for (int i = 0; i < items; ++i) {
        queue << QStringLiteral("/audio/%1.mp3").arg(firstChapter + i);
    }
    HymnAudioPlaybackStore::Track track = HymnTrack::bibleChapter(QStringLiteral("bible:") + translation + QLatin1Char(':') + book,
        book, translation.toUpper(), hymnId.isNull() ? book : hymnId, queue, firstChapter);
    return track;
}

// The timing source of a test: per "<translation>:<book>:<chapter>", a document (or
// null), a read error, or a promise the test keeps; unknown keys answer null.
class Timings
{
public:
    struct Unreadable
    { };
    using Answer = std::variant<std::optional<QString>, Unreadable, Promise<std::optional<QString>>>;

    void serve(const QString &key, std::optional<QString> document) { m_answers[key] = std::move(document); }
    void failRead(const QString &key) { m_answers[key] = Unreadable{}; }
    Promise<std::optional<QString>> hold(const QString &key)
    {
        Promise<std::optional<QString>> promise;
        m_answers[key] = promise;
        return promise;
    }
    int fetches(const QString &key) const { return m_fetches.value(key); }

    BibleAudioCursorDeps::FetchRaw fetcher()
    {
        return [this](QString translationId, QString bookId, int chapter) {
            const QString key = translationId + QLatin1Char(':') + bookId + QLatin1Char(':') + QString::number(chapter);
            m_fetches[key] += 1;
            return answer(m_answers.value(key, std::optional<QString>()));
        };
    }

private:
    static Task<std::optional<QString>> answer(Answer answer)
    {
        if (std::holds_alternative<Unreadable>(answer)) {
            throw StateError(QStringLiteral("cannot read 3.timing.json: Permission denied"));
        }
        if (auto *promise = std::get_if<Promise<std::optional<QString>>>(&answer)) {
            const SharedFuture<std::optional<QString>> future = promise->future();
            co_return co_await future;
        }
        co_return std::get<std::optional<QString>>(answer);
    }

    QHash<QString, Answer> m_answers;
    QHash<QString, int> m_fetches;
};

inline Task<QList<BibleVerseData>> versesOf(QList<BibleVerseData> verses)
{
    co_return verses;
}

// Cursor deps over `timings`; with `verses`, every translation may be estimated from them.
inline BibleAudioCursorDeps cursorDeps(Timings &timings, std::optional<QList<BibleVerseData>> verses = std::nullopt)
{
    BibleAudioCursorDeps deps;
    deps.fetchRaw = timings.fetcher();
    const bool estimate = verses.has_value();
    deps.mayEstimate = [estimate](const QString &) { return estimate; };
    deps.verses = [list = verses.value_or(QList<BibleVerseData>())](QString, int, QString) { return versesOf(list); };
    deps.headings = [](const QString &, int, const QString &, int) { return QStringList(); };
    return deps;
}

} // namespace Narration
