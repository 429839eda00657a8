/*
 * Builds the daily bar chart as two stacked widgets, the bar area and the date axis below it. Both
 * take what they show at construction; only the bar area can be given new values later, and the
 * axis keeps its dates. The bars' drawing is a static function that paintEvent calls with the
 * widget's own size and values, so it can draw on another painter without a widget.
 */
#include "features/admin/presentation/widgets/admin_usage_bar_chart.h"

#include "features/admin/application/admin_format.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

AdminDateAxis::AdminDateAxis(const QList<QDate> &days, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(0);
    // The positions are indexes into `days`. With 30 days the step is ceil(30 ÷ 4) = 8, which
    // gives the days at 0, 8, 16 and 24.
    const QList<int> positions = adminDateAxisPositions(int(days.size()));
    for (int i = 0; i < positions.size(); ++i) {
        // A stretch goes before each label but the first, so the first label starts at the left
        // edge and the last ends at the right one.
        if (i > 0) {
            row->addStretch(1);
        }
        QLabel *label = plainTextLabel(adminDateAxisLabel(days[positions[i]]), fontPx(11), AppColors::textMuted(), this);
        m_labels.append(label);
        row->addWidget(label);
    }
    if (days.isEmpty()) {
        setFixedHeight(0);
    }
}

QStringList AdminDateAxis::labels() const
{
    QStringList texts;
    for (const QLabel *label : m_labels) {
        texts.append(label->text());
    }
    return texts;
}

AdminBarChartArea::AdminBarChartArea(QList<double> values, QWidget *parent)
    : QWidget(parent)
    , m_values(std::move(values))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AdminBarChartArea::setValues(QList<double> values)
{
    // Equal values ask for no repaint.
    if (values == m_values) {
        return;
    }
    m_values = std::move(values);
    update();
}

void AdminBarChartArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, size(), m_values);
}

void AdminBarChartArea::paint(QPainter &painter, const QSizeF &size, const QList<double> &values)
{
    const double w = size.width();
    const double h = size.height();
    QPen grid(toQColor(AppColors::border().withOpacity(0.45)), 0.5);
    painter.setPen(grid);
    // The grid is drawn before the bars, so a bar covers the lines it crosses.
    for (double y : adminChartGridLines(h)) {
        painter.drawLine(QPointF(0, y), QPointF(w, y));
    }
    painter.setPen(Qt::NoPen);
    const Color bar = AppColors::primary();
    const QColor full = toQColor(bar);
    const QColor stub = toQColor(bar.withOpacity(0.55));
    for (const AdminChartBar &shape : adminChartBars(values, w, h)) {
        painter.fillRect(shape.rect, shape.stub ? stub : full);
    }
}

AdminUsageBarChart::AdminUsageBarChart(const QList<QDate> &days, QList<double> values, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Returning here leaves area() and axis() null, so a caller must check them before use. This
    // has to come before the move below, which takes the values away.
    if (values.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    m_area = new AdminBarChartArea(std::move(values), this);
    m_axis = new AdminDateAxis(days, this);
    column->addWidget(m_area);
    column->addWidget(m_axis);
}
