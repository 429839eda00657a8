#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_streak_views_rules.h"
#include "services/bible_canon.h"
#include "shared/widgets/painted_cells_accessible.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QScrollArea;

// "312 of 1189 chapters · 26% · 3 of 66 books finished" over the canon's bar.
class CoverageSummary : public QWidget
{
    Q_OBJECT

public:
    CoverageSummary(DevotionalCoverageTotals totals, StudyLanguage language, QWidget *parent = nullptr);

    QString lineText() const;

private:
    QLabel *m_line;
};

// One book of the coverage grid: its name in the study language (a check once finished)
// and its count line, on the primary colour deepening with the share read.
struct BookTile
{
    CanonBook book;
    // Already clamped to 0..chapterCount.
    int completed = 0;
    StudyLanguage language = StudyLanguage::en;

    bool finished() const;
    double fraction() const;
    QString name() const;
    QString countLine() const;
    void paint(QPainter &painter, const QRectF &box, bool hovered, bool pressed) const;
};

// The grid of every canon book: tiles at most 150 wide and 62 high, 8 apart, as many
// columns as fit; a tap answers the book's id.
class CoverageBookGrid : public QWidget, public PaintedCells
{
    Q_OBJECT

public:
    CoverageBookGrid(QList<BookTile> tiles, std::function<void(const QString &bookId)> onTap, QWidget *parent = nullptr);

    const QList<BookTile> &tiles() const { return m_tiles; }
    int columnsFor(int width) const;
    QRectF tileRect(int index) const;
    void tapTile(int index);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int accessibleCellCount() const override { return int(m_tiles.size()); }
    QString accessibleCellName(int index) const override;
    QRect accessibleCellRect(int index) const override { return tileRect(index).toAlignedRect(); }
    bool accessibleCellPressable(int) const override { return true; }
    bool accessibleCellSelected(int index) const override;
    void pressAccessibleCell(int index) override { tapTile(index); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<int> indexAt(QPointF position) const;

    QList<BookTile> m_tiles;
    std::function<void(const QString &)> m_onTap;
    std::optional<int> m_hover;
    std::optional<int> m_pressed;
};

// The coverage sheet's content: "Your journey through Scripture", the summary and the
// scrolling grid. Texts follow the devotional text family in scope at construction.
class DevotionalCoverageContent : public QWidget
{
    Q_OBJECT

public:
    DevotionalCoverageContent(const QList<CanonBook> &canon, const QHash<QString, int> &completed, QWidget *parent = nullptr);

    QString title() const;
    CoverageSummary *summary() const { return m_summary; }
    CoverageBookGrid *grid() const { return m_grid; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel *m_title;
    CoverageSummary *m_summary;
    CoverageBookGrid *m_grid;
    QScrollArea *m_scroll;
};

// Opens the coverage of the book-by-book plan on the root navigator of `context` once the
// canon is in (nothing when `context` went meanwhile); answers the tapped book's id, or
// none when the sheet closed otherwise.
Task<std::optional<QString>> showDevotionalCoverageSheet(
    QWidget *context, QHash<QString, int> completed, BibleCanon *canon = nullptr);
