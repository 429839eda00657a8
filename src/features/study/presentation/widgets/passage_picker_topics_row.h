#pragma once

#include "features/study/application/passage_picker_topics.h"
#include "shared/widgets/open_hint_chip.h"
#include "utils/task.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;

// A topic's colour text read as a colour: "#" and six hex digits opaque, "#" and eight with
// the alpha first; anything else (no "#", empty, not hex, another length) the theme's
// primary colour.
QColor parseTopicColor(const QString &text);

// A topic as a rounded pill: its colour's dot and the name, on the colour at 18 % inside
// a border of it.
class TopicPill : public QWidget
{
    Q_OBJECT

public:
    explicit TopicPill(const Topic &topic, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QColor m_color;
};

// "Add topics" with a plus, in the primary colour on the surface, as a pill.
class AddTopicsChip : public KitChip
{
    Q_OBJECT

public:
    explicit AddTopicsChip(std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "TOPICS — APPLIED TO THIS STUDY" over a sideways strip of the picked topics' pills and
// the "Add topics" chip, which opens the topic picker over the same set of ids; the strip
// is built again when the picker closes.
class PassagePickerTopicsRow : public QWidget
{
    Q_OBJECT

public:
    using OpenPicker = std::function<Task<>(QWidget *context, std::shared_ptr<TopicIdSet> ids, BibleStudyStore &store)>;

    PassagePickerTopicsRow(std::shared_ptr<PassagePickerTopics> topics, OpenPicker openPicker, QWidget *parent = nullptr);

    QList<TopicPill *> pills() const;
    AddTopicsChip *addChip() const { return m_add; }
    // Builds the strip again from the selection.
    void rebuild();
    void openPicker();

private:
    friend Task<> passagePickerTopicsRowOpen(
        QPointer<PassagePickerTopicsRow> row, OpenPicker open, std::shared_ptr<PassagePickerTopics> topics);

    std::shared_ptr<PassagePickerTopics> m_topics;
    OpenPicker m_openPicker;
    QHBoxLayout *m_strip;
    AddTopicsChip *m_add = nullptr;
};
