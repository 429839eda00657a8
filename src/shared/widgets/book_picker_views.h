#pragma once

#include "shared/widgets/cell_grid.h"
#include "shared/widgets/press_bounce.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// The book abbreviation grid: eight books to a row, 6 apart, cells 44 high, each the
// book's short abbreviation from the book table (its name when the table lacks the id) in
// 13-pixel semibold; the chosen book filled with the primary colour, the others unfilled
// in the text colour at 75 %. A tap answers the book's id. Books `isEnabled` refuses stand
// at 28 % and take no tap; without it every book is enabled.
class BookAbbreviationGrid : public CellGrid
{
    Q_OBJECT

public:
    using Book = QPair<QString, QString>; // id, name

    BookAbbreviationGrid(QList<Book> books, std::optional<QString> selectedId, std::function<void(const QString &)> onTap,
        QWidget *parent = nullptr, std::function<bool(const QString &bookId)> isEnabled = {});

    const QList<Book> &books() const { return m_books; }
    // The cell of a book id, or -1.
    int indexOf(const QString &bookId) const;

    // The abbreviation shown for a book.
    static QString abbreviationOf(const QString &bookId, const QString &name);

private:
    QList<Book> m_books;
};

// An expandable section header of the picker: a row with the title in 14-pixel semibold
// at 65 % of the text colour and an expand-less icon while open, expand-more while closed.
class PickerSectionHeader : public PressableBase
{
    Q_OBJECT

public:
    PickerSectionHeader(QString title, bool expanded, std::function<void()> onToggle, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    bool expanded() const { return m_expanded; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    bool m_expanded;
};

// A location field: a bordered box on the light surface colour with its label, its value
// in bold and an unfold icon (unfold-less while open).
class PassageLocationField : public PressableBase
{
    Q_OBJECT

public:
    PassageLocationField(QString label, QString value, std::function<void()> onTap, bool open = false, QWidget *parent = nullptr);

    const QString &label() const { return m_label; }
    const QString &value() const { return m_value; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    bool m_open;
};
