#pragma once

#include "features/confessions/application/confession_filters.h"
#include "features/confessions/application/confession_search.h"
#include "features/confessions/application/confessions_browse.h"
#include "models/confession_document.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class AppRouter;
class ConfessionReaderStore;
class ConfessionsDiscoverView;
class ConfessionsHeroSearch;
class ConfessionsSearchView;
class QScrollArea;
class QVBoxLayout;
class ReviewStore;
class ScreenFactory;

using ConfessionDocumentsLoad = std::function<Task<QList<ConfessionDocument>>()>;

struct ConfessionsScreenDeps
{
    // Left out, each is the app's own.
    ConfessionDocumentsLoad loadPreview = {};
    ConfessionDocumentsLoad loadCatalog = {};
    ConfessionReaderStore *reader = nullptr;
    ReviewStore *review = nullptr;
    AppRouter *router = nullptr;
    std::function<QDateTime()> now = {};
};

// "/confessions", the Creeds tab: the hero with its search pill over either the discovery
// page (facets, featured creeds, saved rails, the daily quiz, the filtered list) or, while
// a query is typed, the search results. Both loads start once when the screen is made;
// the full list replaces the preview when it arrives. Everything shown is derived again on
// every build from the documents, the reader store's bookmarks and the review store.
class ConfessionsScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kUnableToLoad = QStringLiteral("Unable to load confessions.");

    explicit ConfessionsScreen(ConfessionsScreenDeps deps = {}, QWidget *parent = nullptr);

    // The list shown: the full one once it arrived, else the preview; null before either.
    std::shared_ptr<const QList<ConfessionDocument>> documents() const;
    // The full load has neither answered nor failed.
    bool stillLoadingFullText() const { return !m_fullSettled; }

    // The screen's actions.
    void changeQuery(const QString &text);
    void clearQuery();
    void changeTab(ConfessionSearchTab tab);
    void changeSort(ConfessionSearchSort sort);
    void changeFilters(const ConfessionFilters &filters);
    void openDocument(const ConfessionDocument &document);
    void openSection(const ConfessionDocument &document, const ConfessionSection &section);
    void openSaved();
    void openCatalog();
    void openQuiz();

    const QString &query() const { return m_query; }
    ConfessionSearchTab tab() const { return m_tab; }
    ConfessionSearchSort sort() const { return m_sort; }
    const ConfessionFilters &filters() const { return m_filters; }
    const ConfessionTeaserCache &teaserCache() const { return m_teaser; }

    ConfessionsHeroSearch *heroSearch() const { return m_hero; }
    // What the body shows now; each null unless it is the one shown.
    ConfessionsDiscoverView *discoverView() const;
    ConfessionsSearchView *searchView() const;
    QWidget *pendingRow() const;
    QWidget *body() const { return m_body; }
    // Builds the body now instead of at the next turn of the event loop.
    void rebuildNow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Task<> load(bool full);
    void scheduleRebuild();
    void rebuild();
    void refreshQuizProgress();
    void fillSearchResults();
    QWidget *buildContent(const QList<ConfessionDocument> &documents);
    AppRouter *router() const;

    ConfessionsScreenDeps m_deps;
    std::shared_ptr<const QList<ConfessionDocument>> m_preview;
    std::shared_ptr<const QList<ConfessionDocument>> m_full;
    bool m_previewFailed = false;
    bool m_fullFailed = false;
    bool m_fullSettled = false;
    QString m_query;
    ConfessionSearchTab m_tab = ConfessionSearchTab::all;
    ConfessionSearchSort m_sort = ConfessionSearchSort::relevance;
    ConfessionFilters m_filters;
    ConfessionTeaserCache m_teaser;
    bool m_desktop = false;

    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_page = nullptr;
    ConfessionsHeroSearch *m_hero = nullptr;
    QWidget *m_body = nullptr;
    QueuedRebuild m_rebuild;
};

// Opens "/confessions" with this screen.
void registerConfessionsScreen(ScreenFactory &screens);
