#pragma once

#include "features/letters/domain/letters_topic_rules.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LazyRowList;
class LettersCardGrid;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The letters room's Topics view without a focused topic: a line on what topics are, the
// search "Search topics…", the count of topics kept and a two-column grid of topic cards,
// the most used first, counted over the room's shown letters only. A card focuses its
// topic. The room scrolls the view.
class LettersTopicsView : public QWidget
{
    Q_OBJECT

public:
    LettersTopicsView(QList<Letter> letters, QHash<QString, QStringList> topicsByLetter, std::function<void(const QString &)> onSelect,
        QWidget *parent = nullptr);

    // The room's new letters; the search stays.
    void setLetters(const QList<Letter> &letters);

    QLineEdit *searchField() const { return m_field; }
    const QList<LettersTopicRules::Group> &shownGroups() const { return m_shown; }
    QString countLine() const;
    bool showsNoMatch() const;
    LettersCardGrid *grid() const { return m_grid; }

private:
    void rebuild();

    QList<Letter> m_letters;
    QHash<QString, QStringList> m_topicsByLetter;
    std::function<void(const QString &)> m_onSelect;
    QString m_query;
    QList<LettersTopicRules::Group> m_shown;
    QLineEdit *m_field = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_results = nullptr;
    LettersCardGrid *m_grid = nullptr;
    QWidget *m_noMatch = nullptr;
};

// One topic: its name on up to two lines and "n letters" in a pill of its colour; on the
// stained glass in the room's grid, on the card gradient in the topics sheet.
class LettersTopicCard : public QWidget
{
    Q_OBJECT

public:
    enum class Look { grid, sheet };

    LettersTopicCard(
        const QString &name, Color color, int letters, std::function<void()> onTap, Look look = Look::grid, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    Color color() const { return m_color; }
    void tap();

private:
    QString m_name;
    Color m_color;
    std::function<void()> m_onTap;
};

// The focused topic's letters: the pill "Topic: <name> ×" that goes back to the landing, a
// header card with the count and the description, then the letters the room hands over
// (oldest first, undated last) up to its limit, with a loading row while more remain.
class LettersFocusedTopicList : public QWidget
{
    Q_OBJECT

public:
    struct Input
    {
        QString topicId;
        QList<Letter> letters;
        QHash<QString, QString> portraitsByLetter;
        // The room's limit, not clamped.
        int visible = 25;
    };

    LettersFocusedTopicList(Input input, std::function<void(double offset, double maxExtent)> onScroll, std::function<void()> onClear,
        QWidget *parent = nullptr);

    // New letters or a grown limit; the rows already made stay when only the limit grew.
    void setInput(Input input);

    LazyRowList *list() const { return m_list; }
    int shownRows() const;
    bool hasLoadingRow() const;
    QString pillLabel() const;
    QString headerTitle() const;
    QString headerCountLine() const;
    Color color() const { return m_color; }
    void clear();

private:
    void fill(int keep);
    QWidget *item(int index);

    Input m_input;
    std::optional<Topic> m_topic;
    Color m_color;
    std::function<void()> m_onClear;
    LazyRowList *m_list;
};

// A topic's colour: the table's colour text read as the letters read it, the primary
// colour for an unknown topic or a text that does not read.
Color lettersTopicColor(const std::optional<Topic> &topic);
