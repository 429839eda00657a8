/*
 * Turns two passages into one AI question and the JSON reply into a typed suggestion. `suggest`
 * builds the pair key, answers from `m_cache` when it can, and otherwise awaits the request, runs
 * the reply through `fromReply` and stores the result. `cached` reads the same map without asking,
 * so it finds a pair once a `suggest` call for it has finished.
 */
#include "features/study/application/reference_type_suggestion_service.h"

#include "features/study/application/ai_suggestion_request.h"
#include "utils/errors.h"

ReferenceTypeSuggestionService &ReferenceTypeSuggestionService::instance()
{
    static ReferenceTypeSuggestionService service;
    return service;
}

ReferenceTypeSuggestionService::ReferenceTypeSuggestionService()
    : ReferenceTypeSuggestionService(ReferenceTypeSuggestionDeps())
{ }

ReferenceTypeSuggestionService::ReferenceTypeSuggestionService(ReferenceTypeSuggestionDeps deps)
    : m_deps(deps)
{ }

// The arrow makes the key directional: A→B and B→A are separate entries. The passage texts are not
// part of it, so a pair asked again with changed text gets the earlier answer.
QString ReferenceTypeSuggestionService::pairKey(const QString &sourceRef, const QString &targetRef)
{
    return sourceRef + QChar(0x2192) + targetRef;
}

Json ReferenceTypeSuggestionService::requestBody(
    const QString &sourceRef, const QString &sourceText, const QString &targetRef, const QString &targetText)
{
    const QString dash = QStringLiteral(" \u2014 ");
    const QString text = QStringLiteral("SOURCE: ") + sourceRef + dash + sourceText + QLatin1Char('\n') + QStringLiteral("TARGET: ")
        + targetRef + dash + targetText;
    return Json{{"kind", "suggest_reference_type"}, {"passage_ref", ss(pairKey(sourceRef, targetRef))}, {"passage_text", ss(text)}};
}

ReferenceTypeSuggestion ReferenceTypeSuggestionService::fromReply(const Json &reply)
{
    const Json &output = JsonRead::memberOrNull(reply, "output");
    const Json &named = JsonRead::memberOrNull(output, "reference_type");
    const std::optional<QString> value = JsonRead::nonBlankString(named);
    // One check covers a missing "output", one that is no object, and a missing or blank type.
    if (!output.is_object() || !value) {
        throw StateError(kWrongShapeMessage);
    }
    ReferenceTypeSuggestion suggestion;
    if (const std::optional<QString> reason = JsonRead::optionalString(output, "reason")) {
        const QString trimmed = reason->trimmed();
        if (!trimmed.isEmpty()) {
            suggestion.reason = trimmed;
        }
    }
    // Only the test for "none" and "unrelated" ignores case. "None" leaves `type` empty, yet a
    // reason read above is still returned.
    const QString lower = value->toLower();
    if (lower != QLatin1String("none") && lower != QLatin1String("unrelated")) {
        // Compared with the wire names as they are written: anything else is a parallel.
        suggestion.type = referenceTypeFromString(*value);
    }
    return suggestion;
}

std::optional<ReferenceTypeSuggestion> ReferenceTypeSuggestionService::cached(const QString &sourceRef, const QString &targetRef) const
{
    const auto found = m_cache.constFind(pairKey(sourceRef, targetRef));
    if (found == m_cache.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

Task<ReferenceTypeSuggestion> ReferenceTypeSuggestionService::suggest(
    QString sourceRef, QString sourceText, QString targetRef, QString targetText)
{
    const QString key = pairKey(sourceRef, targetRef);
    if (const auto found = m_cache.constFind(key); found != m_cache.constEnd()) {
        co_return *found;
    }
    auto request = requestAiSuggestion(
        m_deps.client, requestBody(sourceRef, sourceText, targetRef, targetText), AiSuggestionSentences{kSignedOutMessage, kFailedMessage});
    const Json reply = co_await request;
    const ReferenceTypeSuggestion suggestion = fromReply(reply);
    // Reached only when neither the await nor `fromReply` threw, so a failed pair is asked again
    // next time. If two calls overlap, the later insert replaces the earlier answer.
    m_cache.insert(key, suggestion);
    co_return suggestion;
}
