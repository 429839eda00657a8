/*
 * Draws a download ring that shows either a loading face or a done face, both painted by hand from
 * the values of three animation controllers. setState records the new target and starts the arc
 * and face animations, their ticks request repaints, and paintEvent reads the current values to
 * blend the two faces. The endless turn is handled apart in syncSpin, which runs again after a
 * state change, a show or hide, and a motion policy change, so none of those callers has to know
 * when the spinner should turn.
 */
#include "features/onboarding/presentation/widgets/setup_progress_circle.h"

#include "features/onboarding/domain/carousel_motion.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr Color kRingArc = Color::argb(0xFFE8743A);
constexpr Color kRingInk = Color::argb(0xFFF08A4B);
constexpr double kRingStroke = 6;

} // namespace

SetupProgressCircle::SetupProgressCircle(bool done, std::optional<double> progress, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_done(done)
    , m_progress(progress)
{
    TickerProvider &frames = ticker ? *ticker : TickerProvider::system();
    m_arc = new AnimationController(frames, std::chrono::milliseconds(kArcMs), this);
    m_spin = new AnimationController(frames, std::chrono::milliseconds(kSpinMs), this);
    m_face = new AnimationController(frames, std::chrono::milliseconds(kFaceMs), this);
    // The value is set directly instead of animated, so a widget built as done shows its check at
    // once without a cross-fade.
    m_face->setValue(done ? 1 : 0);
    setObjectName(QStringLiteral("SetupProgressCircle"));
    setFixedSize(kSize, kSize);
    for (AnimationController *controller : {m_arc, m_spin, m_face}) {
        connect(controller, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    }
    // The constructor does not start the turn itself; the first show event does that through
    // event(). This connection covers a policy change while the widget already exists.
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &SetupProgressCircle::syncSpin);
    if (progress) {
        // The arc grows from nothing the first time.
        MotionPolicy::animate(*m_arc, std::clamp(*progress, 0.0, 1.0), std::chrono::milliseconds(kArcMs), Curves::easeOut());
    }
}

void SetupProgressCircle::setState(bool done, std::optional<double> progress)
{
    // m_done flips at once while m_face travels over 420 ms, and paintEvent uses that difference
    // to tell which face is coming in.
    if (done != m_done) {
        m_done = done;
        MotionPolicy::animate(*m_face, done ? 1.0 : 0.0, std::chrono::milliseconds(kFaceMs), Curves::easeInOut());
    }
    // The optionals are compared whole, so going from unknown to 0.0 counts as a change. When the
    // progress becomes unknown the arc keeps its last value, which paintLoading then ignores.
    if (progress != m_progress) {
        m_progress = progress;
        if (progress) {
            MotionPolicy::animate(*m_arc, std::clamp(*progress, 0.0, 1.0), std::chrono::milliseconds(kArcMs), Curves::easeOut());
        }
    }
    syncSpin();
    update();
}

double SetupProgressCircle::arcValue() const
{
    return m_arc->value();
}

double SetupProgressCircle::spinTurn() const
{
    return m_spin->value();
}

bool SetupProgressCircle::spinning() const
{
    return m_spin->isAnimating();
}

double SetupProgressCircle::doneFace() const
{
    return m_face->value();
}

QString SetupProgressCircle::percentText() const
{
    return progressPercentText(m_progress);
}

void SetupProgressCircle::syncSpin()
{
    // A known progress shows the arc and the done state shows the check, so a running turn would
    // only cause needless repaints.
    if (m_progress || m_done) {
        m_spin->stop();
        return;
    }
    MotionPolicy::syncEndless(this, *m_spin);
}

bool SetupProgressCircle::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncSpin();
    }
    return handled;
}

void SetupProgressCircle::paintLoading(QPainter &painter, const QRectF &box) const
{
    // A pen is centred on its path, so the ring is inset by half the stroke: a 148 px box gives a
    // 142 px ellipse whose outer edge touches the box.
    const QRectF ring = box.adjusted(kRingStroke / 2, kRingStroke / 2, -kRingStroke / 2, -kRingStroke / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, int(255 * 0.12)), kRingStroke));
    painter.drawEllipse(ring);
    QPen arc(toQColor(kRingArc), kRingStroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    if (m_progress) {
        const double sweep = arcValue();
        // A zero-length arc is skipped because its round caps could still leave a dot at twelve
        // o'clock. A value of 0.5 gives a sweep of -2880 sixteenths, half a turn clockwise.
        if (sweep > 0) {
            // Qt counts sixteenths of a degree anticlockwise from three o'clock; the arc
            // starts at twelve and runs clockwise.
            painter.drawArc(ring, 90 * 16, -int(std::lround(sweep * 360 * 16)));
        }
    } else {
        // Subtracting moves the start clockwise: a turn of 0.25 gives 1440 - 1440 = 0, which is
        // three o'clock. The arc itself always spans a quarter circle.
        const int start = 90 * 16 - int(std::lround(spinTurn() * 360 * 16));
        painter.drawArc(ring, start, -90 * 16);
    }

    const double iconSize = m_progress ? 40 : 52;
    const QColor ink = toQColor(kRingInk);
    if (!m_progress) {
        MaterialIcons::paint(painter, QRectF(box.center().x() - iconSize / 2, box.center().y() - iconSize / 2, iconSize, iconSize),
            QStringLiteral("cloud_download"), ink, iconSize);
        return;
    }
    QFont font = painter.font();
    setFontPx(font, 20);
    font.setWeight(QFont::ExtraBold);
    const QFontMetricsF metrics(font);
    const double textHeight = metrics.height();
    // Icon, 2 px gap and text are centred as one block. With a text height of 24 the total is 66,
    // so in a 148 px box the icon starts at 41 and the text at 83.
    const double total = iconSize + 2 + textHeight;
    const double top = box.center().y() - total / 2;
    MaterialIcons::paint(
        painter, QRectF(box.center().x() - iconSize / 2, top, iconSize, iconSize), QStringLiteral("cloud_download"), ink, iconSize);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(box.left(), top + iconSize + 2, box.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, percentText());
}

void SetupProgressCircle::paintDone(QPainter &painter, const QRectF &box) const
{
    const QRectF disc = box.adjusted(2, 2, -2, -2);
    painter.setBrush(toQColor(kRingArc.withOpacity(0.16)));
    painter.setPen(QPen(toQColor(kRingArc), 4));
    painter.drawEllipse(disc);
    MaterialIcons::paint(
        painter, QRectF(box.center().x() - 36, box.center().y() - 36, 72, 72), QStringLiteral("check"), toQColor(kRingInk), 72);
}

void SetupProgressCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const double done = m_face->value();
    auto paintFace = [&](double opacity, double scale, bool doneFace) {
        // At rest one face has an opacity of 0 and is skipped, so both are painted only during the
        // cross-fade.
        if (opacity <= 0) {
            return;
        }
        painter.save();
        painter.setOpacity(opacity);
        // Moving the centre to the origin and back makes the face scale about its middle instead
        // of the top left corner.
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        doneFace ? paintDone(painter, box) : paintLoading(painter, box);
        painter.restore();
    };
    // The face coming in grows from 0.7 while the other fades out.
    paintFace(1 - done, m_done ? 1.0 : 0.7 + 0.3 * (1 - done), false);
    // Halfway to done, with m_face at 0.5, the check is drawn at half opacity and a scale of 0.85
    // over a loading face that stays at full size. On the way back the roles swap.
    paintFace(done, m_done ? 0.7 + 0.3 * done : 1.0, true);
}
