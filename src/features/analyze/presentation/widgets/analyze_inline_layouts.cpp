/*
 * Lays out the analyze page with its panel beside the main content, either as a column that slides
 * open at the right or as the right one of two pages. Both layouts show the panel inside an
 * AnalyzeInlineCard and swap content through a KeyedCrossFade, under a key made from the caller's
 * generation number. Geometry is set by hand in each layout's place(), which runs on a resize and
 * on a panel change, and in the split also on every step of the width animation. Neither layout
 * uses a QLayout, so a new child has to be positioned in place() as well.
 */
#include "features/analyze/presentation/widgets/analyze_inline_layouts.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/foldable_scope.h"
#include "shared/widgets/keyed_cross_fade.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/color.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cmath>

namespace {

using namespace std::chrono_literals;

constexpr auto kPanelWidthMove = 220ms;
constexpr auto kPanelSwitch = 180ms;
constexpr auto kDuoSwitch = 220ms;
constexpr double kInlineSlide = 0.06;

// A region is made of whole pixels, so the curve is rounded to integer points and the mask has
// hard edges. The smooth edge comes from the outline the card paints around it.
QRegion analyzeRoundedRegion(const QRect &box, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

// ---- inline card ---------------------------------------------------------------------------

AnalyzeInlineCard::AnalyzeInlineCard(QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
{
    setObjectName(QStringLiteral("AnalyzeInlineCard"));
    // Changing a widget's parent hides it, so it has to be shown again here. Null content is
    // accepted and leaves an empty card.
    if (content) {
        content->setParent(this);
        content->show();
    }
}

void AnalyzeInlineCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card is painted smaller than the widget by kShadowMargin on each side, which leaves room
    // for the shadow inside the widget's own bounds.
    const QRectF box = QRectF(rect()).adjusted(kShadowMargin, kShadowMargin, -kShadowMargin, -kShadowMargin);
    paintBoxShadow(painter, box, kRadius, BoxShadowSpec{Color::argb(0x22000000), QPointF(0, 4), 16, 0});
    paintOutlinedBox(painter, box.adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), kRadius);
}

void AnalyzeInlineCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content) {
        // The extra 1 keeps the content inside the painted outline, and the mask radius is 1
        // smaller to follow the same curve. The mask starts at (0, 0) because it is in the
        // content's own coordinates.
        const QRect inner = rect().adjusted(kShadowMargin + 1, kShadowMargin + 1, -kShadowMargin - 1, -kShadowMargin - 1);
        m_content->setGeometry(inner);
        m_content->setMask(analyzeRoundedRegion(QRect(QPoint(0, 0), inner.size()), kRadius - 1));
    }
}

// ---- desktop split --------------------------------------------------------------------------

AnalyzeDesktopSplit::AnalyzeDesktopSplit(QWidget *main, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_main(main)
    , m_column(new QWidget(this))
    , m_switch(new KeyedCrossFade({kPanelSwitch, Curves::easeOutCubic(), Curves::easeInCubic(), kInlineSlide, true}, nullptr, ticker))
    , m_card(new AnalyzeInlineCard(m_switch, m_column))
    , m_width(new AnimationController(ticker ? *ticker : TickerProvider::system(), kPanelWidthMove, this))
{
    setObjectName(QStringLiteral("AnalyzeDesktopSplit"));
    m_column->setObjectName(QStringLiteral("AnalyzePanelColumn"));
    main->setParent(this);
    m_card->hide();
    // Every step of the width animation lays the page out again, so the main content gives way as
    // the column grows.
    connect(m_width, &AnimationController::valueChanged, this, [this] { place(); });
}

AnalyzeDesktopSplit::~AnalyzeDesktopSplit() = default;

// Passing the panel already shown changes nothing, even with a new generation. Passing null clears
// the content and hides the card at once, while the column's width still animates back to 0.
void AnalyzeDesktopSplit::setPanel(QWidget *panel, int generation)
{
    if (panel && panel == m_switch->current()) {
        return;
    }
    if (!panel) {
        m_switch->clear();
        m_card->hide();
        MotionPolicy::animate(*m_width, 0.0, kPanelWidthMove, Curves::easeOutCubic());
        place();
        return;
    }
    // The generation becomes part of the key, so generation 3 gives "panel-3" and the next panel
    // gets a different key.
    m_switch->setContent(panel, QStringLiteral("panel-%1").arg(generation));
    m_card->show();
    MotionPolicy::animate(*m_width, 1.0, kPanelWidthMove, Curves::easeOutCubic());
    // Placing directly as well brings the geometry up to date without waiting for the animation to
    // report a value.
    place();
}

// The animation value runs from 0 for closed to 1 for open, so halfway the column has half of
// kPanelWidth.
double AnalyzeDesktopSplit::columnWidthNow() const
{
    return kPanelWidth * m_width->value();
}

// The column is fixed to the right edge and the main content gets the rest. In a width of 1200
// with the column at 300, the main content is 900 wide and the column starts at x = 900. If the
// column is wider than the widget, the main content shrinks to 0 instead of going negative.
void AnalyzeDesktopSplit::place()
{
    const int column = int(std::round(columnWidthNow()));
    m_main->setGeometry(0, 0, std::max(0, width() - column), height());
    m_column->setGeometry(width() - column, 0, column, height());
    // Laid out at the full width whatever the column shows of it, so text never reflows.
    m_card->setGeometry(0, 0, kPanelWidth, height());
}

void AnalyzeDesktopSplit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// ---- duo pages ------------------------------------------------------------------------------

AnalyzeDuoPages::AnalyzeDuoPages(QWidget *setup, PageMaker makeDiscovery, QWidget *parent, TickerProvider *ticker, PageQuery pageQuery)
    : QWidget(parent)
    , m_setup(setup)
    , m_makeDiscovery(std::move(makeDiscovery))
    , m_pageQuery(std::move(pageQuery))
    , m_switch(new KeyedCrossFade({kDuoSwitch, Curves::easeOutCubic(), Curves::easeInCubic(), kInlineSlide, true}, this, ticker))
{
    setObjectName(QStringLiteral("AnalyzeDuoPages"));
    // Used when the caller supplies no query of its own. It climbs the parent chain on each call,
    // not once here, because this widget may be put under another parent after construction.
    // Without a FoldableScope above, it returns nothing and place() falls back to equal halves.
    if (!m_pageQuery) {
        m_pageQuery = [this]() -> std::optional<ShellPageBeyond> {
            const auto *scope = [this]() -> const FoldableScope * {
                for (const QWidget *w = this; w; w = w->parentWidget()) {
                    if (const auto *found = qobject_cast<const FoldableScope *>(w)) {
                        return found;
                    }
                }
                return nullptr;
            }();
            if (!scope) {
                return std::nullopt;
            }
            return shellPageBeyondHinge(scope->metrics(), scope->published());
        };
    }
    setup->setParent(this);
    // The right page starts with the discovery content. An empty maker is allowed and passes null
    // content.
    m_switch->setContent(m_makeDiscovery ? m_makeDiscovery() : nullptr, QStringLiteral("discovery"));
}

void AnalyzeDuoPages::setPanel(QWidget *panel, int generation)
{
    // The comparison is by pointer alone, so the same panel with a new generation is ignored.
    if (panel && panel == m_panel) {
        return;
    }
    m_panel = panel;
    if (!panel) {
        // Clearing the panel while discovery is already showing does not build that page a second
        // time.
        if (contentKey() != QStringLiteral("discovery")) {
            m_switch->setContent(m_makeDiscovery ? m_makeDiscovery() : nullptr, QStringLiteral("discovery"));
        }
    } else {
        // Each new panel gets a fresh inline card, so content() returns the card and not the panel
        // itself.
        m_switch->setContent(new AnalyzeInlineCard(panel), QStringLiteral("panel-%1").arg(generation));
    }
    place();
}

QString AnalyzeDuoPages::contentKey() const
{
    return m_switch->key();
}

QWidget *AnalyzeDuoPages::content() const
{
    return m_switch->current();
}

QRect AnalyzeDuoPages::rightBox() const
{
    return m_switch->geometry();
}

// Without page data the right page takes half: a width of 1001 gives it 500 and the setup page
// 501. With a page width of 540 and a gutter of 34 in a width of 1114, the setup page gets 540 and
// the right page starts at x = 574.
void AnalyzeDuoPages::place()
{
    const std::optional<ShellPageBeyond> page = m_pageQuery ? m_pageQuery() : std::nullopt;
    int boxWidth = width() / 2;
    int gutter = 0;
    if (page) {
        boxWidth = int(std::round(page->pageWidth));
        gutter = int(std::round(page->gutterWidth));
    }
    // The page width is limited first, so the gutter's upper bound cannot be negative. A page of
    // 700 in a width of 600 is cut to 600, which leaves 0 for both the gutter and the setup page.
    boxWidth = std::clamp(boxWidth, 0, width());
    gutter = std::clamp(gutter, 0, width() - boxWidth);
    m_setup->setGeometry(0, 0, width() - boxWidth - gutter, height());
    m_switch->setGeometry(width() - boxWidth, 0, boxWidth, height());
}

void AnalyzeDuoPages::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}
