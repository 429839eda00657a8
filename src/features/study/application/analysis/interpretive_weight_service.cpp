/*
 * Fetches the interpretive weight of a passage and keeps it in a process-wide map and in the
 * preference store. A request tries the map, then the store, then the AI client, and a hit at a
 * slower level is copied into the map. A fetched reply must decode and have at least one sense
 * before either cache is touched. The map holds decoded results while the store holds raw output,
 * so each entry read from the store goes through fromJson again.
 */
#include "features/study/application/analysis/interpretive_weight_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/ai/analysis_output_store.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>

namespace {

const QString kInterpretiveTag = QStringLiteral("[InterpretiveWeight]");

// The map is created on first use and shared by the static lookups and the coroutine, which is how
// a result from one service object is found through another.
QHash<QString, InterpretiveWeight> &interpretiveMemory()
{
    static QHash<QString, InterpretiveWeight> memory;
    return memory;
}

std::optional<InterpretiveWeight> readPersistedInterpretive(PreferenceStore &prefs, const QString &persistKey)
{
    const std::optional<Json> stored = AnalysisOutputStore::read(prefs, persistKey, kInterpretiveTag);
    if (!stored) {
        return std::nullopt;
    }
    try {
        InterpretiveWeight weight = InterpretiveWeight::fromJson(*stored);
        // Output without senses counts as no entry, so generate goes on to ask the client instead
        // of returning an empty analysis.
        if (!weight.hasSenses()) {
            return std::nullopt;
        }
        return weight;
    } catch (const std::exception &) {
        // A stored entry that fails to decode is logged and treated as absent; the next successful
        // generate writes over it.
        debugPrint(kInterpretiveTag + QStringLiteral(" a stored analysis does not decode"));
        return std::nullopt;
    }
}

// The coroutine holds its own copies: the service object may go before the reply comes.
Task<InterpretiveWeight> generateInterpretiveWeight(InterpretiveWeightDeps deps,
    std::function<void(const InterpretiveWeight &)> onPartial, QString reference, QString passageText, QString translationId, bool force)
{
    // Both keys are computed up front and used for reading and writing alike, so an answer is
    // stored exactly where the next call looks.
    const QString key = InterpretiveWeightService::cacheKey(reference, translationId);
    const QString persistKey = InterpretiveWeightService::persistKey(reference, translationId);
    if (!force) {
        const auto remembered = interpretiveMemory().constFind(key);
        if (remembered != interpretiveMemory().constEnd()) {
            // Returns a copy, because a later insert or clear may invalidate the map's own entry.
            co_return InterpretiveWeight(*remembered);
        }
        if (std::optional<InterpretiveWeight> stored = readPersistedInterpretive(deps.prefsOrApp(), persistKey)) {
            interpretiveMemory().insert(key, *stored);
            co_return *stored;
        }
    }
    AnalysisRequestOptions options;
    options.translation = translationId;
    options.signedOutMessage = InterpretiveWeightService::kSignedOutMessage;
    options.fallbackError = InterpretiveWeightService::kUnavailableMessage;
    // The callback is moved into the closure, which goes to the client with the options, so
    // `onPartial` must not be used in the coroutine after this.
    options.onPartial = [onPartial = std::move(onPartial)](const Json &partial) {
        if (!onPartial) {
            return;
        }
        try {
            const InterpretiveWeight preview = InterpretiveWeight::fromJson(partial);
            // Early fragments may decode without a sense yet; they are held back so the caller
            // gets no empty preview.
            if (preview.hasSenses()) {
                onPartial(preview);
            }
        } catch (...) {
            // A half-written reply, or the caller's own failure, never ends the stream.
        }
    };
    AiGenerationClient &ai = deps.aiOrApp();
    const QString sent = reference + QStringLiteral(" — ") + passageText;
    auto fetching = ai.fetchAnalysisOutput(InterpretiveWeightService::kKind, reference, sent, std::move(options));
    // An error from the client leaves the coroutine here, before either cache has changed.
    const Json output = co_await fetching;
    InterpretiveWeight weight = InterpretiveWeight::fromJson(output);
    // This check comes before both writes, so even a forced request that yields no senses leaves
    // the earlier entries in place.
    if (!weight.hasSenses()) {
        throw StateError(InterpretiveWeightService::kUnavailableMessage);
    }
    interpretiveMemory().insert(key, weight);
    // Stores the reply itself, not toJson of the decoded weight, so a later change to fromJson
    // also applies to entries already on the device.
    AnalysisOutputStore::write(deps.prefsOrApp(), persistKey, output, kInterpretiveTag);
    co_return weight;
}

} // namespace

InterpretiveWeightService::InterpretiveWeightService() = default;

InterpretiveWeightService::InterpretiveWeightService(InterpretiveWeightDeps deps)
    : m_deps(deps)
{ }

Task<InterpretiveWeight> InterpretiveWeightService::generate(std::function<void(const InterpretiveWeight &)> onPartial,
    QString reference, QString passageText, QString translationId, bool force) const
{
    // Not a coroutine itself: it passes m_deps by value, so nothing in the running task refers
    // back to this object.
    return generateInterpretiveWeight(
        m_deps, std::move(onPartial), std::move(reference), std::move(passageText), std::move(translationId), force);
}

std::optional<InterpretiveWeight> InterpretiveWeightService::persistedFor(
    const QString &reference, const QString &translationId, PreferenceStore *prefs)
{
    if (std::optional<InterpretiveWeight> remembered = cachedFor(reference, translationId)) {
        return remembered;
    }
    std::optional<InterpretiveWeight> stored
        = readPersistedInterpretive(AnalysisServiceDeps{prefs}.prefsOrApp(), persistKey(reference, translationId));
    if (stored) {
        // Keeps the decoded entry, so the next lookup of this key needs neither the store nor
        // another decoding.
        interpretiveMemory().insert(cacheKey(reference, translationId), *stored);
    }
    return stored;
}

std::optional<InterpretiveWeight> InterpretiveWeightService::cachedFor(const QString &reference, const QString &translationId)
{
    const auto found = interpretiveMemory().constFind(cacheKey(reference, translationId));
    if (found == interpretiveMemory().constEnd()) {
        return std::nullopt;
    }
    return *found;
}

void InterpretiveWeightService::seed(const QString &reference, const InterpretiveWeight &weight, const QString &translationId)
{
    // Replaces the map's entry without checking for senses and leaves the device alone, so a
    // seeded result is gone once the process ends.
    interpretiveMemory().insert(cacheKey(reference, translationId), weight);
}

QString InterpretiveWeightService::cacheKey(const QString &reference, const QString &translationId)
{
    // "BSB" and "bsb" share an entry, but "John 3:16" and "john 3:16" do not.
    return translationId.toLower() + QLatin1Char(':') + reference;
}

QString InterpretiveWeightService::persistKey(const QString &reference, const QString &translationId)
{
    return kCachePrefix + QLatin1Char(':') + cacheKey(reference, translationId);
}

void InterpretiveWeightService::forgetMemoryForTesting()
{
    interpretiveMemory().clear();
}
