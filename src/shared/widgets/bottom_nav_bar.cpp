/*
 * Draws the bottom bar and turns presses on it into signals. A press starts a hold charge; letting
 * go early inside the item reports a tap, while a charge that completes runs the item's hold
 * action instead. Taps leave the bar as a tab number, a hold on a link opens a quick swap that
 * writes to the tab store, and a hold on the seal asks for the customiser. The store's change
 * signal brings new links back in, so the bar keeps no copy of the configuration beyond what its
 * links show. Geometry is derived from the widget's height, which has to come from the preferred
 * height for the current mode.
 */
#include "shared/widgets/bottom_nav_bar.h"

#include "services/navigation/tab_index.h"
#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/nav_slot_glyph.h"
#include "shared/widgets/nav_slot_quick_swap.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextLayout>

#include <cmath>

namespace {

// Height kept above the bar's box. The preferred height adds it, and barRect() and relayout()
// count from it, so the three have to agree on it.
constexpr int kOverflowTop = 12;
constexpr double kNavGlyph = 20;
constexpr int kLabelPx = 10;
constexpr double kNavLineHeight = 1.1;

// Measuring and drawing both take their font from here, so the line counts match what is painted.
QFont labelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(QFont::Bold);
    return font;
}

// Up to `maxLines` centred lines in `box`; the last one fades out at its end when the
// text does not fit.
void drawFadingLabel(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color, int maxLines)
{
    // Lines are stacked at this fixed pitch, not at the font's own line spacing: 10-pixel text
    // gives 11 pixels a line, the same figure the callers use to reserve the label's height.
    const double lineHeight = font.pixelSize() * kNavLineHeight;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    // Setting the width is what decides how much text a line takes, so it has to happen before the
    // next line is created. An invalid line means the text is used up; an empty text can leave the
    // list empty.
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(box.width());
        lines << line;
    }
    layout.endLayout();
    // The last line made ends before the text does when the line limit cut it off. With a limit of
    // two, a 19-character text whose second line starts at 8 and holds 6 ends at 14, so 5
    // characters are left over and that line fades.
    const bool overflows = !lines.isEmpty() && lines.last().textStart() + lines.last().textLength() < text.size();
    painter.save();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QTextLine &line = lines[i];
        const double y = box.top() + i * lineHeight;
        // A wrapped line's range includes the space it broke at; trimming it keeps the centring
        // true.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        const bool fade = overflows && i == lines.size() - 1;
        const QRectF lineBox(box.left(), y, box.width(), lineHeight);
        // The last line that does not hold the rest fades out at its end.
        drawFadingLine(painter, lineBox, fade ? text.mid(line.textStart()) : part, font, color, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    painter.restore();
}

// Counts the lines drawFadingLabel() will use, so the wrap settings, font, width and limit have to
// match there. The result is at least 1, which keeps a line's height reserved for an empty label.
int labelLines(const QString &text, const QFont &font, double width, int maxLines)
{
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    while (count < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return std::max(1, count);
}

// A soft shadow under a rounded shape: a few widening translucent copies.
void paintSoftShadow(QPainter &painter, const QRectF &shape, double radius, QPointF offset, double blur, QColor color)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const int steps = 6;
    const int alpha = color.alpha();
    // The widest copy goes down first and the overlaps add up towards the middle. A blur of 18
    // grows the shape by 9, 7.5, 6, 4.5, 3 and 1.5; an alpha of 34 gives each copy 34 / 7 = 4,
    // about 23 where all six overlap. The floor of 1 keeps a very faint colour from dividing down
    // to nothing.
    for (int i = steps; i >= 1; --i) {
        const double grow = blur / 2 * i / steps;
        QColor layer = color;
        layer.setAlpha(std::max(1, alpha / (steps + 1)));
        painter.setBrush(layer);
        painter.drawRoundedRect(shape.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    painter.restore();
}

} // namespace

// --- NavHoldCharge -------------------------------------------------------------------

NavHoldCharge::NavHoldCharge(TickerProvider &ticker, QObject *parent)
    : QObject(parent)
    , m_controller(ticker, kForward, AnimationController::Options{kReverse})
{
    connect(&m_controller, &AnimationController::valueChanged, this, &NavHoldCharge::changed);
    connect(&m_controller, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // Reaching the end counts just for a charge that is still held and has not fired. The
        // charge does not run the action itself: the item answers charged() by calling fire().
        if (status == AnimationStatus::Completed && m_charging && !m_fired) {
            m_charging = false;
            Q_EMIT charged();
        }
    });
}

// Restarts from 0 even when an earlier underline is still fading. Clearing the fired flag also
// switches the underline back from fading to growing.
void NavHoldCharge::start()
{
    m_fired = false;
    m_charging = true;
    m_controller.forward(0.0);
}

void NavHoldCharge::cancel()
{
    m_charging = false;
    // After a hold has fired, the fade belongs to fire(), so a release just ends the charge. The
    // fired flag stays set until the next start(), which lets the release handler tell a finished
    // hold from a tap.
    if (!m_fired) {
        m_controller.reverse();
    }
}

void NavHoldCharge::fire(const std::function<void()> &action)
{
    // Set before the action runs, so a release or a loss of focus that arrives during the action
    // already sees the hold as fired.
    m_fired = true;
    m_charging = false;
    Haptics::mediumImpact();
    Q_EMIT changed();
    if (action) {
        action();
    }
    // The line shows in full, then fades.
    m_controller.setValue(1.0);
    // With the fired flag set, this run back to 0 lowers the underline's opacity and leaves its
    // width full.
    m_controller.reverse();
}

// One controller value drives both phases: before firing it is the width at full opacity, after
// firing it is the opacity at full width.
double NavHoldCharge::underlineWidth() const
{
    return m_fired ? 1.0 : Curves::easeIn().transform(std::clamp(m_controller.value(), 0.0, 1.0));
}

double NavHoldCharge::underlineOpacity() const
{
    return m_fired ? Curves::easeIn().transform(std::clamp(m_controller.value(), 0.0, 1.0)) : 1.0;
}

// --- NavBarItem ----------------------------------------------------------------------

NavBarItem::NavBarItem(TickerProvider &ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_charge(ticker)
{
    // Focus comes by Tab and not by a click, so tapping an item does not bring up the focus ring.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    connect(&m_charge, &NavHoldCharge::changed, this, qOverload<>(&QWidget::update));
    connect(&m_charge, &NavHoldCharge::charged, this, [this] {
        // The charge can complete for a press that is still down; a press dropped by a release or
        // a loss of focus fires nothing.
        if (m_pressed && m_holdAction) {
            QPointer<NavBarItem> self(this);
            m_charge.fire([self] {
                if (self) {
                    self->m_holdAction(self->holdContext());
                }
            });
        }
    });
}

void NavBarItem::setSelected(bool selected)
{
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("Selected") : QString());
    update();
}

// The base class is not called, so QAbstractButton's own pressed state and clicked() play no part
// with the mouse; listeners use tapped(). Other buttons are ignored and pass on to the parent.
void NavBarItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    if (m_holdAction) {
        m_charge.start();
    }
}

void NavBarItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = false;
    const bool fired = m_charge.fired();
    m_charge.cancel();
    // A release is a tap when the hold has not fired and the pointer is still over the item. Let
    // go after 200 ms of the 500, the underline shrinks back and the tap goes out; after a
    // completed hold there is no tap.
    if (!fired && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
    }
}

void NavBarItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT tapped();
        return;
    case Qt::Key_Menu:
        // The hold, from the keyboard.
        if (m_holdAction) {
            // Runs the action at once, with no charge, haptic or underline.
            m_holdAction(holdContext());
        }
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void NavBarItem::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    // Losing focus in mid-press drops the press, so the release that follows is no longer a tap.
    if (m_pressed) {
        m_pressed = false;
        m_charge.cancel();
    }
}

// Grows from the middle of the given line: a 66-pixel line at half width is drawn 33 pixels wide
// around the same centre. The thickness is fixed at 3, whatever the height of the rectangle passed
// in.
void NavBarItem::paintUnderline(QPainter &painter, const QRectF &line) const
{
    const double width = line.width() * m_charge.underlineWidth();
    const double opacity = m_charge.underlineOpacity();
    if (width <= 0 || opacity <= 0 || m_charge.value() <= 0) {
        return;
    }
    painter.save();
    painter.setOpacity(opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::primary()));
    painter.drawRoundedRect(QRectF(line.center().x() - width / 2, line.top(), width, 3), 1.5, 1.5);
    painter.restore();
}

// --- QuickLinkItem -------------------------------------------------------------------

QuickLinkItem::QuickLinkItem(int slot, TickerProvider &ticker, QWidget *parent)
    : NavBarItem(ticker, parent)
    , m_slot(slot)
    , m_switch(ticker, kSwitch, AnimationController::Options{std::nullopt, 0.0, 1.0, 1.0})
{
    connect(&m_switch, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void QuickLinkItem::setOption(const NavSlotOption &option)
{
    // An empty label marks an item not filled yet; its first content appears without the switch
    // animation.
    const bool first = m_option.label.isEmpty();
    // The bar refills all its links whenever the store changes, so a link whose look is the same
    // returns here and does not replay its switch.
    if (!first && option.label == m_option.label && option.svgAsset == m_option.svgAsset && option.iconName == m_option.iconName) {
        return;
    }
    if (!first) {
        // The old content has to be saved before the option is overwritten below. A change in the
        // middle of a switch makes the incoming content the outgoing one and starts again from 0.
        m_previous = m_option;
        m_switch.setValue(0.0);
        MotionPolicy::animate(m_switch, 1.0, kSwitch);
    }
    m_option = option;
    setAccessibleName(option.label);
    setText(option.label);
    update();
}

// Shifts in painting alone, with negative values going up; the column is still centred and the
// underline still placed as if both were 0.
void QuickLinkItem::setOffsets(double icon, double label)
{
    m_iconOffset = icon;
    m_labelOffset = label;
    update();
}

QSize QuickLinkItem::sizeHint() const
{
    return QSize(72, BottomNavBar::kFloatingBar);
}

QRectF QuickLinkItem::contentRect() const
{
    // Desktop spacing: 4 px at the sides, 7 above, 4 below.
    return QRectF(rect()).adjusted(4, 7, -4, -4);
}

void QuickLinkItem::paintContent(QPainter &painter, const NavSlotOption &option, double opacity, double scale) const
{
    if (opacity <= 0 || scale <= 0) {
        return;
    }
    const QRectF box = contentRect();
    const QFont font = labelFont(kLabelPx);
    const int lines = labelLines(option.label, font, box.width(), 2);
    // The column is glyph, 2-pixel gap and label, centred in the content box. In a 68-pixel row
    // the box is 57 high; a one-line label makes the column 20 + 2 + 11 = 33, so it starts at 7 +
    // 12 = 19.
    const double labelHeight = lines * kLabelPx * kNavLineHeight;
    const double height = kNavGlyph + 2 + labelHeight;
    const double top = box.top() + (box.height() - height) / 2;
    const QColor color = toQColor(isSelected() ? AppColors::primary() : AppColors::textMuted());

    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    const QPointF centre(box.center().x(), top + height / 2);
    // Moving the origin to the column's centre and back makes the content scale about its own
    // middle instead of the widget's corner.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
    paintNavSlotGlyph(
        painter, QRectF(box.center().x() - kNavGlyph / 2, top + m_iconOffset, kNavGlyph, kNavGlyph), option, color, kNavGlyph);
    drawFadingLabel(
        painter, QRectF(box.left(), top + kNavGlyph + 2 + m_labelOffset, box.width(), labelHeight), option.label, font, color, 2);
    painter.restore();
}

void QuickLinkItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = std::clamp(m_switch.value(), 0.0, 1.0);
    if (m_previous && t < 1.0) {
        // The old content eases from full size and opacity down to 0.6 and nothing as t runs from
        // 0 to 1. It stays stored afterwards, and the test on t is what stops it being drawn.
        const double out = Curves::easeIn().transform(1.0 - t);
        paintContent(painter, *m_previous, out, 0.6 + 0.4 * out);
    }
    // The back curve overshoots, so the new content grows slightly past full size before it
    // settles; its opacity follows t directly and does not overshoot.
    const double in = t >= 1.0 ? 1.0 : Curves::easeOutBack().transform(t);
    paintContent(painter, m_option, t, 0.6 + 0.4 * in);

    const QRectF box = contentRect();
    const QFont font = labelFont(kLabelPx);
    // Repeats the column height of paintContent() to find its bottom edge, and has to change with
    // it. For one line in a 68-pixel row that is 7 + (57 + 33) / 2 = 52, so the underline sits at
    // 58 to 61.
    const double height = kNavGlyph + 2 + labelLines(m_option.label, font, box.width(), 2) * kLabelPx * kNavLineHeight;
    const double bottom = box.top() + (box.height() + height) / 2;
    paintUnderline(painter, QRectF(0, bottom + 6, width(), 3));
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 16, 16);
    }
}

// --- SealItem ------------------------------------------------------------------------

SealItem::SealItem(TickerProvider &ticker, QWidget *parent)
    : NavBarItem(ticker, parent)
    , m_disc(new QWidget(this))
{
    setAccessibleName(QStringLiteral("Bible"));
    setText(QStringLiteral("Bible"));
    // The child paints nothing: it marks the disc's place, so that the hold action gets a view
    // with the disc's rectangle rather than the whole item's. Mouse events go through it to the
    // item.
    m_disc->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SealItem::setLift(double lift, double labelOffset)
{
    m_lift = lift;
    m_labelOffset = labelOffset;
    // The lift moves the disc without resizing the item, so the child is placed again by hand; the
    // null event tells the handler to skip the base class.
    resizeEvent(nullptr);
    update();
}

QRectF SealItem::discRect() const
{
    // Centres disc, gap and label in the 96-pixel box, then raises them. The column is 66 + 4 +
    // 12.1 = 82.1, so the disc's top is 12 + 6.95 less the lift: 14.95 for a lift of 4, 8.95 for
    // 10. The 11 is the label's pixel size in paintEvent().
    const double column = kDisc + 4 + 11 * kNavLineHeight;
    const double top = kGlowMargin + (kBox - column) / 2 - m_lift;
    return QRectF((width() - kDisc) / 2.0, top, kDisc, kDisc);
}

void SealItem::resizeEvent(QResizeEvent *event)
{
    if (event) {
        NavBarItem::resizeEvent(event);
    }
    m_disc->setGeometry(discRect().toRect());
}

void SealItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF disc = discRect();
    const bool selected = isSelected();
    if (selected) {
        // The glow: the primary colour at 28 %, blurred 18 and spread 1.
        QColor glow = toQColor(AppColors::primary());
        QRadialGradient gradient(disc.center(), kDisc / 2.0 + 1 + 18);
        // The gradient's radius is 33 + 1 + 18 = 52 and the spread disc ends at 34 / 52, about
        // 0.65. Starting the fade at nine tenths of that, about 31 pixels out, hides its beginning
        // under the disc.
        const double inner = (kDisc / 2.0 + 1) / (kDisc / 2.0 + 1 + 18);
        glow.setAlphaF(0.28);
        gradient.setColorAt(inner * 0.9, glow);
        glow.setAlphaF(0);
        gradient.setColorAt(1.0, glow);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(disc.center(), kDisc / 2.0 + 19, kDisc / 2.0 + 19);
    }
    painter.setPen(Qt::NoPen);
    // An opaque-looking base goes over the glow and under the image, so the glow shows just around
    // the disc.
    painter.setBrush(toQColor(AppColors::background()));
    painter.drawEllipse(disc);
    paintImageInCircle(painter, appSealImage(), disc, 1.3, selected ? 1.0 : 0.72);
    const double border = selected ? 2.5 : 1.5;
    painter.setPen(QPen(toQColor(selected ? AppColors::primary() : AppColors::borderLight()), border));
    painter.setBrush(Qt::NoBrush);
    // Insetting by half the pen keeps the stroke inside the disc, so its outer edge stays put when
    // the border goes from 1.5 to 2.5.
    painter.drawEllipse(disc.adjusted(border / 2, border / 2, -border / 2, -border / 2));

    const QFont font = labelFont(11);
    const QRectF label(0, disc.bottom() + 4 + m_labelOffset, width(), 11 * kNavLineHeight);
    painter.setFont(font);
    painter.setPen(toQColor(selected ? AppColors::primary() : AppColors::textMuted()));
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("Bible"));
    paintUnderline(painter, QRectF((width() - kDisc) / 2.0, label.bottom() + 6, kDisc, 3));
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(disc.adjusted(-4, -4, 4, 4));
    }
}

// --- BottomNavBar --------------------------------------------------------------------

BottomNavBar::BottomNavBar(TabConfigStore &config, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_config(config)
    , m_seal(new SealItem(ticker, this))
{
    markShellChrome(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // The slots have to come in left-to-right order and number at least four: the tab order below
    // and relayout() go by position in this list.
    for (int slot : TabConfigStore::customizableSlots()) {
        auto *link = new QuickLinkItem(slot, ticker, this);
        // The tab is read when the tap happens, so a link whose slot was swapped leads to its new
        // tab.
        connect(link, &QuickLinkItem::tapped, this, [this, link] { Q_EMIT tabTapped(link->option().tab); });
        link->setHoldAction([this, slot](QWidget *context) { swapSlot(slot, context); });
        m_links << link;
    }
    // Tab order follows the bar from left to right, the seal in the middle.
    setTabOrder(m_links[0], m_links[1]);
    setTabOrder(m_links[1], m_seal);
    setTabOrder(m_seal, m_links[2]);
    setTabOrder(m_links[2], m_links[3]);
    connect(m_seal, &SealItem::tapped, this, [this] { Q_EMIT tabTapped(TabIndex::Bible); });
    // The origin is an empty rectangle when none can be worked out for the disc.
    m_seal->setHoldAction([this](QWidget *context) { Q_EMIT customizerRequested(pushOriginRect(context).value_or(QRectF())); });
    connect(&m_config, &TabConfigStore::changed, this, &BottomNavBar::fillSlots);
    fillSlots();
    relayout();
}

void BottomNavBar::fillSlots()
{
    for (QuickLinkItem *link : std::as_const(m_links)) {
        const int tab = m_config.tabForSlot(link->slot());
        link->setOption(TabConfigStore::optionFor(tab, TabConfigStore::defaultFor(link->slot())));
        // Has to follow setOption(), since it compares the tab the link now holds. A slot swapped
        // away from the current tab loses its highlight here, and one swapped to it gains it.
        link->setSelected(link->option().tab == m_selectedTab);
    }
}

void BottomNavBar::swapSlot(int slot, QWidget *context)
{
    const QList<NavSlotOption> options = navSlotOffered(m_config);
    QPointer<BottomNavBar> self(this);
    // The choice is written through the store's address and does not need the bar, which may be
    // gone by then; the store has to outlive the swap. The links are not touched here but refill
    // when the store reports a change.
    TabConfigStore *config = &m_config;
    runNavSlotQuickSwap(
        context, [self] { return self && self->isVisible(); },
        [config, slot](const NavSlotOption &option) { config->setSlot(slot, option.tab); }, options);
}

void BottomNavBar::setSelectedTab(int tab)
{
    // Kept so that a later refill can restore the highlight. A tab that no link holds and that is
    // not the Bible leaves nothing highlighted.
    m_selectedTab = tab;
    for (QuickLinkItem *link : std::as_const(m_links)) {
        link->setSelected(link->option().tab == tab);
    }
    m_seal->setSelected(tab == TabIndex::Bible);
}

void BottomNavBar::setAttached(bool attached)
{
    if (attached == m_attached) {
        return;
    }
    m_attached = attached;
    // Places the children for the present height. The preferred height differs between the modes
    // and nothing here resizes the bar, so its owner has to apply the new one.
    relayout();
    update();
}

// With a bottom inset of 20, the attached bar asks for 12 + 82 + 20 = 114 and the floating one for
// 12 + 2 + 96 + 20 = 130.
int BottomNavBar::preferredHeight(double bottomInset) const
{
    const int inset = int(std::lround(bottomInset));
    return kOverflowTop + (m_attached ? kAttachedBox + inset : 2 + kFloatingBox + inset);
}

QRectF BottomNavBar::barRect() const
{
    // The inset is not stored but recovered as the height left after the fixed parts. At a height
    // of 114 it is 20, so the bar starts at 36 and is 78 high, its surface running on through the
    // inset to the bottom edge.
    if (m_attached) {
        return QRectF(0, height() - kAttachedBar - (height() - kOverflowTop - kAttachedBox), width(),
            kAttachedBar + (height() - kOverflowTop - kAttachedBox));
    }
    // At a height of 130 the inset is again 20: the bar spans 42 to 110 and the inset below it
    // stays clear.
    const double inset = height() - kOverflowTop - 2 - kFloatingBox;
    return QRectF(16, height() - inset - kFloatingBar, width() - 32, kFloatingBar);
}

void BottomNavBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void BottomNavBar::relayout()
{
    const QRectF bar = barRect();
    // The row: the bar's height without the inset of an attached bar.
    const double rowHeight = m_attached ? kAttachedBar : kFloatingBar;
    // A floating bar 400 wide spans 16 to 384, so each link gets (368 - 88) / 4 = 70. They start
    // at 16, 86, 244 and 314, leaving 156 to 244 free around the seal. A bar narrower than the gap
    // gives links of no width, not a negative one.
    const double linkWidth = std::max(0.0, (bar.width() - kSealGap) / 4);
    for (qsizetype i = 0; i < m_links.size(); ++i) {
        const double x = bar.left() + i * linkWidth + (i >= 2 ? kSealGap : 0);
        m_links[i]->setGeometry(QRectF(x, bar.top(), linkWidth, rowHeight).toRect());
        if (m_attached) {
            m_links[i]->setOffsets(-3, 2);
        } else {
            m_links[i]->setOffsets(-3, -3);
        }
    }
    const double boxTop = m_attached ? kOverflowTop : kOverflowTop + 2;
    // The item is the 96-pixel box widened by the glow margin to 120 each way; discRect() adds the
    // same margin back.
    m_seal->setGeometry(QRectF((width() - SealItem::kBox) / 2.0, boxTop, SealItem::kBox, SealItem::kBox)
                            .adjusted(-SealItem::kGlowMargin, -SealItem::kGlowMargin, SealItem::kGlowMargin, SealItem::kGlowMargin)
                            .toRect());
    if (m_attached) {
        m_seal->setLift(10, 3);
    } else {
        m_seal->setLift(4, 1);
    }
    // Pointer events on the bar and the seal only: the clear strip above the bar lets
    // them through to the page.
    QRegion mask(bar.adjusted(-24, -14, 24, 24).toAlignedRect());
    // The seal rises above the bar and is added after it has been placed. The mask clips painting
    // too, so the room around the bar has to hold the floating shadow, which reaches 9 to the
    // sides and 17 below.
    mask += m_seal->geometry();
    setMask(mask);
}

void BottomNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    const QColor surface = toQColor(AppColors::surface());
    const QColor border = toQColor(AppColors::border());
    if (m_attached) {
        painter.fillRect(bar, surface);
        painter.setPen(QPen(border, 1));
        // Half a pixel in, a 1-pixel line covers one row of pixels instead of blurring over two.
        // The top and sides get a line, the bottom none.
        painter.drawLine(bar.topLeft() + QPointF(0, 0.5), bar.topRight() + QPointF(0, 0.5));
        painter.drawLine(bar.topLeft() + QPointF(0.5, 0), bar.bottomLeft() + QPointF(0.5, 0));
        painter.drawLine(bar.topRight() - QPointF(0.5, 0), bar.bottomRight() - QPointF(0.5, 0));
        return;
    }
    // Painted first, so the bar covers its middle and just the rim shows.
    paintSoftShadow(painter, bar, 34, QPointF(0, 8), 18, QColor(0, 0, 0, 0x22));
    painter.setPen(QPen(border, 1));
    painter.setBrush(surface);
    // A radius of 34 is half the bar's 68, which rounds the ends into half circles.
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 34, 34);
}
