/*
 * Binds three reading services to the uniform set of callbacks a panel model works through, and
 * turns a failure into the sentence a panel shows. Each source captures its ids by value, so its
 * three callbacks look up and produce the same reading. Lookup in memory goes through static
 * functions; the stored copy and a new reading need the service object.
 */
#include "features/lexicon/application/lexeme_insight_panel_model.h"

#include "utils/errors.h"

// The error is rethrown so that the catch clauses can sort it by type; `error` must not be null. A
// state error whose message is blank after trimming falls back like any other type.
QString lexemeInsightFailureText(const std::exception_ptr &error, const QString &fallback)
{
    try {
        std::rethrow_exception(error);
    } catch (const StateError &state) {
        const QString message = state.message().trimmed();
        return message.isEmpty() ? fallback : message;
    } catch (...) {
        return fallback;
    }
}

LexemeInsightSource<LexemeHistoryInsight> lexemeHistorySource(
    LexemeHistoryInsightService service, QString strongId, std::function<QString()> digest)
{
    // std::function needs a copyable callable, and two callbacks use the service, so both hold it
    // through one shared pointer; it lives as long as any copy of either.
    auto shared = std::make_shared<LexemeHistoryInsightService>(std::move(service));
    LexemeInsightSource<LexemeHistoryInsight> source;
    source.cached = [strongId] { return LexemeHistoryInsightService::cached(strongId); };
    source.persisted = [shared, strongId] { return shared->persisted(strongId); };
    source.generate = [shared, strongId, digest](std::function<void(const LexemeHistoryInsight &)> onPartial) {
        // An unset digest callback gives the empty text instead of throwing.
        return shared->generate(strongId, digest ? digest() : QString(), std::move(onPartial));
    };
    source.fallbackError = QStringLiteral("Couldn't trace this word's history — tap to retry.");
    return source;
}

LexemeInsightSource<LexemeCompareInsight> lexemeCompareSource(LexemeInsightService service, QStringList strongIds)
{
    auto shared = std::make_shared<LexemeInsightService>(std::move(service));
    LexemeInsightSource<LexemeCompareInsight> source;
    source.cached = [strongIds] { return LexemeInsightService::cachedCompare(strongIds); };
    source.persisted = [shared, strongIds] { return shared->persistedCompare(strongIds); };
    source.generate = [shared, strongIds](std::function<void(const LexemeCompareInsight &)> onPartial) {
        return shared->generateCompare(strongIds, std::move(onPartial));
    };
    source.fallbackError = QStringLiteral("Couldn't analyze this comparison — tap to retry.");
    return source;
}

LexemeInsightSource<LexemeChartInsight> lexemeChartSource(LexemeChartInsightService service, QString chartKind, QString strongId,
    std::function<QString()> digest, std::optional<QString> identity)
{
    auto shared = std::make_shared<LexemeChartInsightService>(std::move(service));
    LexemeInsightSource<LexemeChartInsight> source;
    source.cached = [chartKind, strongId] { return LexemeChartInsightService::cachedChart(chartKind, strongId); };
    source.persisted = [shared, chartKind, strongId] { return shared->persistedChart(chartKind, strongId); };
    source.generate = [shared, chartKind, strongId, digest, identity](std::function<void(const LexemeChartInsight &)> onPartial) {
        // The identity is the one given when the source was built, whereas the digest is worked
        // out at this call. Neither plays a part in the two lookups, which use chart kind and id
        // alone.
        return shared->generateChart(chartKind, identity, std::move(onPartial), digest ? digest() : QString(), strongId);
    };
    source.fallbackError = QStringLiteral("Couldn't explain this chart — tap to retry.");
    return source;
}
