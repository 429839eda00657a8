/*
 * Answers how strongly two passages are linked, asking the AI function only when no earlier answer
 * is kept. A request goes through the memory hash, then the device store, then the network, and an
 * answer found further out is copied into the nearer places. The work is done by a free coroutine
 * that shares the hash with the service, so it can finish after the service is gone. Memory and
 * device use the same key, the device one with a prefix.
 */
#include "features/study/application/analysis/reference_weight_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/ai/analysis_output_store.h"
#include "utils/errors.h"

namespace {

const QString kReferenceWeightTag = QStringLiteral("[ReferenceWeight]");

// Treats an unreadable entry as a miss instead of an error: the function is then asked again and
// its answer is written under the same key.
std::optional<ReferenceWeight> readPersistedReferenceWeight(PreferenceStore &prefs, const QString &key)
{
    const std::optional<Json> stored = AnalysisOutputStore::read(prefs, key, kReferenceWeightTag);
    if (!stored) {
        return std::nullopt;
    }
    try {
        ReferenceWeight weight = ReferenceWeight::fromJson(*stored);
        // Only results with dimensions are ever stored: one without is damage.
        if (weight.dimensions.isEmpty()) {
            return std::nullopt;
        }
        return weight;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The coroutine holds its own copies: the service object may go before the reply comes.
Task<ReferenceWeight> generateReferenceWeight(AnalysisServiceDeps deps, std::shared_ptr<QHash<QString, ReferenceWeight>> memory,
    std::function<void(const ReferenceWeight &)> onPartial, QString sourceRef, QString sourceText, QString targetRef, QString targetText,
    QString translationId)
{
    const QString key = ReferenceWeightService::cacheKey(translationId, sourceRef, targetRef);
    const QString persistKey = ReferenceWeightService::kCachePrefix + QLatin1Char(':') + key;
    // The texts are not part of the key, so a kept answer is returned whatever texts were passed.
    // No preview is sent on this path or the next.
    if (const auto remembered = memory->constFind(key); remembered != memory->constEnd()) {
        co_return ReferenceWeight(*remembered);
    }
    if (std::optional<ReferenceWeight> stored = readPersistedReferenceWeight(deps.prefsOrApp(), persistKey)) {
        // Kept in memory too, so the next request need not parse the stored output again.
        memory->insert(key, *stored);
        co_return *stored;
    }
    AnalysisRequestOptions options;
    options.fallbackError = ReferenceWeightService::kFallbackMessage;
    // The callback moves into the options, which go to the client, so it does not depend on the
    // caller's copy. It may be empty, hence the test inside.
    options.onPartial = [onPartial = std::move(onPartial)](const Json &partial) {
        if (!onPartial) {
            return;
        }
        try {
            const ReferenceWeight preview = ReferenceWeight::fromJson(partial);
            // Early pieces of a reply may hold neither a summary nor a dimension and would show as
            // an empty preview.
            if (!preview.summary.isEmpty() || !preview.dimensions.isEmpty()) {
                onPartial(preview);
            }
        } catch (...) {
            // A half-written reply, or the caller's own failure, never ends the stream.
        }
    };
    const QString passageText = QStringLiteral("SOURCE (") + sourceRef + QStringLiteral("): ") + sourceText + QStringLiteral("\nTARGET (")
        + targetRef + QStringLiteral("): ") + targetText;
    auto fetching = deps.aiOrApp().fetchAnalysisOutput(ReferenceWeightService::kKind, key, passageText, std::move(options));
    const Json output = co_await fetching;
    ReferenceWeight weight = ReferenceWeight::fromJson(output);
    // Checked before both stores, so an unusable answer is never kept and a retry asks the
    // function again.
    if (weight.dimensions.isEmpty()) {
        throw StateError(ReferenceWeightService::kFallbackMessage);
    }
    memory->insert(key, weight);
    // Writes the raw output, not the parsed weight, so that reading it back goes through the same
    // fromJson as a fresh reply.
    AnalysisOutputStore::write(deps.prefsOrApp(), persistKey, output, kReferenceWeightTag);
    co_return weight;
}

} // namespace

ReferenceWeightService &ReferenceWeightService::instance()
{
    static ReferenceWeightService service;
    return service;
}

ReferenceWeightService::ReferenceWeightService()
    : ReferenceWeightService(AnalysisServiceDeps{})
{ }

// The hash is shared rather than a plain member because running requests still insert into it
// after this object is destroyed.
ReferenceWeightService::ReferenceWeightService(AnalysisServiceDeps deps)
    : m_deps(deps)
    , m_memory(std::make_shared<QHash<QString, ReferenceWeight>>())
{ }

// Not a coroutine itself: it hands copies to the free one, so the returned task never refers to
// this object.
Task<ReferenceWeight> ReferenceWeightService::generate(std::function<void(const ReferenceWeight &)> onPartial, QString sourceRef,
    QString sourceText, QString targetRef, QString targetText, QString translationId) const
{
    return generateReferenceWeight(m_deps, m_memory, std::move(onPartial), std::move(sourceRef), std::move(sourceText),
        std::move(targetRef), std::move(targetText), std::move(translationId));
}

QString ReferenceWeightService::cacheKey(const QString &translationId, const QString &sourceRef, const QString &targetRef)
{
    static const QChar arrow(0x2192);
    return translationId + QLatin1Char(':') + sourceRef + arrow + targetRef;
}
