/*
 * Produces one shared board per key. `load` either returns the cached future or caches a new one
 * and starts `_load` in the background, and `settleSynthesisLoad` carries the outcome of that task
 * to the cache, the preview listeners and the promise. `_load` fetches and cleans the verse, has
 * it analysed, picks the playable senses and repeats the analysis once when too few remain.
 */
#include "features/devotional/application/devotional_synthesis_loader.h"

#include "services/bible/bible_json_service.h"
#include "services/word_study/word_study_service.h"
#include "utils/errors.h"

namespace {

// The service object lives in the frame, so its analysis outlives the call that started it.
Task<InterpretiveWeight> runInterpretiveWeight(
    std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString text, QString translationId, bool force)
{
    const InterpretiveWeightService service;
    Task<InterpretiveWeight> analysis
        = service.generate(std::move(onPartial), std::move(reference), std::move(text), std::move(translationId), force);
    co_return co_await analysis;
}

// Every failure in the load ends in the promise as an exception, so callers holding the future
// learn of it.
Task<> settleSynthesisLoad(QString key, Task<DevotionalSynthesisData> task, Promise<DevotionalSynthesisData> promise,
    std::function<void(const QString &key, bool failed)> settle)
{
    try {
        DevotionalSynthesisData data = co_await task;
        settle(key, false);
        promise.setValue(std::move(data));
    } catch (...) {
        // Settled before the promise, so that someone who reacts to the failure by calling `load`
        // again no longer finds the failed entry and gets a new load.
        settle(key, true);
        promise.setException(std::current_exception());
    }
}

} // namespace

QList<ReferenceHighlight> devotionalSynthesisHighlights(const DevotionalSynthesisData &data)
{
    return synthesisBoardHighlights(data.senses, data.weight.highlights);
}

DevotionalSynthesisLoader &DevotionalSynthesisLoader::instance()
{
    static DevotionalSynthesisLoader loader;
    return loader;
}

// Fills in the default analysis once, so `_load` can call `generate` without testing it.
DevotionalSynthesisLoader::DevotionalSynthesisLoader(DevotionalSynthesisLoaderDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.generate) {
        m_deps.generate = runInterpretiveWeight;
    }
}

// Every input that changes the board belongs in the key; one left out would let different boards
// share a future.
QString DevotionalSynthesisLoader::loadKey(const QString &translationId, const QString &bookId, int chapter, int verse, bool hard)
{
    return translationId + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|')
        + QString::number(verse) + QLatin1Char('|') + (hard ? QStringLiteral("true") : QStringLiteral("false"));
}

BibleJsonService &DevotionalSynthesisLoader::bible() const
{
    return m_deps.bible ? *m_deps.bible : BibleJsonService::instance();
}

SharedFuture<DevotionalSynthesisData> DevotionalSynthesisLoader::load(
    QString bookId, int chapter, bool hard, QString translationId, int verse, PreviewListener onPreview)
{
    const QString key = loadKey(translationId, bookId, chapter, verse, hard);
    SharedFuture<DevotionalSynthesisData> future;
    if (const auto cached = m_cache.constFind(key); cached != m_cache.constEnd()) {
        future = *cached;
    } else {
        std::function<void(const SynthesisPreview &)> emitPreview
            = [this, key](const SynthesisPreview &preview) { m_previews.emitPreview(key, preview); };
        // Stored before the load runs, so a load that fails at once still finds its entry
        // to forget.
        Promise<DevotionalSynthesisData> promise;
        future = promise.future();
        m_cache.insert(key, future);
        // Runs when the load ends, with success keeping the cache entry and failure removing it.
        // It captures `this`, as the preview relay does, so the loader has to outlive its running
        // loads.
        std::function<void(const QString &, bool)> settle = [this](const QString &settled, bool failed) {
            if (failed) {
                m_cache.remove(settled);
            }
            m_previews.settle(settled);
        };
        Task<DevotionalSynthesisData> task = _load(bookId, chapter, hard, std::move(emitPreview), translationId, verse);
        fireAndForget(settleSynthesisLoad(key, std::move(task), promise, std::move(settle)), QStringLiteral("DevotionalSynthesisLoader"));
    }
    // Done for new and cached loads alike, so a caller that joins a load started by `warm` can
    // still follow it.
    if (onPreview) {
        m_previews.listen(key, std::move(onPreview), future);
    }
    return future;
}

void DevotionalSynthesisLoader::warm(QString bookId, int chapter, bool hard, QString translationId, int verse)
{
    load(std::move(bookId), chapter, hard, std::move(translationId), verse);
}

// `retried` marks the second and last pass. It also goes to the analysis as `force`, so the first
// pass runs with false and the second with true.
Task<DevotionalSynthesisData> DevotionalSynthesisLoader::_load(QString bookId, int chapter, bool hard,
    std::function<void(const SynthesisPreview &)> relay, QString translationId, int verse, bool retried)
{
    BibleJsonService &text = bible();
    co_await text.loadBibleData(translationId);
    const std::optional<BibleBookMeta> meta = text.getBookMeta(bookId, translationId);
    // The book's id stands in when the translation has no name for it, so the reference and the
    // error texts are never without a book.
    const QString name = meta && !meta->name.isEmpty() ? meta->name : bookId;
    const QString raw = co_await text.getVerse(bookId, chapter, verse, translationId);
    const QString passageText = WordStudyService::cleanDisplayText(raw).trimmed();
    const QString where = QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    // Text that is blank after cleaning stops here, before an analysis is spent on it.
    if (passageText.isEmpty()) {
        throw StateError(
            QStringLiteral("The passage text for ") + name + QLatin1Char(' ') + where + QStringLiteral(" could not be loaded."));
    }
    const QString reference = name + QLatin1Char(' ') + where;
    const std::optional<QString> tradition = hard ? std::optional<QString>(kHardTradition) : std::nullopt;

    // Everything is captured by value. `relay` in particular is copied, because the retry below
    // moves the original into the second pass.
    std::function<void(const InterpretiveWeight &)> onPartial
        = [relay, reference, passageText, tradition](const InterpretiveWeight &partial) {
              if (relay) {
                  relay(buildSynthesisPreview(partial, reference, passageText, tradition));
              }
          };
    Task<InterpretiveWeight> analysis = m_deps.generate(std::move(onPartial), reference, passageText, translationId, retried);
    const InterpretiveWeight weight = co_await analysis;
    if (weight.senses.isEmpty()) {
        throw StateError(QStringLiteral("No interpretive senses found for ") + reference + kNoSensesTail);
    }
    QList<DevotionalSenseItem> board = selectSynthesisBoardSenses(passageText, weight, tradition);
    // A matching game needs at least two senses. If the first pass leaves one, the analysis runs
    // again; if the second also leaves one, the load fails with `kUnmatched`.
    if (board.size() > 1) {
        co_return DevotionalSynthesisData{weight, reference, passageText, std::move(board)};
    }
    if (!retried) {
        Task<DevotionalSynthesisData> again
            = _load(std::move(bookId), chapter, hard, std::move(relay), std::move(translationId), verse, true);
        co_return co_await again;
    }
    throw StateError(kUnmatched);
}
