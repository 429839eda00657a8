#pragma once

#include "features/bible/application/reader_chrome/reader_tab.h"
#include "features/bible/application/reader_chrome/reader_tabs_overview_model.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class BibleTelemetry;
class BibleTextSource;
class BiblePlacesView;
class ReaderTabStore;
class ReadingPreferencesStore;
class TickerProvider;
class VerseBookmarkStore;

// What the tabs overview reads. Left out, the text, telemetry and reading preferences are
// the app's; without a bookmark store there is no bookmarks segment.
struct ReaderTabsOverviewDeps
{
    ReaderTabStore *tabs = nullptr;
    VerseBookmarkStore *bookmarks = nullptr;
    BibleTextSource *text = nullptr;
    BibleTelemetry *telemetry = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    // Pulls tabs and bookmarks again (at most once in ten seconds); not awaited.
    std::function<void()> refreshPlaces;
    TickerProvider *ticker = nullptr;
};

// What the edge tabs hand over, unchanged.
struct ReaderTabsOverviewInputs
{
    QString translationId;
    std::optional<QString> currentId;
    std::function<QString(const QString &bookId)> bookName;
    // Closes a tab; answers the tab shown next, or none.
    std::function<std::optional<ReaderTab>(const ReaderTab &)> close;
    // Opens the passage picker in new-tab mode; true once a passage opened in a new tab.
    std::function<Task<bool>(std::optional<QRect> from)> newTab;
};

// Covers the window with the reader's open tabs as cards over a 54 % black backdrop
// ("Close tabs"), fading in and growing from 0.96 over 220 ms, and answers the pick it
// closes with: a tab to switch to or a bookmark to open; none from "Done", a dismissal,
// closing the tabs down to none or after adding a tab. It never navigates itself.
Task<std::optional<ReaderTabsPick>> showReaderTabsOverview(
    QWidget *context, ReaderTabsOverviewDeps deps, ReaderTabsOverviewInputs inputs);

class ReaderTabsOverviewBar;
class ReaderTabsOverviewGrid;
class ReaderNewTabFlight;

// The overview's view and state, public for tests. It closes its route through `leave`.
class ReaderTabsOverview : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 760;
    static constexpr std::chrono::milliseconds kFlightDuration{340};
    static constexpr std::chrono::milliseconds kConfirmWait{320};

    ReaderTabsOverview(ReaderTabsOverviewDeps deps, ReaderTabsOverviewInputs inputs, QWidget *parent = nullptr);
    ~ReaderTabsOverview() override;

    // Called with the pick once, when the overview starts to close.
    void setOnLeave(std::function<void(std::optional<ReaderTabsPick>)> onLeave) { m_onLeave = std::move(onLeave); }

    ReaderTabsOverviewBar *bar() const { return m_bar; }
    ReaderTabsOverviewGrid *grid() const { return m_grid; }
    BiblePlacesView *places() const;
    ReaderNewTabFlight *flight() const { return m_flightView; }
    std::optional<QString> currentCardId() const { return m_onId; }
    bool showingBookmarks() const;
    bool leaving() const { return m_leaving; }
    std::optional<int> pendingCount() const { return m_pendingCount; }
    bool newCardFilled() const { return m_newCardFilled; }

    // What the bar and the cards do.
    void showBookmarks(bool bookmarks);
    void openTab(const ReaderTab &tab);
    void openBookmark(const QString &bookId, int chapter, int verse);
    void closeTab(const ReaderTab &tab);
    Task<> addTab();
    void leave(std::optional<ReaderTabsPick> pick = std::nullopt);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QList<ReaderTab> shownTabs() const;
    int bookmarkCount() const;
    void rebuild();
    void layoutBody();
    std::optional<std::pair<QRectF, QRectF>> flightRects() const;
    Task<> runFlight(bool forward);

    ReaderTabsOverviewDeps m_deps;
    ReaderTabsOverviewInputs m_inputs;
    std::function<void(std::optional<ReaderTabsPick>)> m_onLeave;
    std::optional<QString> m_onId;
    bool m_showingBookmarks = false;
    bool m_leaving = false;
    std::optional<int> m_pendingCount;
    bool m_newCardFilled = false;
    std::optional<std::pair<QRectF, QRectF>> m_flightRects;
    std::unique_ptr<AnimationController> m_flight;
    QWidget *m_body = nullptr;
    ReaderTabsOverviewGrid *m_grid = nullptr;
    QWidget *m_bookmarksPanel = nullptr;
    QPointer<BiblePlacesView> m_places;
    ReaderTabsOverviewBar *m_bar = nullptr;
    ReaderNewTabFlight *m_flightView = nullptr;
};
