#pragma once

#include "features/bible/application/reader_chrome/reader_edge_slots.h"
#include "features/bible/application/reader_chrome/reader_tab.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_tabs_overview.h"
#include "utils/task.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BibleTelemetry;
class BottomNavVisibilityStore;
class Clock;
class ReaderEdgeAllTabs;
class ReaderEdgeNewTab;
class ReaderEdgeTab;
class ReaderEdgeTabPull;
class ReaderTabStore;
class ReadingModeStore;
class TickerProvider;

struct ReaderEdgeTabsDeps
{
    ReaderTabStore *tabs = nullptr;
    // Either left out counts as off (reading mode) or shown (the bottom navigation).
    ReadingModeStore *readingMode = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    BibleTelemetry *telemetry = nullptr;
    TickerProvider *ticker = nullptr;
    const Clock *clock = nullptr;
    // What the tabs overview reads besides the column's inputs.
    ReaderTabsOverviewDeps overview;
};

// A tab leaving the column: its last look at the slot height, sliding off the edge (or on
// toward the page when it was pulled) and fading, while its room collapses. Takes no input.
class ReaderEdgeTabGone : public QWidget
{
    Q_OBJECT

public:
    ReaderEdgeTabGone(std::shared_ptr<ReaderEdgeTabExit> exit, TickerProvider *ticker, QWidget *parent);
    const std::shared_ptr<ReaderEdgeTabExit> &exit() const { return m_exit; }
    ReaderEdgeTab *tab() const { return m_tab; }
    void setLook(const QString &spokenName, bool tucked, bool onLeft);
    void follow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<ReaderEdgeTabExit> m_exit;
    ReaderEdgeTab *m_tab;
    bool m_onLeft = false;
};

// The reader's open tabs as a column of vertical tabs pressed against the left or right
// edge of the reading surface: "All tabs" above them (the overview), one tab per open
// place, and "New tab" below while fewer than five are open. A tap switches to a tab; its
// context menu or a pull toward the page closes it. Closed tabs leave in place while the
// others follow the store's order, and closing the tab on screen folds the page into it
// first (ReaderPageLeave). In reading mode, or with the bottom navigation hidden on a
// narrow window, the tabs tuck into slivers and the buttons fade out.
//
// The column is wider than its tabs so that pulled and leaving tabs can move toward the
// page; its mask lets the pointer through everywhere but on a tab or a button.
class ReaderEdgeTabs : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString translationId;
        std::optional<QString> bookId;
        int chapter = 0;
        std::function<QString(const QString &bookId)> bookName;
        std::function<void(const ReaderTab &)> select;
        // Closes the tab; answers the tab the reader shows next, or none when the page
        // did not move to another tab.
        std::function<std::optional<ReaderTab>(const ReaderTab &)> close;
        // The button's rectangle in window coordinates when it is known; true once a
        // passage opened in a new tab.
        std::function<Task<bool>(std::optional<QRect>)> newTab;
        std::function<void(const QString &bookId, int chapter, int verse)> openPlace;
        bool onLeft = false;
    };

    static constexpr int kGap = 5;
    static constexpr int kButtonReserve = 41;
    // The tab, its longest pull and the slide of a pulled tab leaving.
    static constexpr int kColumnWidth = 30 + 96 + 40;

    explicit ReaderEdgeTabs(ReaderEdgeTabsDeps deps, QWidget *parent = nullptr);
    ~ReaderEdgeTabs() override;

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    const QList<ReaderEdgeSlot> &slotList() const { return m_slots; }
    // The live tabs' views in column order.
    QList<ReaderEdgeTab *> tabViews() const;
    ReaderEdgeTabPull *pullOf(const QString &id) const { return m_pulls.value(id); }
    QList<ReaderEdgeTabGone *> leavingViews() const;
    ReaderEdgeNewTab *newTabButton() const;
    ReaderEdgeAllTabs *allTabsButton() const;
    bool tucked() const { return m_tucked; }
    // The tab a view shows.
    std::optional<ReaderTab> tabOf(const ReaderEdgeTab *view) const;
    double slotHeight() const { return m_slotHeight; }
    // The height the "All tabs" button takes now (with its gap).
    double allTabsRoom() const;
    // The tab's tap area in global coordinates, when it is laid out.
    std::optional<QRect> tapArea(const QString &id) const;

    // The close flow of the column: the pull distance is kept for the tab's exit.
    void closeTab(const ReaderTab &tab, std::optional<QRect> rect, double pulled = 0);
    Task<> showAll();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool tuckedNow() const;
    void rebuild();
    void place();
    std::shared_ptr<ReaderEdgeTabExit> leave(const QString &id);
    void exitDone(const ReaderEdgeTabExit *exit);
    void buildTab(ReaderEdgeTab &tab, const ReaderTab &data, bool pulled);
    std::optional<ReaderTab> liveTab(const QString &id) const;
    QString spokenName(const ReaderTab &tab) const;
    bool currentIs(const QString &id) const;

    ReaderEdgeTabsDeps m_deps;
    ReaderTabStore &m_store;
    Inputs m_inputs;
    bool m_hasInputs = false;
    bool m_placedOnce = false;
    QList<ReaderEdgeSlot> m_slots;
    QHash<QString, ReaderTab> m_lastTabs;
    QList<ReaderTab> m_tabs;
    std::optional<QString> m_currentId;
    QHash<QString, double> m_pulledOffsets;
    std::optional<QString> m_heldId;
    bool m_tucked = false;
    double m_slotHeight = 36;
    QHash<QString, ReaderEdgeTabPull *> m_pulls;
    QHash<const ReaderEdgeTabExit *, ReaderEdgeTabGone *> m_gone;
    ReaderEdgeAllTabs *m_allTabs;
    ReaderEdgeNewTab *m_newTab;
    bool m_overviewOpen = false;
};
