#pragma once

#include "features/study/application/studies_list_rules.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

class LazyRowList;
class QLabel;
class ReadScreen;
class StudiesSearchBox;
class StudiesSortButton;

// The studies page's two filter sheets. Both write straight into the page's filters, so
// the list behind them changes at once; neither has a confirm or cancel step.

// "Filter by topic": the topic search, the three orders, the count line and the grid of
// topic cards with their study counts. A tap toggles the topic in the page's filter and
// the sheet stays open. It follows the store while open.
class TopicFilterSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TopicFilterSheet(ReadScreen *page, QWidget *parent = nullptr);

    QString query() const { return m_query; }
    TopicSheetSort sort() const { return m_sort; }
    void setQuery(const QString &query);
    void setSort(TopicSheetSort sort);
    void tapTopic(const QString &topicId);
    // What the grid shows, in order, and the count line.
    const QList<TopicSheetEntry> &entries() const { return m_entries; }
    QString countLine() const;
    StudiesSearchBox *searchBox() const { return m_search; }
    QList<StudiesSortButton *> sortButtons() const { return m_sorts; }
    LazyRowList *grid() const { return m_grid; }

    void rebuild();

private:
    QWidget *makeRow(int index);

    QPointer<ReadScreen> m_page;
    QString m_query;
    TopicSheetSort m_sort = TopicSheetSort::all;
    QList<TopicSheetEntry> m_entries;
    StudiesSearchBox *m_search;
    QList<StudiesSortButton *> m_sorts;
    QLabel *m_count;
    LazyRowList *m_grid;
};

// "Reference type": the selected type's pill while there is one, then the 23 types. A
// row keeps that type alone (or none when it was the one) and closes the sheet; the pill's
// close icon clears the filter and closes it.
class RefTypeFilterSheet : public QWidget
{
    Q_OBJECT

public:
    explicit RefTypeFilterSheet(ReadScreen *page, QWidget *parent = nullptr);

    void tapType(ReferenceType type);
    void clearSelection();
    // The pill shown, or null.
    QWidget *selectedPill() const { return m_pill; }

private:
    QPointer<ReadScreen> m_page;
    QWidget *m_pill = nullptr;
};

// Open the sheets over the page (75 % of the window high, on the surface colour) and
// complete when they close.
Task<> openTopicFilterSheet(QPointer<ReadScreen> page);
Task<> openRefTypeFilterSheet(QPointer<ReadScreen> page);
