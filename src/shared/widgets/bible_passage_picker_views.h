#pragma once

#include "shared/widgets/cell_grid.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/press_bounce.h"

#include <QWidget>

#include <functional>

class QLabel;

// The passage picker's own small views.

// A compact round button with a bordered circle and an 18-pixel close icon, "Close".
class PickerCloseButton : public PressableBase
{
    Q_OBJECT

public:
    explicit PickerCloseButton(std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A search field look-alike 44 high that opens the search stage; it takes no text itself.
class PickerSearchEntry : public KitChip
{
    Q_OBJECT

public:
    PickerSearchEntry(std::function<void()> open, QWidget *parent);
    QSize sizeHint() const override { return QSize(240, 44); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The card at the head of the list naming the reader's place: the book name over the
// "Chapter" and "Verse" fields.
class PickerLocationHeader : public QWidget
{
    Q_OBJECT

public:
    PickerLocationHeader(const QString &bookName, std::optional<int> chapter, int verse, std::function<void()> openChapters,
        std::function<void()> openVerses, QWidget *parent = nullptr);

    QWidget *chapterField() const { return m_chapter; }
    QWidget *verseField() const { return m_verse; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_chapter;
    QWidget *m_verse;
};

// The inline verse grid: a bordered card titled "Select a verse" over the verse numbers.
class PickerVerseCard : public QWidget
{
    Q_OBJECT

public:
    PickerVerseCard(int verses, std::function<void(int verse)> onTap, QWidget *parent = nullptr);
    CellGrid *grid() const { return m_grid; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CellGrid *m_grid;
};

// "Overview of <book>" with its muted line and a chevron, as a bordered card.
class PickerBookInsightsRow : public PressableBase
{
    Q_OBJECT

public:
    PickerBookInsightsRow(const QString &bookName, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(300, 60); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_bookName;
};

// A plain-text label in the given size, weight and colour.
QLabel *pickerLabel(const QString &text, int px, int weight, Color color, QWidget *parent);

// A centred progress spinner with room above and below.
QWidget *pickerProgress(int padding, QWidget *parent);

// The grids' looks: the inline chapter grid (8 columns, 38 high), the inline verse grid
// (32 high, primary numbers) and the full stages' grid (4 apart, 48 high).
CellGridStyle pickerChapterGridStyle();
CellGridStyle pickerVerseGridStyle();
CellGridStyle pickerStageGridStyle();
// "1" to "count".
QStringList pickerNumbers(int count);
