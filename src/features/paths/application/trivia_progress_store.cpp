/*
 * Holds one user's trivia results and statistics in memory, saves them together as one JSON value
 * in the preferences and sends them as separate rows to the remote collection. recordAnswer and
 * completeChapter change the state, and writeChapter then saves it, signals the change and sends
 * the chapter's row. initialize comes first: it sets the user namespace, reads the saved value and
 * starts the sync, which merges remote rows and pushes back what is newer here. That namespace
 * decides the preference key and whether rows may be sent, so it has to belong to the state in
 * memory.
 */
#include "features/paths/application/trivia_progress_store.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "models/trivia_question.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json_writer.h"

#include <QHash>
#include <QPointer>

namespace {

const QString kTriviaStoreTag = QStringLiteral("TriviaProgressStore");

void writeTriviaChapter(JsonTextWriter &out, const TriviaChapterResult &result)
{
    // These key names have to agree with what TriviaChapterResult::fromJson reads, since
    // initialize loads the saved text through it.
    out.beginObject();
    out.key("best").integer(result.best);
    out.key("total").integer(result.total);
    out.key("runs").integer(result.runs);
    out.key("completedAtMs").integer(result.completedAtMs);
    out.key("missed").beginArray();
    for (const QString &id : result.missed) {
        out.string(id);
    }
    out.endArray();
    out.key("updatedAtMs").integer(result.updatedAtMs);
    out.endObject();
}

void writeTriviaStats(JsonTextWriter &out, const TriviaStats &stats)
{
    out.beginObject();
    out.key("answered").integer(stats.answered);
    out.key("correct").integer(stats.correct);
    out.key("mediumRun").integer(stats.mediumRun);
    out.key("hardRun").integer(stats.hardRun);
    out.key("bestMediumRun").integer(stats.bestMediumRun);
    out.key("bestHardRun").integer(stats.bestHardRun);
    out.key("updatedAtMs").integer(stats.updatedAtMs);
    out.endObject();
}

// What is wrong with the shape of a stored value, or nothing: the parts a load would drop
// (a value that is no object, chapters or statistics that are none, a chapter that is no
// object), which the next write would lose for good.
std::optional<QString> triviaStoredShapeProblem(const Json &stored)
{
    if (!stored.is_object()) {
        return QStringLiteral("not an object");
    }
    const auto chapters = stored.find("chapters");
    // An absent or null "chapters" is no damage; it just means there are no results.
    if (chapters != stored.end() && !chapters->is_null()) {
        if (!chapters->is_object()) {
            return QStringLiteral("\"chapters\" is not an object");
        }
        for (const auto &[key, result] : chapters->items()) {
            // One bad chapter marks the whole value as damaged, and initialize then loads none of
            // it.
            if (!result.is_object()) {
                return QStringLiteral("chapter ") + qs(key) + QStringLiteral(" is not an object");
            }
        }
    }
    const auto stats = stored.find("stats");
    if (stats != stored.end() && !stats->is_null() && !stats->is_object()) {
        return QStringLiteral("\"stats\" is not an object");
    }
    return std::nullopt;
}

} // namespace

TriviaProgressStore &TriviaProgressStore::instance()
{
    static TriviaProgressStore store;
    return store;
}

TriviaProgressStore::TriviaProgressStore(PreferenceStore *prefs, QObject *parent)
    : TriviaProgressStore(TriviaProgressStoreDeps{prefs}, parent)
{ }

TriviaProgressStore::TriviaProgressStore(TriviaProgressStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
    , m_namespace(UserSession::currentNamespace())
{ }

PreferenceStore &TriviaProgressStore::prefs() const
{
    return m_deps.prefs();
}

QString TriviaProgressStore::storedKey() const
{
    return kKey + QLatin1Char('_') + m_namespace;
}

qint64 TriviaProgressStore::now() const
{
    return m_deps.clock().nowMs();
}

Task<> TriviaProgressStore::initialize()
{
    // Read again on each call, so that calling this after a change of user switches the store to
    // that user's state.
    m_namespace = UserSession::currentNamespace();
    const QString key = storedKey();
    const std::optional<Json> stored = PerUserJsonStore::readStoredJson(prefs(), key, kTriviaStoreTag);
    TriviaChapterMap chapters;
    TriviaStats stats;
    if (stored) {
        if (const std::optional<QString> problem = triviaStoredShapeProblem(*stored)) {
            // Done before the state is reset to empty, because the next persist() overwrites this
            // key.
            PerUserJsonStore::keepDamagedValue(prefs(), key, kTriviaStoreTag, *problem);
        } else {
            if (const Json &read = JsonRead::memberOrNull(*stored, "chapters"); read.is_object()) {
                for (const auto &[chapterKey, result] : read.items()) {
                    chapters.insert(qs(chapterKey), TriviaChapterResult::fromJson(result));
                }
            }
            stats = TriviaStats::fromJson(JsonRead::memberOrNull(*stored, "stats"));
        }
    }
    // The new state is built in locals and put in place as a whole, so listeners of changed()
    // never see half of it.
    m_chapters = std::move(chapters);
    m_stats = stats;
    // Has to be set before the sync starts, as syncFromRemote gives up while it is false.
    m_loaded = true;
    Q_EMIT changed();

    UserRowSyncRefresh::registerStore(kCollection, this);
    // Not awaited: the saved state is usable at once, and remote rows show up later through
    // another changed().
    fireAndForget(syncFromRemote(), kTriviaStoreTag);
    co_return;
}

Task<> TriviaProgressStore::recordAnswer(TriviaQuestion question, bool right)
{
    const QString key = triviaChapterKey(question.book, question.chapter);
    TriviaChapterResult result = m_chapters.value(key);
    // Removing the id first keeps it in the list at most once. With missed ids [a, b], a wrong
    // answer to b gives [b, a] and a right one gives [a].
    result.missed.removeAll(question.id);
    if (!right) {
        result.missed.prepend(question.id);
    }
    // The statistics are updated before writeChapter, because its persist() saves them along with
    // the chapter in one write.
    m_stats = applyTriviaAnswer(m_stats, question.difficulty, right);
    m_stats.updatedAtMs = now();
    auto writing = writeChapter(key, std::move(result));
    co_await writing;
    upsert(QStringLiteral("stats"), m_stats.toJson(), m_stats.updatedAtMs);
}

Task<bool> TriviaProgressStore::completeChapter(QString bookId, int chapter, int score, int questionCount)
{
    const QString key = triviaChapterKey(bookId, chapter);
    TriviaChapterResult result = m_chapters.value(key);
    // The best score never goes down: 7 stays after a run with 5. The total, in contrast, takes
    // the question count of the latest run.
    result.best = std::max<qint64>(result.best, score);
    result.total = questionCount;
    result.runs += 1;
    result.completedAtMs = now();
    auto writing = writeChapter(key, std::move(result));
    // The result is saved before the streak is touched, so trouble there cannot lose it.
    co_await writing;
    auto banking = bankStreak();
    const bool banked = co_await banking;
    // Tells what the streak store answered, not whether the chapter was saved.
    co_return banked;
}

Task<bool> TriviaProgressStore::bankStreak()
{
    DevotionalStreakStore &streak = m_deps.streak();
    auto marking = streak.setStepDone(kStreakStepId);
    const bool banked = co_await marking;
    co_return banked;
}

TriviaChapterResult TriviaProgressStore::resultFor(const QString &bookId, int chapter) const
{
    // A chapter without a record gives a default result.
    return m_chapters.value(triviaChapterKey(bookId, chapter));
}

int TriviaProgressStore::completedCount(const std::optional<QString> &bookId) const
{
    return triviaCompletedCount(m_chapters, bookId);
}

QStringList TriviaProgressStore::missedIds() const
{
    return triviaMissedIds(m_chapters);
}

TriviaRowsMerge TriviaProgressStore::mergeRows(const TriviaChapterMap &chapters, const TriviaStats &stats, const QList<SyncedRow> &rows)
{
    return mergeTriviaRows(chapters, stats, rows);
}

Task<> TriviaProgressStore::persist()
{
    QByteArray text;
    // A rough guess that saves reallocations, not a limit: ten chapters reserve 96 × 12 = 1152
    // bytes.
    text.reserve(96 * (m_chapters.size() + 2));
    JsonTextWriter out(text);
    out.beginObject();
    out.key("chapters").beginObject();
    for (auto it = m_chapters.cbegin(); it != m_chapters.cend(); ++it) {
        out.key(it.key().toStdString());
        writeTriviaChapter(out, *it);
    }
    out.endObject();
    out.key("stats");
    writeTriviaStats(out, m_stats);
    out.endObject();
    // Replaces the whole saved value. The key follows m_namespace, so the state goes to the user
    // it was read for even if the session has moved on.
    prefs().setValue(storedKey(), Utf8Text{std::move(text)});
    co_return;
}

Task<> TriviaProgressStore::writeChapter(QString key, TriviaChapterResult result)
{
    // Stamped here for both callers; syncFromRemote compares this time with the remote row to
    // decide what to push.
    result.updatedAtMs = now();
    m_chapters.insert(key, result);
    auto persisting = persist();
    co_await persisting;
    Q_EMIT changed();
    // Uses the local result instead of reading the map again, so the row matches what was saved
    // even if a listener of changed() altered the entry.
    upsert(QStringLiteral("ch:") + key, result.toJson(), result.updatedAtMs);
}

void TriviaProgressStore::upsert(const QString &rowId, Json data, qint64 updatedAtMs)
{
    // A row of the user the state was read for only.
    if (m_namespace != UserSession::currentNamespace()) {
        return;
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(updatedAtMs);
    // The callback holds copies of all it needs and does not refer to the store or to this call's
    // parameters.
    m_rowWrites.send(rowId, [data = std::move(data), rowId, at] { return UserRowSync::upsert(kCollection, data, rowId, at); });
}

Task<> TriviaProgressStore::syncFromRemote()
{
    const QString noted = UserSession::currentNamespace();
    const QPointer<TriviaProgressStore> alive(this);
    auto fetching = UserRowSync::fetchAll(kCollection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    // During the fetch the store may have been destroyed, so `alive` is tested before any member
    // is read. No rows, or a change of user in the session or in the store, ends the sync without
    // touching the state.
    if (!alive || !rows || !m_loaded || UserSession::currentNamespace() != noted || m_namespace != noted) {
        co_return;
    }
    // Merges with the state as it is after the wait, so answers given during the fetch take part.
    TriviaRowsMerge merge = mergeRows(m_chapters, m_stats, *rows);
    if (merge.changed) {
        m_chapters = std::move(merge.chapters);
        m_stats = merge.stats;
        auto persisting = persist();
        co_await persisting;
        Q_EMIT changed();
    }

    const QHash<QString, qint64> rowTimes = UserRowSync::updateTimesById(*rows);
    QList<SyncedRow> push;
    for (auto it = m_chapters.cbegin(); it != m_chapters.cend(); ++it) {
        // Has to be the same row id that writeChapter builds, or the lookup would miss the
        // chapter's existing row.
        const QString id = QStringLiteral("ch:") + it.key();
        // A chapter without a remote row counts as -1 and is therefore older than any real time. A
        // local time of 200 is pushed over a remote 150, but not over an equal 200.
        if (rowTimes.value(id, -1) < it->updatedAtMs) {
            push.append(SyncedRow{id, it->toJson(), QDateTime::fromMSecsSinceEpoch(it->updatedAtMs), std::nullopt});
        }
    }
    if (rowTimes.value(QStringLiteral("stats"), -1) < m_stats.updatedAtMs) {
        push.append(
            SyncedRow{QStringLiteral("stats"), m_stats.toJson(), QDateTime::fromMSecsSinceEpoch(m_stats.updatedAtMs), std::nullopt});
    }
    if (!push.isEmpty()) {
        auto pushing = UserRowSync::upsertAll(kCollection, std::move(push));
        co_await pushing;
    }
}
