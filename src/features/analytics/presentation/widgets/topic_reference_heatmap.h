#pragma once

#include "features/analytics/application/topic_reference_matrix.h"
#include "utils/queued_rebuild.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class BibleStudyStore;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class SheetRoute;
class TopicReferenceHeatmapRow;
class TopicReferenceLinkList;

// The "Topics × Reference Types" card: the leading topics against the reference types
// their links use most, each cell tinted in the type's colour by its share of the largest
// count, in a block that scrolls sideways. A non-empty cell opens a sheet of its links. It
// keeps no state and follows the store.
class TopicReferenceHeatmap : public QWidget
{
    Q_OBJECT

public:
    explicit TopicReferenceHeatmap(BibleStudyStore *store = nullptr, QWidget *parent = nullptr);

    // The empty card's sentence while it shows, else empty.
    QString emptyText() const;
    QString subtitle() const;
    const TopicReferenceMatrix &matrix() const { return m_matrix; }
    QList<TopicReferenceHeatmapRow *> rows() const { return m_rows; }
    QScrollArea *scroller() const { return m_scroll; }
    // Opens the sheet of the cell's links as a tap does; null when the cell has none.
    SheetRoute *openCellDetails(const QString &topicId, ReferenceType type);

private:
    void rebuild();

    BibleStudyStore *m_store;
    QueuedRebuild m_rebuild;
    TopicReferenceMatrix m_matrix;
    QStackedLayout *m_faces;
    QLabel *m_empty;
    QWidget *m_full;
    QLabel *m_subtitle;
    QScrollArea *m_scroll;
    QList<TopicReferenceHeatmapRow *> m_rows;
};

// The row of type labels over the cells: an empty box over the topic names, then each
// type's label in its colour, at most two lines.
class TopicReferenceHeatmapHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 40;

    explicit TopicReferenceHeatmapHeader(QList<ReferenceType> columns, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ReferenceType> m_columns;
};

// One topic's row: its name, then a 90 × 26 cell per column; a counted cell answers taps.
class TopicReferenceHeatmapRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNameWidth = 140;
    static constexpr int kCellWidth = 90;
    static constexpr int kCellHeight = 26;
    static constexpr int kGap = 4;

    using CellTap = std::function<void(const Topic &, ReferenceType)>;
    TopicReferenceHeatmapRow(
        Topic topic, QList<ReferenceType> columns, QList<int> counts, int maxCount, CellTap onCellTap, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    // The counts under the columns, in column order.
    const QList<int> &counts() const { return m_counts; }
    QRect cellRect(qsizetype column) const;
    // The cell's fill: the type colour at its alpha, `surfaceLight` for 0.
    QColor cellFill(qsizetype column) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Topic m_topic;
    QList<ReferenceType> m_columns;
    QList<int> m_counts;
    int m_maxCount;
    CellTap m_onCellTap;
};

// The sheet of one cell's links, as they were when it opened: "References", the topic and
// type chips and the count, then a card per link, passage to passage, with its note.
class TopicReferenceDetailsSheet : public QWidget
{
    Q_OBJECT

public:
    TopicReferenceDetailsSheet(const Topic &topic, ReferenceType type, QList<TopicReferenceSheetRow> rows, QWidget *parent = nullptr);

    const QList<TopicReferenceSheetRow> &rows() const { return m_rows; }
    QString countText() const;
    TopicReferenceLinkList *list() const { return m_list; }

    // Opens the sheet over `context`'s window: 65 % of its height, dragged between 40 % and 90 %.
    static SheetRoute *open(QWidget *context, const Topic &topic, ReferenceType type, QList<TopicReferenceSheetRow> rows);

private:
    QList<TopicReferenceSheetRow> m_rows;
    QLabel *m_count;
    TopicReferenceLinkList *m_list;
};

// The sheet's cards, painted: per link the from-reference, a swap icon and the to-reference
// on one line each cut to half the width, the note wrapped under them; no card answers taps.
// Only the cards in the exposed part are painted, so a long list opens as fast as a short one.
class TopicReferenceLinkList : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPadX = 12;
    static constexpr double kPadY = 10;
    static constexpr double kNoteGap = 6;
    static constexpr double kGap = 8;
    static constexpr double kIconBox = 30;

    explicit TopicReferenceLinkList(QList<TopicReferenceSheetRow> rows, QWidget *parent = nullptr);

    // The cards laid out for a width, top to bottom.
    QList<QRectF> cardRects(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<TopicReferenceSheetRow> m_rows;
    mutable int m_laidOutWidth = -1;
    mutable QList<QRectF> m_laidOut;
};
