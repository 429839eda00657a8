#pragma once

#include "utils/task.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class AnimationController;
class AppRouter;
class BiblePlacesView;
class BibleSearchControllerProvider;
class BibleSearchView;
class BibleTelemetry;
class BibleTextSource;
class BookmarksEntry;
class CellGrid;
class ConnectivityStore;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ReaderTabStore;
class ReadingPreferencesStore;
class ScrollBarRun;
class TickerProvider;
class VerseBookmarkStore;

// What the picker reads and where it goes.
struct BiblePassagePickerDeps
{
    BibleTextSource *text = nullptr;
    AppRouter *router = nullptr;
    ReaderTabStore *tabs = nullptr;
    BibleTelemetry *telemetry = nullptr;
    // The main translation: its books are listed and the reader opens in it.
    QString translationId;
    // The bookmarks entry and the places stage; without a store neither shows.
    VerseBookmarkStore *bookmarks = nullptr;
    // The search stage's controllers; left out, the app's.
    BibleSearchControllerProvider *searchControllers = nullptr;
    ConnectivityStore *connectivity = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    // Asks for the reader tabs and bookmarks to be pulled again; not awaited.
    std::function<void()> refreshPlaces = {};
    // The frames the chapter flight and the scrolls run on; left out, the app's.
    TickerProvider *ticker = nullptr;
};

// Opens the passage picker (zooming out of `origin`, a rectangle in the window's
// coordinates, when given and animations are on; else sliding down) and answers true only
// when a place was chosen and the reader opened there. `newTab` keeps the current place as
// a tab and opens the chosen one in a tab of its own; `openBookOverview`, when given, shows
// a book's overview in place of its route. `startInSearch` opens it on its search with the
// query field taking the keys (the go-to keys), so that what is typed goes straight in.
Task<bool> showBiblePassagePicker(QWidget *context, BiblePassagePickerDeps deps, QString bookId, int chapter, int verse,
    std::optional<QRectF> origin, bool newTab, std::function<void(const QString &bookId)> openBookOverview, bool startInSearch = false);

// The passage picker's view and state, public for tests. It shows one stage at a time:
// the book list by testament with a chosen book's chapter and verse grids opened under
// its row of eight, a full chapter grid and a full verse grid (reached from the location
// header), the search and the bookmarks. Every change goes through `updateState`, which
// applies it and rebuilds the shown stage; results of loads arrive through it only while
// the picker lives and only for the newest request of their kind.
//
// Its code is split by concern: the book list (bible_passage_picker_list.cpp), selection,
// stages, the chapter flight and dismissal (_actions), leaving for the reader
// (_navigation), and the search and places stages (_search, _places).
class BiblePassagePickerPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 720;
    static constexpr int kColumns = 8;

    enum class Stage { list, chapters, verses, search, places };

    BiblePassagePickerPanel(BiblePassagePickerDeps deps, std::optional<QString> currentBookId, std::optional<int> currentChapter,
        int currentVerse, bool newTab, std::function<void(const QString &)> openBookOverview = {}, QWidget *parent = nullptr);
    ~BiblePassagePickerPanel() override;

    Stage stage() const { return m_stage; }

    // The book list.
    void selectBook(const QString &bookId);
    void selectChapter(int chapter);
    // Goes to the verse of the inline book and chapter.
    void navigateToVerse(int verse);
    void toggleTestament(const QString &testament);
    bool testamentOpen(const QString &testament) const;
    std::optional<QString> inlineBookId() const { return m_inlineBook; }
    std::optional<int> inlineChapter() const { return m_inlineChapter; }
    bool inlineLoading() const { return m_inlineLoading; }
    const QList<int> &inlineVerseCounts() const { return m_inlineCounts; }
    // The book ids of a testament ("OT", "NT") in reading order, as listed.
    QStringList bookIds(const QString &testament) const;
    bool hasBooks() const { return !m_oldBooks.isEmpty() || !m_newBooks.isEmpty(); }
    // The index's name of a book; an id it lacks reads "song-of-songs" as "Song of Songs".
    QString bookName(const QString &bookId) const;

    // The chapter and verse stages.
    void openChapterStage(const QString &bookId);
    void openVerseStage(const QString &bookId, int chapter, bool fromChapters);
    void closeSubStage();
    // A chapter picked in the chapter stage at a point of the window ((0, 0): none known).
    void pickChapter(int chapter, QPointF windowPoint);
    // A verse picked in the verse stage.
    void pickVerse(int verse);
    std::optional<QString> subBookId() const { return m_subBook; }
    int subChapter() const { return m_subChapter; }
    bool fromChapters() const { return m_fromChapters; }
    bool subLoading() const { return m_subLoading; }
    std::optional<int> flyingNumber() const { return m_flyingNumber; }

    // The search and places stages.
    void openSearch();
    void closeSearch();
    void openPlaces();
    void closePlaces();
    // Back to the book list from any stage.
    void showList();
    BibleSearchView *searchView() const;
    BiblePlacesView *placesView() const;
    BookmarksEntry *bookmarksEntry() const { return m_bookmarksEntry; }
    QWidget *searchEntry() const { return m_searchEntry; }

    // Opens the reader at a verse of a translation (the search's own, or the picker's)
    // with a fresh landing flash, keeping the place left as a tab in new-tab mode.
    void go(const QString &translationId, const QString &bookId, int chapter, int verse);
    // Closes the picker without a place.
    void dismiss();

    // Views the tests and the frame measure.
    QWidget *locationHeader() const { return m_locationHeader; }
    CellGrid *inlineChapterGrid() const;
    CellGrid *inlineVerseGrid() const;
    CellGrid *subGrid() const;
    QScrollArea *listScroll() const { return m_scroll; }
    QLabel *subTitle() const;
    QWidget *bookOverviewRow() const { return m_overviewRow; }
    // The height the picker would take at `width` in a window `windowHeight` high: its
    // content's, at most 92 % of the window (the search stage's own rule while it shows).
    int preferredHeight(int width, int windowHeight) const;
    // Called whenever that height may have changed (the frame places itself again).
    void setOnContentHeightChanged(std::function<void()> changed) { m_heightChanged = std::move(changed); }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Book
    {
        QString id;
        QString name;
        QString testament;
        int order = 0;
    };

    // State changes: applies `change` and rebuilds the shown stage.
    void updateState(const std::function<void()> &change);
    void rebuild();
    void setStage(Stage stage);
    QWidget *closeButton(QWidget *parent);

    // The book list (bible_passage_picker_list.cpp).
    QWidget *buildListStage();
    QWidget *buildBookList();
    void addTestamentBody(QVBoxLayout *layout, QWidget *content, const QList<Book> &books);
    bool selectedInTestament(const QList<Book> &books) const;
    void revealInlineChapters();
    void revealInlineVerses();

    // Selection, stages, flight (bible_passage_picker_actions.cpp).
    QWidget *buildSubStage();
    void loadInlineCounts(const QString &bookId);
    void loadSubCounts(const QString &bookId);
    void startChapterFlight(int chapter, QPointF windowPoint);
    void finishChapterFlight();
    void placeFlyingNumber();

    // Leaving for the reader (bible_passage_picker_navigation.cpp).
    void openInNewTab(const QString &bookId, int chapter, int verse);

    // The search and places stages (bible_passage_picker_search.cpp, _places.cpp).
    QWidget *buildSearchStage();
    QWidget *buildPlacesStage();

    const Book *book(const QString &id) const;

    BiblePassagePickerDeps m_deps;
    std::optional<QString> m_currentBook;
    std::optional<int> m_currentChapter;
    int m_currentVerse = 1;
    bool m_newTab = false;
    std::function<void(const QString &)> m_openBookOverview;
    QList<Book> m_oldBooks;
    QList<Book> m_newBooks;

    // The list.
    bool m_oldOpen = true;
    bool m_newOpen = true;
    std::optional<QString> m_inlineBook;
    std::optional<int> m_inlineChapter;
    QList<int> m_inlineCounts;
    bool m_inlineLoading = false;
    std::uint64_t m_inlineRequest = 0;

    Stage m_stage = Stage::list;

    // The chapter and verse stages.
    std::optional<QString> m_subBook;
    int m_subChapter = 1;
    bool m_fromChapters = false;
    QList<int> m_subCounts;
    std::optional<QString> m_countsBook;
    bool m_subLoading = false;
    std::uint64_t m_subRequest = 0;

    // The chapter flight, in the picker's coordinates.
    AnimationController *m_flight = nullptr;
    std::optional<int> m_flyingNumber;
    QPointF m_flightStart;
    QPointF m_flightEnd;
    std::optional<QString> m_pendingTranslation;
    std::optional<QString> m_pendingBook;
    QLabel *m_flyingLabel = nullptr;

    // Views.
    QStackedWidget *m_stages = nullptr;
    QWidget *m_listPage = nullptr;
    QScrollArea *m_scroll = nullptr;
    ScrollBarRun *m_scrollRun = nullptr;
    QWidget *m_searchEntry = nullptr;
    BookmarksEntry *m_bookmarksEntry = nullptr;
    QPointer<QWidget> m_subPage;
    QPointer<BibleSearchView> m_search;
    QPointer<BiblePlacesView> m_places;
    QPointer<QWidget> m_locationHeader;
    QPointer<CellGrid> m_inlineChapterGrid;
    QPointer<CellGrid> m_inlineVerseGrid;
    QPointer<CellGrid> m_subGrid;
    QPointer<QLabel> m_subTitle;
    QPointer<QWidget> m_overviewRow;
    std::function<void()> m_heightChanged;
};
