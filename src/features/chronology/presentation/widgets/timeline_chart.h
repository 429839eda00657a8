#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;
class QTextLayout;

// A chart's layout kept for the last width it was made at, while the chart's data stays
// loaded (it never changes once loaded).
template<typename Layout>
class WidthKeyedLayout
{
public:
    // Whether the layout kept is the one for `width`. Otherwise it is emptied, to be filled
    // for `width`, and kept for it only when the data is `loaded`.
    bool reuse(double width, bool loaded)
    {
        if (m_width == width && loaded) {
            return true;
        }
        m_layout = Layout();
        m_width.reset();
        if (loaded) {
            m_width = width;
        }
        return false;
    }
    Layout &layout() { return m_layout; }

private:
    std::optional<double> m_width;
    Layout m_layout;
};

// What the chronology's lane charts share: a height that follows the width, a preferred
// width of at least 320 pixels, a tooltip over a figure's bar, the small-caps lane labels
// and the wrapped note under the axis.
class TimelineChart : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    struct LaneLabel
    {
        QString text;
        double top = 0.0;
    };

    int heightForWidth(int width) const override;

    static QFont laneFont();
    // A paragraph laid out at `width` with lines 1.4 times the font's height apart; its
    // height. Laid out into `out` when given, for painting.
    static double layOutNote(const QString &text, const QFont &font, double width, QTextLayout *out = nullptr);

protected:
    explicit TimelineChart(QWidget *parent = nullptr);

    // The chart's height at `width`: 0 while it draws nothing.
    virtual double chartHeight(double width) const = 0;
    // The tooltip of the bar under `pos`; empty over no bar.
    virtual QString barTooltipAt(QPointF pos) const = 0;

    static void paintLaneLabels(QPainter &painter, const QList<LaneLabel> &lanes);

    bool event(QEvent *event) override;
};
