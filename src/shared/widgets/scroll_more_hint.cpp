/*
 * Shows that a list goes on past its edges, and gives pages a footer with previous and next
 * buttons. Scroll signals lead to sync(), which reduces the position to two flags, more above and
 * more below. The flags decide the gradient from maskStops() and whether the chevron fades in or
 * out. That gradient is applied either as an opacity mask on the child or, once a fade colour is
 * set, as a veil painted over it. The footer is independent of the hint: its setters end in
 * rebuild(), and its buttons drive the page controller.
 */
#include "shared/widgets/scroll_more_hint.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_view.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

// ---- ScrollMoreHint --------------------------------------------------------------------

class ScrollMoreHint::Chevron : public QWidget
{
public:
    explicit Chevron(ScrollMoreHint *hint)
        : QWidget(hint)
        , m_hint(hint)
    {
        // The chevron lies over the list, so clicks and wheel turns have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(24, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_hint->chevronOpacity() <= 0.0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_hint->chevronOpacity());
        QPen pen(toQColor(AppColors::textMuted()), 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const double cx = width() / 2.0;
        // Two downward chevrons, one under the other. With a width of 24, cx is 12 and the first
        // runs (7,3) to (12,7) to (17,3); the second is 5 px lower.
        for (double y : {3.0, 8.0}) {
            painter.drawLine(QPointF(cx - 5, y), QPointF(cx, y + 4));
            painter.drawLine(QPointF(cx, y + 4), QPointF(cx + 5, y));
        }
    }

private:
    ScrollMoreHint *m_hint;
};

// The edges faded into a colour, painted over the list: the mask's stops with their
// opacity turned round (opaque list, clear veil; clear list, opaque veil).
class ScrollMoreHint::Veil : public QWidget
{
public:
    explicit Veil(ScrollMoreHint *hint)
        : QWidget(hint)
        , m_hint(hint)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QGradientStops stops = m_hint->maskStops();
        if (stops.isEmpty()) {
            return;
        }
        QGradientStops veil;
        for (const QGradientStop &stop : stops) {
            QColor colour = m_hint->fadeColour();
            // Only the alpha varies between stops, so the blend keeps one hue throughout. Any
            // alpha the fade colour had of its own is overwritten.
            colour.setAlphaF(1.0 - stop.second.alphaF());
            veil.append({stop.first, colour});
        }
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setStops(veil);
        QPainter painter(this);
        painter.fillRect(rect(), gradient);
    }

private:
    ScrollMoreHint *m_hint;
};

ScrollMoreHint::ScrollMoreHint(QWidget *child, double fadeExtent, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_child(child)
    , m_fadeExtent(fadeExtent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);

    m_effect = new QGraphicsOpacityEffect(child);
    // The effect stays off until there is an edge to fade, so an unfaded list is painted directly
    // and not through an offscreen pixmap.
    m_effect->setEnabled(false);
    child->setGraphicsEffect(m_effect);
    m_chevron = new Chevron(this);
    m_chevronFade = new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kChevronFadeMs), this);
    connect(m_chevronFade, &AnimationController::valueChanged, m_chevron, [this] { m_chevron->update(); });

    auto *scroll = qobject_cast<QAbstractScrollArea *>(child);
    // This comes last because watch() ends in sync(), which may use the effect, the chevron and
    // its fade. The child may be the scroll area or merely contain one; with neither, sync()
    // returns early and no hint appears.
    watch(scroll ? scroll : child->findChild<QAbstractScrollArea *>());
}

void ScrollMoreHint::watch(QAbstractScrollArea *scroll)
{
    // Both the area and its bar are disconnected, since either may have been the sender; otherwise
    // the old list would go on calling sync().
    if (m_scroll) {
        disconnect(m_scroll, nullptr, this, nullptr);
        disconnect(m_scroll->verticalScrollBar(), nullptr, this, nullptr);
    }
    m_scroll = scroll;
    if (auto *reader = qobject_cast<ReaderScrollView *>(m_scroll.data())) {
        connect(reader, &ReaderScrollView::pixelsChanged, this, &ScrollMoreHint::sync);
        connect(reader, &ReaderScrollView::extentsChanged, this, &ScrollMoreHint::sync);
        connect(reader, &ReaderScrollView::laidOut, this, &ScrollMoreHint::sync);
    } else if (m_scroll) {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        connect(bar, &QScrollBar::valueChanged, this, &ScrollMoreHint::sync);
        // Content that grows or shrinks changes what lies below without moving the value, so the
        // range has to be followed too.
        connect(bar, &QScrollBar::rangeChanged, this, &ScrollMoreHint::sync);
    }
    sync();
}

void ScrollMoreHint::sync()
{
    if (!m_scroll) {
        return;
    }
    double pixels = 0;
    double min = 0;
    double max = 0;
    if (auto *reader = qobject_cast<ReaderScrollView *>(m_scroll.data())) {
        pixels = reader->pixels();
        min = reader->minScrollExtent();
        max = reader->maxScrollExtent();
    } else {
        const QScrollBar *bar = m_scroll->verticalScrollBar();
        pixels = bar->value();
        min = bar->minimum();
        max = bar->maximum();
    }
    // With min 0, max 900 and pixels 300 there are 600 left below and 300 above. A position past
    // either end would give a negative distance, which max() turns into 0. The slack keeps a tiny
    // remainder from counting as more to see.
    const bool below = std::max(0.0, max - pixels) > kEdgeSlack;
    const bool above = std::max(0.0, pixels - min) > kEdgeSlack;
    // Scrolling calls this for every step, but the mask and the chevron depend on the flags alone.
    // Returning here also avoids restarting a chevron fade under way.
    if (below == m_moreBelow && above == m_moreAbove) {
        return;
    }
    // Compared before m_moreBelow is overwritten. The chevron points down, so a change above alone
    // leaves it as it is.
    const bool chevronChanged = below != m_moreBelow;
    m_moreBelow = below;
    m_moreAbove = above;
    updateMask();
    if (chevronChanged) {
        MotionPolicy::animate(*m_chevronFade, below ? 1.0 : 0.0, std::chrono::milliseconds(kChevronFadeMs), Curves::easeInOut());
    }
}

double ScrollMoreHint::chevronOpacity() const
{
    return m_chevronFade->value();
}

QGradientStops ScrollMoreHint::maskStops() const
{
    // An empty list means no fade at all; updateMask() and the veil both test for it.
    if (!m_moreAbove && !m_moreBelow) {
        return {};
    }
    // At least 1, so that a child not yet laid out does not cause a division by zero.
    const double height = std::max(1, m_child->height());
    // The fade as a share of the height: an extent of 24 in a 400 px child gives 0.06, so the list
    // is solid from 0.06 to 0.94. In a very short child the share is capped.
    const double f = std::clamp(m_fadeExtent / height, 0.0, kMaxFadeFraction);
    const QColor opaque(0, 0, 0, 255);
    const QColor clear(0, 0, 0, 0);
    // An edge with nothing beyond it has opaque stops at both ends of its band, which makes that
    // band flat.
    return {{0.0, m_moreAbove ? clear : opaque}, {f, opaque}, {1.0 - f, opaque}, {1.0, m_moreBelow ? clear : opaque}};
}

// A valid colour switches from the opacity mask to the veil, and an invalid one switches back. A
// change from one valid colour to another keeps the veil and only repaints it.
void ScrollMoreHint::setFadeColour(const QColor &colour)
{
    m_fadeColour = colour;
    if (colour.isValid() && !m_veil) {
        m_veil = new Veil(this);
        m_veil->setGeometry(rect());
        m_veil->show();
        // The new veil is on top of its siblings, so the chevron has to be raised above it again.
        m_chevron->raise();
    } else if (!colour.isValid() && m_veil) {
        delete m_veil;
        m_veil = nullptr;
    }
    updateMask();
}

void ScrollMoreHint::updateMask()
{
    const QGradientStops stops = maskStops();
    if (m_veil) {
        // Only one of the two ways may act at a time, or the edges would be faded twice. The veil
        // asks for the stops when it paints, so a repaint is enough.
        m_effect->setEnabled(false);
        m_veil->update();
        return;
    }
    if (stops.isEmpty()) {
        m_effect->setEnabled(false);
        return;
    }
    // In the bounds of the child, whatever its size and the screen's pixel ratio.
    QLinearGradient mask(0, 0, 0, 1);
    mask.setCoordinateMode(QGradient::ObjectBoundingMode);
    mask.setStops(stops);
    m_effect->setOpacityMask(QBrush(mask));
    // QGraphicsOpacityEffect starts at an opacity of 0.7, which would dim the whole list.
    m_effect->setOpacity(1.0);
    m_effect->setEnabled(true);
}

void ScrollMoreHint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_veil) {
        // The veil covers the list; the list's scroll bar stays above it, uncovered.
        QRect covered = rect();
        if (m_scroll && m_scroll->verticalScrollBar()->isVisible()) {
            // A 300 px wide hint with a 12 px bar has its right edge moved from 299 to 287,
            // leaving 288 px for the veil.
            covered.setRight(covered.right() - m_scroll->verticalScrollBar()->width());
        }
        m_veil->setGeometry(covered);
        m_veil->raise();
    }
    m_chevron->move((width() - m_chevron->width()) / 2, height() - kChevronBottom - m_chevron->height());
    // Raised after the veil, which would otherwise cover it.
    m_chevron->raise();
    // The fade is a share of the child's height, so a new height needs new stops.
    updateMask();
}

// ---- PagerNavFooter --------------------------------------------------------------------

namespace {

// A round chevron button: primary while it can act, muted and inert otherwise.
class PagerChevron : public QAbstractButton
{
public:
    // The enabled state is fixed by the caller at construction; the footer makes new buttons when
    // it changes. An inert button shows no tooltip but keeps its accessible name for screen
    // readers.
    PagerChevron(bool forward, const QString &tooltip, bool enabled, QWidget *parent)
        : QAbstractButton(parent)
        , m_forward(forward)
    {
        setFixedSize(28, 28);
        setEnabled(enabled);
        setToolTip(enabled ? tooltip : QString());
        setAccessibleName(tooltip);
        // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
        // wash relies on.
        setAttribute(Qt::WA_Hover);
        if (enabled) {
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ring = toQColor(isEnabled() ? AppColors::primary() : AppColors::border());
        if (isEnabled()) {
            ring.setAlphaF(0.5);
        }
        QColor icon = toQColor(isEnabled() ? AppColors::primary() : AppColors::textMuted());
        if (!isEnabled()) {
            icon.setAlphaF(0.45);
        }
        if (isEnabled() && (underMouse() || isDown())) {
            QColor wash = toQColor(AppColors::primary());
            wash.setAlphaF(isDown() ? 0.16 : 0.08);
            painter.setBrush(wash);
        } else {
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(QPen(ring, 1));
        // Half a pixel in on each side, so the 1 px ring falls wholly inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        // An 18 px chevron, drawn as two strokes.
        QPen pen(icon, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        // The sign mirrors the x offsets. Around a centre of (14,14) the forward strokes run
        // (11.5,9) to (16.5,14) to (11.5,19).
        const double d = m_forward ? 1 : -1;
        painter.drawLine(c + QPointF(-2.5 * d, -5), c + QPointF(2.5 * d, 0));
        painter.drawLine(c + QPointF(2.5 * d, 0), c + QPointF(-2.5 * d, 5));
    }

private:
    bool m_forward;
};

} // namespace

PagerNavFooter::PagerNavFooter(PageController *controller, int index, int count, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_index(index)
    , m_count(count)
    , m_previousTip(QStringLiteral("Previous"))
    , m_nextTip(QStringLiteral("Next"))
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 4, 0, 4);
    m_row->setSpacing(0);
    m_position = new QLabel(this);
    m_position->setFont(fontPx(12));
    setTextColor(m_position, AppColors::textMuted());
    // Needs the row and the position label, so it comes after both.
    rebuild();
}

void PagerNavFooter::setIndex(int index)
{
    m_index = index;
    rebuild();
}

void PagerNavFooter::setCount(int count)
{
    m_count = count;
    rebuild();
}

void PagerNavFooter::setPositionLabel(const QString &label)
{
    m_label = label;
    rebuild();
}

void PagerNavFooter::setTooltips(const QString &previous, const QString &next)
{
    m_previousTip = previous;
    m_nextTip = next;
    rebuild();
}

void PagerNavFooter::setCentre(QWidget *centre)
{
    // The footer owns the centre widget: the one before is deleted here. Null brings the position
    // label back.
    delete m_centre;
    m_centre = centre;
    if (centre) {
        centre->setParent(this);
    }
    rebuild();
}

int PagerNavFooter::shownIndex() const
{
    // The index may be out of date against the count: 7 of 3 pages is shown as 2, and
    // positionText() then reads "3 / 3".
    return canPage() ? std::clamp(m_index, 0, m_count - 1) : 0;
}

QString PagerNavFooter::positionText() const
{
    return m_label.isEmpty() ? QStringLiteral("%1 / %2").arg(shownIndex() + 1).arg(m_count) : m_label;
}

void PagerNavFooter::rebuild()
{
    // Deleting a layout item leaves its widget alive. The label and the centre are therefore
    // reused below, while the two buttons are deleted separately.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item;
    }
    delete m_previous;
    delete m_next;
    m_previous = nullptr;
    m_next = nullptr;

    m_position->setText(positionText());
    QWidget *centre = m_centre ? m_centre.data() : m_position;
    // The label stays a child of the footer even when a centre replaces it, so it has to be hidden
    // or it would still be drawn.
    m_position->setVisible(!m_centre);

    m_row->addStretch(1);
    if (canPage()) {
        const int shown = shownIndex();
        // With 3 pages, the first has an inert previous button and the last an inert next button,
        // so go() gets no click that leads outside the pages.
        m_previous = new PagerChevron(false, m_previousTip, shown >= 1, this);
        m_next = new PagerChevron(true, m_nextTip, shown < m_count - 1, this);
        connect(m_previous, &QAbstractButton::clicked, this, [this] { go(-1); });
        connect(m_next, &QAbstractButton::clicked, this, [this] { go(1); });
        m_row->addWidget(m_previous);
        m_row->addSpacing(10);
        m_row->addWidget(centre);
        m_row->addSpacing(10);
        m_row->addWidget(m_next);
    } else {
        m_row->addWidget(centre);
    }
    m_row->addStretch(1);
}

void PagerNavFooter::go(int delta)
{
    // Before the page view is laid out there is nothing to move.
    if (!m_controller || !m_controller->hasClients()) {
        return;
    }
    // Counts from the clamped index, so the target is next to the page the footer shows. m_index
    // is not changed here; the footer follows when setIndex() is called.
    m_controller->animateToPage(shownIndex() + delta, MotionPolicy::duration(kPageMs), Curves::easeOutCubic());
}
