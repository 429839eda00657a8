#pragma once

#include "features/topics/domain/century_buckets.h"
#include "features/topics/domain/topic_chart_plan.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPainter;
class QVBoxLayout;

// The Letters tab's chart parts: the bars of a topic's dated letters per century, in the
// tradition view or the word-versus-definition view, and one century's letters as a block
// that unfolds.

// Draws a `TopicChartPlan`: the axis in the border colour, the labels in the muted and text
// colours, the 4th-century rule in the text colour at 25 %.
class TopicChartPainter
{
public:
    TopicChartPainter(std::shared_ptr<const QList<CenturyBucket>> buckets, bool wordMode, Color axis, Color labels, Color counts);

    void paint(QPainter &painter, QSizeF size) const;
    // Another bucket list object, another mode or another axis colour.
    bool shouldRepaint(const TopicChartPainter &previous) const;

private:
    std::shared_ptr<const QList<CenturyBucket>> m_buckets;
    bool m_wordMode;
    Color m_axis;
    Color m_labels;
    Color m_counts;
};

// The chart's painted area: 2.8 times as wide as it is high.
class TopicChartCanvas : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit TopicChartCanvas(QWidget *parent = nullptr);

    void setPainter(TopicChartPainter painter);
    int heightForWidth(int width) const override;
    // How often the painter asked for a new frame (a test's count of repaints).
    int repaints() const { return m_repaints; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<TopicChartPainter> m_painter;
    int m_repaints = 0;
};

// "Tradition" / "Word vs Definition" over the chart and its legend: one key per tradition
// in the given order, or "Word" and "Definition".
class TopicAttestationBarChart : public QWidget
{
    Q_OBJECT

public:
    TopicAttestationBarChart(QList<CenturyBucket> buckets, QStringList traditions, QWidget *parent = nullptr);

    bool wordMode() const { return m_wordMode; }
    void setWordMode(bool wordMode);
    TopicChartCanvas *canvas() const { return m_canvas; }
    QList<QAbstractButton *> segments() const { return m_segments; }
    // The legend's labels in order.
    QStringList legendLabels() const;

private:
    void rebuildLegend();

    std::shared_ptr<const QList<CenturyBucket>> m_buckets;
    QStringList m_traditions;
    bool m_wordMode = false;
    QList<QAbstractButton *> m_segments;
    TopicChartCanvas *m_canvas = nullptr;
    QWidget *m_legend = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

// One century: a dot in its colour, "4th century", its letter count and an arrow; a tap
// unfolds one row per letter (year, author — short title), and a row opens the letter.
class TopicCenturyBlock : public QWidget
{
    Q_OBJECT

public:
    TopicCenturyBlock(CenturyBucket bucket, std::function<void(const QString &location)> navigate = {}, QWidget *parent = nullptr);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QAbstractButton *header() const { return m_header; }
    QString title() const;
    // Made when the block is first unfolded.
    QList<QAbstractButton *> rows() const { return m_rows; }

private:
    QAbstractButton *letterRow(const TopicLetterSummary &letter);

    CenturyBucket m_bucket;
    std::function<void(const QString &)> m_navigate;
    bool m_expanded = false;
    QAbstractButton *m_header = nullptr;
    QLabel *m_arrow = nullptr;
    QWidget *m_body = nullptr;
    QList<QAbstractButton *> m_rows;
};
