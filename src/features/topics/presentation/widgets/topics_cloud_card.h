#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class TopicCloudLinkChip;

// An example verse of a connection as a stadium chip: an open book and "Rom 3:24", read
// out as "Read Romans 3:24".
class TopicsCloudVerseChip : public QAbstractButton
{
    Q_OBJECT

public:
    TopicsCloudVerseChip(TopicCloudVerse verse, std::function<void()> onTap, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// How the selected topic is linked to the one the user stepped from: "From <name>", the
// link's shared and cited verses and its example verses, in a box tinted with the topic
// colour.
class TopicsCloudRelation : public QWidget
{
    Q_OBJECT

public:
    TopicsCloudRelation(const QString &previousName, const TopicCloudLink &link, std::function<void(const TopicCloudVerse &)> openVerse,
        QWidget *parent = nullptr);

    QList<TopicsCloudVerseChip *> chips() const;
    QString summary() const { return m_summary; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_summary;
};

// The card under the narrow topic cloud about the tapped topic: how it was reached from
// the previous topic (when linked), its verses, name, description and share cited, the
// topics it connects to as chips that fly there, and "Open topic". Without a selection, a
// line that says what tapping does. Keeps no state: it is rebuilt with its section.
class TopicsCloudCard : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        std::shared_ptr<const TopicCloud> cloud;
        std::optional<QString> selectedId;
        // The study topic's description for the selected id, when there is one.
        std::optional<QString> description;
        // The topic visited just before the selected one on the trail.
        std::optional<QString> previousId;
        std::function<void(const QString &)> focus;
        std::function<void(const QString &)> openTopic;
        std::function<void(const TopicCloudVerse &)> openVerse;
    };

    explicit TopicsCloudCard(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);

    // Null without a relation box.
    TopicsCloudRelation *relation() const { return m_relation; }
    QList<TopicCloudLinkChip *> chips() const;
    QAbstractButton *openButton() const { return m_open; }
    // The texts the card's labels show, top to bottom.
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    Inputs m_inputs;
    QWidget *m_body = nullptr;
    TopicsCloudRelation *m_relation = nullptr;
    QAbstractButton *m_open = nullptr;
};
