/*
 * Plays a short run in which the streak number and the tally count up under a flame.
 * DevotionalFlourishContent draws the state for one progress value, while the card and the overlay
 * view each own an AnimationController, turn its value into a frame and paint the hidden content
 * scaled. Both start through runFlourish at the end of their constructors, so a flourish runs as
 * soon as it exists. The overlay is also tracked in one shared slot, which the show, dismiss and
 * current functions use to keep a single one on screen.
 */
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"

#include "features/devotional/application/devotional_flourish_motion.h"
#include "features/devotional/presentation/widgets/streak_fire.h"
#include "l10n/streak_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace DevotionalFlourishMotion;

namespace {

constexpr QRgb kFlourishGold = 0xF5B642;
constexpr QRgb kFlourishEmber = 0x3A2408;
constexpr double kFlourishLineSize = 18;
constexpr double kFlourishTallyHeight = 34;
constexpr double kFlourishGap = 8;

// A null ticker means the system one; a ticker that is passed in has to stay alive as long as the
// controller built on it.
TickerProvider &flourishTicker(TickerProvider *ticker)
{
    return ticker ? *ticker : TickerProvider::system();
}

// Holds the overlay now showing. Being a QPointer, it turns null by itself when the view is
// destroyed along with its parent layer, so it cannot dangle.
QPointer<DevotionalStepFlourishView> &flourishSlot()
{
    static QPointer<DevotionalStepFlourishView> current;
    return current;
}

// Starts a flourish's one run from its first frame: each value reaches `frame`, and its end
// calls `onDone` once.
void runFlourish(QWidget *owner, AnimationController &controller, std::function<void()> &onDone, std::function<void(double)> frame)
{
    // The handlers are connected before forward() so that no value or status of the run is missed.
    // The second one keeps a reference to onDone, which therefore has to be a member of the owner
    // and not a local.
    QObject::connect(&controller, &AnimationController::valueChanged, owner, frame);
    QObject::connect(&controller, &AnimationController::statusChanged, owner, [&onDone](AnimationStatus status) {
        if (status == AnimationStatus::Completed && onDone) {
            // The callback is moved out and cleared before it is called. It may destroy the owner,
            // and onDone with it, so nothing of the owner is touched after done(), and a second
            // completion finds nothing to call.
            const auto done = std::move(onDone);
            onDone = nullptr;
            done();
        }
    });
    // Applies the starting frame at once, so a paint before the first tick already shows it. This
    // calls into the owner, whose content must exist by then.
    frame(0);
    controller.forward();
}

} // namespace

// The flame drawn when the streak animation cannot play: the icon with the number set in
// its lower half.
class DevotionalFlourishContent::FallbackFlame : public QWidget
{
public:
    explicit FallbackFlame(int size)
        : m_size(size)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setNumber(int number)
    {
        // This is called for each new progress value, while the number changes far less often, so
        // equal values skip the repaint.
        if (number != m_number) {
            m_number = number;
            update();
        }
    }
    int number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With a size of 100 the icon is 93 px with 3.5 px around it. The digits are 24 px high
        // and centred between y 20 and 100, so at 60, a little below the middle.
        const double icon = m_size * 0.93;
        const QRectF iconBox((m_size - icon) / 2, (m_size - icon) / 2, icon, icon);
        MaterialIcons::paint(painter, iconBox, QStringLiteral("local_fire_department"), QColor(kFlourishGold), icon);
        painter.setPen(QColor(kFlourishEmber));
        painter.setFont(fontPx(m_size * 0.24, QFont::Black));
        const double top = m_size * 0.2;
        painter.drawText(QRectF(0, top, m_size, m_size - top), Qt::AlignHCenter | Qt::AlignVCenter, QString::number(m_number));
    }

private:
    int m_size;
    int m_number = 0;
};

// The fallback flame is handed to the fire view, so m_fallback must stay declared before m_fire:
// members are initialised in declaration order.
DevotionalFlourishContent::DevotionalFlourishContent(
    int streakFrom, int streakTo, int doneFrom, int doneTo, int total, int size, QWidget *parent, StreakFirePlayer *player)
    : QWidget(parent)
    , m_streakFrom(streakFrom)
    , m_streakTo(streakTo)
    , m_doneFrom(doneFrom)
    , m_doneTo(doneTo)
    , m_total(total)
    , m_size(size)
    , m_spanish(StreakStrings::of(parent).isSpanish())
    , m_fallback(new FallbackFlame(size))
    , m_fire(new StreakFireRive(streakFrom, m_fallback, size, this, player))
{
    setObjectName(QStringLiteral("DevotionalFlourishContent"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A small flame still leaves 220 px for the two lines of text. For a size of 150 the height is
    // 150 + 8 + 27 + 8 + 34 = 227, and paintEvent steps down by the same amounts.
    const int width = std::max(size, 220);
    setFixedSize(width, int(size + kFlourishGap + kFlourishLineSize * 1.5 + kFlourishGap + kFlourishTallyHeight));
    m_fire->setGeometry((width - size) / 2, 0, size, size);
    // Needed for the starting numbers: progress is already 0, so a later setProgress(0) returns
    // early without applying anything.
    apply();
}

void DevotionalFlourishContent::setProgress(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t == m_t) {
        return;
    }
    m_t = t;
    apply();
}

int DevotionalFlourishContent::_streak() const
{
    return _lerpInt(m_streakFrom, m_streakTo, m_t);
}

int DevotionalFlourishContent::_done() const
{
    return _lerpInt(m_doneFrom, m_doneTo, m_t);
}

QString DevotionalFlourishContent::streakLineText() const
{
    return streakLine(_streak(), m_spanish);
}

QString DevotionalFlourishContent::tallyText() const
{
    // The namespace is spelled out because the bare name would find this method itself, which
    // takes no arguments.
    return DevotionalFlourishMotion::tallyText(_done(), m_total, m_spanish);
}

int DevotionalFlourishContent::fallbackNumber() const
{
    return m_fallback->number();
}

// Brings both flames to the current streak. The fallback is updated too while it is not in use, so
// it has the right number if it has to be drawn.
void DevotionalFlourishContent::apply()
{
    const int streak = _streak();
    m_fallback->setNumber(streak);
    // Many frames share one whole number, so the animation is told only when the number really
    // changes.
    if (m_fire->streak() != streak) {
        m_fire->setStreak(streak);
    }
    update();
}

// Paints only the streak line and the tally pill; the flame above them is a child widget that
// paints itself.
void DevotionalFlourishContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    double y = m_size + kFlourishGap;
    painter.setPen(QColor(kFlourishGold));
    painter.setFont(fontPx(kFlourishLineSize, QFont::ExtraBold));
    painter.drawText(QRectF(0, y, width(), kFlourishLineSize * 1.5), Qt::AlignCenter, streakLineText());
    y += kFlourishLineSize * 1.5 + kFlourishGap;
    _tally(painter, QRectF(0, y, width(), kFlourishTallyHeight));
}

void DevotionalFlourishContent::_tally(QPainter &painter, const QRectF &box) const
{
    const QFont font = fontPx(14, QFont::ExtraBold);
    const QString text = tallyText();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const double icon = 18;
    // Padding, star, gap, text and padding: a text 60 px wide gives 14 + 18 + 6 + 60 + 16 = 114.
    // The offsets used for the star and the text below must match these numbers.
    const double pillWidth = 14 + icon + 6 + textWidth + 16;
    const QRectF pill(box.center().x() - pillWidth / 2, box.top(), pillWidth, box.height());
    QPainterPath path;
    // The half-pixel inset keeps the 1 px outline inside the box. A radius of 20 is more than half
    // of the 33 px left, so Qt limits it and the ends become round.
    path.addRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
    MaterialIcons::paint(painter, QRectF(pill.left() + 14, pill.center().y() - icon / 2, icon, icon), QStringLiteral("star"),
        toQColor(AppColors::primary()), icon);
    painter.setPen(toQColor(AppColors::text()));
    painter.setFont(font);
    painter.drawText(QRectF(pill.left() + 14 + icon + 6, pill.top(), textWidth + 2, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// --- Inline card ---

DevotionalStepFlourishCard::DevotionalStepFlourishCard(int streakFrom, int streakTo, int doneFrom, int doneTo, int total,
    std::function<void()> onDone, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_content(new DevotionalFlourishContent(streakFrom, streakTo, doneFrom, doneTo, total, kContentSize, this))
    , m_controller(new AnimationController(flourishTicker(ticker), std::chrono::milliseconds(kCardMs), this))
    , m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("DevotionalStepFlourishCard"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The content is drawn scaled by this card, not shown as a child.
    m_content->hide();
    setMinimumHeight(sizeHint().height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes last because it calls onFrame straight away, which needs the content and the
    // controller.
    runFlourish(this, *m_controller, m_onDone, [this](double v) { onFrame(v); });
}

DevotionalStepFlourishCard::~DevotionalStepFlourishCard()
{
    // The controller is a child and is deleted only by the base class, after m_onDone is gone.
    // Cutting the connections here keeps a late signal from reaching a handler that refers to
    // destroyed members.
    m_controller->disconnect(this);
}

QSize DevotionalStepFlourishCard::sizeHint() const
{
    // Leaves 24 px on each side of the content, which also gives the pop room to grow beyond full
    // size.
    return QSize(m_content->width() + 48, m_content->height() + 48);
}

void DevotionalStepFlourishCard::onFrame(double v)
{
    // The motion setting is read on every frame, so a change during the run takes effect at the
    // next one.
    const Frame frame = cardFrame(v, !MotionPolicy::animationsEnabled());
    m_scale = frame.scale;
    m_content->setProgress(frame.t);
    // The content is hidden, so its own update() does not repaint the card; the card has to ask
    // for it.
    update();
}

void DevotionalStepFlourishCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->move((width() - m_content->width()) / 2, (height() - m_content->height()) / 2);
}

void DevotionalStepFlourishCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(18));
    const QPointF centre = QRectF(rect()).center();
    // Moves the origin to the card's centre, scales, then steps back by half the content, so the
    // content grows around its middle. At scale 1.2, content 220 px wide reaches 132 px to each
    // side of the centre.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-m_content->width() / 2.0, -m_content->height() / 2.0);
    // Only DrawChildren is passed: the flame is included, and no window background covers the
    // card's gradient.
    m_content->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

// --- Overlay ---

DevotionalStepFlourishView::DevotionalStepFlourishView(int streakFrom, int streakTo, int doneFrom, int doneTo, int total,
    std::function<void()> onDone, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_content(new DevotionalFlourishContent(streakFrom, streakTo, doneFrom, doneTo, total, kContentSize, this))
    , m_controller(new AnimationController(flourishTicker(ticker), std::chrono::milliseconds(kOverlayMs), this))
    , m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("DevotionalStepFlourishView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->hide();
    if (parent) {
        setGeometry(parent->rect());
        // The view covers its parent but sits in no layout, so it watches the parent's resize
        // events to keep covering it.
        parent->installEventFilter(this);
    }
    runFlourish(this, *m_controller, m_onDone, [this](double v) { onFrame(v); });
}

DevotionalStepFlourishView::~DevotionalStepFlourishView()
{
    m_controller->disconnect(this);
}

bool DevotionalStepFlourishView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // Qt sends the resize event after the geometry has changed, so rect() is already the new
        // size. The event is passed on, not consumed.
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void DevotionalStepFlourishView::onFrame(double v)
{
    const Frame frame = overlayFrame(v, !MotionPolicy::animationsEnabled());
    m_opacity = frame.opacity;
    m_scale = frame.scale;
    m_content->setProgress(frame.t);
    update();
}

void DevotionalStepFlourishView::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The backdrop carries the opacity in its own alpha: 107 when fully shown, 54 at half. It is
    // filled before setOpacity, which would otherwise fade it a second time.
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(255 * 0.42 * m_opacity))));
    painter.setOpacity(m_opacity);
    painter.translate(QRectF(rect()).center());
    painter.scale(m_scale, m_scale);
    painter.translate(-m_content->width() / 2.0, -m_content->height() / 2.0);
    m_content->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

void showDevotionalStepFlourish(QWidget *context, int done, int streak, int total, TickerProvider *ticker)
{
    Navigator *root = context ? Navigator::rootOf(context) : nullptr;
    QWidget *layer = root ? root->overlayLayer() : nullptr;
    // Without a layer to draw on, the call ends before the dismissal, so a flourish already
    // showing stays.
    if (!layer) {
        return;
    }
    dismissDevotionalStepFlourish();
    // With done 1 and streak 5 the number runs from 4 to 5 and the tally from 0 to 1. No onDone is
    // passed, as the connection below handles the removal.
    auto *view = new DevotionalStepFlourishView(streak - 1, streak, std::max(done - 1, 0), done, total, {}, layer, ticker);
    QPointer<DevotionalStepFlourishView> self(view);
    // Only the flourish still current takes itself away; a newer one removed it already.
    QObject::connect(view->controller(), &AnimationController::statusChanged, view, [self](AnimationStatus status) {
        if (status == AnimationStatus::Completed && self && flourishSlot() == self) {
            flourishSlot() = nullptr;
            self->hide();
            // The signal comes from the view's own controller, so the view may not be deleted on
            // the spot; deleteLater waits for the event loop.
            self->deleteLater();
        }
    });
    flourishSlot() = view;
    view->show();
    view->raise();
}

void dismissDevotionalStepFlourish()
{
    // Works on a copy, because the slot is emptied first. From then on the flourish no longer
    // counts as current, even though its deletion is still pending.
    if (QPointer<DevotionalStepFlourishView> current = flourishSlot()) {
        flourishSlot() = nullptr;
        current->hide();
        current->deleteLater();
    }
}

DevotionalStepFlourishView *currentDevotionalStepFlourish()
{
    return flourishSlot();
}
