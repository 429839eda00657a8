/*
 * Keeps the chat conversations in memory in m_all, deleted ones included, and writes the whole
 * list to the user's preferences as JSON after each change. Edits find a live conversation,
 * replace it with a changed copy, then go through persistAndNotify(), which saves, calls the hook
 * and emits changed(). A save made before the stored list was read loads and merges that list
 * first, so early use does not overwrite it. The current conversation is held only as an id and
 * looked up each time, so it may point to nothing.
 */
#include "features/ai_chat/application/ai_chat_conversations_store.h"

#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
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
    // Newest first. The stable sort leaves conversations with equal times in the order they have
    // in m_all.
    std::stable_sort(live.begin(), live.end(), [](const auto &a, const auto &b) { return a.updatedAtUs > b.updatedAtUs; });
    return live;
}

// The result is an index into m_all, not into the sorted list of conversations(). It holds only
// until m_all is next reordered or replaced. No id, an unknown id and a deleted conversation all
// give -1.
qsizetype AiChatConversationsStore::liveIndexOf(const std::optional<QString> &id) const
{
    if (!id) {
        return -1;
    }
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        if (m_all.at(i).id == *id && !m_all.at(i).isDeleted()) {
            return i;
        }
    }
    return -1;
}

std::optional<AiChatConversation> AiChatConversationsStore::current() const
{
    const qsizetype at = liveIndexOf(m_currentId);
    return at < 0 ? std::nullopt : std::optional<AiChatConversation>(m_all.at(at));
}

// Merges the stored list into what is already in memory; later calls return at once. The body
// never suspends, so no other coroutine can change m_all halfway through the merge.
Task<> AiChatConversationsStore::initialize()
{
    if (m_initialized) {
        co_return;
    }
    QList<AiChatConversation> loaded;
    const QString key = UserSession::key(kKey);
    const auto text = PerUserJsonStore::readStoredText(m_prefs, key, QStringLiteral("AiChatConversationsStore"));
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
                        // One bad item is skipped and the good ones around it are kept. The
                        // damaged text is still set aside below, because a later save writes only
                        // what was understood.
                        problem = QStringLiteral("a conversation that is not an object");
                    }
                }
            }
        } catch (const std::exception &error) {
            problem = errorMessage(error);
            // An exception drops the items read so far as well, so a failed read adds nothing to
            // memory.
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
        // When an id is in both places the copy in memory wins, as it may hold changes made before
        // loading.
        if (!present.contains(conversation.id)) {
            m_all.append(conversation);
        }
    }
    enforceCap();
    // Set before the signal, so a listener that changes the store while handling it does not start
    // a second load.
    m_initialized = true;
    Q_EMIT changed();
    // Conversations made before the load are written out together with the stored ones. With
    // nothing in memory there is nothing new to save.
    if (hadInMemory) {
        persistOnly();
    }
}

// Drops the list in memory and the selection, then reads again under the key UserSession gives at
// that moment. Clearing m_all first matters: initialize() merges, so old conversations would
// otherwise mix with the loaded ones and be written under that key.
Task<> AiChatConversationsStore::reload()
{
    m_all.clear();
    m_currentId.reset();
    m_initialized = false;
    auto loading = initialize();
    co_await loading;
}

QString AiChatConversationsStore::newId()
{
    // Two conversations started within one tick of the clock still get two ids.
    const qint64 micros = std::max(m_clock.nowUs(), m_lastIdUs + 1);
    m_lastIdUs = micros;
    return QStringLiteral("chat_") + QString::number(micros, 36);
}

AiChatConversation AiChatConversationsStore::startConversation()
{
    AiChatConversation conversation;
    conversation.id = newId();
    conversation.createdAtUs = m_clock.nowUs();
    conversation.updatedAtUs = conversation.createdAtUs;
    // Put in front, so it also comes before conversations with the same update time in the stable
    // sorts.
    m_all.prepend(conversation);
    m_currentId = conversation.id;
    enforceCap();
    // Not awaited, because this method returns its conversation at once. The returned value is a
    // copy and does not follow later messages.
    fireAndForget(persist(), QStringLiteral("AiChatConversationsStore"));
    Q_EMIT changed();
    return conversation;
}

AiChatConversation AiChatConversationsStore::ensureCurrent()
{
    if (auto found = current()) {
        return *found;
    }
    return startConversation();
}

void AiChatConversationsStore::selectConversation(const QString &id)
{
    if (m_currentId == id) {
        return;
    }
    // The id is not checked against the list. An unknown or deleted one makes current() empty, and
    // ensureCurrent() then starts a new conversation.
    m_currentId = id;
    Q_EMIT changed();
}

QString AiChatConversationsStore::titleFrom(const QString &content)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Runs of blanks, line breaks included, become one space before trimming: " Hello\n  there "
    // gives "Hello there". Content of blanks alone falls back to the new chat title.
    const QString text = QString(content).replace(blanks, QStringLiteral(" ")).trimmed();
    if (text.isEmpty()) {
        return AiChatConversation::kNewChatTitle;
    }
    // The ellipsis comes on top of the limit, so a cut title is kTitleLength + 1 long.
    return text.size() <= kTitleLength ? text : text.left(kTitleLength) + QStringLiteral("…");
}

Task<> AiChatConversationsStore::appendMessage(AiChatMessagePtr message)
{
    if (!m_currentId) {
        co_return;
    }
    auto appending = appendMessageTo(*m_currentId, std::move(message));
    co_await appending;
}

// The id and message are taken by value because a coroutine may outlive its caller's arguments.
// Naming the conversation lets a late reply land where it belongs after the user has switched to
// another; if that one was deleted meanwhile, the message is dropped.
Task<> AiChatConversationsStore::appendMessageTo(QString conversationId, AiChatMessagePtr message)
{
    const qsizetype at = liveIndexOf(conversationId);
    if (at < 0 || !message) {
        co_return;
    }
    const AiChatConversation conversation = m_all.at(at);
    std::optional<QString> title;
    // Only a user's message that opens the conversation gives it a title; later messages pass
    // none.
    if (conversation.messages.isEmpty() && message->isUser()) {
        title = titleFrom(message->content);
    }
    QList<AiChatMessagePtr> messages = conversation.messages;
    messages.append(std::move(message));
    // The change is in m_all before the first suspension. The index is not used after the await,
    // when the list may have moved.
    m_all[at] = conversation.copyWith(m_clock.nowUs(), std::move(title), std::move(messages));
    auto writing = persistAndNotify();
    co_await writing;
}

Task<> AiChatConversationsStore::updateMessage(AiChatMessagePtr old, AiChatMessagePtr replacement)
{
    const qsizetype at = liveIndexOf(m_currentId);
    if (at < 0 || !replacement) {
        co_return;
    }
    QList<AiChatMessagePtr> messages = m_all.at(at).messages;
    // The old message is looked up as a pointer, so the caller must pass the one held in the list,
    // not a new message with the same text. If it is gone, nothing is replaced or saved.
    const qsizetype place = messages.indexOf(old);
    if (place < 0) {
        co_return;
    }
    messages[place] = std::move(replacement);
    m_all[at] = m_all.at(at).copyWith(m_clock.nowUs(), std::nullopt, std::move(messages));
    auto writing = persistAndNotify();
    co_await writing;
}

Task<> AiChatConversationsStore::removeMessage(AiChatMessagePtr message)
{
    const qsizetype at = liveIndexOf(m_currentId);
    if (at < 0) {
        co_return;
    }
    QList<AiChatMessagePtr> messages = m_all.at(at).messages;
    if (messages.removeAll(message) == 0) {
        co_return;
    }
    m_all[at] = m_all.at(at).copyWith(m_clock.nowUs(), std::nullopt, std::move(messages));
    auto writing = persistAndNotify();
    co_await writing;
}

// A deleted conversation stays in m_all with its deletion time, so it is still saved and passed to
// the hook; conversations() and liveIndexOf() leave it out. An unknown or already deleted id
// changes nothing and writes nothing.
Task<> AiChatConversationsStore::deleteConversation(QString id)
{
    bool any = false;
    const qint64 now = m_clock.nowUs();
    for (AiChatConversation &conversation : m_all) {
        if (conversation.id == id && !conversation.isDeleted()) {
            conversation = conversation.copyWith(now, std::nullopt, std::nullopt, now);
            any = true;
        }
    }
    if (!any) {
        co_return;
    }
    if (m_currentId == id) {
        m_currentId.reset();
    }
    auto writing = persistAndNotify();
    co_await writing;
}

// Replaces the whole list instead of merging, so conversations missing from the given one are
// gone. It saves through persistOnly(), which skips the hook, so applying a remote list does not
// report it back as a local change. The selected id is kept, and current() is empty if the new
// list lacks it.
void AiChatConversationsStore::applyRemote(QList<AiChatConversation> conversations)
{
    m_all = std::move(conversations);
    enforceCap();
    persistOnly();
    Q_EMIT changed();
}

// Deleted conversations count towards the cap too. Only a list over it is sorted, newest first,
// and cut at the end: with kCap + 2 entries the two least recently updated go.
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

// Loading comes first when it has not happened yet. Writing straight away would replace the stored
// conversations with just those in memory.
Task<> AiChatConversationsStore::persist()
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

Task<> AiChatConversationsStore::persistAndNotify()
{
    auto writing = persist();
    co_await writing;
    // Emitted after the write and the hook, so listeners hear of a change that is already saved.
    Q_EMIT changed();
}
