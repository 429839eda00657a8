#pragma once

#include <QCoroTask>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class BibleTelemetry;
class BibleTextSource;
class QScrollArea;
class QVBoxLayout;
class ReaderTabStore;

// What the picker reads and where it goes.
struct BiblePassagePickerDeps
{
    BibleTextSource *text = nullptr;
    AppRouter *router = nullptr;
    ReaderTabStore *tabs = nullptr;
    BibleTelemetry *telemetry = nullptr;
    // The main translation: its books are listed and the reader opens in it.
    QString translationId;
};

// Opens the passage picker at a place (from `origin` when given, as a new tab when
// asked); answers whether a passage was chosen.
//
// Stand-in until the reader navigation subsystem's picker lands: the book list by
// testament with a book's chapters opened inline under its row; a chapter opens the reader
// at its first verse (no verse grid, search, places or book overview yet). Hangs from the
// top of the window; the barrier, Esc and the close button dismiss it.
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
};
