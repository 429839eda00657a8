#pragma once

#include "features/commentary_summary/application/chapter_summary_controller.h"
#include "features/commentary_summary/presentation/widgets/chapter_page.h"

#include <QWidget>

#include <memory>

class LocationNavigator;
class NavigationState;
class AppRouter;
class ScreenFactory;
class TickerProvider;

// One commentator's summary of one chapter: the header, then by the controller's phase a
// spinner, the question whether to write it, the writing, the wait for another reader's
// copy, the finished summary, or why it did not come back.
class ChapterSummaryScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kCopied = QStringLiteral("Summary copied");

    struct Deps
    {
        QString commentatorId;
        QString bookId;
        int chapter = 1;
        bool run = false;
        ChapterSummaryService *service = nullptr;
        Scheduler *scheduler = nullptr;
        // Where pushes go; the router showing the screen when null.
        LocationNavigator *navigator = nullptr;
        // For the back control; without one, back goes to the reader.
        NavigationState *navigation = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit ChapterSummaryScreen(Deps deps, QWidget *parent = nullptr);
    ~ChapterSummaryScreen() override;

    ChapterSummaryController &controller() { return *m_controller; }
    QWidget *header() const { return m_page.header(); }
    QWidget *body() const { return m_page.body(); }
    // The text the copy button puts on the clipboard.
    QString copyText() const;
    void copy();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *buildBody();

    Deps m_deps;
    std::unique_ptr<ChapterSummaryController> m_controller;
    ChapterPage m_page;
    bool m_loaded = false;
};

void registerChapterSummaryScreens(ScreenFactory &screens);
