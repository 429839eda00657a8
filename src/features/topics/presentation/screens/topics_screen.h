#pragma once

#include "models/study_records.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class PaintedRowList;
class QScrollArea;
class QVBoxLayout;
class Scheduler;
class ScreenFactory;
class ScrollBarRun;
class TickerProvider;
class TopicsCloudSection;
class TopicsHero;
class TopicsScreenModel;
class TopicsSearchBar;
class TopicsYourTopics;
class TopicsQuizCard;
class FeaturedTopicsGrid;

struct TopicsScreenDeps
{
    // Defaults: the app's.
    BibleStudyStore *study = nullptr;
    Scheduler *scheduler = nullptr;
    TickerProvider *ticker = nullptr;
    // Default: a push on the router the screen sits under.
    std::function<void(const QString &location)> navigate;
    // Default: whether the window shows the desktop shell.
    std::optional<bool> desktop;
    // Makes the Topic Map section (desktop shell only); default: the app's section.
    std::function<QWidget *()> makeMapSection;
};

// "/topics": one scrolling page of the hero with its search pill across the lower edge;
// while no search is active, the featured topics, your topics and, on the desktop shell,
// the Topic Map; then every topic that matches the search, 20 rows at first and 20 more
// as the page nears its end (a grid of tiles on the desktop shell). A row opens the
// topic's page and "New" the add-topic page, both pushed.
class TopicsScreen : public QWidget
{
    Q_OBJECT

public:
    using Deps = TopicsScreenDeps;

    inline static const QString kNoMatches = QStringLiteral("No topics match your filters.");
    static constexpr int kTileMaxWidth = 300;
    static constexpr int kTileHeight = 104;
    static constexpr std::chrono::milliseconds kScrollToListDuration{440};

    explicit TopicsScreen(Deps deps = {}, QWidget *parent = nullptr);
    ~TopicsScreen() override;

    TopicsScreenModel &model() { return *m_model; }
    QScrollArea *scrollArea() const { return m_scroll; }
    TopicsSearchBar *searchBar() const { return m_search; }
    // Null while the sections are hidden.
    FeaturedTopicsGrid *featured() const { return m_featured; }
    TopicsYourTopics *yourTopics() const { return m_yourTopics; }
    TopicsQuizCard *quizCard() const { return m_quizCard; }
    QWidget *mapSection() const { return m_mapSection; }
    QWidget *listAnchor() const { return m_anchor; }
    // The painted rows of the list (tiles on the desktop shell), and whether the spinner
    // row follows them.
    PaintedRowList *rows() const { return m_rows; }
    bool showsSpinnerRow() const { return m_spinnerRow != nullptr; }
    // The empty text's label while nothing matches, else null.
    QWidget *emptyText() const { return m_empty; }
    int listColumns() const { return m_columns; }

    static void registerScreen(ScreenFactory &screens);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuild();
    void rebuildSections(bool browsing);
    void rebuildList();
    void placeList();
    void placeHero();
    // The side padding for the scroll view's width, on the sections, the list and the hero.
    void applyPadding();
    void scrollToList();
    void navigate(const QString &location);
    bool desktop() const;
    QMarginsF padding() const;

    Deps m_deps;
    std::unique_ptr<TopicsScreenModel> m_model;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_heroStack = nullptr;
    TopicsHero *m_hero = nullptr;
    TopicsSearchBar *m_search = nullptr;
    QWidget *m_sections = nullptr;
    FeaturedTopicsGrid *m_featured = nullptr;
    QWidget *m_yourTopicsHolder = nullptr;
    TopicsYourTopics *m_yourTopics = nullptr;
    TopicsQuizCard *m_quizCard = nullptr;
    QWidget *m_mapSection = nullptr;
    QWidget *m_anchor = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_spinnerRow = nullptr;
    // The rows of the list shown now, for the query they were made for.
    QString m_listKey;
    PaintedRowList *m_rows = nullptr;
    int m_columns = 1;
    std::optional<bool> m_sectionsShown;
    std::optional<bool> m_sectionsDesktop;
    QList<Topic> m_ownShown;
    ScrollBarRun *m_run = nullptr;
};
