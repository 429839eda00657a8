#pragma once

#include "features/letters/domain/letters_topic_rules.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LettersCardGrid;
class QLineEdit;
class TwoRowChipMarquee;

// The landing's strip of the fourteen topics that tag the most letters of the whole
// library: "Topics" and "See All" over two rows of chips drifting apart (the first, third,
// fifth … above). Nothing, and no room, when no listed topic is a built-in one.
class LettersTopicsRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxChips = 14;

    LettersTopicsRail(const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onTopic,
        std::function<void()> onSeeAll, QWidget *parent = nullptr);

    // The topics shown, in order.
    const QList<LettersTopicRules::Count> &counts() const { return m_counts; }
    TwoRowChipMarquee *marquee() const { return m_marquee; }
    void seeAll();

private:
    QList<LettersTopicRules::Count> m_counts;
    std::function<void()> m_onSeeAll;
    TwoRowChipMarquee *m_marquee = nullptr;
};

// The sheet's content: "Topics", the search over names and a grid of every counted topic.
class LettersTopicsSheetBody : public QWidget
{
    Q_OBJECT

public:
    LettersTopicsSheetBody(
        const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onSelect, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_field; }
    const QList<LettersTopicRules::Count> &shown() const { return m_shown; }
    // The centred line shown when no card is, else "".
    QString emptyLine() const { return m_emptyText; }
    LettersCardGrid *grid() const { return m_grid; }

private:
    void rebuild();

    QList<LettersTopicRules::Count> m_all;
    QList<LettersTopicRules::Count> m_shown;
    std::function<void(const QString &)> m_onSelect;
    QString m_query;
    QString m_emptyText;
    QLineEdit *m_field = nullptr;
    QWidget *m_results = nullptr;
    LettersCardGrid *m_grid = nullptr;
};

// Opens the topics sheet from the top of the window; choosing a topic closes the sheet
// before `onSelect` runs. Returns at once.
void showLettersTopicsSheet(
    QWidget *context, const QHash<QString, QStringList> &topicsByLetter, std::function<void(const QString &)> onSelect);
