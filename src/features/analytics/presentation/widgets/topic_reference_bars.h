#pragma once

#include "features/analytics/application/topics_by_reference.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class RadarLegendChip;
class TopicReferenceBarRows;
class WrapRow;

// One series of the stacked bars: its label (also its identity for isolation), colour and
// a value per bar label, by position.
struct ReferenceTypeSeries
{
    QString label;
    QColor color;
    QList<int> values;
};

// Stacked horizontal bars, one row per label with a segment per series, under a legend of
// series chips. A chip isolates its series (only its segments, the rows recomputed from it
// alone); tapping it again shows all. Every change of the isolation, also the one that new
// series without the isolated label cause, is reported to the owner.
class TopicReferenceBars : public QWidget
{
    Q_OBJECT

public:
    using IsolationChanged = std::function<void(const std::optional<QString> &)>;

    TopicReferenceBars(
        QStringList labels, QList<ReferenceTypeSeries> series, IsolationChanged onIsolationChanged, QWidget *parent = nullptr);

    // New labels and series; an isolation whose label the new series lack is cleared and
    // reported (null) once.
    void setData(QStringList labels, QList<ReferenceTypeSeries> series);
    const QStringList &labels() const { return m_labels; }
    const QList<ReferenceTypeSeries> &series() const { return m_series; }
    std::optional<QString> isolatedLabel() const { return m_isolated; }
    // A legend tap: isolates the label, or clears it when it is the isolated one.
    void toggle(const QString &label);

    const TopicBarsModel &model() const { return m_model; }
    QList<RadarLegendChip *> legendChips() const { return m_chips; }
    // "No references touch these topics yet." while no row is left, else empty.
    QString emptyText() const;
    TopicReferenceBarRows *rows() const { return m_rows; }

private:
    void rebuildLegend();
    void refresh();

    QStringList m_labels;
    QList<ReferenceTypeSeries> m_series;
    IsolationChanged m_onIsolationChanged;
    std::optional<QString> m_isolated;
    TopicBarsModel m_model;
    QVBoxLayout *m_column;
    WrapRow *m_legend = nullptr;
    QList<RadarLegendChip *> m_chips;
    QList<QPair<QString, QColor>> m_chipKeys;
    TopicReferenceBarRows *m_rows;
    QLabel *m_empty;
};

// The bars themselves, painted: per row the label in a box 116 wide (two lines at most),
// the track, the bar of the row's share of the largest total made of its segments, and
// the total at the end.
class TopicReferenceBarRows : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 34;
    static constexpr int kLabelWidth = 116;
    static constexpr int kTotalWidth = 28;
    static constexpr int kGap = 8;

    explicit TopicReferenceBarRows(QWidget *parent = nullptr);

    void setRows(QStringList labels, QList<QColor> colours, TopicBarsModel model);
    // The track's rectangle of a row and its bar's width inside it, for the widget's width.
    QRectF trackRect(qsizetype row) const;
    double barWidth(qsizetype row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_labels;
    QList<QStringList> m_wrapped;
    QList<QColor> m_colours;
    TopicBarsModel m_model;
};
