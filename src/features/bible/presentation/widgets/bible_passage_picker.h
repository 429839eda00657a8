#pragma once

#include <QCoroTask>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BiblePlacesView;
class BibleSearchControllerProvider;
class BibleSearchView;
class BibleTelemetry;
class BibleTextSource;
class BookmarksEntry;
class ConnectivityStore;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ReaderTabStore;
class ReadingPreferencesStore;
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
    std::function<void()> refreshPlaces;
};

// Opens the passage picker at a place (from `origin` when given, as a new tab when
// asked); answers whether a passage was chosen.
//
// Stand-in until the reader navigation subsystem's picker lands: the book list by
// testament with a book's chapters opened inline under its row; a chapter opens the reader
// at its first verse (no verse grid or book overview yet). Above the list a search entry
// and the bookmarks entry open the search and places stages, whose choices open the
// reader at their verse. Hangs from the top of the window; the barrier, Esc and the close
// buttons dismiss it.
QCoro::Task<bool> showBiblePassagePicker(QWidget *context, BiblePassagePickerDeps deps, QString bookId, int chapter, int verse,
    std::optional<QRectF> origin, bool newTab, std::function<void(const QString &bookId)> insights);

// The picker's list: public for tests. Its grids are named "books-<testament>-<first
// index>" (a testament's books split around the open book's chapters) and "chapters".
class BiblePassagePickerPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 720;
    static constexpr int kColumns = 8;

    BiblePassagePickerPanel(BiblePassagePickerDeps deps, std::optional<QString> currentBookId, std::optional<int> currentChapter,
        int currentVerse, bool newTab, QWidget *parent = nullptr);

    // Opens a book's chapters under its row; the open book again closes them.
    void selectBook(const QString &bookId);
    // Goes to the chapter of the open book (its first verse) and closes the picker.
    void chooseChapter(int chapter);

    enum class Stage { list, search, places };
    Stage stage() const { return m_stage; }
    void openSearch();
    void openPlaces();
    // Back to the book list.
    void showList();
    BibleSearchView *searchView() const { return m_search; }
    BiblePlacesView *placesView() const { return m_places; }
    BookmarksEntry *bookmarksEntry() const { return m_bookmarksEntry; }
    QWidget *searchEntry() const { return m_searchEntry; }
    // Opens the reader at a verse of a translation (the search's own, or the picker's)
    // with a fresh landing flash, keeping the place left as a tab in new-tab mode.
    void go(const QString &translationId, const QString &bookId, int chapter, int verse);
    // The index's name of a book; an id it lacks reads "song-of-songs" as "Song of Songs".
    QString bookName(const QString &bookId) const;

    std::optional<QString> inlineBookId() const { return m_inlineBook; }
    // The book ids of a testament ("OT", "NT") in reading order, as listed.
    QStringList bookIds(const QString &testament) const;
    // Whether the picker had a book list to show (the translation's index was loaded).
    bool hasBooks() const { return !m_books.isEmpty(); }

    QSize sizeHint() const override;

private:
    struct Book
    {
        QString id;
        QString name;
        QString abbreviation;
        QString testament;
        int chapters = 0;
    };

    void rebuild();
    QWidget *closeButton();
    void setStage(Stage stage);
    void addTestament(QVBoxLayout *layout, const QString &title, const QString &testament, bool &open);
    const Book *book(const QString &id) const;

    BiblePassagePickerDeps m_deps;
    std::optional<QString> m_currentBook;
    std::optional<int> m_currentChapter;
    int m_currentVerse = 1;
    bool m_newTab = false;
    QList<Book> m_books;
    bool m_oldOpen = true;
    bool m_newOpen = true;
    std::optional<QString> m_inlineBook;
    QScrollArea *m_scroll = nullptr;
    QStackedWidget *m_stages = nullptr;
    QWidget *m_listPage = nullptr;
    QWidget *m_searchEntry = nullptr;
    BookmarksEntry *m_bookmarksEntry = nullptr;
    BibleSearchView *m_search = nullptr;
    BiblePlacesView *m_places = nullptr;
    Stage m_stage = Stage::list;
};
