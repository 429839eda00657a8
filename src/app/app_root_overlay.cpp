#include "app/app_root_overlay.h"

#include "shared/widgets/connectivity_banner.h"

AppRootOverlay::AppRootOverlay(AppRouter *router, ConnectivityStore *store, QWidget *content, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_content(content)
    , m_banner(new ConnectivityBanner(router, store, this, ticker))
{
    if (content) {
        content->setParent(this);
        content->lower();
    }
    m_banner->raise();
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
    const QSize wanted = m_banner->sizeHint();
    const int width = std::min(wanted.width(), this->width() - 2 * kBannerSideMargin);
    m_banner->setGeometry((this->width() - width) / 2, height() - kBannerBottom - wanted.height(), width, wanted.height());
}
