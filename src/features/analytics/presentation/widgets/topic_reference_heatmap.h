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
    QList<QWidget *> cards() const { return m_cards; }

    // Opens the sheet over `context`'s window: 65 % of its height, dragged between 40 % and 90 %.
    static SheetRoute *open(QWidget *context, const Topic &topic, ReferenceType type, QList<TopicReferenceSheetRow> rows);

private:
    QList<TopicReferenceSheetRow> m_rows;
    QLabel *m_count;
    QList<QWidget *> m_cards;
};
