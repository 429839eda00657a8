#pragma once

#include "shared/widgets/page_view.h"

#include <QWidget>

#include <memory>

class JournalSegmentedGrid;
class JournalTabController;
class TickerProvider;

// The four tabs of a processed recording or video: the tab grid over a page view of the
// Summary, Transcript, References and Quiz views. Swiping the pages moves the grid's thumb
// with them; a tap on the grid turns the pages. A page is built when it is first shown or
// comes next to the one in view; the controller, and with it the tab, stays for the life of
// the widget, however often the page around it rebuilds.
class JournalRecordingTabs : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTurnMs = 300;

    JournalRecordingTabs(QList<PageView::PageBuilder> pages, TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~JournalRecordingTabs() override;

    JournalTabController &controller() const { return *m_controller; }
    JournalSegmentedGrid *grid() const { return m_grid; }
    PageView *pages() const { return m_pages; }
    // The page of tab `index` when it is built, else null.
    QWidget *builtPage(int index) const;

private:
    std::unique_ptr<JournalTabController> m_controller;
    JournalSegmentedGrid *m_grid;
    PageView *m_pages;
};
