#pragma once

#include "shared/state/scroll_paging.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class Scheduler;

// The frame of the full pages that ask for one item of what the user has installed (a
// hymn, a letter): the page title, a search box, an optional filter row, the caller's
// caption, then the matches as cards 8 px apart, a page at a time with a loading row while
// more remain. The search applies its trimmed text `debounce` after the last keystroke;
// a new query goes back to the first page. While the library loads a spinner shows; with
// nothing installed (or a failed load) only `noneInstalled`; with no match `noneMatch`.
// A page says what it lists through the three hooks below and calls `reload` when what is
// installed changes; an older load finishing after a newer one is dropped.
class InstalledPickPage : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QString objectName;
        QString title;
        QString searchHint;
        double searchIconSize = 20;
        QString noneInstalled;
        QString noneMatch;
        ScrollPagingRule paging;
        std::chrono::milliseconds debounce{350};
    };

    ~InstalledPickPage() override;

    QLineEdit *searchField() const { return m_search; }
    QScrollArea *list() const { return m_scroll; }
    bool loading() const { return m_loading; }
    QString query() const { return m_query; }
    int visibleCount() const;
    bool showsLoadingRow() const { return m_loadingRow != nullptr; }
    // The centred text shown instead of the list; empty while the list shows.
    QString emptyText() const;
    // How many times the list was filled (the search applies once per debounce).
    int rebuilds() const { return m_rebuilds; }

protected:
    InstalledPickPage(Look look, QString caption, Scheduler &scheduler, QWidget *parent);

    // Reads the library without touching the page (it may be gone when the read ends) and
    // answers how to take it in: the answer stores it and says whether it holds any item.
    // A throw counts as nothing installed.
    virtual Task<std::function<bool()>> fetch() = 0;
    // The number of matches of the current query (and filters), worked out anew.
    virtual int refilter() = 0;
    // The card of match `index`.
    virtual QWidget *makeCard(int index, QWidget *parent) = 0;

    // The titles of the matches built, in order.
    template<typename Item>
    QStringList shownTitlesOf(const QList<Item> &matches) const
    {
        QStringList titles;
        const int shown = std::min(visibleCount(), int(matches.size()));
        for (int i = 0; i < shown; ++i) {
            titles.append(matches.at(i).title);
        }
        return titles;
    }
    // Hands match `row` to `onChosen`; nothing for a row out of range or without a taker.
    template<typename Item>
    static void answer(const QList<Item> &matches, int row, const std::function<void(const Item &)> &onChosen)
    {
        if (row < 0 || row >= matches.size()) {
            return;
        }
        const Item item = matches.at(row);
        if (onChosen) {
            onChosen(item);
        }
    }
    // Shown between the search box and the caption while the search is (null: none).
    void setFilterRow(QWidget *row);
    // Loads the library again from the first page.
    void reload();
    // Back to the first page and the list built again (a filter changed).
    void refresh();
    // The first load; pages call it once they are built.
    void startLoading();

private:
    Task<> load();
    void onSearchChanged();
    void onScroll();
    void rebuild();
    void clearRows();

    Look m_look;
    Scheduler &m_scheduler;
    std::unique_ptr<ScrollPaging> m_paging;
    QLineEdit *m_search;
    QWidget *m_searchBox;
    QWidget *m_filterRow = nullptr;
    QVBoxLayout *m_column;
    QLabel *m_captionLabel;
    QLabel *m_empty;
    QWidget *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_rowsHost;
    QVBoxLayout *m_rows;
    QWidget *m_loadingRow = nullptr;

    bool m_hasItems = false;
    QString m_query;
    bool m_loading = true;
    int m_loadGeneration = 0;
    quint64 m_debounce = 0;
    int m_rebuilds = 0;
};
