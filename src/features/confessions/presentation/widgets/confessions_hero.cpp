/*
 * Paints the head of the landing page and lays the search pill across its lower edge. The hero
 * composes picture and scrim once into m_face and afterwards only copies that pixmap to the
 * screen; setting m_face to an empty pixmap is how other methods ask for a new composition. The
 * constructor builds what needs no window, while the leading button and the choice of picture wait
 * for showEvent. The wrapper has no layout of its own: it sets the geometry of hero and pill by
 * hand on each resize and show.
 */
#include "features/confessions/presentation/widgets/confessions_hero.h"

#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/asset_picture_memo.h"
#include "shared/widgets/confession_serif.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/widget_pixmap.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kConfessionsHeroSide = 16;
constexpr int kConfessionsHeroTop = 12;
constexpr int kConfessionsHeroBottom = 44;
constexpr int kConfessionsHeroButtonGap = 10;
constexpr int kConfessionsHeroTitleGap = 8;

} // namespace

ConfessionsHero::ConfessionsHero(QString title, QString subtitle, std::function<void()> onOpenCatalog, QWidget *parent)
    : QWidget(parent)
    , m_onOpenCatalog(std::move(onOpenCatalog))
{
    setObjectName(QStringLiteral("ConfessionsHero"));
    // The column holds the button row at its top; title and subtitle are added to the same column
    // further down.
    const auto [column, top] = heroLayout(this, kHeight);
    m_top = top;
    m_top->setSpacing(0);
    auto *catalog = new HeroCircleButton(QStringLiteral("shield"), kCatalogTooltip, [this] {
        if (m_onOpenCatalog) {
            // Runs a copy, so the callable stays alive to the end of the call even if opening the
            // catalog destroys this hero and its member.
            const auto open = m_onOpenCatalog;
            open();
        }
    });
    catalog->setObjectName(QStringLiteral("ConfessionsHeroCatalog"));
    m_catalog = catalog;
    m_top->addWidget(catalog);
    m_top->addSpacing(kConfessionsHeroButtonGap);
    // The councils that wrote many of these creeds, beside the creeds themselves.
    auto *councils = new HeroCircleButton(QStringLiteral("account_balance"), kCouncilsTooltip, [this] {
        // The router is looked up at the tap, not when the button is built, since the hero may not
        // yet stand under one; without a router the tap does nothing.
        if (AppRouter *router = routerOf(this)) {
            router->push(QStringLiteral("/councils"));
        }
    });
    councils->setObjectName(QStringLiteral("ConfessionsHeroCouncils"));
    m_top->addWidget(councils);
    m_top->addStretch(1);
    // Takes all spare height, which pushes title and subtitle down to the bottom margin.
    column->addStretch(1);

    const ConfessionTextStyle titleStyle = confessionSerif(34, {.color = QColor(Qt::white), .fontWeight = QFont::Bold, .height = 1.1});
    m_title = plainTextLabel(title, titleStyle.font, Color::rgb(0xFFFFFF), this, true);
    m_title->setObjectName(QStringLiteral("ConfessionsHeroTitle"));
    column->addWidget(m_title);
    column->addSpacing(kConfessionsHeroTitleGap);
    m_subtitle = plainTextLabel(subtitle, fontPx(15), Color::rgb(0xFFFFFF).withOpacity(0.92), this, true);
    m_subtitle->setObjectName(QStringLiteral("ConfessionsHeroSubtitle"));
    column->addWidget(m_subtitle);
    applyInsets();
}

QString ConfessionsHero::picturePath(bool desktopShell)
{
    return desktopShell ? QStringLiteral("assets/confessions/hero.jpg") : QStringLiteral("assets/confessions/hero_mobile.jpg");
}

void ConfessionsHero::applyInsets()
{
    // The safe area without its bottom: the pill below covers the hero's foot anyway.
    const QMarginsF insets = safeAreaInsets(this);
    // Insets can be fractional and are rounded to whole pixels. With a top inset of 47 the top
    // margin is 12 + 47 = 59, while the bottom one stays 44.
    layout()->setContentsMargins(kConfessionsHeroSide + int(std::round(insets.left())), kConfessionsHeroTop + int(std::round(insets.top())),
        kConfessionsHeroSide + int(std::round(insets.right())), kConfessionsHeroBottom);
}

// Runs on every show. The margins are computed again because the constructor did so before the
// hero stood in its window. When follow() answers true, the composed face is out of date and is
// dropped, so the next paint builds it from the present picture.
void ConfessionsHero::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyInsets();
    placeLeadingButton();
    if (m_picture.follow(this)) {
        m_face = {};
        update();
    }
}

void ConfessionsHero::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window that crosses the desktop shell's width takes the other picture.
    if (isVisible() && m_picture.isChosen() && m_picture.follow(this)) {
        // No update() is needed here, because Qt repaints a widget after a resize. The isChosen()
        // test above leaves the first choice of picture to showEvent.
        m_face = {};
    }
}

// Makes the first button of the row once. Later shows keep it, so the choice between back and menu
// is settled at the first show and does not follow later changes of the page stack.
void ConfessionsHero::placeLeadingButton()
{
    if (m_leading) {
        return;
    }
    // Known only inside the page stack: a page above another goes back, the first one
    // opens the drawer.
    const Navigator *navigator = Navigator::of(this);
    if (navigator && navigator->canPop()) {
        m_leading = new HeroCircleButton(QStringLiteral("arrow_back"), QStringLiteral("Back"), [this] {
            // Asks for the navigator again at the tap instead of keeping the pointer found while
            // the button was made.
            if (Navigator *nav = Navigator::of(this)) {
                nav->maybePop();
            }
        });
    } else {
        m_leading = new HeroMenuButton;
    }
    m_leading->setObjectName(QStringLiteral("ConfessionsHeroLeading"));
    // Goes in front of what the constructor added, so the row reads: leading, gap of 10, catalog,
    // gap of 10, councils, stretch.
    m_top->insertWidget(0, m_leading);
    m_top->insertSpacing(1, kConfessionsHeroButtonGap);
    // A child added to a visible parent starts hidden, and a layout gives hidden widgets no room,
    // so show() has to come before activate().
    m_leading->show();
    // Placed now, not a turn later, so the first frame does not show it over the shield.
    layout()->activate();
}

void ConfessionsHero::paintEvent(QPaintEvent *)
{
    // A true answer means m_face must be painted anew; otherwise the finished pixmap is drawn as
    // it is.
    if (renewWidgetPixmap(m_face, this)) {
        QPainter face(&m_face);
        face.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(QPointF(0, 0), QSizeF(size()));
        paintHeroPicture(face, box, m_picture.image(), toQColor(AppColors::primaryDark()), toQColor(AppColors::primary()));
        QLinearGradient scrim(box.topLeft(), box.bottomLeft());
        // Black at about 18 % on top, 35 % at 0.55 of the height (181.5 of 330) and 70 % at the
        // foot, where the white title needs the most contrast.
        scrim.setColorAt(0, QColor(0, 0, 0, 46));
        scrim.setColorAt(0.55, QColor(0, 0, 0, 90));
        scrim.setColorAt(1, QColor(0, 0, 0, 178));
        face.fillRect(box, scrim);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_face);
}

// Both children take different fields out of the spec, so moving from it twice loses nothing. The
// fixed vertical policy makes layouts keep exactly the height of sizeHint().
ConfessionsHeroSearch::ConfessionsHeroSearch(ConfessionsHeroSearchSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_hero(new ConfessionsHero(ConfessionsHero::kTitle, ConfessionsHero::kSubtitle, std::move(spec.onOpenCatalog), this))
    , m_pill(new ConfessionsSearchPill(ConfessionsSearchPillSpec{std::move(spec.text), std::move(spec.query), std::move(spec.onChangeQuery),
                                           std::move(spec.onClearQuery), kHint},
          this))
{
    setObjectName(QStringLiteral("ConfessionsHeroSearch"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ConfessionsHeroSearch::setQuery(const QString &query)
{
    m_pill->setQuery(query);
}

QSize ConfessionsHeroSearch::sizeHint() const
{
    // The hero with its space below ends at 330 + 28 = 358; the pill counts only if it reaches
    // further down. The width of 390 stands in until the widget has one.
    const int pillBottom = kPillTop + ConfessionsSearchPill::kPillHeight;
    return {width() > 0 ? width() : 390, std::max(ConfessionsHero::kHeight + kSpaceBelow, pillBottom)};
}

void ConfessionsHeroSearch::resizeEvent(QResizeEvent *)
{
    placePill();
}

void ConfessionsHeroSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placePill();
}

// Places both children from the current width and insets. At 390 wide without insets the pill's
// face starts at 20 and is 390 - 20 - 20 = 350 wide; the max() keeps the face from going negative
// in a very narrow window.
void ConfessionsHeroSearch::placePill()
{
    m_hero->setGeometry(0, 0, width(), ConfessionsHero::kHeight);
    const QMarginsF insets = safeAreaInsets(this);
    const int left = kPillInset + int(std::round(insets.left()));
    const int right = kPillInset + int(std::round(insets.right()));
    const int margin = ConfessionsSearchPill::kShadowMargin;
    // The widget reaches its shadow margin beyond the pill's face.
    m_pill->setGeometry(left - margin, kPillTop - margin, std::max(0, width() - left - right) + 2 * margin,
        ConfessionsSearchPill::kPillHeight + 2 * margin);
    // Hero and pill overlap from 302 to 330, so the pill has to stay on top to be seen and clicked
    // there.
    m_pill->raise();
}
