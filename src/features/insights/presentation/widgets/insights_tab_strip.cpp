/*
 * Lays out a row of tab cells of equal stretch, paints each one by hand and reports clicks through
 * a callback. A click does not update the strip's selection: the owner receives the tab and
 * answers with InsightsTabStrip::setSelected(), which passes the choice to each cell. The label
 * colour changes at once, while the bar's opacity follows the cell's own animation.
 */
#include "features/insights/presentation/widgets/insights_tab_strip.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto kInsightsTabFade = 180ms;
constexpr int kInsightsTabTop = 9;
constexpr int kInsightsTabGap = 8;
constexpr double kInsightsTabBar = 2.5;
constexpr double kInsightsTabBarMargin = 14;

} // namespace

// The bar starts at its end value, 1 or 0, so a new cell appears settled and does not fade in.
// Without a ticker the system one drives it.
InsightsTabCell::InsightsTabCell(InsightsTab tab, bool selected, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_tab(tab)
    , m_selected(selected)
    , m_bar(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), kInsightsTabFade, AnimationController::Options{.value = selected ? 1.0 : 0.0}, this))
{
    setText(InsightsTabs::label(tab));
    setAccessibleName(text());
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_bar, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void InsightsTabCell::setSelected(bool selected)
{
    // Screen readers hear the selection through the checked state.
    setChecked(selected);
    // This return comes after setChecked() because a click toggles a checkable button. Tapping the
    // selected cell unchecks it while m_selected stays true, and the next setSelected(true) has to
    // check it again.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    MotionPolicy::animate(*m_bar, selected ? 1.0 : 0.0, kInsightsTabFade, Curves::easeOut());
}

QFont InsightsTabCell::labelFont() const
{
    return fontPx(13.5, QFont::Bold, font());
}

// The fractional heights are rounded up. A label 16.2 high gives 9 + 17 + 8 + 3 = 37.
QSize InsightsTabCell::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 2 * int(kInsightsTabBarMargin),
        kInsightsTabTop + int(std::ceil(metrics.height())) + kInsightsTabGap + int(std::ceil(kInsightsTabBar)));
}

// A minimum width of zero lets many tabs share a narrow row; paintEvent() then elides the labels.
QSize InsightsTabCell::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void InsightsTabCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(toQColor(m_selected ? AppColors::text() : AppColors::textMuted()));
    const QRectF line(0, kInsightsTabTop, width(), metrics.height());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text(), Qt::ElideRight, width()));
    // Read from the animation, not from m_selected, so a cell that was just deselected still
    // paints its fading bar under a label that is already muted.
    const double t = m_bar->value();
    if (t > 0) {
        // The width is kept from going negative: a cell 20 wide would give 20 - 28 = -8, and gets
        // 0.
        const QRectF bar(
            kInsightsTabBarMargin, height() - kInsightsTabBar, std::max(0.0, width() - 2 * kInsightsTabBarMargin), kInsightsTabBar);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(t)));
        painter.drawRoundedRect(bar, kInsightsTabBar / 2, kInsightsTabBar / 2);
    }
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 so that the 1.5 wide focus outline, which reaches 0.75 past its path, is not
        // cut off at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}

InsightsTabStrip::InsightsTabStrip(
    QList<InsightsTab> tabs, InsightsTab selected, std::function<void(InsightsTab)> onSelect, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_tabs(std::move(tabs))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (InsightsTab tab : m_tabs) {
        auto *cell = new InsightsTabCell(tab, tab == selected, this, ticker);
        // Each cell holds its own copy of the callback and its tab. An empty callback is allowed
        // and makes clicks do nothing here.
        connect(cell, &QAbstractButton::clicked, this, [onSelect, tab] {
            if (onSelect) {
                onSelect(tab);
            }
        });
        m_cells.append(cell);
        row->addWidget(cell, 1);
    }
}

void InsightsTabStrip::setSelected(InsightsTab tab)
{
    // Passing a tab the strip does not hold deselects every cell.
    for (InsightsTabCell *cell : m_cells) {
        cell->setSelected(cell->tab() == tab);
    }
}
