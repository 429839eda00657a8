#pragma once

#include "features/study/application/studies_list_rules.h"
#include "utils/async.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppRouter;
class BibleStudyStore;
class BibleTextSource;
class BottomNavVisibilityStore;
class Clock;
class LazyRowList;
class QLabel;
class ScreenFactory;
class StudiesFilterChip;
class StudiesPrimaryPill;
class StudiesSearchBox;
class TickerProvider;
class TopicVerseWeightService;

// What the studies page reads and runs; left out, the app's own.
struct ReadScreenDeps
{
    BibleStudyStore *store = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    BibleTextSource *text = nullptr;
    // Where cards open; default: the router that shows the page.
    AppRouter *router = nullptr;
    TickerProvider *ticker = nullptr;
    const TopicVerseWeightService *weights = nullptr;
    const Clock *clock = nullptr;
    // "New Study"; default: startNewStudyFlow.
    std::function<Task<>(QPointer<QWidget> page, BibleStudyStore *store)> startNewStudy;
};

// The "/studies" page: every study as a card, searchable, filterable by topic, testament
// and reference type, deletable after a confirmation (a leftward swipe on the narrow list,
// the card's delete button in the desktop grid), and "New Study". The list follows the
// store; its rows are made as they scroll into view. The filters live as long as the page.
class ReadScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ReadScreen(ReadScreenDeps deps = {}, QWidget *parent = nullptr);
    ~ReadScreen() override;

    BibleStudyStore &store() const;
    const StudiesFilter &filter() const { return m_filter; }
    // Each replaces its part of the filters and rebuilds the page.
    void setQuery(const QString &query);
    void setTopicIds(QSet<QString> ids);
    void setRefTypes(QList<ReferenceType> types);
    // A tap on the "OT" or "NT" chip.
    void tapTestament(const QString &testament);
    void openTopicFilter();
    void openRefTypeFilter();
    void startNewStudy();

    // The studies shown, in order, as of the last build.
    const QList<BiblePassage> &shown() const { return m_shown; }
    StudiesEmptyState emptyState() const { return m_emptyState; }
    bool usesGrid() const { return m_grid; }
    int gridColumns() const { return m_columns; }
    // Cards made so far (the rows in reach of the viewport).
    int cardsMade() const { return m_cardsMade; }

    LazyRowList *list() const { return m_list; }
    StudiesSearchBox *searchBox() const { return m_search; }
    StudiesPrimaryPill *newStudyButton() const { return m_newStudy; }
    StudiesFilterChip *topicChip() const { return m_topicChip; }
    StudiesFilterChip *otChip() const { return m_otChip; }
    StudiesFilterChip *ntChip() const { return m_ntChip; }
    StudiesFilterChip *refTypeChip() const { return m_refTypeChip; }

    // One build on the next turn of the event loop, however many changes came.
    void markNeedsBuild();
    // Builds now (tests, benchmarks).
    void buildNow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend Task<> readScreenLoadKjv(QPointer<ReadScreen> screen);
    friend Task<> readScreenDeleteFromGrid(QPointer<ReadScreen> screen, BiblePassage passage);

    QWidget *buildHeader();
    QWidget *makeNarrowRow(int index);
    QWidget *makeGridRow(int index);
    QWidget *makeCard(const BiblePassage &passage, bool withDelete);
    void refreshChips();
    void followWidth();
    void refreshEmptyView();
    const BibleIndex *kjvIndex();

    // The cards of the rows being replaced, kept for the rows that show them again.
    void keepCardsOfRows();
    void dropKeptCards();

    ReadScreenDeps m_deps;
    QWidget *m_keptCardsHolder = nullptr;
    QHash<QString, QPointer<QWidget>> m_keptCards;
    StudiesFilter m_filter;
    QList<BiblePassage> m_shown;
    QStringList m_shownIds;
    StudiesEmptyState m_emptyState = StudiesEmptyState::none;
    bool m_grid = false;
    int m_columns = 1;
    int m_cardsMade = 0;
    QueuedRebuild m_buildQueue{this, [this] { runGuarded([this] { buildNow(); }, QStringLiteral("Studies")); }};
    bool m_built = false;
    bool m_kjvLoading = false;
    StudiesEmptyState m_emptyShown = StudiesEmptyState::none;

    StudiesSearchBox *m_search = nullptr;
    StudiesPrimaryPill *m_newStudy = nullptr;
    StudiesFilterChip *m_topicChip = nullptr;
    StudiesFilterChip *m_otChip = nullptr;
    StudiesFilterChip *m_ntChip = nullptr;
    StudiesFilterChip *m_refTypeChip = nullptr;
    LazyRowList *m_list = nullptr;
};

// Gives the router the studies page for the "/studies" row.
void registerStudiesScreen(ScreenFactory &screens);
