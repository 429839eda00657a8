#include "features/ai_chat/application/ai_chat_conversations_store.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/per_user_json_store.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

AiChatConversationsStore::AiChatConversationsStore()
    : AiChatConversationsStore(AiChatConversationsStoreDeps{})
{ }

AiChatConversationsStore::AiChatConversationsStore(AiChatConversationsStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_prefs(deps.prefs ? *deps.prefs : PreferenceStore::instance())
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

QList<AiChatConversation> AiChatConversationsStore::conversations() const
{
    QList<AiChatConversation> live;
    for (const AiChatConversation &conversation : m_all) {
        if (!conversation.isDeleted()) {
            live.append(conversation);
        }
    }
    std::stable_sort(live.begin(), live.end(), [](const auto &a, const auto &b) { return a.updatedAtUs > b.updatedAtUs; });
    return live;
}

std::optional<AiChatConversation> AiChatConversationsStore::current() const
{
    if (!m_currentId) {
        return std::nullopt;
    }
    for (const AiChatConversation &conversation : m_all) {
        if (conversation.id == *m_currentId && !conversation.isDeleted()) {
            return conversation;
        }
    }
    return std::nullopt;
}

QCoro::Task<> AiChatConversationsStore::initialize()
{
    if (m_initialized) {
        co_return;
    }
    QList<AiChatConversation> loaded;
    const QString key = UserSession::key(kKey);
    const auto text = m_prefs.getString(key);
    if (text && !text->isEmpty()) {
        QString problem;
        try {
            const Json json = parseJson(*text);
            if (!json.is_array()) {
                problem = QStringLiteral("expected a JSON list");
            } else {
                for (const Json &item : json) {
                    if (item.is_object()) {
                        loaded.append(AiChatConversation::fromJson(item, m_clock.nowUs()));
                    } else {
                        problem = QStringLiteral("a conversation that is not an object");
                    }
                }
            }
        } catch (const std::exception &error) {
            problem = errorMessage(error);
            loaded.clear();
        }
        if (!problem.isEmpty()) {
            PerUserJsonStore::keepDamagedValue(m_prefs, key, QStringLiteral("AiChatConversationsStore"), problem);
        }
    }
    const bool hadInMemory = !m_all.isEmpty();
    QSet<QString> present;
    for (const AiChatConversation &conversation : m_all) {
        present.insert(conversation.id);
    }
    for (const AiChatConversation &conversation : loaded) {
        if (!present.contains(conversation.id)) {
            m_all.append(conversation);
        }
    }
    enforceCap();
    m_initialized = true;
    Q_EMIT changed();
    if (hadInMemory) {
        persistOnly();
    }
}

QCoro::Task<> AiChatConversationsStore::reload()
{
    m_all.clear();
    m_currentId.reset();
    m_initialized = false;
    auto loading = initialize();
    co_await loading;
}

QString AiChatConversationsStore::newId()
{
    qint64 micros = std::max(m_clock.nowUs(), m_lastIdUs + 1);
    m_lastIdUs = micros;
    return QStringLiteral("chat_") + QString::number(micros, 36);
}

AiChatConversation AiChatConversationsStore::startConversation()
{
    AiChatConversation conversation;
    conversation.id = newId();
    conversation.createdAtUs = m_clock.nowUs();
    conversation.updatedAtUs = conversation.createdAtUs;
    m_all.prepend(conversation);
    m_currentId = conversation.id;
    enforceCap();
    fireAndForget(persist(), QStringLiteral("AiChatConversationsStore"));
    Q_EMIT changed();
    return conversation;
}

QString AiChatConversationsStore::titleFrom(const QString &content)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = QString(content).replace(blanks, QStringLiteral(" ")).trimmed();
    if (text.isEmpty()) {
        return AiChatConversation::kNewChatTitle;
    }
    return text.size() <= 40 ? text : text.left(40) + QStringLiteral("…");
}

QCoro::Task<> AiChatConversationsStore::appendMessage(AiChatMessagePtr message)
{
    if (!m_currentId) {
        co_return;
    }
    for (AiChatConversation &conversation : m_all) {
        if (conversation.id != *m_currentId || conversation.isDeleted()) {
            continue;
        }
        if (conversation.messages.isEmpty() && message->isUser()) {
            conversation.title = titleFrom(message->content);
        }
        conversation.messages.push_back(std::move(message));
        conversation.updatedAtUs = m_clock.nowUs();
        auto persisting = persist();
        co_await persisting;
        Q_EMIT changed();
        co_return;
    }
}

QCoro::Task<> AiChatConversationsStore::deleteConversation(QString id)
{
    bool any = false;
    const qint64 now = m_clock.nowUs();
    for (AiChatConversation &conversation : m_all) {
        if (conversation.id == id && !conversation.isDeleted()) {
            conversation.deletedAtUs = now;
            conversation.updatedAtUs = now;
            any = true;
        }
    }
    if (!any) {
        co_return;
    }
    if (m_currentId == id) {
        m_currentId.reset();
    }
    auto persisting = persist();
    co_await persisting;
    Q_EMIT changed();
}

void AiChatConversationsStore::applyRemote(QList<AiChatConversation> conversations)
{
    m_all = std::move(conversations);
    enforceCap();
    persistOnly();
    Q_EMIT changed();
}

void AiChatConversationsStore::enforceCap()
{
    if (m_all.size() <= kCap) {
        return;
    }
    std::stable_sort(m_all.begin(), m_all.end(), [](const auto &a, const auto &b) { return a.updatedAtUs > b.updatedAtUs; });
    m_all.resize(kCap);
}

void AiChatConversationsStore::persistOnly()
{
    Json list = Json::array();
    for (const AiChatConversation &conversation : m_all) {
        list.push_back(conversation.toJson());
    }
    m_prefs.setString(UserSession::key(kKey), toJsonString(list));
}

QCoro::Task<> AiChatConversationsStore::persist()
{
    if (!m_initialized) {
        auto loading = initialize();
        co_await loading;
    }
    persistOnly();
    if (m_hook) {
        m_hook(m_all);
    }
}
