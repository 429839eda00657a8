#pragma once

#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"
#include "models/study_records.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class SearchClearButton;

// One study topic of the tagging sheet: its colour dot, name and whether it is tagged here.
class _TopicRow : public PressableBase
{
    Q_OBJECT

public:
    _TopicRow(Topic topic, bool linked, std::function<void()> onTap, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    bool isLinked() const { return m_linked; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic m_topic;
    bool m_linked;
};

// "Tag topics": every study topic with a search; a tap tags or untags the topic on this one
// place of the letter, and the sheet stays open.
class _LetterSectionTopicSheet : public QWidget
{
    Q_OBJECT

public:
    _LetterSectionTopicSheet(
        QString letterId, QString anchorId, QString anchorLabel, LetterAnnotationStores stores, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    SearchClearButton *clearButton() const { return m_clear; }
    QList<_TopicRow *> rows() const;
    // The empty sentence while no topic matches, else null.
    QLabel *emptyLine() const { return m_empty; }

    QSize sizeHint() const override;

private:
    void rebuild();

    QString m_letterId;
    QString m_anchorId;
    QString m_anchorLabel;
    LetterAnnotationStores m_stores;
    QString m_query;
    QLineEdit *m_search = nullptr;
    SearchClearButton *m_clear = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QLabel *m_empty = nullptr;
};

// Opens "Tag topics" for the place of the letter once the tags are loaded; completes when
// the sheet is closed.
Task<> tagLetterSectionTopic(
    QWidget *context, LetterAnnotationStores stores, QString anchorId, QString anchorLabel, QString letterId);
