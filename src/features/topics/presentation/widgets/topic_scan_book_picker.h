#pragma once

#include "constants/bible_books.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class BibleCanon;

// A selectable chip of the book picker: its label in 13 px, the primary colour when
// selected, else the light surface with a border; rounded 16. One button for screen
// readers, with its selected state.
class TopicScanBookChip : public QAbstractButton
{
    Q_OBJECT

public:
    TopicScanBookChip(const QString &label, std::function<void()> onToggle, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// A division's header in the book picker: its label and a text button, "None" when all its
// books are selected (deselecting them), else "All" (selecting them).
class TopicScanDivisionHeader : public QWidget
{
    Q_OBJECT

public:
    TopicScanDivisionHeader(BibleCanonDivision division, std::function<void(bool selectAll)> onToggle, QWidget *parent = nullptr);

    void setAllSelected(bool allSelected);
    QString buttonText() const;
    QAbstractButton *button() const { return m_button; }

private:
    QAbstractButton *m_button;
    bool m_allSelected = false;
    std::function<void(bool)> m_onToggle;
};

// "Books to scan · N" with "Done"; the quick chips "All", "Old Testament" and "New
// Testament"; and per canon division its header and one chip per book, named from the
// canon list (the id for a book it lacks). "Done" closes the sheet with the selection, in
// the order the books were chosen; no book at all is allowed.
class TopicScanBookPicker : public QWidget
{
    Q_OBJECT

public:
    // `canon` default: BibleCanon::instance() (its names once loaded).
    explicit TopicScanBookPicker(QStringList selected, const BibleCanon *canon = nullptr, QWidget *parent = nullptr);

    const QStringList &selected() const { return m_selected; }
    QString headerText() const;
    QAbstractButton *doneButton() const { return m_done; }
    // "All", "Old Testament", "New Testament".
    QList<TopicScanBookChip *> quickChips() const { return m_quick; }
    TopicScanBookChip *bookChip(const QString &bookId) const { return m_bookChips.value(bookId); }
    TopicScanDivisionHeader *divisionHeader(BibleCanonDivision division) const { return m_headers.value(int(division)); }

    void toggleBook(const QString &bookId);
    void setAll(const QStringList &bookIds, bool select);

private:
    void refresh();

    QStringList m_selected;
    QLabel *m_header;
    QAbstractButton *m_done;
    QList<TopicScanBookChip *> m_quick;
    QList<QStringList> m_quickBooks;
    QHash<QString, TopicScanBookChip *> m_bookChips;
    QHash<int, TopicScanDivisionHeader *> m_headers;
    QList<QPair<BibleCanonDivision, QStringList>> m_byDivision;
};

// Shows the picker as a draggable sheet (0.85 of the height, 0.5 to 0.95, top corners 20)
// and answers the chosen books, or none when it was dismissed.
Task<std::optional<QStringList>> showTopicScanBookPicker(QWidget *context, QStringList bookIds);
