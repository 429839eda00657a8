#pragma once

#include "features/study/application/passage_picker_rules.h"
#include "shared/widgets/cell_grid.h"
#include "shared/widgets/press_bounce.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QTextEdit;
class TickerProvider;

// The views of the passage picker's steps. Each is a plain view of what it is given; the
// sheet (passage_picker_sheet.h) holds the state and rebuilds or updates them.

// The look of the number and book cells: bold 14, centred; chosen cells filled and
// bordered in the primary colour with the number in the background colour, the others on
// the surface colour with the border colour; colour changes over 200 ms.
CellGridStyle newNotePickerNumberCellStyle(int columns, double spacing, double aspectRatio);

// A round 32-pixel icon button of the header ("arrow_back", "close").
class NewNotePickerHeaderButton : public PressableBase
{
    Q_OBJECT

public:
    NewNotePickerHeaderButton(
        const QString &icon, const QString &label, bool muted, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_muted;
};

// The step's title ("Pick a book", "Pick a chapter", "Pick verses") with the crumb of what
// was picked under it, a back arrow off the book step and the close button.
class NewNotePickerStepHeader : public QWidget
{
    Q_OBJECT

public:
    NewNotePickerStepHeader(std::function<void()> onBack, std::function<void()> onClose, QWidget *parent = nullptr);

    void set(PassagePickerStep step, const QString &crumb);
    QString title() const;
    QString crumb() const;
    bool hasBack() const;
    NewNotePickerHeaderButton *closeButton() const { return m_close; }
    NewNotePickerHeaderButton *backButton() const { return m_back; }

    static QString titleFor(PassagePickerStep step);

private:
    QWidget *m_blank;
    NewNotePickerHeaderButton *m_back;
    NewNotePickerHeaderButton *m_close;
    QLabel *m_title;
    QLabel *m_crumb;
};

// The books of the translation's index under "Old Testament" and "New Testament", each a
// section that folds, its books in rows of 8 by their compact labels. Scrolls as one list.
class NewNotePickerBookList : public QWidget
{
    Q_OBJECT

public:
    NewNotePickerBookList(const BibleIndex &index, std::function<void(const BibleBookMeta &)> onPick, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    const PassagePickerSections &sections() const { return m_sections; }
    // 0 Old Testament, 1 New Testament.
    CellGrid *grid(int section) const { return m_grids[section]; }
    bool isExpanded(int section) const;
    void toggle(int section);

private:
    PassagePickerSections m_sections;
    CellGrid *m_grids[2];
    QWidget *m_chevrons[2];
};

// The chapter numbers 1 to `count` in rows of 6, the chapter picked before chosen; it
// scrolls when they do not fit.
class NewNotePickerChapterGrid : public QWidget
{
    Q_OBJECT

public:
    NewNotePickerChapterGrid(int count, std::optional<int> chosen, std::function<void(int chapter)> onPick, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    CellGrid *grid() const { return m_grid; }

private:
    CellGrid *m_grid;
};

// The hint over the verse numbers and their count, and the numbers 1 to `count` in rows of
// 6 in a list of their own with a fade over its bottom edge.
class NewNotePickerVerseGrid : public QWidget
{
    Q_OBJECT

public:
    NewNotePickerVerseGrid(int count, std::function<void(int verse)> onTap, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setSelection(const PassagePickerSelection &selection);
    QString hint() const;
    QString countText() const;
    CellGrid *grid() const { return m_grid; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_hint;
    QLabel *m_count;
    QScrollArea *m_scroll;
    CellGrid *m_grid;
    QWidget *m_fade;
};

// The chosen verses' text as one flowing paragraph on a stained-glass card, each verse
// after its number; with nothing chosen a line that says where to tap.
class NewNotePickerVersePreview : public QWidget
{
    Q_OBJECT

public:
    explicit NewNotePickerVersePreview(QList<BibleVerseData> verses, QWidget *parent = nullptr);

    void setSelection(const PassagePickerSelection &selection);
    // What is shown: the paragraph's plain text, or the line.
    QString shownText() const;

private:
    QList<BibleVerseData> m_verses;
    PassagePickerSelection m_selection;
    QWidget *m_empty;
    QWidget *m_card;
    QTextEdit *m_text;
};
