/*
 * Lets the user fill the customizable slots of the navigation bar, by tapping, holding or dragging
 * on a painted replica of it. NavSlotCustomizer joins a list of option cards to the replica; taps,
 * holds and drops travel up through callbacks that carry the slot and end in
 * TabConfigStore::setSlot. Neither view changes its own options on a choice: the store's changed
 * signal runs rebuild(), which refills both. The selected slot is kept by the customizer, so it
 * outlasts each rebuild, and it is the target of a tapped card.
 */
#include "shared/widgets/nav_slot_customizer.h"

#include "services/assets/asset_source.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/nav_slot_glyph.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/tap_tracker.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr double kSlotRadius = 14.0;
// Room the slot view leaves above and to the right for the swap badge.
constexpr double kBadgeTop = 4.0;
constexpr double kBadgeRight = 2.0;
// Height kept free under the bar. The hint's finger starts 45 pixels below the slot, so a smaller
// gap would cut it off.
constexpr int kReplicaGap = 48;

QColor accent()
{
    return toQColor(accentOn(AppColors::surface()));
}

QFont boldFont(double px, int weight = 700)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

// Strokes the first `progress` share of the slot's rounded outline. The hold and the hint both
// paint through it, so the hint looks like the real gesture. The inset of 3 matches the frame
// NavReplicaItem paints, which lets the trace run along the border.
void paintSlotTrace(QPainter &painter, const QRectF &slot, double progress, double opacity)
{
    if (progress <= 0 || opacity <= 0) {
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(slot.adjusted(3, 3, -3, -3), kSlotRadius, kSlotRadius);
    const double p = std::clamp(progress, 0.0, 1.0);
    QPen pen(fadedQColor(accent(), 0.85 * opacity), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (p < 1.0) {
        // A dash as long as the traced part, then a gap longer than the rest (units of
        // the pen's width).
        const double length = outline.length() / pen.widthF();
        // An outline 200 pixels long is 100 units of this pen, so a p of 0.25 draws a dash of 25
        // units, or 50 pixels. The gap of 101 units keeps a second dash from starting before the
        // outline ends. The floor of 0.001 keeps the dash length above zero.
        pen.setDashPattern({std::max(p * length, 0.001), length + 1.0});
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

// --- NavSlotHoldTrace --------------------------------------------------------------

NavSlotHoldTrace::NavSlotHoldTrace(AnimationController *hold, QWidget *parent)
    : QWidget(parent)
    , m_hold(hold)
{
    // The trace lies over the whole item, so presses have to pass through it to reach the item's
    // own mouse handlers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (hold) {
        connect(hold, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

void NavSlotHoldTrace::paintEvent(QPaintEvent *)
{
    if (!m_hold) {
        return;
    }
    QPainter painter(this);
    // place() gives the trace the same rectangle as its item, so the item's slotRect() can be used
    // here without mapping. Under another parent the trace follows its own edges.
    const auto *item = qobject_cast<const NavReplicaItem *>(parentWidget());
    paintSlotTrace(painter, item ? item->slotRect() : QRectF(rect()), m_hold->value(), 1.0);
}

// --- NavSwapHint -------------------------------------------------------------------

NavSwapHint::NavSwapHint(TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_loop(new AnimationController(ticker, kLoop, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(m_loop, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_loop, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // The loop is a chain of single forward runs, each started from 0 when the last completes.
        // The checks end the chain once the hint is hidden or animations are turned off.
        if (status == AnimationStatus::Completed && isVisible() && MotionPolicy::animationsEnabled()) {
            m_loop->forward(0.0);
        }
    });
}

void NavSwapHint::setSlotRect(const QRectF &slot)
{
    m_slot = slot;
    update();
}

double NavSwapHint::value() const
{
    return m_loop->value();
}

void NavSwapHint::refreshMotion()
{
    // With animations off the hint rests on one fixed frame. Otherwise it starts only when idle,
    // so a call in the middle of a run does not throw it back to the beginning.
    if (!MotionPolicy::animationsEnabled()) {
        m_loop->setValue(kStillFrame);
    } else if (!m_loop->isAnimating() && isVisible()) {
        m_loop->forward(0.0);
    }
}

// Splits one loop into an approach with the trace (up to 0.7) and a fade (the rest). At 0.35 the
// outline is half traced and fully opaque; at 0.85 it is whole and half faded.
NavSwapHint::Frame NavSwapHint::frameAt(double a)
{
    Frame frame;
    frame.appear = std::clamp(a / 0.7, 0.0, 1.0);
    frame.fade = a <= 0.7 ? 1.0 : std::clamp(1.0 - (a - 0.7) / 0.3, 0.0, 1.0);
    // The finger arrives well before the trace is done: `appear` reaches 0.45 at a loop value of
    // 0.315, and from there on e stays at 1.
    const double e = Curves::easeOut().transform(std::clamp(frame.appear / 0.45, 0.0, 1.0));
    // The distance from the slot's bottom edge to the finger's centre runs from 45 down to 19,
    // which is the finger's radius of 13 and a gap of 6.
    frame.fingerBelow = 13.0 + (1.0 - e) * 26.0 + 6.0;
    return frame;
}

void NavSwapHint::paintEvent(QPaintEvent *)
{
    const Frame frame = frameAt(m_loop->value());
    // The slot is empty until the replica has placed the hint, and then there is nothing to draw
    // around.
    if (frame.appear <= 0 || m_slot.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSlotTrace(painter, m_slot, frame.appear, frame.fade);

    const QPointF centre(m_slot.center().x(), m_slot.bottom() + frame.fingerBelow);
    // The press is shown by opposite motions: the halo grows from 19.5 to 26 pixels while the
    // finger shrinks from 13 to about 11.2.
    const double halo = (0.5 * frame.appear + 1.5) * 13.0;
    const double tip = (1.0 - 0.14 * frame.appear) * 13.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fadedQColor(accent(), 0.16 * frame.fade * frame.appear));
    painter.drawEllipse(centre, halo, halo);
    painter.setBrush(fadedQColor(toQColor(AppColors::text()), 0.32 * frame.fade));
    painter.drawEllipse(centre, tip, tip);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(fadedQColor(accent(), 0.9 * frame.fade), 2.0));
    painter.drawEllipse(centre, tip, tip);
}

void NavSwapHint::showEvent(QShowEvent *)
{
    refreshMotion();
}

void NavSwapHint::hideEvent(QHideEvent *)
{
    // With animations off no loop is running, and the still frame stays as it is.
    if (MotionPolicy::animationsEnabled()) {
        m_loop->stop();
    }
}

// --- NavReplicaItem ----------------------------------------------------------------

NavReplicaItem::NavReplicaItem(NavSlotOption option, Callbacks callbacks, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_callbacks(std::move(callbacks))
{
    AnimationController::Options hold;
    // Filling and unwinding have separate durations; holdBack() uses this one.
    hold.reverseDuration = kHoldBack;
    m_hold = new AnimationController(ticker, kHoldForward, hold, this);
    m_hover = new AnimationController(ticker, 140ms, this);
    // The trace is a child of the item, which is how NavBarReplica::place() finds it to size it.
    m_trace = new NavSlotHoldTrace(m_hold, this);
    connect(m_hold, &AnimationController::statusChanged, this, &NavReplicaItem::onHoldStatus);
    connect(m_hover, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_option.label);
}

void NavReplicaItem::setOption(const NavSlotOption &option)
{
    m_option = option;
    setAccessibleName(option.label);
    update();
}

void NavReplicaItem::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

// The part of the item that holds the slot itself; the strip above and to the right belongs to the
// badge. An item of 70 by 56 has a slot of 68 by 52.
QRectF NavReplicaItem::slotRect() const
{
    return QRectF(rect()).adjusted(0, kBadgeTop, -kBadgeRight, 0);
}

void NavReplicaItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF slot = slotRect();
    // A hovering dragged option lifts the slot a little.
    const double scale = 1.0 + 0.06 * Curves::easeOut().transform(m_hover->value());
    // Moving the origin to the slot's centre and back makes it grow evenly on all sides. At the
    // full 1.06 a frame 62 pixels wide becomes about 66, still inside its 68 pixel slot.
    painter.translate(slot.center());
    painter.scale(scale, scale);
    painter.translate(-slot.center());

    const QColor tint = accent();
    const QRectF frame = slot.adjusted(3, 3, -3, -3);
    painter.setBrush(m_selected ? fadedQColor(tint, 0.16) : QColor(Qt::transparent));
    const double border = m_selected ? 2.0 : 1.5;
    painter.setPen(QPen(hasFocus() ? toQColor(AppColors::text()) : tint, border));
    // A pen paints half its width on either side of the line, so the frame moves in by that half
    // and keeps its outer edge when selection changes the border from 1.5 to 2.
    painter.drawRoundedRect(frame.adjusted(border / 2, border / 2, -border / 2, -border / 2), kSlotRadius, kSlotRadius);

    const QFont font = boldFont(11);
    const QFontMetricsF metrics(font);
    const double content = 20 + 4 + metrics.height();
    const double top = slot.center().y() - content / 2;
    paintNavSlotGlyph(painter, QRectF(slot.left(), top, slot.width(), 20), m_option, tint, 20);
    painter.setFont(font);
    painter.setPen(tint);
    const QRectF label(slot.left() + 4, top + 24, slot.width() - 8, metrics.height());
    painter.drawText(label, Qt::AlignHCenter | Qt::TextSingleLine, metrics.elidedText(m_option.label, Qt::ElideRight, label.width()));

    // The swap badge, over the top right corner.
    const QRectF badge(slot.right() + kBadgeRight - 18, slot.top() - kBadgeTop, 18, 18);
    // The ring in the surface colour sets the badge apart from the slot's border under it.
    painter.setPen(QPen(toQColor(AppColors::surface()), 1.5));
    painter.setBrush(tint);
    painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
    MaterialIcons::paint(painter, badge, QStringLiteral("swap_horiz"), toQColor(AppColors::surface()), 11);
}

void NavReplicaItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press starts two things at once: m_pressAt keeps it eligible as a tap, and the hold begins
    // to fill. Whichever ends first decides what the press becomes. m_pressed lasts until the
    // release, even after m_pressAt has been dropped.
    m_holdFired = false;
    m_pressed = true;
    m_pressAt = event->position();
    m_pressOrigin = event->position();
    m_hold->forward(0.0);
}

void NavReplicaItem::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is measured straight from where the press began. Past the limit the press is
    // neither a tap nor a hold, and moving back does not revive it.
    if (m_pressAt && QLineF(*m_pressAt, event->position()).length() > kDriftLimit) {
        m_pressAt.reset();
        holdBack();
    }
}

void NavReplicaItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    m_pressed = false;
    // An unfinished hold unwinds from where it stands; without this it would go on filling after
    // the finger had left and fire.
    if (m_hold->isAnimating() || m_hold->value() > 0) {
        holdBack();
    }
    // Has to be worked out before m_pressAt is cleared on the next line. A release outside the
    // item is no tap.
    const bool tap = m_pressAt.has_value() && rect().contains(event->position().toPoint());
    m_pressAt.reset();
    if (m_holdFired) {
        // The release that ends a completed hold is no tap.
        m_holdFired = false;
        return;
    }
    if (tap && m_callbacks.tap) {
        m_callbacks.tap();
    }
}

void NavReplicaItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_callbacks.tap) {
            m_callbacks.tap();
        }
        return;
    // The menu key stands in for the long press, so the swap can be reached without a pointer.
    case Qt::Key_Menu:
        if (m_callbacks.hold) {
            m_callbacks.hold(this);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void NavReplicaItem::onHoldStatus()
{
    // This runs on every change of status, but only a hold that filled completely while the item
    // was on screen counts.
    if (m_hold->status() != AnimationStatus::Completed || !isVisible()) {
        return;
    }
    // Set before the callback, so a release delivered while the callback runs is already taken as
    // the end of the hold and not as a tap.
    m_holdFired = true;
    m_pressAt.reset();
    Haptics::mediumImpact();
    if (m_callbacks.hold) {
        m_callbacks.hold(this);
    }
    holdBack();
}

void NavReplicaItem::holdBack()
{
    m_hold->reverse();
}

namespace {

// Reads the option back from a drag: its data is the tab number as decimal text, as
// NavOptionCard::startDrag writes it. Another format, text that is no number, or a tab that is not
// on offer gives no option.
std::optional<NavSlotOption> droppedOption(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(NavOptionCard::mimeType())) {
        return std::nullopt;
    }
    bool ok = false;
    const int tab = mime->data(NavOptionCard::mimeType()).toInt(&ok);
    if (!ok || !TabConfigStore::isOffered(tab)) {
        return std::nullopt;
    }
    return TabConfigStore::optionFor(tab, tab);
}

} // namespace

void NavReplicaItem::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedOption(event->mimeData())) {
        // Qt delivers the drop only to a widget that accepted the drag on entry, so a drag with no
        // valid option neither lifts the slot nor can be dropped on it.
        event->acceptProposedAction();
        m_hover->animateTo(1.0, 140ms);
    }
}

void NavReplicaItem::dragLeaveEvent(QDragLeaveEvent *)
{
    m_hover->animateBack(0.0, 140ms);
}

void NavReplicaItem::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the lift has to be undone here as well, whether or
    // not the data is usable.
    m_hover->animateBack(0.0, 140ms);
    if (const std::optional<NavSlotOption> option = droppedOption(event->mimeData())) {
        event->acceptProposedAction();
        if (m_callbacks.drop) {
            m_callbacks.drop(*option);
        }
    }
}

// --- NavBarReplica -----------------------------------------------------------------

NavBarReplica::NavBarReplica(Callbacks callbacks, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_hint(nullptr)
{
    setAttribute(Qt::WA_NoSystemBackground);
    for (int slot : TabConfigStore::customizableSlots()) {
        NavReplicaItem::Callbacks item;
        // An item knows its gestures but not its slot. These wrappers add the slot number, and
        // they hold copies of the callbacks because they outlive the constructor's argument.
        item.tap = [callbacks, slot] {
            if (callbacks.select) {
                callbacks.select(slot);
            }
        };
        item.hold = [callbacks, slot](QWidget *view) {
            if (callbacks.swap) {
                callbacks.swap(slot, view);
            }
        };
        item.drop = [callbacks, slot](const NavSlotOption &option) {
            if (callbacks.commit) {
                callbacks.commit(slot, option);
            }
        };
        // The default option only fills the item until the first setOptions().
        const NavSlotOption &initial = TabConfigStore::optionFor(TabConfigStore::defaultFor(slot), TabConfigStore::defaultFor(slot));
        m_items.insert(slot, new NavReplicaItem(initial, item, ticker, this));
    }
    m_hint = new NavSwapHint(ticker, this);
    if (const std::optional<QByteArray> seal = AssetSource::instance().read(QStringLiteral("assets/images/app_v4.png"))) {
        m_seal = QImage::fromData(*seal);
    }
}

void NavBarReplica::setOptions(const QMap<int, NavSlotOption> &options)
{
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        // A slot that has no item here is passed over.
        if (NavReplicaItem *view = m_items.value(it.key())) {
            view->setOption(it.value());
        }
    }
}

void NavBarReplica::setSelectedSlot(int slot)
{
    m_selected = slot;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        it.value()->setSelected(it.key() == slot);
    }
    // The hint belongs to the selected slot, so a new selection has to move it.
    place();
}

QSize NavBarReplica::sizeHint() const
{
    // The gap under the bar is the hint's room for its finger.
    return {360, kHeight + kReplicaGap};
}

QRectF NavBarReplica::barRect() const
{
    // The bar sits at the bottom of kHeight; the space above it is where the seal stands out.
    return QRectF(0, kHeight - kBarHeight, width(), kBarHeight);
}

void NavBarReplica::place()
{
    const QRectF bar = barRect();
    const double cell = bar.width() / 5.0;
    // The bar has five equal cells and the middle one, 2, is left to the seal. The list has four
    // entries, so there must be no more than four items.
    const QList<int> cells = {0, 1, 3, 4};
    int index = 0;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it, ++index) {
        const double x = bar.left() + cells[index] * cell;
        const double slotHeight = 52.0;
        // The item is wider than its slot by the badge's room, so that the slot and not the item
        // is centred in the cell. In a bar of 360 the cell is 72 and the item 70, and its slot of
        // 68 has 2 pixels free on both sides.
        const QRectF view(x + 2, bar.center().y() - slotHeight / 2 - kBadgeTop, cell - 4 + kBadgeRight, slotHeight + kBadgeTop);
        it.value()->setGeometry(view.toRect());
        it.value()->findChild<NavSlotHoldTrace *>()->setGeometry(it.value()->rect());
    }
    if (NavReplicaItem *selected = m_items.value(m_selected)) {
        // The hint starts at the item's own corner and reaches 56 pixels below it. Because the
        // corners agree, the item's slotRect() also holds in the hint's coordinates.
        const QRect area = selected->geometry().adjusted(0, 0, 0, kReplicaGap + 8);
        m_hint->setGeometry(area);
        m_hint->setSlotRect(selected->slotRect());
        m_hint->raise();
    }
}

void NavBarReplica::resizeEvent(QResizeEvent *)
{
    place();
}

void NavBarReplica::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel in, a one pixel outline falls on whole pixels and stays inside the widget.
    const QRectF bar = barRect().adjusted(0.5, 0.5, -0.5, -0.5);
    paintSoftShadow(painter, bar, 34, QColor(0, 0, 0, 34), QPointF(0, 8), 18);
    paintOutlinedBox(painter, bar, toQColor(AppColors::surface()), 34);

    // The Bible seal in the middle, above the bar, with its label.
    const QRectF seal(width() / 2.0 - kSeal / 2.0, kHeight - 18 - kSeal, kSeal, kSeal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawEllipse(seal);
    if (!m_seal.isNull()) {
        painter.save();
        QPainterPath circle;
        circle.addEllipse(seal);
        painter.setClipPath(circle);
        // Cover fit, scaled by 1.3 about the centre.
        const double side = kSeal * 1.3;
        // The shorter side fills the square: with a side of 78, an image of 200 by 100 becomes 156
        // by 78. The clip cuts off what hangs over the circle.
        const QSizeF cover = QSizeF(m_seal.size()).scaled(side, side, Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(seal.center() - QPointF(cover.width() / 2, cover.height() / 2), cover), m_seal);
        painter.restore();
    }
    // The ring comes after the image, which would otherwise cover it.
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(seal.adjusted(0.75, 0.75, -0.75, -0.75));
    const QFont font = boldFont(11);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(seal.left() - 20, seal.bottom() + 4, seal.width() + 40, QFontMetricsF(font).height()),
        Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Bible"));
}

// --- NavOptionCard -----------------------------------------------------------------

NavOptionCard::NavOptionCard(NavSlotOption option, Scheduler *scheduler, QWidget *parent)
    : QAbstractButton(parent)
    , m_option(std::move(option))
    , m_tracker(new TapTracker(this, scheduler))
{
    setText(m_option.label);
    setAccessibleName(m_option.label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(boldFont(16, 600));
    // The tracker tells a tap, which picks the card, from a long press, which starts the drag.
    // Release and cancel both have to clear the pressed look, since a press can end either way.
    m_tracker->setLongPressEnabled(true);
    connect(m_tracker, &TapTracker::tapped, this, [this] { Q_EMIT picked(this); });
    connect(m_tracker, &TapTracker::longPressed, this, &NavOptionCard::startDrag);
    connect(m_tracker, &TapTracker::released, this, [this] {
        m_pressedLook = false;
        update();
    });
    connect(m_tracker, &TapTracker::canceled, this, [this] {
        m_pressedLook = false;
        update();
    });
}

QSize NavOptionCard::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The list takes its row height from this: a text line of 19 is below the glyph's 22, so the
    // card is 46 high.
    const double height = std::max(22.0, metrics.height()) + 2 * 12;
    return QSizeF(16 + 22 + 14 + metrics.horizontalAdvance(m_option.label) + 8 + 20 + 16, height).toSize();
}

void NavOptionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_dragging ? 0.35 : 1.0);
    // The margins are room for the shadow, with more below because it falls downwards; a card
    // filling the widget would have it cut off.
    QRectF card = QRectF(rect()).adjusted(8, 4, -8, -10);
    if (m_pressedLook) {
        const QPointF centre = card.center();
        // Half sizes of 0.48 shrink the card to 96 % about its centre: 200 pixels become 192.
        card = QRectF(centre - QPointF(card.width() * 0.48, card.height() * 0.48), card.size() * 0.96);
    }
    if (m_pressedLook) {
        paintSoftShadow(painter, card, 14, QColor(0, 0, 0, 34), QPointF(0, 2), 6);
    } else {
        paintSoftShadow(painter, card, 14, QColor(0, 0, 0, 64), QPointF(0, 7), 14);
    }
    painter.setPen(QPen(toQColor(hasFocus() ? AppColors::primary() : AppColors::border()), hasFocus() ? 1.5 : 1.0));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(card, 14, 14);
    const QColor text = toQColor(AppColors::text());
    paintNavSlotGlyph(painter, QRectF(card.left() + 16, card.top(), 22, card.height()), m_option, text, 22);
    painter.setFont(font());
    painter.setPen(text);
    // The label gets what is left between the glyph and the drag handle: 52 pixels go on the left
    // and 40 on the right, so a card of 300 leaves 208.
    const QRectF label(card.left() + 16 + 22 + 14, card.top(), card.width() - (16 + 22 + 14) - (16 + 20 + 4), card.height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(m_option.label, Qt::ElideRight, label.width()));
    MaterialIcons::paint(painter, QRectF(card.right() - 16 - 20, card.top(), 20, card.height()), QStringLiteral("drag_indicator"),
        toQColor(AppColors::textMuted()), 20);
}

void NavOptionCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressedLook = true;
        update();
        // The base class is not called, so a mouse press does not emit clicked(); listeners have
        // to use picked().
        m_tracker->press(event->position());
    }
}

void NavOptionCard::mouseMoveEvent(QMouseEvent *event)
{
    m_tracker->move(event->position());
}

void NavOptionCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_tracker->release(event->position());
    }
}

void NavOptionCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT picked(this);
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Draws a pill for the pointer to carry, then runs the drag to its end. The card stays faded until
// exec() returns.
void NavOptionCard::startDrag()
{
    m_pressedLook = false;
    m_dragging = true;
    update();
    // The pill the pointer carries.
    const QFont font = boldFont(15);
    const QFontMetricsF metrics(font);
    const QSizeF pill(18 + 20 + 12 + metrics.horizontalAdvance(m_option.label) + 18, std::max(20.0, metrics.height()) + 24);
    const qreal ratio = devicePixelRatioF();
    // The extra 24 by 28 is room for the shadow around the pill. Scaling by the device pixel ratio
    // keeps it sharp: at a ratio of 2 the pixmap has twice the pixels on each side.
    QPixmap pixmap((pill + QSizeF(24, 28)).toSize() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(12, 8), pill);
        paintSoftShadow(painter, box, 14, QColor(0, 0, 0, 51), QPointF(0, 6), 16);
        painter.setPen(QPen(accent(), 1.5));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
        paintNavSlotGlyph(painter, QRectF(box.left() + 18, box.top(), 20, box.height()), m_option, accent(), 20);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::text()));
        painter.drawText(
            QRectF(box.left() + 18 + 20 + 12, box.top(), box.width(), box.height()), Qt::AlignVCenter | Qt::AlignLeft, m_option.label);
    }
    auto *mime = new QMimeData;
    // Only the tab number travels; droppedOption() looks the option up again from it.
    mime->setData(mimeType(), QByteArray::number(m_option.tab));
    QPointer<NavOptionCard> self(this);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    // Puts the pointer at the centre of the pill, counted from the pixmap's corner and so past the
    // shadow's margin of 12 and 8.
    drag->setHotSpot((QPointF(12, 8) + QPointF(pill.width() / 2, pill.height() / 2)).toPoint());
    drag->exec(Qt::CopyAction);
    // exec() handles events until the drag ends, and a drop may change the store, whose rebuild
    // deletes the cards. The members may be touched only if this one is still there.
    if (self) {
        m_dragging = false;
        update();
    }
}

// --- NavSwapOptionList -------------------------------------------------------------

NavSwapOptionList::NavSwapOptionList(Pick pick, Scheduler *scheduler, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_pick(std::move(pick))
    , m_scheduler(scheduler)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void NavSwapOptionList::setOptions(const QList<NavSlotOption> &options)
{
    // The old cards are deleted at once, so a pointer to a card must not be used after this call.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const NavSlotOption &option : options) {
        auto *card = new NavOptionCard(option, m_scheduler, this);
        connect(card, &NavOptionCard::picked, this, [this](NavOptionCard *picked) {
            if (m_pick) {
                m_pick(picked->option(), picked);
            }
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        card->show();
        m_cards << card;
    }
    updateGeometry();
    // New cards need placing even when the list keeps its size and Qt sends no resize event. The
    // handler does not use its argument, so null will do.
    resizeEvent(nullptr);
}

// Works out the rectangles for both heightForWidth() and resizeEvent(), so the height asked for
// matches the cards placed. With a width of 360, rows of 46 and five options, the columns are 175
// wide: the fifth card is at x 92 on top, the pairs follow at y 56 and 112, and the height is 158.
QList<QRect> NavSwapOptionList::layoutFor(int width) const
{
    QList<QRect> rects;
    const int count = int(m_cards.size());
    if (count == 0) {
        return rects;
    }
    const int rowHeight = m_cards.first()->sizeHint().height();
    const int spacing = 10;
    rects.resize(count);
    // A narrow list, or a single option, falls through to one column of full width.
    if (width >= 300 && count > 1) {
        const int column = (width - spacing) / 2;
        int y = 0;
        if (count % 2 == 1) {
            // The odd last option stands alone at the top, centred.
            rects[count - 1] = QRect((width - column) / 2, 0, column, rowHeight);
            y = rowHeight + spacing;
        }
        // With an odd count the loop stops before the last option, which already has its place
        // above.
        for (int i = 0; i + 1 < count; i += 2) {
            rects[i] = QRect(0, y, column, rowHeight);
            // Measured from the right edge, so an odd width leaves its spare pixel in the gap and
            // not at the side.
            rects[i + 1] = QRect(width - column, y, column, rowHeight);
            y += rowHeight + spacing;
        }
        return rects;
    }
    for (int i = 0; i < count; ++i) {
        rects[i] = QRect(0, i * (rowHeight + spacing), width, rowHeight);
    }
    return rects;
}

int NavSwapOptionList::heightForWidth(int width) const
{
    int bottom = 0;
    for (const QRect &rect : layoutFor(width)) {
        // QRect::bottom() is the last row inside the rectangle, one less than y plus height. An
        // empty list gives 0.
        bottom = std::max(bottom, rect.bottom() + 1);
    }
    return bottom;
}

void NavSwapOptionList::resizeEvent(QResizeEvent *)
{
    const QList<QRect> rects = layoutFor(width());
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cards[i]->setGeometry(rects[i]);
    }
}

// --- NavSlotCustomizer -------------------------------------------------------------

NavSlotCustomizer::NavSlotCustomizer(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_store(*deps.store)
    , m_ticker(deps.ticker ? *deps.ticker : TickerProvider::system())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A tapped card flies to the selected slot before it is committed, while an option dropped on
    // the replica is committed at once to the slot under it.
    m_list
        = new NavSwapOptionList([this](const NavSlotOption &option, QWidget *card) { assignFromRow(option, card); }, deps.scheduler, this);
    layout->addWidget(m_list);
    layout->addSpacing(26);
    NavBarReplica::Callbacks callbacks;
    callbacks.select = [this](int slot) { setSelectedSlot(slot); };
    callbacks.swap = [this](int slot, QWidget *item) { swap(slot, item); };
    callbacks.commit = [this](int slot, const NavSlotOption &option) { commit(slot, option); };
    m_replica = new NavBarReplica(callbacks, m_ticker, this);
    m_replica->setMinimumHeight(NavBarReplica::kHeight + kReplicaGap);
    layout->addWidget(m_replica);
    auto *captionLabel = new QLabel(caption(), this);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setWordWrap(true);
    captionLabel->setFont(fontPx(12.5));
    captionLabel->setStyleSheet(QStringLiteral("color: %1;").arg(toQColor(AppColors::textMuted()).name()));
    layout->addWidget(captionLabel);
    connect(&m_store, &TabConfigStore::changed, this, &NavSlotCustomizer::rebuild);
    // The replica starts with the default options, so this first call brings in the stored ones.
    rebuild();
}

void NavSlotCustomizer::rebuild()
{
    m_list->setOptions(navSlotOffered(m_store));
    QMap<int, NavSlotOption> options;
    for (int slot : TabConfigStore::customizableSlots()) {
        options.insert(slot, TabConfigStore::optionFor(m_store.tabForSlot(slot), TabConfigStore::defaultFor(slot)));
    }
    m_replica->setOptions(options);
    // The replica places its hint again from the kept selection, which a change in the store does
    // not reset.
    m_replica->setSelectedSlot(m_selectedSlot);
}

void NavSlotCustomizer::commit(int slot, const NavSlotOption &option)
{
    // Only the store is written; the list and the replica follow through its changed signal.
    m_store.setSlot(slot, option.tab);
}

void NavSlotCustomizer::setSelectedSlot(int slot)
{
    m_selectedSlot = slot;
    m_replica->setSelectedSlot(slot);
}

void NavSlotCustomizer::assignFromRow(const NavSlotOption &option, QWidget *card)
{
    // One flight at a time: cards tapped while another is in the air are ignored.
    if (m_flying) {
        return;
    }
    const QRectF start = globalRectOf(card);
    const QRectF end = globalRectOf(m_replica->item(m_selectedSlot));
    // Without a start or an end on screen there is nothing to fly between, so the choice is stored
    // straight away.
    if (start.isEmpty() || end.isEmpty()) {
        commit(m_selectedSlot, option);
        return;
    }
    m_flying = true;
    // The target is fixed at the start, so selecting another slot during the flight does not
    // redirect the option.
    const int slot = m_selectedSlot;
    QPointer<NavSlotCustomizer> self(this);
    runNavSlotFlight(
        this, start,
        [self, slot, option] {
            if (!self) {
                return;
            }
            // Cleared even when the customizer has been hidden meanwhile, or later taps would be
            // ignored for good. In that case the option is not stored.
            self->m_flying = false;
            if (self->isVisible()) {
                self->commit(slot, option);
            }
        },
        option, end);
}

void NavSlotCustomizer::swap(int slot, QWidget *item)
{
    // The swap may outlast the item, so its check goes through a guarded pointer. The choice is
    // written straight to the store without using this widget, which leaves the store as the one
    // object that must still exist.
    QPointer<QWidget> held(item);
    TabConfigStore *store = &m_store;
    runNavSlotQuickSwap(
        item, [held] { return held && held->isVisible(); },
        [store, slot](const NavSlotOption &option) { store->setSlot(slot, option.tab); }, navSlotOffered(m_store));
}
