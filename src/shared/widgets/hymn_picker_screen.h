#pragma once

#include "models/hymns/hymn.h"
#include "models/hymns/hymn_library.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HymnDataService;
class HymnStorageService;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class Scheduler;
class ScrollPaging;

inline const QString kNoHymnalsInstalled
    = QStringLiteral("No hymnals are installed. Install one from Library first, then come back here to reference a hymn.");
inline const QString kNoHymnsMatchFilter = QStringLiteral("No hymns match your filter.");

// What the picker reads; left out, each is the app's own.
struct HymnPickerDeps
{
    HymnDataService *hymns = nullptr;
    HymnStorageService *storage = nullptr;
    Scheduler *scheduler = nullptr;
};

// "Pick a Hymn": the page other features open to ask for one hymn of the installed
// hymnals. A search over title, author and first line applied 350 ms after the last
// keystroke, 25 rows at a time with a loading row while more remain, and a tap that
// answers the hymn. Installing or removing a hymnal while it is open reloads the library
// and goes back to the first 25 rows.
class HymnPickerScreen : public QWidget
{
    Q_OBJECT

public:
    using Deps = HymnPickerDeps;

    explicit HymnPickerScreen(QString caption, Deps deps = {}, QWidget *parent = nullptr);
    ~HymnPickerScreen() override;

    // Pushes the page on the root navigator of `context` and answers the hymn chosen, none
    // when the page is left. `hymns` null: the app's hymn data.
    static QCoro::Task<std::optional<Hymn>> pick(QWidget *context, QString caption, HymnDataService *hymns = nullptr);

    // What a tap on a row does; left unset, the page pops its navigator with nothing.
    void setOnChosen(std::function<void(const Hymn &)> onChosen) { m_onChosen = std::move(onChosen); }

    QLineEdit *searchField() const { return m_search; }
    QScrollArea *list() const { return m_scroll; }
    bool loading() const { return m_loading; }
    QString query() const { return m_query; }
    int visibleCount() const;
    // The titles of the rows built, in order, and whether the loading row follows them.
    QStringList shownTitles() const;
    bool showsLoadingRow() const { return m_loadingRow != nullptr; }
    // The centred text shown instead of the list; empty while the list shows.
    QString emptyText() const;
    // Answers the hymn of the row shown at `row`.
    void choose(int row);
    // How many times the list was filled (the search applies once per debounce).
    int rebuilds() const { return m_rebuilds; }

private:
    QCoro::Task<> load();
    void onSearchChanged();
    void onScroll();
    void rebuild();
    void clearRows();

    QString m_caption;
    HymnDataService *m_hymns;
    HymnStorageService *m_storage;
    Scheduler &m_scheduler;
    std::unique_ptr<ScrollPaging> m_paging;
    std::function<void(const Hymn &)> m_onChosen;

    QLineEdit *m_search;
    QWidget *m_searchBox;
    QLabel *m_captionLabel;
    QLabel *m_empty;
    QWidget *m_spinner;
    QScrollArea *m_scroll;
    QWidget *m_rowsHost;
    QVBoxLayout *m_rows;
    QWidget *m_loadingRow = nullptr;

    std::optional<HymnLibrary> m_library;
    QList<Hymn> m_filtered;
    QString m_query;
    bool m_loading = true;
    int m_loadGeneration = 0;
    quint64 m_debounce = 0;
    int m_rebuilds = 0;
};
