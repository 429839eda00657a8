#pragma once

#include "models/study_records.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <optional>

class BibleStudyStore;
class TopicScanResultsStore;

// What one action of a topic form came to.
struct TopicFormOutcome
{
    enum class Kind {
        // Busy with an earlier action, or nothing to do (a blank name in the edit dialog).
        ignored,
        // The new-topic page's blank name: it shows "Please enter a topic name".
        missingName,
        // The store took the change: the form closes with `result`.
        done,
        // The store refused: `message` ("Couldn't save the topic: " + the error) goes in a
        // snack, and the form may be used again.
        failed,
    };

    Kind kind = Kind::ignored;
    // The edit dialog's answer (none, "new:<id>", "deleted"); the new topic's id.
    std::optional<QString> result;
    QString message;
};

// The typed state both topic forms share: the name, the description and the colour text,
// each change announced by `edited` (the form rebuilds what depends on them), and the one
// busy flag that makes every action run once.
class TopicFormState : public QObject
{
    Q_OBJECT

public:
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    const QString &color() const { return m_color; }
    bool busy() const { return m_busy; }

    void setName(const QString &name);
    void setDescription(const QString &description);
    void setColor(const QString &color);
    // The colour row's text: the colour in capitals.
    QString colorLabel() const;

Q_SIGNALS:
    void edited();

protected:
    TopicFormState(QString name, QString description, QString color, QObject *parent);

    // Sets the busy flag; false when it was set already. The flag stays set after a success
    // (the form closes) and is cleared by `failed`.
    bool begin();
    TopicFormOutcome failed(const std::exception &error);

private:
    QString m_name;
    QString m_description;
    QString m_color;
    bool m_busy = false;
};

// The new-topic page: empty fields and "#00D4AA" at first.
class NewTopicFormState : public TopicFormState
{
    Q_OBJECT

public:
    explicit NewTopicFormState(QObject *parent = nullptr);

    // A blank name answers missingName and saves nothing; else a custom topic of the
    // trimmed name, the colour and the trimmed description (none when blank), done with its id.
    Task<TopicFormOutcome> save(BibleStudyStore &store);

    // Where the page goes after the scan card's flow: "/topics/" + the id as one encoded
    // path segment; none (the page stays as it is) without an id.
    static std::optional<QString> locationAfterScan(const std::optional<QString> &topicId);
};

// The edit dialog: its fields seeded once from the topic as opened (no description as "").
class EditTopicFormState : public TopicFormState
{
    Q_OBJECT

public:
    EditTopicFormState(Topic topic, BibleStudyStore &store, TopicScanResultsStore &results, QObject *parent = nullptr);

    const Topic &topic() const { return m_topic; }

    // The predicates of the action row, from the fields now and the topic as opened.
    bool topicHasData() const;
    bool nameOrDescEdited() const;
    // "Save as a separate topic" with its block: data and an edit.
    bool offersSeparateSave() const;
    bool showsRewriteNote() const;
    bool showsNameTip() const;

    // The topic updated with the trimmed name, the colour and the trimmed description (""
    // stays ""); done with no result. Ignored for a blank name.
    Task<TopicFormOutcome> save();
    // A new topic of the trimmed name, the colour and the description (none when blank),
    // leaving this one and its data alone; done with "new:" + its id.
    Task<TopicFormOutcome> saveAsNew();
    // The topic out of the study store, then its stored scan; done with "deleted". The
    // caller has asked the user first.
    Task<TopicFormOutcome> remove();

private:
    Topic m_topic;
    BibleStudyStore &m_store;
    TopicScanResultsStore &m_results;
};
