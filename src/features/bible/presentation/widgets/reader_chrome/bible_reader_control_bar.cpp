/*
 * Shows the floating glass controls of the reader and keeps them in step with playback, lexicon
 * underlines and reading mode. Store signals, new controls and resizes all lead to refresh, which
 * gathers the inputs, derives a model and calls rebuild only when that model differs from the
 * last. rebuild gives four pieces (letter, insights, play, pill) their target, and each step of
 * their motions runs Piece::apply and then relayout. relayout places the whole row and ends in
 * updateMask, so the mask follows the moving pieces. Taps write to the stores or call the supplied
 * controls; the handlers do not alter the row themselves.
 */
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_bar.h"

#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/application/reader_chrome/reader_glass_colors.h"
#include "features/bible/application/word_study/lexicon_underline_store.h"
#include "features/bible/presentation/widgets/audio/bible_now_playing_sheet.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_reader_control_row_layout.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_glass.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/flag_store.h"
#include "shared/state/shell_layout.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// A tap area that paints nothing: its owner draws what it stands for.
class ReaderHitArea final : public QAbstractButton
{
public:
    explicit ReaderHitArea(QWidget *parent)
        : QAbstractButton(parent)
    {
        // Tab reaches the area but a click leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override { }
};

// The cross of the hint band: 18 px in the muted colour.
class ReaderCloseGlyph final : public QAbstractButton
{
public:
    explicit ReaderCloseGlyph(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // The hint band counts on these 28 px in its own width and height sums, so both must
        // change together.
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, rect(), QStringLiteral("close"), toQColor(AppColors::textMuted()), 18);
    }
};

// Used both to measure the letter in sizeHint and to draw it; a different font in one of them
// would clip the letter or leave it off balance.
QFont letterFont()
{
    QFont font;
    font.setPixelSize(19);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Shared by the pill's sizeHint, its eliding and its painting, so that a label measured as fitting
// is also drawn in full.
QFont pillFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::Bold);
    return font;
}

// These feed the pill's sizeHint, labelRect and resizeEvent and the label limit in relayout. The
// gaps of 2 px before the label and 8 px after it are plain numbers in sizeHint, labelRect and
// relayout, and have to be kept equal there by hand.
constexpr int kPillMargin = 6;
constexpr int kPillClose = 28;
constexpr int kPillDisc = 32;

// clamp(1 − easeOutBack(1 − t), 0, 1): a leaving aside shrinks faster than linearly.
double springAway(double t)
{
    // easeOutBack passes 1 before it settles, which would turn the difference negative; the clamp
    // holds it at 0, so the piece has shrunk to nothing a little before its time is up.
    return std::clamp(1.0 - Curves::easeOutBack().transform(1.0 - t), 0.0, 1.0);
}

} // namespace

// The enter and leave motion of one piece: 240 ms forward with the in curve, backward
// with the out curve.
class ReaderPieceMotion : public QObject
{
public:
    // Chooses the curve for leaving only; the enter curve is passed in apart from it.
    enum class Out { easeIn, springAway };

    ReaderPieceMotion(TickerProvider &ticker, Curve in, Out out, std::function<void()> onChange, QObject *parent)
        : QObject(parent)
        , m_controller(ticker, BibleReaderControlBar::kSwapDuration)
        , m_in(in)
        , m_out(out)
        , m_onChange(std::move(onChange))
    {
        // Set before the signals are connected: the callback reaches the motion through its Piece,
        // which does not hold the pointer until this constructor has returned.
        m_controller.setValue(0.0);
        connect(&m_controller, &AnimationController::valueChanged, this, [this](double) { m_onChange(); });
        connect(&m_controller, &AnimationController::statusChanged, this, [this](AnimationStatus) { m_onChange(); });
    }

    // Sets the target and either runs towards it or jumps there. Turning round halfway starts from
    // the controller's present value, not from an end.
    void show(bool shown, bool animate)
    {
        // A repeated target is dropped, with one exception: a call without animation while the
        // motion still runs goes on, and so cuts the motion short at its end value.
        if (shown == m_shown && (animate || !m_controller.isAnimating())) {
            return;
        }
        // Set before the controller moves, because value(), leaving() and gone() read it from
        // within the callbacks.
        m_shown = shown;
        if (!animate) {
            m_controller.setValue(shown ? 1.0 : 0.0);
            // Called directly, so the piece is applied and laid out even when the value was
            // already at that end and nothing was signalled.
            m_onChange();
            return;
        }
        if (shown) {
            m_controller.forward();
        } else {
            m_controller.reverse();
        }
    }

    // The target, not what is on screen: it is false from the first moment of leaving, while
    // gone() waits until the value has reached 0.
    bool shown() const { return m_shown; }
    bool leaving() const { return !m_shown; }
    // Gone once it left: it then takes no room.
    bool gone() const { return !m_shown && m_controller.value() <= 0.0; }
    // The eased progress, from 0 (away) to 1 (in place). With an enter curve such as easeOutBack
    // it can rise above 1 for a while, and callers that need a fraction clamp it.
    double value() const
    {
        const double t = m_controller.value();
        if (m_shown) {
            return m_in.transform(t);
        }
        return m_out == Out::springAway ? springAway(t) : Curves::easeIn().transform(t);
    }

private:
    AnimationController m_controller;
    Curve m_in;
    Out m_out;
    std::function<void()> m_onChange;
    bool m_shown = false;
};

// Ties together what moves as one: the glass widget, the footprint that reserves its room in the
// row, and the motion that drives both. The pointers do not own; the motion, for one, is a QObject
// child of the bar.
struct BibleReaderControlBar::Piece
{
    ReaderRowFootprint *footprint = nullptr;
    ReaderGlassPiece *widget = nullptr;
    ReaderPieceMotion *motion = nullptr;
    // Asides fade over the first half; the listen controls over the whole.
    bool aside = false;
    // A leaving piece keeps its remembered size (the listen pill).
    bool holdWhileLeaving = false;

    // Carries the motion's value over to widget and footprint. It has to run before relayout,
    // which reads the footprint's factor and size hint.
    void apply()
    {
        const double value = motion->value();
        // The room taken never exceeds the natural size. At a value of 1.05 the widget is drawn at
        // scale 1.05 while the footprint stays at 1, so the overshoot does not push its
        // neighbours.
        const double factor = std::clamp(value, 0.0, 1.0);
        // For an aside at 0.25 the opacity is 0.5 and the scale 0.25; from 0.5 on it is fully
        // opaque and only grows.
        const double opacity = aside ? std::clamp(value / 0.5, 0.0, 1.0) : factor;
        widget->setPresence(opacity, std::max(0.0, value));
        widget->setVisible(!motion->gone());
        footprint->setHold(holdWhileLeaving && motion->leaving());
        footprint->setFactor(factor);
        footprint->setVisible(!motion->gone());
        // Pointer input is ignored while leaving.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, motion->leaving());
    }
};

// ---------------------------------------------------------------------------------------

void ReaderGlassPiece::setPresence(double opacity, double scale)
{
    // Every layout step of a motion may pass the same values again; leaving here avoids a repaint
    // of the glass.
    if (opacity == m_opacity && scale == m_scale) {
        return;
    }
    m_opacity = opacity;
    m_scale = scale;
    update();
}

// Draws the glass at the present scale and leaves the painter's opacity and transform set, so that
// whatever the caller draws next fades and shrinks along with it. Call it first, and draw the
// content in unscaled widget coordinates.
void ReaderGlassPiece::paintGlass(QPainter &painter, Color fill, Color edge)
{
    const QRectF whole(rect());
    const QPointF centre = whole.center();
    const QSizeF size = whole.size() * m_scale;
    // The shape is scaled by hand about the centre: a widget 40 px wide at scale 0.5 gives a shape
    // from x = 10 to 30. The glass is painted before the painter is scaled, since otherwise the
    // scale would count twice.
    const QRectF shape(centre - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setOpacity(m_opacity);
    paintReaderGlass(painter, this, shape, readerGlassBackdropOf(this), fill, edge);
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
}

void ReaderGlassPiece::keyPressEvent(QKeyEvent *event)
{
    // The base class clicks on Space; this adds both Enter keys. click() does nothing on a
    // disabled button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------

ReaderCircleButton::ReaderCircleButton(const QString &icon, QWidget *parent)
    : ReaderGlassPiece(parent)
    , m_icon(icon)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kSize, kSize);
    // Without an action there is nothing to press; setAction enables the button.
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action) {
            // The copy keeps the function alive while it runs, since an action may lead to
            // setAction and so replace m_action in the middle of the call.
            const auto action = m_action;
            action();
        }
    });
    // Both ends of a press need a repaint, as the press scale is read from isDown() while
    // painting.
    connect(this, &QAbstractButton::pressed, this, [this] { update(); });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

void ReaderCircleButton::setIconName(const QString &icon)
{
    m_icon = icon;
    update();
}

// An empty function disables the button, drops its tooltip and gives back the default cursor, so a
// chapter button without a neighbour chapter needs no further handling.
void ReaderCircleButton::setAction(std::function<void()> action, const std::optional<QString> &tooltip)
{
    m_action = std::move(action);
    const bool enabled = static_cast<bool>(m_action);
    setEnabled(enabled);
    setToolTip(enabled ? tooltip.value_or(QString()) : QString());
    if (enabled) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

void ReaderCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Applied before paintGlass, whose own transform multiplies with it: glass and icon shrink
    // together to 88 % about the centre.
    if (m_pressScale && isDown()) {
        const QPointF centre = QRectF(rect()).center();
        painter.translate(centre);
        painter.scale(0.88, 0.88);
        painter.translate(-centre);
    }
    paintGlass(painter, readerGlassWash(), hasFocus() ? AppColors::primary() : readerGlassEdge(enabled));
    const QColor ink = enabled ? toQColor(readerGlassInk()) : toQColor(AppColors::textMuted().withOpacity(0.55));
    MaterialIcons::paint(painter, rect(), m_icon, ink, 22);
}

// ---------------------------------------------------------------------------------------

LexiconUnderlinePill::LexiconUnderlinePill(bool onGlass, QWidget *parent)
    : ReaderGlassPiece(parent)
    , m_onGlass(onGlass)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setState(false, QStringLiteral("α"));
}

void LexiconUnderlinePill::setState(bool underlinesOn, const QString &letter)
{
    // Unchanged state returns early, so the layout is not invalidated on every rebuild of the bar.
    if (underlinesOn == m_on && letter == m_letter) {
        return;
    }
    m_on = underlinesOn;
    m_letter = letter;
    setAccessibleName(m_on ? QStringLiteral("Hide lexicon underlines") : QStringLiteral("Show lexicon underlines"));
    // The letter decides the width, so a new one needs a new layout and not just a repaint.
    updateGeometry();
    update();
}

QSize LexiconUnderlinePill::sizeHint() const
{
    const QFontMetricsF metrics(letterFont());
    // A fixed line height instead of the font's own keeps the pill equally high for every letter:
    // 19 × 1.16 rounds up to 23, which gives 37 px on glass and 35 px as a chip.
    const double textHeight = std::ceil(19 * 1.16);
    const int h = m_onGlass ? 17 : 16;
    const int v = m_onGlass ? 7 : 6;
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_letter))) + 2 * h, int(textHeight) + 2 * v);
}

void LexiconUnderlinePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Color ink;
    if (m_onGlass) {
        paintGlass(painter, m_on ? readerGlassAccentFill() : readerGlassWash(), m_on ? readerControlBorder() : readerGlassEdge());
        ink = m_on ? readerGlassAccentInk() : readerGlassInk();
    } else {
        // The chip is smaller than the widget to leave room for its shadow, with more below than
        // above because the shadow is shifted down by 1.5 px.
        const QRectF chip = QRectF(rect()).adjusted(3, 2, -3, -4);
        const double radius = chip.height() / 2;
        paintSoftShadow(painter, chip, radius, QColor(0, 0, 0, 56), QPointF(0, 1.5), 3);
        painter.setBrush(toQColor(m_on ? readerControlFill() : AppColors::surface()));
        painter.setPen(QPen(toQColor(m_on ? readerControlBorder() : AppColors::border()), 1));
        // The half pixel puts the 1 px border in the middle of a pixel row, which keeps it sharp.
        painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        ink = m_on ? AppColors::primary() : AppColors::textSecondary();
    }
    painter.setFont(letterFont());
    painter.setPen(toQColor(ink));
    painter.drawText(rect(), Qt::AlignCenter, m_letter);
}

// ---------------------------------------------------------------------------------------

LexiconUnderlineHintBand::LexiconUnderlineHintBand(std::function<void()> dismiss, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(360), parent)
    , m_text(new QLabel(kText, this))
    , m_close(new ReaderCloseGlyph(this))
{
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    m_text->setFont(font);
    m_text->setWordWrap(true);
    m_close->setToolTip(QStringLiteral("Dismiss"));
    m_close->setAccessibleName(QStringLiteral("Dismiss"));
    // The band does not hide itself: it calls dismiss, and disappears only when its owner hides
    // it.
    connect(m_close, &QAbstractButton::clicked, this, [dismiss = std::move(dismiss)] {
        if (dismiss) {
            dismiss();
        }
    });
}

// The text gets what is left after 16 px at the start, 8 px before the cross, the cross of 28 px
// and 6 px at the end: a width of 360 leaves 302. A text 16 px high gives max(40, 40) + 10 = 50,
// where the last 10 are the space below the card.
int LexiconUnderlineHintBand::heightForWidth(int width) const
{
    const int textWidth = std::max(40, width - 16 - 8 - 28 - 6);
    return std::max(m_text->heightForWidth(textWidth) + 24, 28 + 12) + 10;
}

void LexiconUnderlineHintBand::paintEvent(QPaintEvent *)
{
    // The card leaves 10 px below it.
    const QRectF card = QRectF(rect()).adjusted(4, 2, -4, -10);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftShadow(painter, card, 16, QColor(0, 0, 0, 66), QPointF(0, 2), 4);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    // The colour is set on each paint and so follows a change of theme without a signal of its
    // own.
    setTextColor(m_text, AppColors::textSecondary());
    const int textWidth = std::max(40, int(card.width()) - 16 - 8 - 28 - 6);
    const int textHeight = m_text->heightForWidth(textWidth);
    // Text and cross are placed from the card just painted, which keeps both centred in it. In a
    // band 50 px high the card runs from 2 to 40, its centre is 21 and the cross starts at y = 7.
    m_text->setGeometry(int(card.left()) + 16, int(card.center().y() - textHeight / 2.0), textWidth, textHeight);
    m_close->move(int(card.right()) - 6 - 28, int(card.center().y() - 14));
}

// ---------------------------------------------------------------------------------------

ReaderModePill::ReaderModePill(QWidget *parent)
    : ReaderGlassPiece(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    setReadingMode(false);
}

// Arrow and accessible name tell what a press will do, not the present state: with reading mode
// on, the arrow points up and the name offers to show the bar.
void ReaderModePill::setReadingMode(bool on)
{
    m_on = on;
    setAccessibleName(on ? QStringLiteral("Show bottom bar") : QStringLiteral("Hide bottom bar"));
    update();
}

void ReaderModePill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlass(painter, readerGlassWash(), hasFocus() ? AppColors::primary() : readerGlassEdge());
    MaterialIcons::paint(painter, rect(), m_on ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
        toQColor(readerGlassInk()), 20);
}

// ---------------------------------------------------------------------------------------

ReaderListenPill::ReaderListenPill(QWidget *parent)
    : ReaderGlassPiece(parent)
    , m_close(new ReaderHitArea(this))
    , m_labelButton(new ReaderHitArea(this))
    , m_disc(new ReaderHitArea(this))
{
    // The pill as a whole takes no focus; its three hit areas are the tab stops. They paint
    // nothing, and paintEvent draws into their geometry.
    setFocusPolicy(Qt::NoFocus);
    m_close->setAccessibleName(QStringLiteral("Stop listening"));
    m_close->setToolTip(QStringLiteral("Stop listening"));
}

// A maxLabelWidth of 0 means no limit, which is what the bar passes before its first layout has
// worked one out.
void ReaderListenPill::setState(const QString &label, bool playing, int maxLabelWidth)
{
    if (label == m_label && playing == m_playing && maxLabelWidth == m_maxLabelWidth) {
        return;
    }
    m_label = label;
    m_playing = playing;
    m_maxLabelWidth = maxLabelWidth;
    m_labelButton->setAccessibleName(label + QStringLiteral(". Open full player"));
    m_disc->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    updateGeometry();
    // The hit areas must follow the new state even if the pill keeps its size and Qt sends no
    // resize. The handler does not look at its event, so null will do.
    resizeEvent(nullptr);
    update();
}

// Replaces the actions of an earlier call. All three are called without a check and must not be
// empty.
void ReaderListenPill::setActions(std::function<void()> open, std::function<void()> close, std::function<void()> playPause)
{
    // Without the disconnects a second call would add to the first, and one tap would run both
    // actions.
    disconnect(m_labelButton, nullptr, this, nullptr);
    disconnect(m_close, nullptr, this, nullptr);
    disconnect(m_disc, nullptr, this, nullptr);
    connect(m_labelButton, &QAbstractButton::clicked, this, [open = std::move(open)] { open(); });
    connect(m_close, &QAbstractButton::clicked, this, [close = std::move(close)] { close(); });
    connect(m_disc, &QAbstractButton::clicked, this, [playPause = std::move(playPause)] { playPause(); });
}

// Everything but the label takes 6 + 28 + 2 + 8 + 32 + 6 = 82 px. A label of 100 px limited to 60
// gives a width of 142; the height is 6 + 32 + 6 = 44.
QSize ReaderListenPill::sizeHint() const
{
    const double text = std::ceil(QFontMetricsF(pillFont()).horizontalAdvance(m_label));
    const double label = m_maxLabelWidth > 0 ? std::min<double>(text, m_maxLabelWidth) : text;
    return QSize(int(kPillMargin + kPillClose + 2 + label + 8 + kPillDisc + kPillMargin), kPillMargin + kPillDisc + kPillMargin);
}

// The inverse of sizeHint: a pill 182 px wide has its label from 36 to 136, exactly 100 px. In a
// pill still narrower than 82 px, as while it grows, the width stops at 0 instead of turning
// negative.
QRectF ReaderListenPill::labelRect() const
{
    const double left = kPillMargin + kPillClose + 2;
    const double right = width() - kPillMargin - kPillDisc - 8;
    return QRectF(left, 0, std::max(0.0, right - left), height());
}

QString ReaderListenPill::shownLabel() const
{
    return QFontMetricsF(pillFont()).elidedText(m_label, Qt::ElideRight, labelRect().width());
}

void ReaderListenPill::resizeEvent(QResizeEvent *)
{
    const int mid = height() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Mirrors a rectangle for right-to-left. QRect::right() is the last pixel inside, hence the
    // extra 1: in a pill 142 px wide the cross at 6 to 33 moves to x = 108 and again keeps 6 px to
    // the edge.
    const auto place
        = [&](QWidget *w, QRect r) { w->setGeometry(rtl ? QRect(width() - r.right() - 1, r.top(), r.width(), r.height()) : r); };
    place(m_close, QRect(kPillMargin, mid - kPillClose / 2, kPillClose, kPillClose));
    place(m_labelButton, labelRect().toRect());
    place(m_disc, QRect(width() - kPillMargin - kPillDisc, mid - kPillDisc / 2, kPillDisc, kPillDisc));
}

void ReaderListenPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlass(painter, readerGlassWash(), readerGlassEdge());
    // Drawing into the geometry of the hit areas keeps what is seen and what can be tapped in the
    // same place, mirrored layout included.
    MaterialIcons::paint(painter, m_close->geometry(), QStringLiteral("close"), toQColor(readerGlassInk()), 18);
    painter.setFont(pillFont());
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(m_labelButton->geometry(), Qt::AlignVCenter | Qt::AlignLeading, shownLabel());
    const QRectF disc(m_disc->geometry());
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::text()));
    painter.drawEllipse(disc);
    MaterialIcons::paint(
        painter, disc, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), toQColor(AppColors::background()), 19);
}

// ---------------------------------------------------------------------------------------

BibleReaderControlBar::BibleReaderControlBar(BibleReaderControlBarDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_backdrop(new ReaderGlassBackdrop(this))
    , m_group(new QWidget(this))
    , m_previous(new ReaderCircleButton(QStringLiteral("chevron_left"), this))
    , m_next(new ReaderCircleButton(QStringLiteral("chevron_right"), this))
    , m_insights(new ReaderCircleButton(QStringLiteral("insights")))
    , m_listen(new ReaderCircleButton(QStringLiteral("play_arrow")))
    , m_pill(new ReaderListenPill)
    , m_lexicon(new LexiconUnderlinePill(true))
    , m_mode(new ReaderModePill(m_group))
    , m_hint(new LexiconUnderlineHintBand(
          [this] {
              // Only the store is told; its changed signal brings refresh, which hides the band.
              if (m_deps.underlines) {
                  m_deps.underlines->dismissHint();
              }
          },
          this))
{
    // Only these two are required. The other stores, the telemetry and the overrides may be null
    // or empty and are checked where they are used.
    Q_ASSERT(m_deps.audio && m_deps.listen);
    if (!m_deps.ticker) {
        m_deps.ticker = &TickerProvider::system();
    }
    // Hidden explicitly, because sizeHint, relayout and updateMask ask isHidden(), which would be
    // false for a child that was never hidden.
    m_hint->hide();
    m_previous->setAccessibleName(QStringLiteral("Previous chapter"));
    m_next->setAccessibleName(QStringLiteral("Next chapter"));
    // The keys that do the same in the reader, for a screen reader.
    m_previous->setAccessibleDescription(QStringLiteral("Left arrow"));
    m_next->setAccessibleDescription(QStringLiteral("Right arrow"));
    m_insights->setAccessibleName(QStringLiteral("Book insights"));
    m_insights->setPressScale(true);
    m_listen->setAccessibleName(QStringLiteral("Listen"));
    m_listen->setObjectName(QStringLiteral("listen-play"));
    m_pill->setObjectName(QStringLiteral("listen-pill"));

    // Builds one piece, with its footprint in the centre group and its motion wired to the bar.
    const auto makePiece = [this](ReaderGlassPiece *widget, Curve in, ReaderPieceMotion::Out out, bool aside, bool hold) {
        auto piece = std::make_unique<Piece>();
        piece->footprint = new ReaderRowFootprint(m_group);
        piece->footprint->setChild(widget);
        piece->widget = widget;
        piece->aside = aside;
        piece->holdWhileLeaving = hold;
        // The callback keeps the plain pointer. It stays valid when the unique_ptr moves into its
        // member, as the Piece itself does not move.
        Piece *raw = piece.get();
        piece->motion = new ReaderPieceMotion(
            *m_deps.ticker, in, out,
            [this, raw] {
                // First apply, which updates the footprint, then relayout, which measures it.
                raw->apply();
                relayout();
            },
            this);
        // Hides the piece at its starting value of 0. relayout is left out here because it reads
        // all four pieces, and the later ones do not exist yet.
        raw->apply();
        return piece;
    };
    // The asides ease in and shrink away quickly; the two listen controls below spring in and ease
    // out. Only the pill is held at its size while leaving.
    m_lexiconPiece = makePiece(m_lexicon, Curves::easeOut(), ReaderPieceMotion::Out::springAway, true, false);
    m_insightsPiece = makePiece(m_insights, Curves::easeOut(), ReaderPieceMotion::Out::springAway, true, false);
    m_playPiece = makePiece(m_listen, Curves::easeOutBack(), ReaderPieceMotion::Out::easeIn, false, false);
    m_pillPiece = makePiece(m_pill, Curves::easeOutBack(), ReaderPieceMotion::Out::easeIn, false, true);

    m_lexicon->setAccessibleName(QStringLiteral("Show lexicon underlines"));
    connect(m_lexicon, &QAbstractButton::clicked, this, [this] {
        if (m_deps.telemetry) {
            m_deps.telemetry->action(QStringLiteral("lexicon_toggle"));
        }
        if (m_deps.underlines) {
            m_deps.underlines->toggle();
        }
    });
    connect(m_mode, &QAbstractButton::clicked, this, [this] {
        if (m_deps.telemetry) {
            m_deps.telemetry->action(QStringLiteral("reading_mode"));
        }
        // Leaving only clears the flag; entering goes through enterReadingMode, which has more to
        // do.
        if (m_deps.readingMode && m_deps.readingMode->readingMode()) {
            m_deps.readingMode->setReadingMode(false);
        } else {
            enterReadingMode();
        }
    });
    m_listen->setAction([this] { onListenTapped(); });
    // Set once and kept for good: m_controls is read at the moment of the tap, so setControls need
    // not set it again. The copy outlives a replacement of m_controls during the call.
    m_insights->setAction([this] {
        if (m_controls.insights) {
            const auto insights = m_controls.insights;
            insights(pushOriginRect(m_insights));
        }
    });
    m_pill->setActions(
        [this] {
            // A supplied opener takes the place of the built-in sheet.
            if (m_deps.openNowPlaying) {
                m_deps.openNowPlaying();
            } else {
                BibleNowPlayingDeps sheet;
                sheet.audio = m_deps.audio;
                sheet.cursor = m_deps.cursor;
                sheet.router = m_deps.router;
                fireAndForget(showBibleNowPlayingSheet(this, std::move(sheet)), QStringLiteral("BibleReaderControlBar"));
            }
        },
        [this] {
            // The flag is cleared before the audio stops, so code that reacts to the stop already
            // finds listening switched off.
            m_deps.listen->setListening(false);
            m_deps.audio->stopAndClear();
        },
        [this] { m_deps.audio->togglePlayPause(); });

    const auto onChange = [this] { refresh(); };
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, onChange);
    if (m_deps.cursor) {
        connect(m_deps.cursor, &BibleAudioCursorController::activeVerseChanged, this, onChange);
    }
    if (m_deps.underlines) {
        connect(m_deps.underlines, &LexiconUnderlineStore::changed, this, onChange);
    }
    if (m_deps.readingMode) {
        connect(m_deps.readingMode, &FlagStore::changed, this, onChange);
    }
    // Comes last because it runs through rebuild and relayout, which need all the pieces to exist.
    refresh();
}

BibleReaderControlBar::~BibleReaderControlBar() = default;

void BibleReaderControlBar::setControls(BibleReaderControls controls)
{
    // Stored first: the comparison below sets the new controls against the model of the old ones.
    m_controls = std::move(controls);
    m_previous->setAction(m_controls.previous, m_controls.previousLabel);
    m_next->setAction(m_controls.next, m_controls.nextLabel);
    // When insights come or go, or the book has another letter, the bar counts as not yet built.
    // refresh then rebuilds even without another difference, and rebuild jumps to the new state
    // instead of animating it.
    m_built = m_built && m_model.insights == bool(m_controls.insights) && m_model.lexiconLetter == lexiconLetterFor(m_controls.bookId);
    refresh();
}

void BibleReaderControlBar::setListenOffered(bool offered)
{
    if (offered == m_listenOffered) {
        return;
    }
    m_listenOffered = offered;
    refresh();
}

void BibleReaderControlBar::setBackdropSource(QWidget *source)
{
    m_backdrop->setSource(source);
}

bool BibleReaderControlBar::desktopShell() const
{
    // A supplied answer wins over the width of the window.
    if (m_deps.desktopShell) {
        return m_deps.desktopShell();
    }
    return useDesktopShell(window()->width());
}

// The single way from the outside state to the row. It may be called as often as one likes: an
// equal model ends it before anything is touched.
void BibleReaderControlBar::refresh()
{
    ReaderControlBarInputs inputs;
    inputs.bookId = m_controls.bookId;
    inputs.translationHasAudio = m_listenOffered;
    const auto &track = m_deps.audio->track();
    inputs.bibleLoaded = m_deps.audio->isBibleTrack();
    // The track is read only after the store has confirmed a Bible track. For other audio these
    // inputs keep their defaults.
    if (inputs.bibleLoaded) {
        inputs.trackTitle = track->title;
        inputs.trackChapter = track->chapter;
        inputs.queueIndex = m_deps.audio->queueIndex();
        inputs.playing = m_deps.audio->isPlaying();
        inputs.verse = m_deps.cursor ? m_deps.cursor->activeVerse() : std::nullopt;
    }
    inputs.desktopShell = desktopShell();
    inputs.readingMode = m_deps.readingMode && m_deps.readingMode->readingMode();
    inputs.underlinesPinned = m_deps.underlines && m_deps.underlines->isPinned();
    inputs.hintShowing = m_deps.underlines && m_deps.underlines->isHintShowing();
    inputs.insightsOffered = static_cast<bool>(m_controls.insights);
    if (!inputs.readingMode && !m_deps.readingMode) {
        inputs.desktopShell = true; // no store, no pill
    }
    ReaderControlBarModel model = readerControlBarModel(inputs);
    if (m_built && model == m_model) {
        return;
    }
    m_model = std::move(model);
    rebuild();
}

void BibleReaderControlBar::rebuild()
{
    ++m_rebuilds;
    // Read before m_built is set on the next line. The first build, and one while the bar is
    // hidden, go straight to their end state.
    const bool animate = m_built && isVisible();
    m_built = true;
    m_lexicon->setState(m_model.underlinesOn, m_model.lexiconLetter);
    m_lexiconPiece->motion->show(!m_model.asidesHidden, animate);
    // Where the book offers no insights the button vanishes at once; it animates only while it is
    // offered and the asides come or go.
    m_insightsPiece->motion->show(m_model.insights && !m_model.asidesHidden, animate && m_model.insights);
    m_mode->setVisible(m_model.modePillOffered);
    m_mode->setReadingMode(m_model.readingMode);
    // Play button and pill exclude each other as targets, yet both can be on screen during the
    // swap, one leaving and one entering.
    const bool pill = m_model.listenOffered && m_model.listenPillLabel.has_value();
    m_playPiece->motion->show(m_model.listenOffered && !pill, animate && m_model.listenOffered);
    m_pillPiece->motion->show(pill, animate && m_model.listenOffered);
    // With no label the pill keeps its last one, so that it does not go blank while it fades out.
    if (m_model.listenPillLabel) {
        m_pill->setState(*m_model.listenPillLabel, m_model.playing, m_pill->property("maxLabel").toInt());
    }
    // isHidden() tells what was set on the band itself; isVisible() would be false as long as the
    // bar's window is not shown.
    const bool hintWas = !m_hint->isHidden();
    m_hint->setVisible(m_model.hint);
    relayout();
    // The band changes the height the bar asks for, so its surroundings must make or take back
    // that room.
    if (hintWas != m_model.hint) {
        updateGeometry();
        Q_EMIT sizeHintChanged();
    }
}

QSize BibleReaderControlBar::sizeHint() const
{
    const int row = ReaderCircleButton::kSize + kMargin;
    // Never narrower than three circles and the two outer margins, even before the bar has a
    // width.
    const int width = std::max(this->width(), 3 * ReaderCircleButton::kSize + 2 * kMargin);
    if (m_hint->isHidden()) {
        return QSize(width, row);
    }
    // The band's width must be worked out as in relayout, with 560 px at most, or the height asked
    // for would not fit its wrapped text.
    return QSize(width, row + m_hint->heightForWidth(std::min(width - 2 * kMargin, 560)));
}

void BibleReaderControlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The width decides on the desktop shell, so the model may change. With an unchanged model
    // refresh does no layout, and the call after it is needed.
    refresh();
    relayout();
}

void BibleReaderControlBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        relayout();
    }
}

// Places everything by hand, from the bottom edge up: the two circles, the hint above them and the
// group centred between them. It runs on each step of a motion. The chapter buttons keep their
// sides in right-to-left too; only the group is mirrored.
void BibleReaderControlBar::relayout()
{
    const int size = ReaderCircleButton::kSize;
    const int rowTop = height() - kMargin - size;
    m_previous->move(kMargin, rowTop);
    m_next->move(width() - kMargin - size, rowTop);
    if (!m_hint->isHidden()) {
        const int bandWidth = std::min(width() - 2 * kMargin, 560);
        const int bandHeight = m_hint->heightForWidth(bandWidth);
        m_hint->setGeometry((width() - bandWidth) / 2, rowTop - bandHeight, bandWidth, bandHeight);
    }

    // The centre group: asides with their end gaps, then the main pieces, the listen
    // control last in a slot that holds the leaving and the entering control.
    const int slotLeft = kMargin + size;
    // What lies between the two circles; 0 rather than negative in a very narrow bar.
    const int slotWidth = std::max(0, width() - 2 * (kMargin + size));
    // children, natural and gaps run in parallel, one entry per place in the row. A null child is
    // an empty gap or the listen slot, which is filled separately at the end.
    QList<QWidget *> children;
    QList<QSize> natural;
    QList<int> gaps;
    QList<Piece *> asides;
    for (Piece *piece : {m_lexiconPiece.get(), m_insightsPiece.get()}) {
        if (!piece->motion->gone() && (piece != m_insightsPiece.get() || m_model.insights)) {
            asides.append(piece);
        }
    }
    QList<QWidget *> mains;
    if (m_model.modePillOffered) {
        mains.append(m_mode);
    }
    const bool listenSlot = m_model.listenOffered && (!m_playPiece->motion->gone() || !m_pillPiece->motion->gone());
    for (int i = 0; i < asides.size(); ++i) {
        const bool gapAfter = i + 1 < asides.size() || !mains.isEmpty() || listenSlot;
        const QSize hint = asides[i]->footprint->sizeHint();
        // The gap belongs to the aside before it and closes along with it: at factor 0.5 it is
        // half of kGap. An aside with nothing after it gets none, so the group stays centred.
        const int gap = gapAfter ? int(std::lround(kGap * asides[i]->footprint->factor())) : 0;
        children.append(asides[i]->footprint);
        natural.append(QSize(hint.width() + gap, hint.height()));
        gaps.append(gap);
    }
    const int asideCount = int(children.size());
    bool first = true;
    for (QWidget *main : mains) {
        if (!first) {
            children.append(nullptr);
            natural.append(QSize(kGap, 0));
            gaps.append(0);
        }
        first = false;
        children.append(main);
        natural.append(main->sizeHint());
        gaps.append(0);
    }
    QSize listenSize;
    if (listenSlot) {
        if (!first) {
            children.append(nullptr);
            natural.append(QSize(kGap, 0));
            gaps.append(0);
        }
        // The pill's label takes at most 36 % of the window and the room the main pieces
        // leave in the group (the asides do not count: they leave while the pill shows).
        int mainWidth = 0;
        // Starts after the asides and includes the gap just added before the listen slot.
        for (int i = asideCount; i < natural.size(); ++i) {
            mainWidth += natural[i].width();
        }
        const int windowWidth = window() ? window()->width() : width();
        const int chrome = kPillMargin + kPillClose + 2 + 8 + kPillDisc + kPillMargin;
        // With a window of 390, a slot of 260 and main pieces of 60 the limits are 140 and 260 -
        // 60 - 82 = 118, so the label gets 118. The lower bound is 1 because 0 would mean no limit
        // to the pill.
        const int maxLabel = std::max(1, std::min(int(windowWidth * 0.36), slotWidth - mainWidth - chrome));
        if (m_pill->property("maxLabel").toInt() != maxLabel) {
            // Kept as a property so that rebuild can pass the same limit with the next label.
            m_pill->setProperty("maxLabel", maxLabel);
            if (m_model.listenPillLabel) {
                m_pill->setState(*m_model.listenPillLabel, m_model.playing, maxLabel);
            }
        }
        const QSize play = m_playPiece->motion->gone() ? QSize() : m_playPiece->footprint->sizeHint();
        const QSize pill = m_pillPiece->motion->gone() ? QSize() : m_pillPiece->footprint->sizeHint();
        // The slot fits the larger of the two controls, so neither is cut during the swap. A piece
        // that is gone counts as QSize(), which is -1 by -1; the last step lifts that to 0.
        listenSize = play.expandedTo(pill).expandedTo(QSize(0, 0));
        children.append(nullptr);
        natural.append(listenSize);
        gaps.append(0);
    }
    const ReaderRowCenterGroup group(asideCount, listenSlot, layoutDirection());
    const ReaderRowCenterGroup::Arrangement arrangement = group.arrange(natural, QSize(slotWidth, size));
    // The group is centred between the circles: 200 px in a slot of 260 that starts at 60 begins
    // at x = 90.
    m_groupRect = QRect(slotLeft + (slotWidth - arrangement.size.width()) / 2, rowTop + (size - arrangement.size.height()) / 2,
        arrangement.size.width(), arrangement.size.height());
    m_group->setGeometry(m_groupRect);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < children.size(); ++i) {
        QRect r = arrangement.rects[i];
        if (QWidget *child = children[i]) {
            const int gap = gaps[i];
            if (gap > 0) {
                // Takes the gap back off the side that faces the next piece, left in
                // right-to-left, so the child covers only its own part of the place.
                r = rtl ? r.adjusted(gap, 0, 0, 0) : r.adjusted(0, 0, -gap, 0);
            }
            const QSize hint = child->sizeHint();
            // The width comes from the arrangement, which had to fit the slot; the height is the
            // child's own, centred.
            child->setGeometry(QRect(r.left(), r.top() + (r.height() - hint.height()) / 2, r.width(), hint.height()));
        }
    }
    if (listenSlot) {
        // The pill grows from the play button's place towards the start.
        const QRect slot = arrangement.rects.last();
        for (Piece *piece : {m_playPiece.get(), m_pillPiece.get()}) {
            QSize hint = piece->footprint->sizeHint().boundedTo(slot.size());
            if (piece == m_pillPiece.get() && m_model.listenPillLabel && !piece->motion->leaving()) {
                // An entering pill is measured by its present label: 200 × 44 at factor 0.5 takes
                // 100 × 22, never more than the slot.
                hint = m_pill->sizeHint();
                hint = QSize(int(std::lround(hint.width() * piece->footprint->factor())),
                    int(std::lround(hint.height() * piece->footprint->factor())))
                           .boundedTo(slot.size());
            }
            // Both controls sit at the end edge of the slot and so overlap during the swap. The 1
            // is needed because QRect::right() is the last pixel inside.
            const int x = rtl ? slot.left() : slot.right() + 1 - hint.width();
            piece->footprint->setGeometry(QRect(x, slot.top() + (slot.height() - hint.height()) / 2, hint.width(), hint.height()));
        }
    } else {
        // apply may have shown these footprints just before; hidden, they also stay out of the
        // mask.
        m_playPiece->footprint->setVisible(false);
        m_pillPiece->footprint->setVisible(false);
    }
    if (!m_model.insights) {
        m_insightsPiece->footprint->setVisible(false);
    }
    updateMask();
}

// Limits the bar to the places of its controls. Outside the mask it neither paints nor receives
// the mouse, so the reader beneath the gaps can still be tapped and scrolled.
void BibleReaderControlBar::updateMask()
{
    QRegion region;
    for (QWidget *w : {static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_next)}) {
        region += w->geometry();
    }
    if (!m_hint->isHidden()) {
        region += m_hint->geometry();
    }
    for (QWidget *child : m_group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            // Children of the group have positions relative to it, while the mask is in the bar's
            // coordinates.
            region += child->geometry().translated(m_group->pos());
        }
    }
    // An empty region would remove the mask and let the whole bar catch the mouse, so one pixel
    // stands in for it.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}

// Does nothing without a store or when the mode is already on, so onListenTapped can call it
// unasked.
void BibleReaderControlBar::enterReadingMode()
{
    if (!m_deps.readingMode || m_deps.readingMode->readingMode()) {
        return;
    }
    m_deps.readingMode->setReadingMode(true);
    if (m_deps.bottomNav) {
        m_deps.bottomNav->setVisible(true);
    }
}

void BibleReaderControlBar::onListenTapped()
{
    if (m_deps.telemetry) {
        m_deps.telemetry->action(QStringLiteral("listen"));
    }
    // Reading mode is entered only where the mode pill is offered, as that pill is the control
    // here that leads out of it again.
    if (m_model.modePillOffered) {
        enterReadingMode();
    }
    if (m_controls.listen) {
        const auto listen = m_controls.listen;
        listen();
    } else {
        // Without a handler of the reader's own, the tap raises the flag that the pill's cross
        // clears.
        m_deps.listen->setListening(true);
    }
}
