/*
 * Holds the text typed into the new-topic page and the edit dialog and turns each action into
 * awaited store calls, answered as a TopicFormOutcome. An action checks its input, takes the busy
 * flag through `begin` and then awaits the store. The form may be destroyed during that wait, so
 * the failure path tests a QPointer before it touches the form again, and the success path uses
 * only locals. The stores are held by reference and have to outlive the form and its running
 * actions.
 */
#include "features/topics/application/topic_form_state.h"

#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/domain/topic_edit_rules.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"

#include <QPointer>
#include <QUrl>

TopicFormState::TopicFormState(QString name, QString description, QString color, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_color(std::move(color))
{ }

void TopicFormState::setName(const QString &name)
{
    // The raw text is compared, so going from "Grace" to "Grace " counts as a change; trimming
    // waits until a save. Equal text emits nothing, so a field that writes its value back on
    // `edited` does not loop.
    if (name == m_name) {
        return;
    }
    m_name = name;
    Q_EMIT edited();
}

void TopicFormState::setDescription(const QString &description)
{
    if (description == m_description) {
        return;
    }
    m_description = description;
    Q_EMIT edited();
}

void TopicFormState::setColor(const QString &color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    Q_EMIT edited();
}

QString TopicFormState::colorLabel() const
{
    return TopicEditRules::topicHexLabel(m_color);
}

bool TopicFormState::begin()
{
    // Test and set run with no suspension between them, so a second press that arrives while the
    // first action awaits the store gets false and starts no store call of its own.
    if (m_busy) {
        return false;
    }
    m_busy = true;
    return true;
}

TopicFormOutcome TopicFormState::failed(const std::exception &error)
{
    m_busy = false;
    return {TopicFormOutcome::Kind::failed, std::nullopt, QStringLiteral("Couldn't save the topic: ") + errorMessage(error)};
}

// --- new topic ---------------------------------------------------------------------------

NewTopicFormState::NewTopicFormState(QObject *parent)
    : TopicFormState(QString(), QString(), TopicEditRules::kDefaultTopicColor, parent)
{ }

Task<TopicFormOutcome> NewTopicFormState::save(BibleStudyStore &store)
{
    // Tested ahead of the name, so a press during a running save is ignored even if the name was
    // blanked meanwhile. It also lets the result of `begin` below go unused, as nothing suspends
    // in between.
    if (busy()) {
        co_return TopicFormOutcome{};
    }
    const QString trimmedName = name().trimmed();
    if (trimmedName.isEmpty()) {
        co_return TopicFormOutcome{TopicFormOutcome::Kind::missingName, std::nullopt, QString()};
    }
    const QString trimmedDescription = description().trimmed();
    begin();
    const QPointer<NewTopicFormState> self(this);
    try {
        auto adding = store.addTopic(trimmedName, color(), trimmedDescription.isEmpty() ? std::nullopt : std::optional(trimmedDescription));
        const Topic topic = co_await adding;
        co_return TopicFormOutcome{TopicFormOutcome::Kind::done, topic.id, QString()};
    } catch (const std::exception &error) {
        // `failed` writes the busy flag, which no longer exists once the form is gone; the outcome
        // then carries no message.
        if (!self) {
            co_return TopicFormOutcome{TopicFormOutcome::Kind::failed, std::nullopt, QString()};
        }
        co_return failed(error);
    }
}

std::optional<QString> NewTopicFormState::locationAfterScan(const std::optional<QString> &topicId)
{
    if (!topicId) {
        return std::nullopt;
    }
    // The id is encoded whole, slashes included, so "a/b" gives "/topics/a%2Fb" and stays one
    // segment. The encoded bytes are plain ASCII, which makes the Latin-1 conversion lossless.
    return QStringLiteral("/topics/") + QString::fromLatin1(QUrl::toPercentEncoding(*topicId));
}

// --- edit dialog -------------------------------------------------------------------------

EditTopicFormState::EditTopicFormState(Topic topic, BibleStudyStore &store, TopicScanResultsStore &results, QObject *parent)
    : TopicFormState(topic.name, topic.description.value_or(QString()), topic.color, parent)
    , m_topic(std::move(topic))
    , m_store(store)
    , m_results(results)
{ }

bool EditTopicFormState::topicHasData() const
{
    // Both stores are asked again on each call, so a scan or passage added while the dialog is
    // open counts.
    return TopicEditRules::topicHasData(m_results.resultFor(m_topic.id).has_value(), m_store.getPassageCountForTopic(m_topic.id));
}

bool EditTopicFormState::nameOrDescEdited() const
{
    return TopicEditRules::nameOrDescEdited(m_topic, name(), description());
}

bool EditTopicFormState::offersSeparateSave() const
{
    // The edit test comes first, so an untouched form costs no store lookups.
    return nameOrDescEdited() && topicHasData();
}

bool EditTopicFormState::showsRewriteNote() const
{
    return offersSeparateSave() && TopicEditRules::definitionRewritten(m_topic, description());
}

bool EditTopicFormState::showsNameTip() const
{
    return offersSeparateSave() && TopicEditRules::forkNameCollides(m_topic, name());
}

Task<TopicFormOutcome> EditTopicFormState::save()
{
    const QString trimmedName = name().trimmed();
    // The blank test has to stand before `begin`: the other way round, a blank name would return
    // with the busy flag set and block every later action.
    if (trimmedName.isEmpty() || !begin()) {
        co_return TopicFormOutcome{};
    }
    const QPointer<EditTopicFormState> self(this);
    try {
        auto updating = m_store.updateTopic(m_topic.id, {.name = trimmedName, .color = color(), .description = description().trimmed()});
        co_await updating;
        co_return TopicFormOutcome{TopicFormOutcome::Kind::done, std::nullopt, QString()};
    } catch (const std::exception &error) {
        if (!self) {
            co_return TopicFormOutcome{TopicFormOutcome::Kind::failed, std::nullopt, QString()};
        }
        co_return failed(error);
    }
}

Task<TopicFormOutcome> EditTopicFormState::saveAsNew()
{
    const QString trimmedName = name().trimmed();
    if (trimmedName.isEmpty() || !begin()) {
        co_return TopicFormOutcome{};
    }
    const QString trimmedDescription = description().trimmed();
    const QPointer<EditTopicFormState> self(this);
    try {
        auto adding
            = m_store.addTopic(trimmedName, color(), trimmedDescription.isEmpty() ? std::nullopt : std::optional(trimmedDescription));
        const Topic made = co_await adding;
        co_return TopicFormOutcome{TopicFormOutcome::Kind::done, QStringLiteral("new:") + made.id, QString()};
    } catch (const std::exception &error) {
        if (!self) {
            co_return TopicFormOutcome{TopicFormOutcome::Kind::failed, std::nullopt, QString()};
        }
        co_return failed(error);
    }
}

Task<TopicFormOutcome> EditTopicFormState::remove()
{
    if (!begin()) {
        co_return TopicFormOutcome{};
    }
    // The id is copied and the stores are taken as local references, because the second store call
    // runs after a suspension, when `m_topic` and the other members may be gone with the dialog.
    const QString topicId = m_topic.id;
    BibleStudyStore &store = m_store;
    TopicScanResultsStore &results = m_results;
    const QPointer<EditTopicFormState> self(this);
    try {
        // The topic goes first: if the study store throws here, the scan removal is never reached
        // and the stored scan stays with its topic.
        auto deleting = store.deleteTopic(topicId);
        co_await deleting;
        auto removing = results.removeForTopic(topicId);
        co_await removing;
        co_return TopicFormOutcome{TopicFormOutcome::Kind::done, QStringLiteral("deleted"), QString()};
    } catch (const std::exception &error) {
        if (!self) {
            co_return TopicFormOutcome{TopicFormOutcome::Kind::failed, std::nullopt, QString()};
        }
        co_return failed(error);
    }
}
