#pragma once

#include "features/insights/application/commentator_browse_controller.h"
#include "services/bible_canon.h"
#include "shared/widgets/book_picker_views.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class InsightsCard;
class QAbstractButton;
class QVBoxLayout;
class QueuedRebuild;

// Numbered chips eight to a row, 6 apart and 38 high: an `allLabel` chip (value none)
// first when given, then one per number; the chip of `selected` filled with the primary
// colour. A tap answers the chip's value.
class NumberChipGrid : public CellGrid
{
    Q_OBJECT

public:
    NumberChipGrid(QList<int> numbers, std::optional<int> selected, std::function<void(std::optional<int>)> onPick,
        std::optional<QString> allLabel = std::nullopt, QWidget *parent = nullptr);

    // The value of each chip in order.
    const QList<std::optional<int>> &values() const { return m_values; }

private:
    QList<std::optional<int>> m_values;
};

// The small "Books" pill with the fold icon of its state.
class CommentatorBrowseBooksToggle : public PressableBase
{
    Q_OBJECT

public:
    CommentatorBrowseBooksToggle(bool open, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open;
};

// The browser's book picker: "Old Testament" (the first 39 books) and "New Testament" (the
// rest, left out with 39 books or fewer), each folding on its header; books the commentator
// does not cover are dimmed and inert.
class CommentatorBrowseBooks : public QWidget
{
    Q_OBJECT

public:
    CommentatorBrowseBooks(QList<CanonBook> books, Commentator commentator, std::optional<QString> selected,
        std::function<void(const QString &)> onPick, QWidget *parent = nullptr);

    QList<PickerSectionHeader *> headers() const;
    QList<BookAbbreviationGrid *> grids() const;

private:
    void rebuild();

    QList<CanonBook> m_books;
    Commentator m_commentator;
    std::optional<QString> m_selected;
    std::function<void(const QString &)> m_onPick;
    bool m_oldOpen = true;
    bool m_newOpen = true;
    QVBoxLayout *m_column;
};

// One entry of the browser: its reference in bold primary, the work's title muted at the
// right, then up to three lines of its opening.
class CommentatorBrowseRow : public PressableBase
{
    Q_OBJECT

public:
    CommentatorBrowseRow(CommentatorEntry entry, std::function<void()> onTap, QWidget *parent = nullptr);
    const CommentatorEntry &entry() const { return m_entry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CommentatorEntry m_entry;
};

// What the browser shows under its pickers: the loading or failure note, the empty notes,
// or the page's rows with the pager when there is more than one page.
class CommentatorBrowseResults : public QWidget
{
    Q_OBJECT

public:
    CommentatorBrowseResults(CommentatorBrowseController &controller, const QString &bookName,
        std::function<void(const CommentatorEntry &)> onOpen, QWidget *parent = nullptr);

    // The note shown instead of rows; empty with rows.
    QString note() const { return m_note; }
    QList<CommentatorBrowseRow *> rows() const { return m_rows; }
    // The position text; empty without a pager.
    QString pagerText() const { return m_pagerText; }
    QAbstractButton *previousButton() const { return m_previous; }
    QAbstractButton *nextButton() const { return m_next; }

private:
    QString m_note;
    QList<CommentatorBrowseRow *> m_rows;
    QString m_pagerText;
    QAbstractButton *m_previous = nullptr;
    QAbstractButton *m_next = nullptr;
};

// "Browse their commentary": a commentator's book, chapter and verse pickers over three
// entries at a time. The controller is made once, loads its chapters when the card is
// built and is disposed with it; the card rebuilds its body on every change it reports.
// Opening one picker grid closes the others as the fields say.
class CommentatorBrowseCard : public QWidget
{
    Q_OBJECT

public:
    using OnOpen = std::function<void(const CommentatorEntry &)>;
    using MakeBrowse = std::function<CommentatorBrowse()>;

    // `browse` none: the app's commentary storage, canon and backend.
    CommentatorBrowseCard(Commentator commentator, QList<CanonBook> books, std::optional<QString> initialBook, OnOpen onOpen,
        QWidget *parent = nullptr, MakeBrowse browse = {});
    ~CommentatorBrowseCard() override;

    // New inputs keep the controller (and so the selection).
    void setBooks(QList<CanonBook> books);

    CommentatorBrowseController &controller() const { return *m_controller; }
    InsightsCard *card() const { return m_card; }
    QString bookName() const;
    bool booksOpen() const { return m_booksOpen; }
    bool chaptersOpen() const { return m_chaptersOpen; }
    bool versesOpen() const { return m_versesOpen; }

    CommentatorBrowseBooksToggle *booksToggle() const { return m_toggle; }
    PassageLocationField *chapterField() const { return m_chapterField; }
    PassageLocationField *verseField() const { return m_verseField; }
    CommentatorBrowseBooks *bookPicker() const { return m_bookPicker; }
    NumberChipGrid *chapterGrid() const { return m_chapterGrid; }
    NumberChipGrid *verseGrid() const { return m_verseGrid; }
    CommentatorBrowseResults *results() const { return m_results; }

    // Brings the body up to the controller now instead of on the next turn.
    void rebuildNow();

private:
    void rebuild();
    QWidget *buildBody();
    void closeGrids();

    Commentator m_commentator;
    QList<CanonBook> m_books;
    OnOpen m_onOpen;
    std::unique_ptr<CommentatorBrowseController> m_controller;
    InsightsCard *m_card = nullptr;
    bool m_booksOpen = false;
    bool m_chaptersOpen = false;
    bool m_versesOpen = false;
    std::unique_ptr<QueuedRebuild> m_rebuild;
    CommentatorBrowseBooksToggle *m_toggle = nullptr;
    PassageLocationField *m_chapterField = nullptr;
    PassageLocationField *m_verseField = nullptr;
    CommentatorBrowseBooks *m_bookPicker = nullptr;
    NumberChipGrid *m_chapterGrid = nullptr;
    NumberChipGrid *m_verseGrid = nullptr;
    CommentatorBrowseResults *m_results = nullptr;
};
