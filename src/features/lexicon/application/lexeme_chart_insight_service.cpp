/*
 * Explains one chart of one word, taking the answer from memory, then from the preference store,
 * and only then from the AI. All these paths meet on the key from chartKey, so a change to its
 * form would lose sight of explanations already stored. generateChart runs the whole chain: look
 * up, name the word if the caller did not, send the prompt, decode the reply and hand it over to
 * be kept. The memory map is shared by the process, while each service holds only its
 * dependencies.
 */
#include "features/lexicon/application/lexeme_chart_insight_service.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/ai/ai_generation_client.h"
#include "utils/errors.h"

namespace {

// Every instance answers from one map: the panel makes a new service per request.
LexemeInsightCache<LexemeChartInsight> &chartInsightMemory()
{
    // Created on first use, so it does not depend on the order in which other static objects are
    // set up.
    static LexemeInsightCache<LexemeChartInsight> memory(QStringLiteral("[LexemeChartInsight]"));
    return memory;
}

} // namespace

LexemeChartInsight LexemeChartInsight::fromJson(const Json &json)
{
    if (!json.is_object()) {
        throw JsonDecodeError(QStringLiteral("insight"), QStringLiteral("is not an object"));
    }
    LexemeChartInsight insight;
    insight.headline = LexemeInsightCommon::optionalText(json, "headline");
    insight.caution = LexemeInsightCommon::optionalText(json, "caution");
    const auto reading = json.find("reading");
    // A missing "reading", or one that is not an array, is no error and leaves the points empty.
    // From [{"point":"a"}, 3, {"point":""}] only "a" is kept.
    if (reading != json.end() && reading->is_array()) {
        for (const Json &element : *reading) {
            if (!element.is_object()) {
                continue;
            }
            const QString point = LexemeInsightCommon::optionalText(element, "point");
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
    // A finder passed in by the caller wins. The default only stores the call, so the index is not
    // loaded by constructing a service.
    if (!m_deps.finder) {
        m_deps.finder = [] { return LexiconFinderIndex::load(); };
    }
}

QString LexemeChartInsightService::chartKey(const QString &chartId, const QString &strongId)
{
    // Pages pass ids both as routed ("G26") and as the dossier holds them ("G0026"); one
    // word must meet one explanation. An id that does not read as a Strong's id stays as
    // given, so two such ids still keep apart.
    const QString normal = normalizeStrongId(strongId, QLatin1Char('G'));
    return QStringLiteral("chart:") + chartId + QLatin1Char(':') + (normal.isEmpty() ? strongId : normal);
}

std::optional<LexemeChartInsight> LexemeChartInsightService::cachedChart(const QString &chartId, const QString &strongId)
{
    return chartInsightMemory().cached(chartKey(chartId, strongId));
}

Task<std::optional<LexemeChartInsight>> LexemeChartInsightService::persistedChart(QString chartId, QString strongId)
{
    // The ids are taken by value because a coroutine can outlive its caller's strings; reference
    // parameters could dangle by the time it resumes.
    co_return chartInsightMemory().persisted(LexemeInsightCommon::prefsOf(m_deps), chartKey(chartId, strongId));
}

Task<QString> LexemeChartInsightService::lemmaIdentity(QString strongId)
{
    auto loading = LexemeInsightCommon::loadFinder(m_deps);
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    // A finder that could not be had and a word it lacks end in the same message.
    const FinderLemma *lemma = finder ? finder->lemma(normalizeStrongId(strongId, QLatin1Char('G'))) : nullptr;
    if (!lemma) {
        throw StateError(kUnknownWordMessage);
    }
    co_return LexemeInsightCommon::identityLine(*lemma);
}

Task<LexemeChartInsight> LexemeChartInsightService::generateChart(QString chartId, std::optional<QString> identity,
    std::function<void(const LexemeChartInsight &)> onPartial, QString chartData, QString strongId)
{
    const QString key = chartKey(chartId, strongId);
    auto known = persistedChart(chartId, strongId);
    // A hit returns before the finder or the AI is touched, and the preview callback is not
    // called.
    if (const std::optional<LexemeChartInsight> cached = co_await known) {
        co_return *cached;
    }
    // An unknown word throws here, before any request is sent.
    if (!identity) {
        auto naming = lemmaIdentity(strongId);
        identity = co_await naming;
    }
    const QString prompt = QStringList{QStringLiteral("MODE:chart"), QStringLiteral("chart:") + chartId, *identity, chartData}.join(
        QLatin1Char('\n'));

    AiGenerationClient &ai = LexemeInsightCommon::aiOf(m_deps);
    std::function<void(const Json &)> previews = chartInsightMemory().previews(std::move(onPartial));
    auto fetching = LexemeInsightCommon::request(ai, key, prompt, kFallbackError, std::move(previews));
    const Json output = co_await fetching;
    LexemeChartInsight insight;
    try {
        // Decoding errors are replaced by the sentence meant for the panel, so their technical
        // text does not reach the reader.
        insight = LexemeChartInsight::fromJson(output);
    } catch (const std::exception &) {
        throw StateError(kFallbackError);
    }
    // The raw output goes along with the decoded insight because the stored form is the AI's own
    // object, which fromJson reads again later.
    co_return chartInsightMemory().keepFinal(LexemeInsightCommon::prefsOf(m_deps), key, std::move(insight), output, kEmptyChartMessage);
}
