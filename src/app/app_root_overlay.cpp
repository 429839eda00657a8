#include "app/app_root_overlay.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/connectivity_banner.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "shared/widgets/root_back_swipe.h"
#include "shared/widgets/safe_area.h"

AppRootOverlay::AppRootOverlay(AppRouter *router, ConnectivityStore *store, QWidget *content, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_content(content)
    , m_banner(new ConnectivityBanner(router, store, this, ticker))
    , m_backdrop(new AnimatedGradientBackdrop(this, ticker))
    , m_focusRing(new FocusRingOverlay(this))
{
    if (content) {
        content->setParent(this);
    }
    // Sized by `place` once it shows; until then it has no size of its own, so showing the
    // overlay does not measure it either.
    m_banner->resize(0, 0);
    connect(m_banner, &ConnectivityBanner::shownChanged, this, &AppRootOverlay::place);
    refreshPalette();
    restack();
}

void AppRootOverlay::setNavigation(NavigationState &state, TickerProvider &ticker)
{
    if (m_backSwipe) {
        return;
    }
    m_backSwipe = new RootBackSwipe(state, ticker, this);
    m_backSwipe->show();
    restack();
    place();
}

void AppRootOverlay::setUpdateBanner(QWidget *banner)
{
    m_updateBanner = banner;
    if (banner && banner->parentWidget() != this) {
        banner->setParent(this);
    }
    restack();
}

void AppRootOverlay::refreshPalette()
{
    m_backdrop->refresh();
    m_backdrop->setGeometry(rect());
}

void AppRootOverlay::restack()
{
    m_backdrop->lower();
    if (m_content) {
        m_content->stackUnder(m_banner);
        m_backdrop->stackUnder(m_content);
    }
    m_banner->raise();
    if (m_updateBanner) {
        m_updateBanner->raise();
    }
    if (m_backSwipe) {
        m_backSwipe->raise();
    }
    m_focusRing->raise();
}

void AppRootOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AppRootOverlay::place()
{
    if (m_content) {
        m_content->setGeometry(rect());
    }
    m_backdrop->setGeometry(rect());
    if (m_backSwipe) {
        m_backSwipe->setGeometry(rect());
    }
    m_focusRing->setGeometry(rect());
    // The pill is measured only while it shows or comes and goes (it is placed again as it
    // starts to show): its font is one nothing else on the first frame needs.
    if (!m_banner->isPillShown() && m_banner->progress() <= 0.0) {
        return;
    }
    const QSize wanted = m_banner->sizeHint();
    const int width = std::min(wanted.width(), this->width() - 2 * kBannerSideMargin);
    const int bottomInset = int(std::ceil(safeAreaInsets(this).bottom()));
    m_banner->setGeometry((this->width() - width) / 2, height() - bottomInset - kBannerBottom - wanted.height(), width, wanted.height());
}
