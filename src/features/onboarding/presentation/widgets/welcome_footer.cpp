/*
 * Draws the footer under the paged slides: progress dots, a primary button and an optional skip
 * link, which fade and collapse as the pager moves. Each change of position, page or inset runs
 * through follow(), which computes a fresh scrub state, hands it to the dots and buttons,
 * announces a new height and then calls place() for the geometry. The two buttons paint themselves
 * at the opacity they are given, and the primary one also cross-fades between labels.
 */
#include "features/onboarding/presentation/widgets/welcome_footer.h"

#include "features/onboarding/presentation/widgets/setup_progress_dots.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_view.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSidePadding = 24;
constexpr int kSkipGap = 4;
// Part of both heightAt() and place(), as kSkipGap is of actionsHeight() and place(), so the
// announced height and the real positions change together.
constexpr int kDotsToActions = 24;

QFont primaryFont()
{
    return fontPx(16, QFont::DemiBold);
}

QFont skipFont()
{
    return fontPx(12, QFont::DemiBold);
}

double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

_WelcomePrimaryButton::_WelcomePrimaryButton(const QString &label, QWidget *parent, TickerProvider *ticker)
    : QAbstractButton(parent)
    , m_label(label)
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFadeMs), this))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(label);
    setAccessibleName(label);
    // A finished fade, so the first label shows at full strength at once.
    m_fade->setValue(1);
    connect(m_fade, &AnimationController::valueChanged, this, [this] { update(); });
}

// Starts a cross-fade: the current label becomes the outgoing one and the fade restarts from 0. A
// change during a fade drops the older outgoing label. Setting the same label again does nothing,
// so a running fade is not restarted.
void _WelcomePrimaryButton::setLabel(const QString &label)
{
    if (label == m_label) {
        return;
    }
    m_previous = m_label;
    m_label = label;
    setText(label);
    setAccessibleName(label);
    m_fade->setValue(0);
    MotionPolicy::animate(*m_fade, 1, std::chrono::milliseconds(kFadeMs));
    update();
}

QString _WelcomePrimaryButton::fadingLabel() const
{
    return m_fade->value() < 1 ? m_previous : QString();
}

void _WelcomePrimaryButton::setOpacity(double opacity)
{
    if (opacity == m_opacity) {
        return;
    }
    m_opacity = opacity;
    update();
}

QSize _WelcomePrimaryButton::sizeHint() const
{
    const QFontMetrics metrics(primaryFont());
    // 32 px of room on each side of the label and 16 above and below, with the width capped. The
    // footer uses just the height and sets the width itself.
    return {std::min(kMaxWidth, metrics.horizontalAdvance(m_label) + 64), metrics.height() + 32};
}

void _WelcomePrimaryButton::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    QColor fill = toQColor(AppColors::primary());
    if (isDown()) {
        fill = fill.darker(110);
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (hasFocus()) {
        QColor ring = toQColor(AppColors::text());
        ring.setAlphaF(0.5f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 px with the radius reduced by the same amount, so the ring stays parallel to
        // the pill's edge.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
    }
    painter.setFont(primaryFont());
    const QColor text = toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface());
    const double shown = m_fade->value();
    if (shown < 1 && !m_previous.isEmpty()) {
        // setOpacity() replaces the painter's opacity, so the button's own has to be multiplied in
        // again. At opacity 0.8 and a fade of 0.25 the old label is drawn at 0.6 and the new one
        // at 0.2.
        painter.setOpacity(m_opacity * (1 - shown));
        painter.setPen(text);
        painter.drawText(rect(), Qt::AlignCenter, m_previous);
    }
    painter.setOpacity(m_opacity * shown);
    painter.setPen(text);
    painter.drawText(rect(), Qt::AlignCenter, m_label);
}

_WelcomeSkipLink::_WelcomeSkipLink(QWidget *parent)
    : QAbstractButton(parent)
{
    setText(QStringLiteral("Skip setup"));
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void _WelcomeSkipLink::setOpacity(double opacity)
{
    if (opacity == m_opacity) {
        return;
    }
    m_opacity = opacity;
    update();
}

QSize _WelcomeSkipLink::sizeHint() const
{
    const QFontMetrics metrics(skipFont());
    return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 8};
}

void _WelcomeSkipLink::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setFont(skipFont());
    QColor colour = toQColor(AppColors::textMuted());
    if (isDown() || underMouse()) {
        colour = toQColor(AppColors::textSecondary());
    }
    painter.setPen(colour);
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(colour, 1, Qt::DotLine));
        // A 1 px outline reaches one pixel past the rectangle at the right and bottom, so it is
        // shortened to stay inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

WelcomeFooter::WelcomeFooter(PageController *controller, int currentPage, int pageCount, std::function<void()> onPrimary,
    std::function<void()> onSkip, QSet<int> ownCallToActionPages, const QString &label, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_controller(controller)
    , m_currentPage(currentPage)
    , m_ownPages(std::move(ownCallToActionPages))
    , m_onPrimary(std::move(onPrimary))
    , m_onSkip(std::move(onSkip))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_dots = new SetupProgressDots(pageCount, currentPage, this);
    m_actions = new QWidget(this);
    m_primary = new _WelcomePrimaryButton(label, m_actions, ticker);
    connect(m_primary, &QAbstractButton::clicked, this, [this] {
        // The block refuses taps once it is more than half hidden, keyboard ones too.
        if (m_scrub.acceptsTaps() && m_onPrimary) {
            runGuarded(m_onPrimary, QStringLiteral("WelcomeFooter"));
        }
    });
    // Tests the member, since the parameter has been moved from. Without a callback no link is
    // made, and m_skip stays null for the checks elsewhere.
    if (m_onSkip) {
        m_skip = new _WelcomeSkipLink(m_actions);
        connect(m_skip, &QAbstractButton::clicked, this, [this] {
            if (m_scrub.acceptsTaps()) {
                runGuarded(m_onSkip, QStringLiteral("WelcomeFooter"));
            }
        });
    }
    if (m_controller) {
        connect(m_controller, &PageController::positionChanged, this, [this] { follow(); });
    }
    // Sets the first state and geometry. Nobody outside can be connected to heightChanged yet, so
    // an owner reads the starting height from sizeHint().
    follow();
}

// The page stays empty while there is no controller or it has no page yet; footerScrub() then has
// the fallback page to work from.
FooterScrub WelcomeFooter::scrub(const PageController *controller, int fallbackPage, const QSet<int> &ownCallToActionPages)
{
    std::optional<double> page;
    if (controller && controller->state().hasPage()) {
        page = controller->state().page;
    }
    return footerScrub(page, fallbackPage, ownCallToActionPages);
}

void WelcomeFooter::setCurrentPage(int page)
{
    m_currentPage = page;
    follow();
}

void WelcomeFooter::setLabel(const QString &label)
{
    // Needs no follow(): the button's height comes from the font, not from the text.
    m_primary->setLabel(label);
}

void WelcomeFooter::setBottomInset(int inset)
{
    if (inset == m_bottomInset) {
        return;
    }
    m_bottomInset = inset;
    follow();
}

// Drives the geometry, whereas the opacity in follow() uses the plain hide factor.
double WelcomeFooter::easedHide() const
{
    return Curves::easeInOut().transform(m_scrub.hideFactor);
}

int WelcomeFooter::actionsHeight() const
{
    int height = m_primary->sizeHint().height();
    if (m_skip) {
        height += kSkipGap + m_skip->sizeHint().height();
    }
    return height;
}

// Height of the footer at collapse e, from 0 (open) to 1 (collapsed). The gaps shrink and the
// actions vanish, but the dots and the gap below them stay. The inset counts beyond 16 px and up
// to 40, whatever e is: 34 adds 18, 56 or more adds 40.
int WelcomeFooter::heightAt(double e) const
{
    const double topGap = lerp(24, 8, e);
    const double bottomGap = lerp(6, 2, e) + std::clamp(m_bottomInset - 16, 0, 40);
    const double actions = actionsHeight() * (1 - e);
    return int(std::lround(topGap + SetupProgressDots::kDotHeight + kDotsToActions + actions + bottomGap));
}

QSize WelcomeFooter::sizeHint() const
{
    return {kSidePadding * 2 + _WelcomePrimaryButton::kMaxWidth, heightAt(easedHide())};
}

void WelcomeFooter::follow()
{
    // Comes first, because the opacity, the height and place() all derive from it.
    m_scrub = scrub(m_controller, m_currentPage, m_ownPages);
    m_dots->setPage(m_scrub.page);
    const double opacity = 1 - m_scrub.hideFactor;
    m_primary->setOpacity(opacity);
    if (m_skip) {
        m_skip->setOpacity(opacity);
    }
    // Past half way the block lets pointer input through to what lies under it.
    m_actions->setAttribute(Qt::WA_TransparentForMouseEvents, !m_scrub.acceptsTaps());
    m_actions->setVisible(opacity > 0);
    const int height = heightAt(easedHide());
    // Compared after rounding, so small scroll steps that leave the pixel height unchanged do not
    // cause a relayout or a signal.
    if (height != m_placedHeight) {
        m_placedHeight = height;
        updateGeometry();
        Q_EMIT heightChanged(height);
    }
    place();
}

void WelcomeFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Calls place() and not follow(), so a resize made in answer to heightChanged emits nothing
    // further.
    place();
}

void WelcomeFooter::place()
{
    const double e = easedHide();
    const int topGap = int(std::lround(lerp(24, 8, e)));
    const QSize dots = m_dots->sizeHint();
    const int dotsWidth = std::min(dots.width(), std::max(0, width() - 2 * kSidePadding));
    m_dots->setGeometry((width() - dotsWidth) / 2, topGap, dotsWidth, dots.height());
    const int actionsTop = topGap + dots.height() + kDotsToActions;
    // At width 320 the room is 272; below 48 it would turn negative and is held at 0.
    const int buttonWidth = std::clamp(width() - 2 * kSidePadding, 0, _WelcomePrimaryButton::kMaxWidth);
    // Clipped to what is left of the block: it collapses from the bottom.
    const int visible = int(std::lround(actionsHeight() * (1 - e)));
    m_actions->setGeometry((width() - buttonWidth) / 2, actionsTop, buttonWidth, visible);
    const int buttonHeight = m_primary->sizeHint().height();
    // The button and link keep their full heights while the parent shrinks and clips them, so the
    // text is cut off, not squeezed, and the skip link goes first.
    m_primary->setGeometry(0, 0, buttonWidth, buttonHeight);
    if (m_skip) {
        const QSize skip = m_skip->sizeHint();
        m_skip->setGeometry((buttonWidth - skip.width()) / 2, buttonHeight + kSkipGap, skip.width(), skip.height());
    }
}
