/*
 * Turns a question with its positions into JSON and back. Reading is lenient: a member of an
 * unexpected type falls back to a default or is skipped, and the outer reader passes each object
 * of the list to the reader of a single position. Prevalence travels as a lower-case name, so the
 * two name functions must agree for a written record to read back the same.
 */
#include "features/ai_chat/domain/assistant_positions.h"

#include "features/ai_chat/domain/ai_chat_record_text.h"

AssistantPositionPrevalence assistantPositionPrevalenceFrom(const QString &text)
{
    const QString name = text.trimmed().toLower();
    if (name == QLatin1String("dominant")) {
        return AssistantPositionPrevalence::dominant;
    }
    if (name == QLatin1String("common")) {
        return AssistantPositionPrevalence::common;
    }
    if (name == QLatin1String("minority")) {
        return AssistantPositionPrevalence::minority;
    }
    return AssistantPositionPrevalence::contested;
}

QString assistantPositionPrevalenceName(AssistantPositionPrevalence prevalence)
{
    // The switch has no default; `contested` breaks out to the last return, which also serves a
    // value outside the enumerators.
    switch (prevalence) {
    case AssistantPositionPrevalence::dominant:
        return QStringLiteral("dominant");
    case AssistantPositionPrevalence::common:
        return QStringLiteral("common");
    case AssistantPositionPrevalence::minority:
        return QStringLiteral("minority");
    case AssistantPositionPrevalence::contested:
        break;
    }
    return QStringLiteral("contested");
}

AssistantPosition AssistantPosition::fromJson(const Json &json)
{
    AssistantPosition position;
    position.label = aiChatText(json, "label");
    position.summary = aiChatText(json, "summary");
    const Json &prevalence = JsonRead::memberOrNull(json, "prevalence");
    // The type is tested first because `get_ref` throws on a value that is not a string; the empty
    // text used instead matches no name.
    position.prevalence
        = assistantPositionPrevalenceFrom(prevalence.is_string() ? qs(prevalence.get_ref<const std::string &>()) : QString());
    const Json &proponents = JsonRead::memberOrNull(json, "proponents");
    if (proponents.is_array()) {
        for (const Json &element : proponents) {
            const QString name = aiChatElementText(element).trimmed();
            // The limit counts the names kept, not the elements seen: "A", " ", "B", "C", "D",
            // "E", "F" gives A to E, the blank taking no place.
            if (!name.isEmpty() && position.proponents.size() < kMaxProponents) {
                position.proponents.append(name);
            }
        }
    }
    return position;
}

Json AssistantPosition::toJson() const
{
    return Json{{"label", ss(label)}, {"summary", ss(summary)}, {"prevalence", ss(assistantPositionPrevalenceName(prevalence))},
        {"proponents", jsonStringList(proponents)}};
}

AssistantPositions AssistantPositions::fromJson(const Json &json)
{
    AssistantPositions positions;
    positions.question = aiChatText(json, "question");
    const Json &list = JsonRead::memberOrNull(json, "positions");
    if (list.is_array()) {
        for (const Json &element : list) {
            if (element.is_object()) {
                positions.positions.append(AssistantPosition::fromJson(element));
            }
        }
    }
    return positions;
}

Json AssistantPositions::toJson() const
{
    // Started as an array so that an empty list is written as [] and not as null.
    Json list = Json::array();
    for (const AssistantPosition &position : positions) {
        list.push_back(position.toJson());
    }
    return Json{{"question", ss(question)}, {"positions", std::move(list)}};
}
