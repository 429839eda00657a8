#pragma once

#include "features/chronology/domain/chronology_charts.h"
#include "features/chronology/presentation/widgets/timeline_chart.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class PatriarchIndex;
class QPainter;

// One life: the name right-aligned in the name column, then a 16-pixel track (not
// clipped) with the flood line, the outline of the outer span when an end is uncertain,
// the solid inner bar and the age beside it. Coordinates are relative to the row's top
// left; the track starts at x = 85.
class PatriarchRow
{
public:
    static constexpr double kTrackHeight = 16.0;
    static constexpr double kBelow = 3.0;

    PatriarchRow(
        Patriarch figure, double outerStart, double outerEnd, double innerStart, double innerEnd, std::optional<double> fx, double track);

    double height() const { return kTrackHeight + kBelow; }
    void paint(QPainter &painter, QPointF topLeft) const;

    const Patriarch &figure() const { return m_figure; }
    // Within the track (x from its start); the outline only with an uncertain end.
    std::optional<QRectF> outline() const;
    QRectF bar() const;
    double ageLeft() const { return m_ageLeft; }
    QString ageText() const { return QString::number(m_figure.age()); }
    QString tooltip() const { return ChronologyCharts::patriarchTooltip(m_figure); }

    static QFont nameFont();
    static QFont ageFont();

private:
    Patriarch m_figure;
    double m_outerStart;
    double m_outerEnd;
    double m_innerStart;
    double m_innerEnd;
    std::optional<double> m_fx;
    double m_track;
    double m_ageLeft;
};

// The scale of years under the rows: a line across the track and each tick's number below
// it, its left edge at x(tick) kept inside the track.
class PatriarchAxis
{
public:
    PatriarchAxis(int last, double track);

    double height() const { return 1.0 + 14.0; }
    void paint(QPainter &painter, QPointF topLeft) const;

    QList<int> ticks() const { return m_ticks; }
    // Each tick label's left edge within the track.
    QList<double> labelLefts() const { return m_lefts; }

    static QFont labelFont();

private:
    double m_track;
    QList<int> m_ticks;
    QList<double> m_lefts;
};

// The flood's flag above the rows: its label centred on fx and a short line down from it.
class PatriarchMarkFlag
{
public:
    static constexpr double kHeight = 18.0;

    PatriarchMarkFlag(QString label, double fx, double track);

    double height() const { return kHeight; }
    void paint(QPainter &painter, QPointF topLeft) const;

    QString label() const { return m_label; }
    double labelLeft() const { return m_labelLeft; }

    static QFont labelFont();

private:
    QString m_label;
    double m_fx;
    double m_labelLeft;
};

// The patriarchs' lives on a scale of years from creation: the flood's flag, the lanes of
// Genesis 5 and Genesis 11 with a row per life, the axis and, when a life has an
// uncertain end, the note that explains the hollow ends. Nothing (no height) while the
// index is not loaded or the track would be 40 pixels or narrower.
class PatriarchChart : public TimelineChart
{
    Q_OBJECT

public:
    static inline const QString kHollowNote = QStringLiteral(
        "Abram's birth is read two ways: in Terah's 70th year (Genesis 11:26) or in his 130th (Acts 7:4 with Genesis 11:32 and "
        "12:4). The solid bar holds on either reading.");

    // The app's index when null.
    explicit PatriarchChart(PatriarchIndex *index = nullptr, QWidget *parent = nullptr);

    struct Layout
    {
        double track = 0.0;
        std::optional<double> fx;
        std::optional<PatriarchMarkFlag> flag;
        QList<LaneLabel> lanes;
        QList<PatriarchRow> rows;
        QList<double> rowTops;
        std::optional<PatriarchAxis> axis;
        double axisTop = 0.0;
        bool note = false;
        double noteTop = 0.0;
        double noteHeight = 0.0;
        double height = 0.0;
    };
    // What the chart draws at `width`; empty (height 0) when it draws nothing. Kept for
    // the last width once the index has loaded, which never changes after.
    const Layout &layoutFor(double width) const;

    static QFont noteFont();

protected:
    double chartHeight(double width) const override;
    QString barTooltipAt(QPointF pos) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    PatriarchIndex &index() const;

    PatriarchIndex *m_index;
    mutable WidthKeyedLayout<Layout> m_layout;
};
