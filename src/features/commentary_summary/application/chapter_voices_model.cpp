/*
 * Matches the voices of a comparison to known commentators and finds out which of them have a
 * readable summary of one chapter. Data runs from known through idsOf into load, whose stored
 * result standings turns into one entry per known voice; readyIds, readyNames and lead then choose
 * from those. The lists are paired by index, so all of these calls need the same known list.
 * Overlapping loads are told apart by a generation counter, and the latest one sets the state.
 */
#include "features/commentary_summary/application/chapter_voices_model.h"

#include "features/commentary_summary/application/chapter_summary_cache.h"
#include "features/commentary_summary/application/chapter_summary_service.h"
#include "services/commentary/commentator_lookup.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

ChapterVoicesModel::ChapterVoicesModel(ChapterScope scope, QList<CommentaryVoice> voices, ChapterSummaryService *service, QObject *parent)
    : QObject(parent)
    , m_scope(std::move(scope))
    , m_voices(std::move(voices))
    , m_service(service)
{ }

ChapterSummaryService &ChapterVoicesModel::service() const
{
    return m_service ? *m_service : ChapterSummaryService::instance();
}

// Worked out afresh from the directory passed in, so a fuller directory gives more voices without
// rebuilding the model.
QList<ChapterVoicesKnown> ChapterVoicesModel::known(const CommentatorDirectory &directory) const
{
    QList<ChapterVoicesKnown> found;
    for (const CommentaryVoice &voice : m_voices) {
        if (std::optional<Commentator> commentator = commentatorNamed(directory, voice.author)) {
            found.append(ChapterVoicesKnown{voice, std::move(*commentator)});
        }
    }
    return found;
}

QStringList ChapterVoicesModel::idsOf(const QList<ChapterVoicesKnown> &known)
{
    QStringList ids;
    for (const ChapterVoicesKnown &entry : known) {
        ids.append(entry.commentator.id);
    }
    return ids;
}

// The ids count as loaded from the start, not from the answer: after "a" and "b" the key is "a,b",
// and needsLoad stays false for them even if the load fails. A retry therefore calls load
// directly.
Task<> ChapterVoicesModel::load(QStringList ids)
{
    // Turns null when the model is destroyed. After each co_await, members are reached through it
    // and only once it has been checked.
    QPointer<ChapterVoicesModel> alive(this);
    // If load 2 starts while load 1 waits, load 1 finds the counter at 2 and drops its answer or
    // error.
    const int generation = ++m_generation;
    m_loadedKey = ids.join(QLatin1Char(','));
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    ChapterSummaryService *summaries = &service();
    const ChapterScope scope = m_scope;
    QStringList keys;
    for (const QString &id : ids) {
        keys.append(ChapterSummaryCache::summaryKey(id, scope.bookId, scope.chapter));
    }
    // Done before the quote so that summaries kept on the device are in memory when the result is
    // announced and the standings are read.
    auto warming = summaries->cache().warm(keys);
    co_await warming;
    if (!alive) {
        co_return;
    }
    try {
        auto asking = summaries->quote(scope.bookId, ids, scope.chapter);
        ChapterQuoteResult result = co_await asking;
        if (!alive || alive->m_generation != generation) {
            co_return;
        }
        alive->m_result = std::move(result);
        // The message of a StateError is shown as it is; other exceptions are logged and replaced
        // by the general text. Neither handler clears the last result, so an error and an older
        // result can be present together.
        alive->m_loading = false;
    } catch (const StateError &error) {
        if (!alive || alive->m_generation != generation) {
            co_return;
        }
        alive->m_loading = false;
        alive->m_error = error.message();
    } catch (const std::exception &error) {
        if (!alive || alive->m_generation != generation) {
            co_return;
        }
        debugPrint(QStringLiteral("[ChapterVoices] %1: %2").arg(scope.label(), errorMessage(error)));
        alive->m_loading = false;
        alive->m_error = kFailedMessage;
    }
    Q_EMIT alive->changed();
}

// The answer has the same length and order as the list passed in, which readyIds and readyNames
// rely on. Without a result, chapterStanding is still asked, with no item.
QList<ChapterSummaryStanding> ChapterVoicesModel::standings(const QList<ChapterVoicesKnown> &known) const
{
    QList<ChapterSummaryStanding> found;
    for (const ChapterVoicesKnown &entry : known) {
        const std::optional<ChapterQuoteItem> item = m_result ? m_result->item(entry.commentator.id, m_scope.chapter) : std::nullopt;
        found.append(chapterStanding(service(), m_scope.bookId, m_scope.chapter, entry.commentator.id, item));
    }
    return found;
}

QStringList ChapterVoicesModel::readyIds(const QList<ChapterVoicesKnown> &known, const QList<ChapterSummaryStanding> &standings)
{
    QStringList ids;
    // Stops at the shorter list. With voices a, b, c standing at ready, something else and
    // onDevice, the answer is a, c.
    for (int i = 0; i < known.size() && i < standings.size(); ++i) {
        if (standings[i].standing == ChapterStanding::ready || standings[i].standing == ChapterStanding::onDevice) {
            ids.append(known[i].commentator.id);
        }
    }
    return ids;
}

QStringList ChapterVoicesModel::readyNames(const QList<ChapterVoicesKnown> &known, const QList<ChapterSummaryStanding> &standings)
{
    QStringList names;
    for (int i = 0; i < known.size() && i < standings.size(); ++i) {
        // Must stay the same test as in readyIds, so that the name at an index belongs to the id
        // at that index.
        if (standings[i].standing == ChapterStanding::ready || standings[i].standing == ChapterStanding::onDevice) {
            names.append(known[i].commentator.name);
        }
    }
    return names;
}

// With voices a and b, and only b ready, b leads; with none ready, a does.
QString ChapterVoicesModel::lead(const QList<ChapterVoicesKnown> &known, const QStringList &readyIds)
{
    if (!readyIds.isEmpty()) {
        return readyIds.first();
    }
    return known.isEmpty() ? QString() : known.first().commentator.id;
}
