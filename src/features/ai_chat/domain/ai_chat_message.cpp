/*
 * Builds, copies, stores and restores the messages of an assistant conversation. The three
 * factories go through makeAiChatMessage, which stamps the clock's time and moves the offers in;
 * the three resolve calls go through resolved, which answers a changed copy. toJson and fromJson
 * are a pair: the keys, role names and millisecond times one writes are what the other reads, so a
 * change to either needs the other. toWireFormat is a separate, smaller form that is not read back
 * here.
 */
#include "features/ai_chat/domain/ai_chat_message.h"

#include "features/ai_chat/domain/assistant_directives.h"
#include "utils/clock.h"

namespace {

// The widest instant a stored time may name, in milliseconds either side of the epoch.
constexpr qint64 kAiChatStoredTimeLimitMs = 8'640'000'000'000'000;

// The resolved flags are not touched here: they keep the struct's default, false, so a new message
// starts with its offers open. User and error messages pass {} and so carry none.
AiChatMessagePtr makeAiChatMessage(AiChatRole role, const QString &content, AiChatMessageOffers offers, const Clock &clock)
{
    auto message = std::make_shared<AiChatMessage>();
    message->role = role;
    message->content = content;
    message->createdAt = clock.now().toLocalTime();
    message->proposal = std::move(offers.proposal);
    message->featureProposal = std::move(offers.featureProposal);
    message->followup = std::move(offers.followup);
    message->resources = std::move(offers.resources);
    message->confessions = std::move(offers.confessions);
    message->positions = std::move(offers.positions);
    return message;
}

// An absent role is an empty optional, equals neither literal and falls through to assistant, as
// does an unknown name such as "system".
AiChatRole aiChatStoredRole(const Json &json)
{
    const auto name = JsonRead::optionalString(json, "role");
    if (name == QLatin1String("user")) {
        return AiChatRole::user;
    }
    if (name == QLatin1String("error")) {
        return AiChatRole::error;
    }
    return AiChatRole::assistant;
}

template<typename T>
QList<T> aiChatStoredObjects(const Json &json, const char *key)
{
    QList<T> list;
    const Json &value = JsonRead::memberOrNull(json, key);
    if (value.is_array()) {
        for (const Json &element : value) {
            if (element.is_object()) {
                // An exception from fromJson is not caught, so one bad object fails the whole
                // message; only elements of another JSON kind are passed over.
                list.append(T::fromJson(element));
            }
        }
    }
    return list;
}

template<typename T>
Json aiChatStoredList(const QList<T> &list)
{
    Json json = Json::array();
    for (const T &item : list) {
        json.push_back(item.toJson());
    }
    return json;
}

} // namespace

QString aiChatRoleName(AiChatRole role)
{
    switch (role) {
    case AiChatRole::user:
        return QStringLiteral("user");
    case AiChatRole::error:
        return QStringLiteral("error");
    case AiChatRole::assistant:
        break;
    }
    return QStringLiteral("assistant");
}

AiChatMessagePtr AiChatMessage::user(const QString &content, const Clock &clock)
{
    return makeAiChatMessage(AiChatRole::user, content, {}, clock);
}

AiChatMessagePtr AiChatMessage::assistant(const QString &content, AiChatMessageOffers offers, const Clock &clock)
{
    return makeAiChatMessage(AiChatRole::assistant, content, std::move(offers), clock);
}

AiChatMessagePtr AiChatMessage::error(const QString &content, const Clock &clock)
{
    return makeAiChatMessage(AiChatRole::error, content, {}, clock);
}

AiChatMessagePtr AiChatMessage::resolved(bool proposal, bool featureProposal, bool followup) const
{
    // Each flag is or-ed with its old value, so a resolved offer never opens again. The copy is a
    // new message by identity: whoever holds the old pointer must replace it to see the flag.
    auto copy = std::make_shared<AiChatMessage>(*this);
    copy->proposalResolved = proposalResolved || proposal;
    copy->featureProposalResolved = featureProposalResolved || featureProposal;
    copy->followupResolved = followupResolved || followup;
    return copy;
}

AiChatMessagePtr AiChatMessage::resolveProposal() const
{
    return resolved(true, false, false);
}

AiChatMessagePtr AiChatMessage::resolveFeatureProposal() const
{
    return resolved(false, true, false);
}

AiChatMessagePtr AiChatMessage::resolveFollowup() const
{
    return resolved(false, false, true);
}

Json AiChatMessage::toWireFormat() const
{
    // Only role and text are written; offers, flags and the time stay out of this form.
    return Json{{"role", isAssistant() ? "assistant" : "user"}, {"content", ss(content)}};
}

Json AiChatMessage::toJson() const
{
    Json json = {{"role", ss(aiChatRoleName(role))}, {"content", ss(content)}, {"createdAt", createdAt.toMSecsSinceEpoch()}};
    // The flag travels with its offer: without a proposal no flag is written, and it reads back as
    // false.
    if (proposal) {
        json["proposal"] = proposal->toJson();
        json["proposalResolved"] = proposalResolved;
    }
    if (featureProposal) {
        json["featureProposal"] = featureProposal->toJson();
        json["featureProposalResolved"] = featureProposalResolved;
    }
    if (followup) {
        json["followup"] = followup->toJson();
        json["followupResolved"] = followupResolved;
    }
    if (!resources.isEmpty()) {
        json["resources"] = aiChatStoredList(resources);
    }
    if (!confessions.isEmpty()) {
        json["confessions"] = aiChatStoredList(confessions);
    }
    if (positions) {
        json["positions"] = positions->toJson();
    }
    return json;
}

QDateTime AiChatMessage::storedTime(qint64 millis, std::string_view key)
{
    // Both limits themselves are allowed; one millisecond beyond either throws.
    if (millis > kAiChatStoredTimeLimitMs || millis < -kAiChatStoredTimeLimitMs) {
        throw JsonDecodeError(QString::fromUtf8(key.data(), qsizetype(key.size())), QStringLiteral("time out of range"));
    }
    return QDateTime::fromMSecsSinceEpoch(millis).toLocalTime();
}

AiChatMessagePtr AiChatMessage::fromJson(const Json &json, const QDateTime &now)
{
    JsonRead::requireObject(json, "message");
    auto message = std::make_shared<AiChatMessage>();
    message->role = aiChatStoredRole(json);
    const QString content = JsonRead::stringOr(json, "content", QString());
    // The role must be set before this line, since isAssistant() decides whether the text is
    // cleaned. A user's own text keeps a typed "[[PROPOSAL]]" as it is.
    message->content = message->isAssistant() ? stripAssistantDirectives(content) : content;
    const Json &created = JsonRead::memberOrNull(json, "createdAt");
    // Must come before get<qint64>(), which converts an unsigned value without a range check:
    // 18446744073709551615 would turn into -1 and pass storedTime as one millisecond before the
    // epoch.
    if (created.is_number_unsigned() && created.get<quint64>() > quint64(kAiChatStoredTimeLimitMs)) {
        throw JsonDecodeError(QStringLiteral("createdAt"), QStringLiteral("time out of range"));
    }
    // A fraction such as 1.5 is a number but no integer, so it takes `now` as well.
    message->createdAt = created.is_number_integer() ? storedTime(created.get<qint64>(), "createdAt") : now.toLocalTime();
    // The pointer leads into `json` itself, so no member is copied before its fromJson reads it.
    const auto object = [&json](const char *key) -> const Json * {
        const Json &value = JsonRead::memberOrNull(json, key);
        return value.is_object() ? &value : nullptr;
    };
    // Comparing with a JSON boolean means that 1 or "true" does not count as set.
    const auto flag = [&json](const char *key) { return JsonRead::memberOrNull(json, key) == Json(true); };
    if (const Json *value = object("proposal")) {
        message->proposal = AiChatProposal::fromJson(*value);
    }
    message->proposalResolved = flag("proposalResolved");
    if (const Json *value = object("featureProposal")) {
        message->featureProposal = AiChatFeatureProposal::fromJson(*value);
    }
    message->featureProposalResolved = flag("featureProposalResolved");
    if (const Json *value = object("followup")) {
        message->followup = AiChatFollowup::fromJson(*value);
    }
    message->followupResolved = flag("followupResolved");
    message->resources = aiChatStoredObjects<AiChatResource>(json, "resources");
    message->confessions = aiChatStoredObjects<AiChatConfessionCite>(json, "confessions");
    if (const Json *value = object("positions")) {
        message->positions = AssistantPositions::fromJson(*value);
    }
    return message;
}
