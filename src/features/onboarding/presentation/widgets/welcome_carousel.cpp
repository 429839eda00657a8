#include "features/onboarding/presentation/widgets/welcome_carousel.h"

#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "utils/async.h"

#include <QVBoxLayout>

WelcomeCarousel::WelcomeCarousel(PageController *controller, std::function<void(int page)> onPageChanged,
    QList<PageView::PageBuilder> slides, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    const bool animated = MotionPolicy::animationsEnabled();
    QList<PageView::PageBuilder> builders;
    builders.reserve(slides.size());
    for (int i = 0; i < slides.size(); ++i) {
        PageView::PageBuilder build = slides[i];
        if (animated) {
            builders << [controller, i, build] { return new WelcomeSlideTransition(controller, i, build()); };
        } else {
            builders << build;
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new PageView(builders, controller ? controller->initialPage() : 0, this, ticker);
    layout->addWidget(m_pages);
    if (controller) {
        controller->attach(m_pages);
    }
    connect(m_pages, &PageView::pageChanged, this, [onPageChanged](int page) {
        Haptics::selectionClick();
        if (onPageChanged) {
            runGuarded([&] { onPageChanged(page); }, QStringLiteral("WelcomeCarousel"));
        }
    });
}

QWidget *WelcomeCarousel::slide(int index) const
{
    QWidget *page = m_pages->page(index);
    if (auto *transition = qobject_cast<WelcomeSlideTransition *>(page)) {
        return transition->child();
    }
    return page;
}

WelcomeFrame::WelcomeFrame(QWidget *backdrop, WelcomeCarousel *carousel, WelcomeFooter *footer, QWidget *parent)
    : QWidget(parent)
    , m_backdrop(backdrop)
    , m_carousel(carousel)
    , m_footer(footer)
    , m_column(new QWidget(this))
{
    if (m_backdrop) {
        m_backdrop->setParent(this);
        m_backdrop->lower();
    }
    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_carousel, 1);
    if (m_footer) {
        layout->addWidget(m_footer);
    }
    m_column->raise();
}

void WelcomeFrame::setInsets(QMargins insets)
{
    m_insets = insets;
    if (m_footer) {
        m_footer->setBottomInset(insets.bottom());
    }
    place();
}

void WelcomeFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void WelcomeFrame::place()
{
    if (m_backdrop) {
        m_backdrop->setGeometry(rect());
    }
    const QRect inside = rect().adjusted(m_insets.left(), m_insets.top(), -m_insets.right(), 0);
    const int width = std::min(inside.width(), kMaxColumnWidth);
    m_column->setGeometry(inside.left() + (inside.width() - width) / 2, inside.top(), width, inside.height());
}
