#pragma once

#include "features/letters/domain/letters_timeline_rules.h"
#include "shared/state/scroll_paging.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class LazyRowList;
class Scheduler;

// The letters room's Timeline view: the dated letters by century, oldest first, each
// century a header that opens and closes its rows (all open while a search is set), 25
// items at a time (headers, rows and gaps all count), 25 more 350 ms after the list is
// scrolled within 200 px of its end. The open centuries and the limit outlive the room's
// rebuilds; opening or closing a century shows the first 25 again.
class LettersTimelineView : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmpty = QStringLiteral("No letters available in the current filter.");

    struct Input
    {
        QList<Letter> letters;
        QHash<QString, QStringList> topicsByLetter;
        QHash<QString, QString> portraitsByLetter;
        bool expandAll = false;
    };

    // The scheduler left out is the app's.
    explicit LettersTimelineView(Input input, Scheduler *scheduler = nullptr, QWidget *parent = nullptr);
    ~LettersTimelineView() override;

    void setInput(Input input);
    void toggleCentury(int century);

    const QList<LettersTimelineItem> &items() const { return m_items; }
    const QList<LettersCentury> &centuries() const { return m_centuries; }
    const QSet<int> &expanded() const { return m_expanded; }
    ScrollPaging &paging() { return m_paging; }
    LazyRowList *list() const { return m_list; }
    int shownItems() const;
    bool hasLoadingRow() const;
    bool showsEmptyLine() const;

private:
    void rebuild(int keep);
    QWidget *itemWidget(int index);

    Input m_input;
    QList<LettersCentury> m_centuries;
    QList<LettersTimelineItem> m_items;
    QSet<int> m_expanded;
    ScrollPaging m_paging;
    LazyRowList *m_list;
    QWidget *m_empty = nullptr;
    int m_builtCount = 0;
    bool m_built = false;
};

// A century's header: the chevron (down when open), "16th century", "9 letters" and a rule
// to the end of the row; a tap opens or closes it.
class LettersCenturyHeader : public QWidget
{
    Q_OBJECT

public:
    LettersCenturyHeader(int century, int letters, bool expanded, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    QString title() const { return m_title; }
    void tap();

private:
    bool m_expanded;
    QString m_title;
    std::function<void()> m_onTap;
};
