#pragma once

#include "shared/state/topic_pick_rules.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QWidget>

#include <functional>

class BibleStudyStore;
class QLineEdit;
class QVBoxLayout;

// One row of the topic picker: a dot in the topic's colour and its name, or the create row
// (a plus in a circle in the primary colour and Create "name").
class TopicPickerRow : public PressableBase
{
    Q_OBJECT

public:
    // A topic's row.
    TopicPickerRow(const Topic &topic, std::function<void()> onTap, QWidget *parent = nullptr);
    // The create row for `query`.
    TopicPickerRow(const QString &query, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool isCreateRow() const { return m_create; }
    QColor dotColor() const { return m_dot; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_create;
    QColor m_dot;
};

// "Add a topic": a search field over the store's topics that offers to create one from the
// typed text. A pick or a create closes the sheet (as its result) before the host acts.
class TopicPickerSheet : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kHint = QStringLiteral("Search or create a topic\u2026");

    explicit TopicPickerSheet(BibleStudyStore &store, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    // Null unless shown.
    TopicPickerRow *createRow() const { return m_createRow; }
    QList<TopicPickerRow *> topicRows() const { return m_rows; }
    const TopicPickerRows &shown() const { return m_shown; }

    // The sheet's answer: {"pick", topic id} or {"create", name}.
    static QStringList pickResult(const QString &topicId);
    static QStringList createResult(const QString &name);

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void finish(const QStringList &result);

    BibleStudyStore &m_store;
    QLineEdit *m_field = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    TopicPickerRow *m_createRow = nullptr;
    QList<TopicPickerRow *> m_rows;
    TopicPickerRows m_shown;
};

// Opens the picker as a modal sheet (at most 70 % of the window high, top corners of 18
// on the surface colour) and, once it has closed, runs `pick` with the chosen topic's id or
// `create` with the typed name; completes when that is done, or at once when the sheet is
// dismissed.
Task<> openTopicPicker(QWidget *context, BibleStudyStore &store, std::function<Task<>(QString topicId)> pick,
    std::function<Task<>(QString name)> create);
