#pragma once

#include "features/commentary_summary/application/chapter_compare_model.h"
#include "features/commentary_summary/presentation/widgets/chapter_page.h"

#include <QWidget>

#include <memory>

class LocationNavigator;
class NavigationState;
class ScreenFactory;
class TickerProvider;

// The commentators of one chapter side by side: the lead's header, the voice chips, the
// compare button, and the comparison of the chosen summaries.
class ChapterCompareScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        QString bookId;
        // 1 when the route's chapter is no number.
        int chapter = 1;
        QString lead;
        ChapterSummaryService *service = nullptr;
        // Where pushes go; the router showing the screen when null.
        LocationNavigator *navigator = nullptr;
        // For the back control; without one, back goes to the reader.
        NavigationState *navigation = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit ChapterCompareScreen(Deps deps, QWidget *parent = nullptr);
    ~ChapterCompareScreen() override;

    ChapterCompareModel &model() { return *m_model; }
    QWidget *header() const { return m_page.header(); }
    class ChapterCompareBody *body() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    Task<> settleVoices();
    void summarize(const ChapterQuoteItem &item);

    Deps m_deps;
    std::unique_ptr<ChapterCompareModel> m_model;
    ChapterPage m_page;
    bool m_shown = false;
};

void registerChapterCompareScreen(ScreenFactory &screens);
