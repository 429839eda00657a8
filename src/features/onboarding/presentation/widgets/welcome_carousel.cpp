/*
 * Builds the paged slides and lays them out with their backdrop and footer. The given slide
 * builders are wrapped, first with bottom room and then with a transition, and handed to a page
 * view, whose page changes come back as a click and a callback. The frame widget holds backdrop,
 * carousel and footer and places them by hand, without a layout, whenever its size, its insets or
 * the footer's height changes.
 */
#include "features/onboarding/presentation/widgets/welcome_carousel.h"

#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_slide_transition.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace {

// A slide with room kept free at its bottom.
QWidget *insetSlide(QWidget *slide, int bottom)
{
    // Made without a parent, as the caller takes it over. Adding the slide to the layout makes the
    // slide a child of this box.
    auto *box = new QWidget;
    // Marks the box so that WelcomeCarousel::slide() can tell it from a bare slide and look
    // inside.
    box->setProperty("welcomeInsetBox", true);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, bottom);
    layout->addWidget(slide);
    return box;
}

} // namespace

WelcomeCarousel::WelcomeCarousel(PageController *controller, std::function<void(int page)> onPageChanged,
    QList<PageView::PageBuilder> slides, QWidget *parent, TickerProvider *ticker, int footerInset, QSet<int> fullHeightPages)
    : QWidget(parent)
{
    // Read once, so the choice between animated and bare slides holds for the life of this
    // carousel.
    const bool animated = MotionPolicy::animationsEnabled();
    QList<PageView::PageBuilder> builders;
    builders.reserve(slides.size());
    for (int i = 0; i < slides.size(); ++i) {
        PageView::PageBuilder build = slides[i];
        if (footerInset > 0 && !fullHeightPages.contains(i)) {
            // The capture copies the plain builder before the assignment replaces it, so the new
            // builder calls the old one and not itself.
            build = [build, footerInset] { return insetSlide(build(), footerInset); };
        }
        if (animated) {
            // The transition goes outside the inset box, giving transition, box, slide from the
            // outside in. slide() unwraps in the same order, so the two must change together.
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
        page = transition->child();
    }
    // The box's layout holds one item, the slide itself. A null page skips this and is returned as
    // null.
    if (page && page->property("welcomeInsetBox").toBool()) {
        return page->layout()->itemAt(0)->widget();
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
    // Backdrop and footer may be null, but the carousel is used unchecked and must be given.
    m_carousel->setParent(m_column);
    if (m_footer) {
        m_footer->setParent(m_column);
        m_footer->raise();
        // Only the footer moves as it collapses; the carousel keeps its size.
        connect(m_footer, &WelcomeFooter::heightChanged, this, [this] { placeColumn(); });
    }
    m_column->raise();
}

void WelcomeFrame::setInsets(QMargins insets)
{
    m_insets = insets;
    if (m_footer) {
        // The footer gets its inset before place(), which reads the footer's heights to position
        // the column's parts.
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
    // The bottom inset is left out on purpose, because the footer already keeps it; taking it off
    // here too would count it twice.
    const QRect inside = rect().adjusted(m_insets.left(), m_insets.top(), -m_insets.right(), 0);
    const int width = std::min(inside.width(), kMaxColumnWidth);
    // Centres the column: 1200 px inside the insets gives a width of 960 and 120 px free on each
    // side, while 700 px is used in full.
    m_column->setGeometry(inside.left() + (inside.width() - width) / 2, inside.top(), width, inside.height());
    placeColumn();
}

void WelcomeFrame::placeColumn()
{
    const int width = m_column->width();
    const int height = m_column->height();
    if (!m_footer) {
        m_carousel->setGeometry(0, 0, width, height);
        return;
    }
    // With a column of 800, a collapsed height of 60 and a footer now 140 high, the carousel is
    // 740 high and the footer starts at 660, covering the carousel's last 80 px. As the footer
    // shrinks only its own geometry changes.
    m_carousel->setGeometry(0, 0, width, std::max(0, height - m_footer->collapsedHeight()));
    const int footer = m_footer->sizeHint().height();
    m_footer->setGeometry(0, height - footer, width, footer);
}
