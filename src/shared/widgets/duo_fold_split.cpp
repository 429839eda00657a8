/*
 * Shows either one whole view or two panes around a fold, choosing again on every resize, move and
 * show. Each pass asks the band query for the fold in window coordinates, converts it to local
 * ones and then sets visibility and geometry together. The three views are placed by hand, with no
 * layout object, and any of them may be null.
 */
#include "shared/widgets/duo_fold_split.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinPaneHeight = 160.0;

} // namespace

DuoFoldSplit::DuoFoldSplit(QWidget *child, QWidget *topView, QWidget *bottomView, QWidget *parent, BandQuery bandQuery)
    : QWidget(parent)
    , m_child(child)
    , m_top(topView)
    , m_bottom(bottomView)
    , m_bandQuery(bandQuery ? std::move(bandQuery) : BandQuery([] { return std::optional<FoldBand>(); }))
{
    for (QWidget *view : {m_child, m_top, m_bottom}) {
        if (view) {
            view->setParent(this);
        }
    }
    relayout();
}

QSize DuoFoldSplit::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QWidget::sizeHint();
}

void DuoFoldSplit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The band is fixed to the window, so a move shifts it in local coordinates even when the size
// stays the same.
void DuoFoldSplit::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    relayout();
}

void DuoFoldSplit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
}

void DuoFoldSplit::relayout()
{
    const double height = this->height();
    std::optional<std::pair<double, double>> local;
    if (const auto band = m_bandQuery()) {
        // The band in this view's coordinates, clamped to its height.
        const double ownTop = mapTo(window(), QPoint(0, 0)).y();
        // With the view 50 below the window's top and 800 high, a band from 400 to 430 becomes 350
        // to 380 and leaves panes of 350 and 420, so the view splits. A band wholly outside the
        // view clamps to one edge, leaving a pane of 0 and no split.
        const double top = std::clamp(band->top - ownTop, 0.0, height);
        const double bottom = std::clamp(std::max(band->bottom - ownTop, top), 0.0, height);
        if (top >= kMinPaneHeight && height - bottom >= kMinPaneHeight) {
            local = std::make_pair(top, bottom);
        }
    }
    m_split = local.has_value();
    if (m_child) {
        m_child->setVisible(!m_split);
        m_child->setGeometry(rect());
    }
    if (m_top) {
        m_top->setVisible(m_split);
    }
    if (m_bottom) {
        m_bottom->setVisible(m_split);
    }
    if (m_split) {
        const int top = int(std::lround(local->first));
        const int bottom = int(std::lround(local->second));
        if (m_top) {
            m_top->setGeometry(0, 0, width(), top);
        }
        if (m_bottom) {
            m_bottom->setGeometry(0, bottom, width(), this->height() - bottom);
        }
    }
}
