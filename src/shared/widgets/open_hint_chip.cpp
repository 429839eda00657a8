/*
 * Draws a family of pill-shaped chips and badges that take their size from their text. The
 * tappable ones share a base class in which one flag governs clicks, pointer, keyboard focus and
 * the tint for press, hover and focus. Two kinds own an animation controller, one to pop in on its
 * first show and one to turn a ring while no progress is known, and both are started through
 * MotionPolicy. The paddings summed in a sizeHint appear again in the matching painting code, so
 * the two have to change together.
 */
#include "shared/widgets/open_hint_chip.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/pinch_gesture_tracker.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// The result has whatever weight is passed; bold is only the default. The weight is set after
// fontPx and so replaces the one that came with the font.
QFont boldFont(const QWidget *widget, double px, QFont::Weight weight = QFont::Bold)
{
    QFont font = fontPx(px, widget->font());
    font.setWeight(weight);
    return font;
}

QPainterPath stadium(const QRectF &box)
{
    QPainterPath path;
    // A radius of half the height makes the ends full half circles: a box 34 px high gets a radius
    // of 17.
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void strokeStadium(QPainter &painter, const QRectF &box, const QColor &color)
{
    // A stroke lies half on each side of its path, so the half-pixel inset keeps the 1 px line
    // inside the box. A height of 34 gives a path 33 high with a radius of 16.5.
    const QRectF line = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, line.height() / 2, line.height() / 2);
}

double advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

// --- KitChip -----------------------------------------------------------------------

KitChip::KitChip(std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_onTap(std::move(onTap))
{
    // Makes the button repaint when the pointer enters or leaves, which the hover tint in paintInk
    // depends on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_tappable && m_onTap) {
            // The callback may delete this chip and m_onTap with it; the local copy keeps the
            // function alive until it returns.
            const auto onTap = m_onTap;
            onTap();
        }
    });
    // Without a handler the chip starts as plain display. A subclass may call this again with a
    // stricter rule, as LibraryPartChip does.
    setTappable(bool(m_onTap));
}

void KitChip::setTappable(bool tappable)
{
    m_tappable = tappable;
    // A chip that cannot be tapped is not disabled: it lets the mouse through to what lies behind
    // it and drops out of the Tab order. The clicked handler tests the flag as well, so a click()
    // from code does nothing either.
    setEnabled(true);
    setAttribute(Qt::WA_TransparentForMouseEvents, !tappable);
    setFocusPolicy(tappable ? Qt::TabFocus : Qt::NoFocus);
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void KitChip::paintStadiumChip(QPainter &painter, const QPen &line, const QBrush &fill, const QColor &ink, const QColor &textColour) const
{
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = shape.height() / 2;
    painter.setPen(line);
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    // The tint lies over fill and outline but under the text, which keeps its full colour.
    paintInk(painter, shape, radius, ink);
    painter.setPen(textColour);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void KitChip::paintInk(QPainter &painter, const QRectF &shape, double radius, const QColor &ink) const
{
    if (!m_tappable) {
        return;
    }
    // The states do not add up; the first that applies wins. A focused chip under the pointer gets
    // 0.08, not 0.1 or 0.18, and 0.16 once it is pressed.
    const double alpha = isDown() ? 0.16 : (underMouse() ? 0.08 : (hasFocus() ? 0.1 : 0.0));
    if (alpha <= 0) {
        return;
    }
    QColor overlay = ink;
    overlay.setAlphaF(alpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(overlay);
    painter.drawRoundedRect(shape, radius, radius);
}

// --- KitTextButton -----------------------------------------------------------------

namespace {

constexpr int kKitTextButtonHeight = 36;
constexpr double kKitTextButtonPadX = 12;
constexpr double kKitTextButtonIconGap = 6;

} // namespace

KitTextButton::KitTextButton(const QString &label, const QString &icon, double iconSize, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_icon(icon)
    , m_iconSize(iconSize)
{
    setText(label);
    setFont(fontPx(14, QFont::DemiBold));
    setAccessibleName(label);
}

QSize KitTextButton::sizeHint() const
{
    const double iconPart = m_icon.isEmpty() ? 0 : m_iconSize + kKitTextButtonIconGap;
    // Rounded up so that the label is never short of a fraction of a pixel. An 18 px icon and a
    // label of 50.2 px give 24 + 24 + 50.2 = 98.2, hence 99.
    return QSize(int(std::ceil(2 * kKitTextButtonPadX + iconPart + QFontMetricsF(font()).horizontalAdvance(text()))), kKitTextButtonHeight);
}

void KitTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QColor ink = toQColor(AppColors::primary());
    paintInk(painter, box, box.height() / 2, ink);
    const double textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    const double iconPart = m_icon.isEmpty() ? 0 : m_iconSize + kKitTextButtonIconGap;
    // Icon, gap and label are centred as one group. In a box 120 px wide, an 18 px icon and a 50
    // px label start at (120 - 24 - 50) / 2 = 23, and the label follows at 47.
    double x = (box.width() - iconPart - textWidth) / 2;
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(x, (box.height() - m_iconSize) / 2, m_iconSize, m_iconSize), m_icon, ink, m_iconSize);
        x += iconPart;
    }
    painter.setPen(ink);
    painter.setFont(font());
    // The extra pixel of width leaves room for rounding at the last letter.
    painter.drawText(QRectF(x, 0, textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

// --- OpenHintChip ------------------------------------------------------------------

OpenHintChip::OpenHintChip(const QString &accessibleLabel, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : KitChip(std::move(onTap), parent)
    // Room above 1 for the ease-out-back overshoot.
    , m_pop(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), 220ms, AnimationController::Options{.upperBound = 2.0}, this))
    , m_effect(new TransformEffect(this))
{
    // The accessible name comes from the caller and can say more than the short word painted on
    // the chip.
    setAccessibleName(accessibleLabel);
    setText(QStringLiteral("Open"));
    setFont(boldFont(this, 11, QFont::Bold));
    setGraphicsEffect(m_effect);
    // The shadow reaches beyond the pill: the chip keeps room for it.
    setContentsMargins(4, 3, 4, 6);
    const auto apply = [this](double v) {
        // The value runs past 1 during the overshoot. Opacity is clamped, but the scale follows
        // it: 0 gives 0.7, 1 gives full size and 1.1 gives 1.03.
        m_effect->setOpacity(std::clamp(v, 0.0, 1.0));
        m_effect->setScale(0.7 + 0.3 * v);
    };
    connect(m_pop, &AnimationController::valueChanged, this, apply);
    // No valueChanged comes for the starting value, so it is applied by hand; otherwise the chip
    // would be drawn at full size before its entrance.
    apply(0.0);
}

double OpenHintChip::popIn() const
{
    return m_pop->value();
}

bool OpenHintChip::event(QEvent *event)
{
    // Pops in once, when first shown.
    if (event->type() == QEvent::Show && !m_started) {
        // Set before the animation starts and not reset, so a chip that is hidden and shown again
        // stays as it is.
        m_started = true;
        MotionPolicy::animate(*m_pop, 1.0, 220ms, Curves::easeOutBack());
    }
    return KitChip::event(event);
}

QSize OpenHintChip::sizeHint() const
{
    const QMargins m = contentsMargins();
    // Left padding, icon, gap, label and right padding are rounded up before the margins are
    // added. A label of 28.3 px gives 60.3, hence 61, and 69 with the margins; the height is 22 +
    // 9 = 31.
    return QSize(int(std::ceil(8 + 12 + 3 + advance(font(), text()) + 9)) + m.left() + m.right(), 22 + m.top() + m.bottom());
}

void OpenHintChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted height of 31 the margins leave 22, so the fixed radius of 11 used below makes
    // fully round ends.
    const QRectF pill = QRectF(rect()).marginsRemoved(contentsMargins());
    paintBoxShadow(painter, pill, 11, BoxShadowSpec{Color::argb(0x40000000), QPointF(0, 1), 4, 0});
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::accent()));
    painter.drawRoundedRect(pill, 11, 11);
    // The ink is derived from the accent colour, so that icon and label stay readable when the
    // palette changes.
    const QColor ink = toQColor(legibleOn(AppColors::accent()));
    paintInk(painter, pill, 11, ink);
    MaterialIcons::paint(painter, QRectF(pill.left() + 8, pill.top(), 12, pill.height()), QStringLiteral("open_in_new"), ink, 12);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(pill.adjusted(8 + 12 + 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// --- LabeledPill -------------------------------------------------------------------

LabeledPill::LabeledPill(const QString &icon, const QString &label, std::function<void()> onTap, QWidget *parent)
    : KitChip(std::move(onTap), parent)
    , m_icon(icon)
{
    setText(label);
    setAccessibleName(label);
    setFont(boldFont(this, 13));
}

QSize LabeledPill::sizeHint() const
{
    // textStart() is shared with the painting, so the measured and the drawn label begin at the
    // same place. A 50 px label makes 34 + 50 + 14 = 98 with an icon and 14 + 50 + 14 = 78 without
    // one.
    return QSize(int(std::ceil(textStart() + advance(font(), text()) + 14)), 34);
}

double LabeledPill::textStart() const
{
    // Without an icon the label starts where the icon would.
    return m_icon.isEmpty() ? 14 : 12 + 16 + 6;
}

void LabeledPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.fillPath(stadium(box), toQColor(AppColors::surface()));
    // Painted between fill and border, so that the tint does not discolour the line.
    paintInk(painter, box, box.height() / 2, toQColor(AppColors::text()));
    strokeStadium(painter, box, toQColor(AppColors::border()));
    if (!m_icon.isEmpty()) {
        MaterialIcons::paint(painter, QRectF(12, 0, 16, box.height()), m_icon, toQColor(AppColors::secondary()), 16);
    }
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(box.adjusted(textStart(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// --- FreeOfflineBadge --------------------------------------------------------------

FreeOfflineBadge::FreeOfflineBadge(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    QFont font = boldFont(this, 10.5);
    // The spacing is part of the widget's font, so the width measured in sizeHint includes it and
    // matches the drawn text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    setFont(font);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FreeOfflineBadge::sizeHint() const
{
    // The label starts at 9 + 13 + 5 = 27, the same offset that paintEvent uses. A label of 60.5
    // px gives 97.5, hence 98.
    return QSize(int(std::ceil(9 + 13 + 5 + advance(font(), m_label) + 10)), 24);
}

void FreeOfflineBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.fillPath(stadium(box), toQColor(AppColors::surface()));
    strokeStadium(painter, box, toQColor(AppColors::border()));
    const QColor muted = toQColor(AppColors::textMuted());
    MaterialIcons::paint(painter, QRectF(9, 0, 13, box.height()), QStringLiteral("cloud_off"), muted, 13);
    painter.setFont(font());
    painter.setPen(muted);
    painter.drawText(box.adjusted(9 + 13 + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// --- LibraryPartChip ---------------------------------------------------------------

LibraryPartChip::LibraryPartChip(const QString &outlinedIcon, const QString &filledIcon, const QString &label, LibraryPartState state,
    double progress, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : KitChip(onTap, parent)
    , m_outlined(outlinedIcon)
    , m_filled(filledIcon)
    , m_label(label)
    , m_state(state)
    , m_progress(progress)
    , m_spin(new AnimationController(ticker ? *ticker : TickerProvider::system(), 1400ms, this))
{
    setText(label);
    setFont(boldFont(this, 12, QFont::DemiBold));
    // On screen only the colour and the mark tell the state, so the accessible name carries it in
    // words.
    setAccessibleName(label + QLatin1Char(' ') + libraryPartSpoken(state));
    // Replaces the choice made by the base constructor: the state also has a say, not just the
    // presence of a handler. onTap is copied into the base, not moved, because it is still tested
    // here.
    setTappable(libraryPartTappable(state, bool(onTap)));
    connect(m_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, [this] {
        // A change of the motion policy matters only to a ring that should turn or one that is
        // still turning; other chips leave their controller alone.
        if (ringSpins() || m_spin->isAnimating()) {
            MotionPolicy::syncEndless(this, *m_spin);
        }
    });
}

LibraryPartChip::~LibraryPartChip() = default;

bool LibraryPartChip::ringSpins() const
{
    // Zero, a negative value and NaN all count as no known progress. paintEvent decides by the
    // same comparison, so the ring turns exactly when the open arc is drawn.
    return m_state == LibraryPartState::busy && !(m_progress > 0);
}

Color LibraryPartChip::inkColor() const
{
    switch (m_state) {
    case LibraryPartState::unavailable:
        return AppColors::textMuted();
    case LibraryPartState::installed:
        return accentOn(AppColors::surface());
    default:
        // A busy chip ends up here too, so its ring and label share the secondary text colour.
        return AppColors::textSecondary();
    }
}

bool LibraryPartChip::event(QEvent *event)
{
    const bool handled = KitChip::event(event);
    // Runs on hide as well as on show, after the base has handled the event, so that the endless
    // turn can be matched to the chip's visibility.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && ringSpins()) {
        MotionPolicy::syncEndless(this, *m_spin);
    }
    return handled;
}

QSize LibraryPartChip::sizeHint() const
{
    return QSize(int(std::ceil(10 + 14 + 5 + advance(font(), m_label) + 11)), 28);
}

void LibraryPartChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const bool installed = m_state == LibraryPartState::installed;
    const Color ink = inkColor();
    if (installed) {
        painter.fillPath(stadium(box), toQColor(ink.withOpacity(0.10)));
        strokeStadium(painter, box, toQColor(ink.withOpacity(0.55)));
    } else {
        strokeStadium(painter, box, toQColor(AppColors::border()));
    }
    paintInk(painter, box, box.height() / 2, toQColor(ink));
    const QRectF mark(10, (box.height() - 14) / 2, 14, 14);
    if (m_state == LibraryPartState::busy) {
        QPen ring(toQColor(ink), 2);
        ring.setCapStyle(Qt::RoundCap);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The inset leaves a circle of 11 px in the 14 px mark; with its 2 px pen the ring is 13
        // px wide and stays within the space of the icon it replaces.
        const QRectF circle = mark.adjusted(1.5, 1.5, -1.5, -1.5);
        // drawArc counts in sixteenths of a degree, from 3 o'clock and counterclockwise, so 90 *
        // 16 is the top and a negative span runs clockwise. A progress of 0.25 spans -1440 and
        // ends at 3 o'clock; values above 1 close the circle.
        if (m_progress > 0) {
            // From 12 o'clock, clockwise.
            painter.drawArc(circle, 90 * 16, -int(std::lround(std::clamp(m_progress, 0.0, 1.0) * 360 * 16)));
        } else {
            // A three-quarter arc whose start moves clockwise with the spin. At 0.5 it starts at
            // -2880 + 1440 = -1440, which is 6 o'clock.
            painter.drawArc(circle, int(std::lround(-m_spin->value() * 360 * 16)) + 90 * 16, -270 * 16);
        }
    } else {
        MaterialIcons::paint(painter, mark, installed ? m_filled : m_outlined, toQColor(ink), 14);
    }
    painter.setFont(font());
    painter.setPen(toQColor(ink));
    painter.drawText(box.adjusted(10 + 14 + 5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// --- LibraryPartChips --------------------------------------------------------------

LibraryPartChips::LibraryPartChips(LibraryPartState textState, LibraryPartState narrationState, double textProgress,
    double narrationProgress, std::function<void()> onText, std::function<void()> onNarration, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_text(new LibraryPartChip(QStringLiteral("notes"), QStringLiteral("article"), QStringLiteral("Text"), textState, textProgress,
          std::move(onText), this, ticker))
    , m_narration(new LibraryPartChip(QStringLiteral("headset"), QStringLiteral("headphones"), QStringLiteral("Narration"), narrationState,
          narrationProgress, std::move(onNarration), this, ticker))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Tells a layout to ask heightForWidth, without which the wrapped arrangement would get the
    // height of a single row.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LibraryPartChips::sizeHint() const
{
    const QSize a = m_text->sizeHint();
    const QSize b = m_narration->sizeHint();
    return QSize(a.width() + 8 + b.width(), std::max(a.height(), b.height()));
}

int LibraryPartChips::heightForWidth(int width) const
{
    const QSize a = m_text->sizeHint();
    const QSize b = m_narration->sizeHint();
    // Chips 80 and 110 px wide need 198 px with the gap. A width of 200 keeps one row of 28 px; a
    // width of 190 wraps them to 28 + 8 + 28 = 64.
    return a.width() + 8 + b.width() <= width ? std::max(a.height(), b.height()) : a.height() + 8 + b.height();
}

void LibraryPartChips::resizeEvent(QResizeEvent *)
{
    const QSize a = m_text->sizeHint();
    const QSize b = m_narration->sizeHint();
    // The same test as in heightForWidth, and it has to stay the same, or the chips would be
    // placed for another height than the one reported. In one row they are laid from the right: at
    // a width of 300, chips of 80 and 110 px start at 102 and 190.
    if (a.width() + 8 + b.width() <= width()) {
        m_narration->setGeometry(width() - b.width(), 0, b.width(), b.height());
        m_text->setGeometry(width() - b.width() - 8 - a.width(), 0, a.width(), a.height());
    } else {
        // Wrapped: each chip on its own line, still at the trailing end.
        m_text->setGeometry(width() - a.width(), 0, a.width(), a.height());
        m_narration->setGeometry(width() - b.width(), a.height() + 8, b.width(), b.height());
    }
}

// --- MarqueeChipView ---------------------------------------------------------------

MarqueeChipView::MarqueeChipView(const MarqueeChip &chip, QWidget *parent)
    : KitChip(chip.onTap, parent)
    , m_color(chip.color)
{
    setText(chip.label);
    setAccessibleName(chip.label);
    setFont(boldFont(this, 13));
}

QSize MarqueeChipView::sizeHint() const
{
    return QSize(int(std::ceil(16 + advance(font(), text()) + 16)), 38);
}

void MarqueeChipView::paintFace(QPainter &painter, bool withInk) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.fillPath(stadium(box), toQColor(m_color.withOpacity(0.14)));
    // Without ink the face shows no press, hover or focus tint, so it looks the same whatever the
    // pointer and the keyboard are doing.
    if (withInk) {
        paintInk(painter, box, box.height() / 2, toQColor(m_color));
    }
    strokeStadium(painter, box, toQColor(m_color.withOpacity(0.40)));
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(box, Qt::AlignCenter, text());
}

void MarqueeChipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFace(painter, true);
}

// --- ZoomBadge ---------------------------------------------------------------------

namespace {
// Space on each side between the pill and the widget's edge, where the shadow is painted. sizeHint
// adds it twice in both directions and paintEvent takes it off again.
constexpr int kBadgeShadowRoom = 10;
}

ZoomBadge::ZoomBadge(double scale, QWidget *parent)
    : QWidget(parent)
    , m_scale(scale)
{
    // Qt 6.4 cannot ask for tabular figures; the UI fonts' digits are tabular already.
    setFont(boldFont(this, 13));
    // The badge is display only: presses and drags go to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ZoomBadge::setScale(double scale)
{
    // Only an identical value is skipped. A new one may change the label's width, so the layout is
    // asked for a new size besides the repaint.
    if (scale != m_scale) {
        m_scale = scale;
        updateGeometry();
        update();
    }
}

QString ZoomBadge::text() const
{
    return zoomBadgeLabel(m_scale);
}

QSize ZoomBadge::sizeHint() const
{
    // A label of 36.4 px gives 64.4, hence 65, and 85 with the shadow room; the height is 34 + 20
    // = 54.
    return QSize(int(std::ceil(14 + advance(font(), text()) + 14)) + 2 * kBadgeShadowRoom, 34 + 2 * kBadgeShadowRoom);
}

void ZoomBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taking the room off a height of 54 leaves the 34 px pill, whose shadow is rounded with the
    // same radius of 17 as the pill itself.
    const QRectF pill = QRectF(rect()).adjusted(kBadgeShadowRoom, kBadgeShadowRoom, -kBadgeShadowRoom, -kBadgeShadowRoom);
    paintBoxShadow(painter, pill, pill.height() / 2, BoxShadowSpec{Color::argb(0xFF000000).withOpacity(0.08), QPointF(0, 2), 8, 0});
    painter.fillPath(stadium(pill), toQColor(AppColors::surface()));
    strokeStadium(painter, pill, toQColor(AppColors::border()));
    painter.setFont(font());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(pill, Qt::AlignCenter, text());
}
