#include "features/lexicon/application/lexeme_chart_insight_service.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHash>

namespace {

// Every instance answers from one map: the panel makes a new service per request.
QHash<QString, LexemeChartInsight> &chartInsightMemory()
{
    static QHash<QString, LexemeChartInsight> memory;
    return memory;
}

// A present value that is not a text is a broken reply, not an absent one.
QString chartInsightText(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        throw JsonDecodeError(QString::fromLatin1(key), QStringLiteral("is not a text"));
    }
    return QString::fromStdString(it->get<std::string>()).trimmed();
}

QString chartInsightStoreKey(const QString &key)
{
    return LexemeChartInsightService::kCachePrefix + QLatin1Char(':') + key;
}

} // namespace

LexemeChartInsight LexemeChartInsight::fromJson(const Json &json)
{
    if (!json.is_object()) {
        throw JsonDecodeError(QStringLiteral("insight"), QStringLiteral("is not an object"));
    }
    LexemeChartInsight insight;
    insight.headline = chartInsightText(json, "headline");
    insight.caution = chartInsightText(json, "caution");
    const auto reading = json.find("reading");
    if (reading != json.end() && reading->is_array()) {
        for (const Json &element : *reading) {
            if (!element.is_object()) {
                continue;
            }
            const QString point = chartInsightText(element, "point");
            if (!point.isEmpty()) {
                insight.points.append(point);
            }
        }
    }
    return insight;
}

LexemeChartInsightService::LexemeChartInsightService()
    : LexemeChartInsightService(LexemeChartInsightDeps{})
{ }

LexemeChartInsightService::LexemeChartInsightService(LexemeChartInsightDeps deps)
    : m_deps(std::move(deps))
{
    if (!m_deps.finder) {
        m_deps.finder = [] { return LexiconFinderIndex::load(); };
    }
}

PreferenceStore &LexemeChartInsightService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

QString LexemeChartInsightService::chartKey(const QString &chartId, const QString &strongId)
{
    return QStringLiteral("chart:") + chartId + QLatin1Char(':') + strongId;
}

std::optional<LexemeChartInsight> LexemeChartInsightService::cachedChart(const QString &chartId, const QString &strongId)
{
    const auto &memory = chartInsightMemory();
    const auto it = memory.constFind(chartKey(chartId, strongId));
    if (it == memory.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QCoro::Task<std::optional<LexemeChartInsight>> LexemeChartInsightService::persistedChart(QString chartId, QString strongId)
{
    if (auto remembered = cachedChart(chartId, strongId)) {
        co_return remembered;
    }
    const QString key = chartKey(chartId, strongId);
    try {
        const std::optional<QString> stored = prefs().getString(chartInsightStoreKey(key));
        if (!stored) {
            co_return std::nullopt;
        }
        const Json json = parseJson(*stored);
        if (!json.is_object()) {
            co_return std::nullopt;
        }
        const LexemeChartInsight insight = LexemeChartInsight::fromJson(json);
        if (insight.isEmpty()) {
            co_return std::nullopt;
        }
        chartInsightMemory().insert(key, insight);
        co_return insight;
    } catch (const std::exception &error) {
        // A damaged entry is asked for afresh; the new answer replaces it.
        debugPrint(QStringLiteral("[LexemeChartInsight] stored %1 unreadable: %2").arg(key, errorMessage(error)));
        co_return std::nullopt;
    }
}

QCoro::Task<QString> LexemeChartInsightService::lemmaIdentity(QString strongId)
{
    auto loading = m_deps.finder();
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    const FinderLemma *lemma = finder ? finder->lemma(normalizeStrongId(strongId, QLatin1Char('G'))) : nullptr;
    if (!lemma) {
        throw StateError(kUnknownWordMessage);
    }
    co_return lemma->id + QLatin1Char(' ') + lemma->lemma + QStringLiteral(" (") + lemma->translit + QStringLiteral(") — gloss: ")
        + lemma->gloss;
}

QCoro::Task<LexemeChartInsight> LexemeChartInsightService::generateChart(QString chartId, std::optional<QString> identity,
    std::function<void(const LexemeChartInsight &)> onPartial, QString chartData, QString strongId)
{
    const QString key = chartKey(chartId, strongId);
    auto known = persistedChart(chartId, strongId);
    if (const std::optional<LexemeChartInsight> cached = co_await known) {
        co_return *cached;
    }
    if (!identity) {
        auto naming = lemmaIdentity(strongId);
        identity = co_await naming;
    }
    const QString prompt = QStringList{QStringLiteral("MODE:chart"), QStringLiteral("chart:") + chartId, *identity, chartData}.join(
        QLatin1Char('\n'));

    AnalysisRequestOptions options;
    options.signedOutMessage = kSignedOutMessage;
    options.fallbackError = kFallbackError;
    options.onPartial = [onPartial](const Json &partial) {
        if (!onPartial) {
            return;
        }
        try {
            const LexemeChartInsight preview = LexemeChartInsight::fromJson(partial);
            if (!preview.isEmpty()) {
                onPartial(preview);
            }
        } catch (const std::exception &) {
            // A half-written reply that does not decode yet shows nothing new.
        }
    };
    AiGenerationClient &ai = m_deps.ai ? *m_deps.ai : AiGenerationClient::instance();
    auto fetching = ai.fetchAnalysisOutput(kKind, key, prompt, std::move(options));
    const Json output = co_await fetching;
    LexemeChartInsight insight;
    try {
        insight = LexemeChartInsight::fromJson(output);
    } catch (const std::exception &) {
        throw StateError(kFallbackError);
    }
    if (insight.isEmpty()) {
        throw StateError(kEmptyChartMessage);
    }
    chartInsightMemory().insert(key, insight);
    try {
        prefs().setString(chartInsightStoreKey(key), toJsonString(output));
    } catch (const std::exception &error) {
        // The explanation stays in memory; the device asks again next run.
        debugPrint(QStringLiteral("[LexemeChartInsight] could not store %1: %2").arg(key, errorMessage(error)));
    }
    co_return insight;
}
