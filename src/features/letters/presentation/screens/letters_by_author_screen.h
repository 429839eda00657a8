#pragma once

#include "features/letters/domain/letters_by_author_rules.h"
#include "models/letters/letter_library.h"
#include "shared/state/scroll_paging.h"
#include "utils/color.h"
#include "utils/debounced_call.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class ConnectivityService;
class LazyRowList;
class LetterAuthorAvatar;
class LetterChipPill;
class LetterDataService;
class QLabel;
class QLineEdit;
class QStackedLayout;
class AppRouter;
class ScreenFactory;

struct LettersByAuthorScreenDeps
{
    LetterDataService *data = nullptr;
    ConnectivityService *connectivity = nullptr;
    Scheduler *scheduler = nullptr;
    // Closes the page from its back arrow; none: the arrow is left out.
    AppRouter *router = nullptr;
    // A library the caller already holds: the page shows it instead of loading one.
    std::optional<LetterLibrary> library = std::nullopt;
};

// One writer's page ("/letters/author/<slug>"): under the app bar "Letters" a fixed header
// (the masthead, the search "Search <author>'s letters…", the sort toggle, the count line)
// over the author's letters, 25 at a time. The library loads once, the installed one while
// offline and the whole catalogue otherwise; an install while the page is open does not
// reload it. The search waits 500 ms after the last keystroke, with a ring in place of the
// list meanwhile; the search and every sort start the list again at 25.
class LettersByAuthorScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSearchDebounce{500};
    static inline const QString kNoConnection
        = QStringLiteral("Letters need a connection the first time. Reconnect, or download a collection to read offline.");
    static inline const QString kNotInCatalog = QStringLiteral("This author's letters aren't in the catalog yet.");
    static inline const QString kNoMatch = QStringLiteral("No letters match the current search.");

    // Each dependency left out is the app's.
    explicit LettersByAuthorScreen(QString authorSlug, LettersByAuthorScreenDeps deps = {}, QWidget *parent = nullptr);
    ~LettersByAuthorScreen() override;

    static void registerScreen(ScreenFactory &screens);

    bool loading() const { return m_loading; }
    // The empty-state line shown in place of the page, or "" while the page shows.
    QString emptyMessage() const { return m_emptyMessage; }
    QLineEdit *searchField() const { return m_field; }
    QString countLine() const;
    QString mastheadName() const { return m_masthead ? m_mastheadName : QString(); }
    QString catalogLine() const { return m_catalogLine; }
    bool searching() const { return m_searching; }
    LettersAuthorSort sortMode() const { return m_sort; }
    const QString &appliedQuery() const { return m_query; }
    // The letters the list holds (filtered and sorted) and how many rows it shows.
    const QList<Letter> &filtered() const { return m_filtered; }
    int shownRows() const;
    bool hasLoadingRow() const;
    bool showsNoMatch() const;
    LazyRowList *list() const { return m_list; }
    ScrollPaging &paging() { return m_paging; }

    void setSortMode(LettersAuthorSort sort);

private:
    Task<> load();
    void showLibrary(const std::optional<LetterLibrary> &library);
    void buildPage();
    void onSearchChanged(const QString &text);
    void refresh(int keep);
    QWidget *letterRow(int index) const;

    QString m_slug;
    LettersByAuthorScreenDeps m_deps;
    bool m_loading = true;
    QString m_emptyMessage;
    QList<Letter> m_letters;
    std::optional<QString> m_portrait;
    Color m_accent;
    QString m_query;
    QString m_pendingQuery;
    bool m_searching = false;
    LettersAuthorSort m_sort = LettersAuthorSort::letterNumber;
    QList<Letter> m_filtered;
    DebouncedCall m_debounce;
    ScrollPaging m_paging;
    int m_builtRows = 0;

    QStackedLayout *m_pages = nullptr;
    QWidget *m_loadingPage = nullptr;
    QLabel *m_emptyLine = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_page = nullptr;
    QWidget *m_masthead = nullptr;
    QString m_mastheadName;
    QString m_catalogLine;
    QLineEdit *m_field = nullptr;
    QList<LetterChipPill *> m_sortPills;
    QLabel *m_count = nullptr;
    QStackedLayout *m_listStack = nullptr;
    QWidget *m_searchRing = nullptr;
    LazyRowList *m_list = nullptr;
    QWidget *m_noMatch = nullptr;
};
