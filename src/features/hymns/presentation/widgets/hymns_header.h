#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class SearchClearButton;

// The hymns home's search field: "Search by title or author" on the surface colour, with a
// clear button from the first character on that empties the field and takes the focus
// away. The screen reads the field's edits (the emptied text among them).
class HymnSearchField : public QWidget
{
    Q_OBJECT

public:
    explicit HymnSearchField(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    bool showsClearButton() const;
    // Presses the clear button (when it shows).
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field;
    SearchClearButton *m_clear;
};

// The filter button, 52 × 46: while `count` is above 0 tinted with the primary colour and
// showing the count as a badge; always enabled.
class HymnFilterButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit HymnFilterButton(std::function<void()> onTap, QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    bool active() const { return m_count > 0; }
    QSize sizeHint() const override { return QSize(52, 46); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 0;
};

// "Topic: Grace ×": the topic the list is narrowed to; a tap anywhere on it clears it.
class ActiveTopicChip : public QAbstractButton
{
    Q_OBJECT

public:
    ActiveTopicChip(QString topicName, std::function<void()> onClear, QWidget *parent = nullptr);

    QString label() const { return text(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The bar at the top of the hymns home: the search field, the filter button and, while
// the list is narrowed to a topic, the topic chip under them. It keeps no state of its
// own: the screen sets the count and the topic.
class HymnsHeader : public QWidget
{
    Q_OBJECT

public:
    HymnsHeader(std::function<void()> onOpenFilters, std::function<void()> onClearTopic, QWidget *parent = nullptr);

    HymnSearchField *search() const { return m_search; }
    HymnFilterButton *filterButton() const { return m_filter; }
    // Null while no topic is chosen.
    ActiveTopicChip *topicChip() const { return m_topic; }

    // Traditions plus kinds chosen (the topic not counted).
    void setFilterCount(int count);
    // The chosen topic's name, or none.
    void setTopicName(const std::optional<QString> &name);
    // The same from a topic id: its built-in name, the id itself for one the table lacks.
    void setTopicId(const std::optional<QString> &topicId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onClearTopic;
    HymnSearchField *m_search;
    HymnFilterButton *m_filter;
    ActiveTopicChip *m_topic = nullptr;
    QWidget *m_topicRow;
};
