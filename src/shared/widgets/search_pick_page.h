#pragma once

#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;

// One row of a pick page: a title and a line under it (may be empty).
struct SearchPickRow
{
    QString title;
    QString subtitle;
};

// A full page for choosing one item of a list: a header with the back arrow, a search
// field, one line of text under it, and the rows whose title or subtitle holds every
// word searched for (or `emptyText` while there are none at all). Choosing a row pops the
// page with the row's index (an int); going back pops it with nothing.
class SearchPickPage : public QWidget
{
    Q_OBJECT

public:
    SearchPickPage(const QString &title, const QString &line, QWidget *parent = nullptr);

    void setRows(QList<SearchPickRow> rows, const QString &emptyText);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QLabel *emptyLabel() const { return m_empty; }
    // Pops the page with the index of the row shown at `shownRow`.
    void choose(int shownRow);

private:
    void refilter();

    QLineEdit *m_search;
    QListWidget *m_list;
    QLabel *m_empty;
    QList<SearchPickRow> m_rows;
    QList<int> m_shown;
};

// Pushes `page` (taken over) on the root navigator of `context` and answers the index it
// was popped with; none when it was left or no navigator holds `context`.
Task<std::optional<int>> pushSearchPickPage(QWidget *context, SearchPickPage *page);
