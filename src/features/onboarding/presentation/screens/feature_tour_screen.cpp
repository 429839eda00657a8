/*
 * Shows one feature's tour under a top bar with a close button, as a carousel with a footer when
 * there are several slides and as a single view when there is one. The controller is shared by the
 * backdrop, carousel and footer, and pageChanged copies its index into m_currentIndex, which
 * decides between advancing and closing. Closing goes back if the router can, else to a fixed
 * location. The registration function at the end makes the tours available and builds the screen
 * from a route.
 */
#include "features/onboarding/presentation/screens/feature_tour_screen.h"

#include "features/onboarding/presentation/widgets/tour_slide_views.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/feature_tour_hero_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/curves.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

_TopBar::_TopBar(const QString &title, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(QStringLiteral("FeatureTourTopBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 0);
    row->setSpacing(0);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("feature-tour-close"));
    m_close->setAutoRaise(true);
    m_close->setFixedSize(44, 44);
    m_close->setIconSize(QSize(24, 24));
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), toQColor(AppColors::text()), 24));
    m_close->setToolTip(QStringLiteral("Close"));
    m_close->setAccessibleName(QStringLiteral("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    // The callback is moved into the connection, which lives as long as the button; an empty one
    // makes the button do nothing.
    connect(m_close, &QToolButton::clicked, this, [onClose = std::move(onClose)] {
        if (onClose) {
            onClose();
        }
    });
    row->addWidget(m_close);
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("feature-tour-title"));
    QFont font = fontPx(13, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    setTextColor(label, AppColors::textSecondary());
    row->addWidget(label, 1);
    // Balances the 44-wide close button on the left, so the title is centred in the whole bar and
    // not just in the space beside the button.
    row->addSpacing(44);
}

FeatureTourScreen::FeatureTourScreen(FeatureTour tour, FeatureTourScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_tour(tour)
    , m_deps(std::move(deps))
    , m_slides(featureTourSlides(tour))
    , m_controller(new PageController(0, this))
{
    setObjectName(QStringLiteral("FeatureTourScreen"));
    setAutoFillBackground(true);
    fillBackground(this, AppColors::background());

    const bool multi = m_slides.size() > 1;
    // Stands outside the column layout, so resizeEvent has to size it; it lets mouse events
    // through so that it can't take clicks meant for the content.
    m_backdrop = new WelcomeSlideTintBackdrop(m_controller, featureTourTintKeys(tour), this);
    m_backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *column = bareLayout(this);
    m_topBar = new _TopBar(
        QStringLiteral("About ") + featureTourLabel(tour), [this] { _close(); }, this);
    column->addWidget(m_topBar);

    auto *content = new QWidget(this);
    QWidget *page = centredPageColumn(content, WelcomeFrame::kMaxColumnWidth);
    auto *pageColumn = bareLayout(page);
    column->addWidget(content, 1);

    const TourSlideContext context{m_deps.ticker, m_deps.text};
    if (multi) {
        QList<PageView::PageBuilder> builders;
        for (TourSlide slide : m_slides) {
            // Slide and context are captured by value because the carousel may call a builder
            // after this constructor has returned and its locals are gone.
            builders << [slide, context] { return TourSlideViews::build(slide, context); };
        }
        m_carousel = new WelcomeCarousel(
            m_controller, [this](int index) { pageChanged(index); }, builders, page, m_deps.ticker);
        pageColumn->addWidget(m_carousel);
        // The label starts as "Next" because with more than one slide the first is never the last;
        // pageChanged updates it from then on.
        m_footer = new WelcomeFooter(
            m_controller, 0, int(m_slides.size()), [this] { _advance(); }, {}, {}, QStringLiteral("Next"), this, m_deps.ticker);
        column->addWidget(m_footer);
    } else if (!m_slides.isEmpty()) {
        m_single = TourSlideViews::build(m_slides.first(), context);
        m_single->setParent(page);
        pageColumn->addWidget(m_single);
    }
    // Puts the backdrop beneath its siblings, so the bar, slides and footer are painted over it.
    m_backdrop->lower();
}

FeatureTourScreen::~FeatureTourScreen() = default;

QWidget *FeatureTourScreen::slide(int index) const
{
    if (m_carousel) {
        return m_carousel->slide(index);
    }
    return index == 0 ? m_single : nullptr;
}

bool FeatureTourScreen::_onLastSlide() const
{
    // With three slides index 2 is the last. An empty list compares with -1 and also counts as
    // last, so _advance closes instead of animating to a page that doesn't exist.
    return m_currentIndex >= int(m_slides.size()) - 1;
}

void FeatureTourScreen::_advance()
{
    if (!_onLastSlide()) {
        // m_currentIndex isn't touched here; it follows when the controller reports the new page.
        m_controller->animateToPage(m_currentIndex + 1, kAdvanceMs, Curves::easeInOutCubic());
        return;
    }
    _close();
}

void FeatureTourScreen::_close()
{
    // A missing canPop counts as false. Once it says yes the method returns even if `pop` is
    // empty, so a tour is never both popped and replaced by "/bible".
    if (m_deps.canPop ? m_deps.canPop() : false) {
        if (m_deps.pop) {
            m_deps.pop();
        }
        return;
    }
    if (m_deps.go) {
        m_deps.go(QStringLiteral("/bible"));
    }
}

void FeatureTourScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Covers the full widget, including the area behind the top bar and footer.
    m_backdrop->setGeometry(rect());
}

void FeatureTourScreen::pageChanged(int index)
{
    m_currentIndex = index;
    if (m_footer) {
        m_footer->setCurrentPage(index);
        m_footer->setLabel(_onLastSlide() ? QStringLiteral("Done") : QStringLiteral("Next"));
    }
}

void registerFeatureTourScreen(ScreenFactory &screens)
{
    // Has to run before a screen is created, since the constructor may ask TourSlideViews::build
    // for a slide straight away.
    TourSlideViews::registerBuiltInViews();
    for (FeatureTour tour : {FeatureTour::analyze, FeatureTour::studies, FeatureTour::paths, FeatureTour::library, FeatureTour::bible,
             FeatureTour::topics, FeatureTour::journal, FeatureTour::devotional, FeatureTour::widgets}) {
        FeatureTourHeroButton::setRegistered(tour, true);
    }
    screens.registerScreen(QStringLiteral("FeatureTourScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        // Stays the choice when the route carries no "tour" argument or one that can't be
        // converted to a FeatureTour.
        FeatureTour tour = FeatureTour::bible;
        if (const RouteArgument *argument = match.argument(QStringLiteral("tour")); argument && argument->value.canConvert<FeatureTour>()) {
            tour = argument->value.value<FeatureTour>();
        }
        // The callbacks can outlive the router. Once it is gone canPop answers false and `go` does
        // nothing, so closing has no effect instead of reaching a dead object.
        QPointer<AppRouter> shown(&router);
        FeatureTourScreenDeps deps;
        deps.canPop = [shown] { return shown && shown->canPop(); };
        deps.pop = [shown] {
            if (shown) {
                shown->pop();
            }
        };
        deps.go = [shown](const QString &location) {
            if (shown) {
                shown->go(location);
            }
        };
        return new FeatureTourScreen(tour, std::move(deps));
    });
}
