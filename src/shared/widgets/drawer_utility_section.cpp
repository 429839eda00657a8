/*
 * Builds the frame of a drawer page: an app bar, an optional pinned header and a scrolling area
 * with an optional overlay, plus the section card and empty line used inside it. The constructor
 * assembles the fixed parts once, while the bar's controls are worked out from a plan that depends
 * on the navigator, the drawer's side and the window. Show, a new parent, a window resize and
 * route changes all lead to rebuildAppBar, which touches the widgets just when the plan differs
 * from the one last built.
 */
#include "shared/widgets/drawer_utility_section.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/kit_layout.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/drawer_openers.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/host_watches.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/opaque_scroll_content.h"
#include "shared/widgets/page_builders.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/route.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kDrawerPagePadX = 20;
constexpr int kDrawerPagePadTop = 12;
constexpr int kDrawerPagePadBottom = 28;
// Between the bar's edge or leading control and the title.
constexpr int kDrawerTitleSpacing = 16;
constexpr double kDrawerTitlePx = 20;

// Holds the scroll area and, above it, the overlay, each filling it.
class DrawerScrollStack : public QWidget
{
public:
    explicit DrawerScrollStack(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    // Stands in for a layout, which would put the children side by side instead of on top of each
    // other. A child added later gets its geometry at the next resize, so the scaffold adds the
    // scroll area and overlay while it is being constructed. Children that are windows of their
    // own keep their place.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        for (QObject *child : children()) {
            if (auto *view = qobject_cast<QWidget *>(child); view && !view->isWindow()) {
                view->setGeometry(rect());
            }
        }
    }
};

} // namespace

// --- DrawerUtilitySection -------------------------------------------------------------

DrawerUtilitySection::DrawerUtilitySection(const QString &title, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_body(child)
{
    setObjectName(QStringLiteral("DrawerUtilitySection"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new DecoratedBox(stainedGlassSurfaceDecoration(16), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_title = plainTextLabel(title, fontPx(16, QFont::Bold), AppColors::text(), card, true);
    m_title->setObjectName(QStringLiteral("DrawerUtilitySectionTitle"));
    column->addWidget(m_title);
    // `child` is used without a check, so it must not be null.
    child->setParent(card);
    column->addWidget(child);
}

// --- DrawerUtilityEmptyState ----------------------------------------------------------

DrawerUtilityEmptyState::DrawerUtilityEmptyState(const QString &message, QWidget *parent)
    : QLabel(message, parent)
{
    setObjectName(QStringLiteral("DrawerUtilityEmptyState"));
    // Without this, QLabel guesses the format and could render a message that looks like markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(fontPx(14));
    setTextColor(this, AppColors::textMuted());
}

// --- DrawerUtilityScaffold ------------------------------------------------------------

DrawerUtilityScaffold::DrawerUtilityScaffold(const QString &title, QWidget *body, DrawerUtilityScaffoldOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_body(body)
    , m_overlay(options.overlay)
    , m_pinned(options.pinnedHeader)
{
    setObjectName(QStringLiteral("DrawerUtilityScaffold"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("DrawerUtilityAppBar"));
    m_appBar->setFixedHeight(kAppBarHeight);
    m_barRow = new QHBoxLayout(m_appBar);
    m_barRow->setContentsMargins(0, 0, 0, 0);
    m_barRow->setSpacing(0);
    // Only parented here: rebuildAppBar puts the title into the row, and does so again each time
    // the bar changes.
    m_title = plainTextLabel(title, fontPx(kDrawerTitlePx, QFont::Bold), AppColors::text(), m_appBar);
    m_title->setAccessibleName(title);
    page->addWidget(m_appBar);

    if (m_pinned) {
        auto *pinnedBox = new QWidget(this);
        auto *pinnedRow = new QVBoxLayout(pinnedBox);
        pinnedRow->setContentsMargins(kDrawerPagePadX, kDrawerPagePadTop, kDrawerPagePadX, 0);
        m_pinned->setParent(pinnedBox);
        pinnedRow->addWidget(m_pinned);
        page->addWidget(pinnedBox);
    }

    m_stack = new DrawerScrollStack(this);
    m_stack->setObjectName(QStringLiteral("DrawerUtilityScrollStack"));
    if (options.rowView) {
        m_scroll = nullptr;
        m_content = nullptr;
        options.rowView->setParent(m_stack);
        // The body has been taken over but has no place beside a row view, so it is deleted here;
        // deleting null does nothing. From now on body() and scrollArea() are null and the body
        // padding is not used.
        delete body;
        m_body = nullptr;
    } else {
        m_scroll = options.scrollArea ? options.scrollArea : plainScrollArea(m_stack);
        m_scroll->setParent(m_stack);
        m_content = new OpaqueScrollContent;
        auto *column = new QVBoxLayout(m_content);
        column->setContentsMargins(options.bodyPadding.value_or(
            QMargins(kDrawerPagePadX, m_pinned ? 0 : kDrawerPagePadTop, kDrawerPagePadX, kDrawerPagePadBottom)));
        column->setSpacing(0);
        // On this path `body` must not be null.
        body->setParent(m_content);
        column->addWidget(body);
        // Takes up the spare height, so a short body stays at the top of the viewport instead of
        // being stretched over it.
        column->addStretch(1);
        setPlainScrollContent(m_scroll, m_content);
    }
    if (m_overlay) {
        m_overlay->setParent(m_stack);
        // The overlay shares the scroll area's rectangle, so it has to be on top to be seen and to
        // get the mouse.
        m_overlay->raise();
    }
    page->addWidget(m_stack, 1);
    // The title is in no layout until this first run. The page may have no navigator yet, so the
    // bar is worked out again on show.
    rebuildAppBar();
}

// Read from the layout's margins, so it follows a caller's own padding and the pinned header: 12
// by default, 0 under a header, and 0 when there is no scroll content.
int DrawerUtilityScaffold::scrollTopInset() const
{
    return m_content ? m_content->layout()->contentsMargins().top() : 0;
}

void DrawerUtilityScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

void DrawerUtilityScaffold::applySafeArea()
{
    // The bottom edge stays unpadded: the list runs under whatever sits there.
    const QMarginsF insets = safeAreaInsets(this);
    layout()->setContentsMargins(int(std::lround(insets.left())), int(std::lround(insets.top())), int(std::lround(insets.right())), 0);
}

bool DrawerUtilityScaffold::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        followHostWindow(this, m_watchedWindow);
        if (MenuDestinationScope *scope = MenuDestinationScope::of(this)) {
            // A page can be shown many times, and the unique connection keeps one rebuild per
            // signal instead of one more for each show. Qt supports this for member functions but
            // not for lambdas, so the slot has to stay a method.
            connect(scope, &MenuDestinationScope::openedFromMenuChanged, this, &DrawerUtilityScaffold::rebuildAppBar, Qt::UniqueConnection);
        }
        // A page that is leaving or covered keeps its bar.
        followNavigatorRoutes(this, m_watchedNavigator, [this] { rebuildAppBar(); });
        applySafeArea();
        rebuildAppBar();
    }
    return QWidget::event(event);
}

bool DrawerUtilityScaffold::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        rebuildAppBar();
    }
    return false;
}

// Works out the plan, then rebuilds the row if the plan changed. The menu flag and the title's
// colour are updated before the early return, so they are refreshed even when the controls stay as
// they are.
void DrawerUtilityScaffold::rebuildAppBar()
{
    Navigator *navigator = Navigator::of(this);
    const bool canGoBack = navigator && navigator->canPop();
    const DrawerUtilityAppBarPlan plan = drawerUtilityAppBarPlan(m_options.forceMenuDestination, isMenuDestination(this),
        shellDrawerToggleTrailing(this), shellHeaderCornerReserve(this), m_options.showBackButton, canGoBack);
    m_menu = plan.menu;

    setTextColor(m_title, AppColors::text());
    // Each value that shapes the row goes into the key; a new one in the plan must be added here,
    // or a change in it would not show. A leading toggle alone with a reserve of 46 gives "01046".
    const QString key = QStringLiteral("%1%2%3%4").arg(plan.back).arg(plan.leadingToggle).arg(plan.trailingToggle).arg(plan.cornerReserve);
    if (key == m_builtFor) {
        return;
    }
    m_builtFor = key;

    // Taking the items out deletes the layout's entries, not the widgets: the title lives on and
    // is added again below. The boxes are deleted after that, along with the buttons inside them,
    // which sets the guarded pointers to those buttons back to null.
    while (QLayoutItem *item = m_barRow->takeAt(0)) {
        delete item;
    }
    delete m_leadingBox;
    delete m_trailingBox;

    if (plan.back || plan.leadingToggle) {
        m_leadingBox = new QWidget(m_appBar);
        // As wide as the bar is high, so the 44 px toggle has 6 px free on each side.
        m_leadingBox->setFixedSize(kTrailingBoxWidth, kAppBarHeight);
        auto *leading = new QHBoxLayout(m_leadingBox);
        leading->setContentsMargins(0, 0, 0, 0);
        if (plan.back) {
            m_back = new BackIconButton(m_leadingBox);
            connect(m_back, &QToolButton::clicked, this, [this] {
                // Looked up at the click and not captured, as the page may have moved to another
                // navigator since the bar was built.
                if (Navigator *nav = Navigator::of(this)) {
                    nav->maybePop();
                }
            });
            leading->addWidget(m_back, 0, Qt::AlignCenter);
        } else {
            m_toggle = new DrawerToggleButton(false, m_leadingBox);
            leading->addWidget(m_toggle, 0, Qt::AlignCenter);
        }
        m_barRow->addWidget(m_leadingBox);
    }
    m_barRow->addSpacing(kDrawerTitleSpacing);
    m_barRow->addWidget(m_title, 1, Qt::AlignVCenter);
    if (plan.trailingToggle) {
        m_trailingBox = new QWidget(m_appBar);
        m_trailingBox->setObjectName(QStringLiteral("DrawerUtilityTrailingToggle"));
        const int reserve = int(std::lround(plan.cornerReserve));
        // The reserve widens the box and comes back as its right margin, so the toggle keeps a 56
        // px cell clear of the corner: with a reserve of 46 the box is 102 wide.
        m_trailingBox->setFixedSize(kTrailingBoxWidth + reserve, kAppBarHeight);
        auto *trailing = new QHBoxLayout(m_trailingBox);
        trailing->setContentsMargins(0, 0, reserve, 0);
        m_toggle = new DrawerToggleButton(false, m_trailingBox);
        trailing->addWidget(m_toggle, 0, Qt::AlignCenter);
        m_barRow->addWidget(m_trailingBox);
    } else {
        m_barRow->addSpacing(kDrawerTitleSpacing);
    }
}
