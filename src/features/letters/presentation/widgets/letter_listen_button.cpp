/*
 * Starts a letter's narration and shows the floating control that follows it. A tap on the round
 * button goes through launchLetterNarration into a coroutine, which waits for the start and shows
 * a snack if the audio is unavailable. The control does not switch itself on a tap: the player
 * signals a change, refresh asks whether this letter is the loaded track, and the circle or the
 * pill is shown accordingly. The pill's buttons likewise act on the player, whose next signal
 * brings their new look.
 */
#include "features/letters/presentation/widgets/letter_listen_button.h"

#include "features/letters/presentation/widgets/letter_now_playing_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>

namespace {

// Room around the painted shapes for their shadows.
constexpr int kShadowSide = 6;
// The bottom gets more room than the top because the shadows below are painted with a downward
// offset.
constexpr int kShadowTop = 4;
constexpr int kShadowBottom = 8;

// The parameters are taken by value because the coroutine keeps running after the tap handler has
// returned; references would dangle across the co_await.
Task<> runLetterNarration(
    QPointer<QWidget> context, LetterBody body, std::optional<QString> portraitUrl, LetterNarrationLaunch launch)
{
    // The weak pointer makes this test whether the widget still exists, not whether it is visible.
    // It can be asked at any later time, even after the widget is destroyed.
    std::function<bool()> stillShown = [context] { return !context.isNull(); };
    auto starting = startLetterNarration(std::move(body), std::move(stillShown), std::move(portraitUrl), std::move(launch));
    const LetterNarrationOutcome outcome = co_await starting;
    // The widget may have been destroyed during the wait, so the pointer is tested again before it
    // serves as the snack's context. Outcomes other than unavailable end here without a message.
    if (outcome != LetterNarrationOutcome::unavailable || !context) {
        co_return;
    }
    SnackSpec spec;
    spec.text = kLetterAudioUnavailable;
    spec.duration = SnackDuration::standard;
    fireAndForget(SnackHost::show(context, spec), QStringLiteral("[LetterNarration]"));
}

// The round "Listen" button: a raised circle in the primary colour with a play icon.
class LetterListenCircle : public QAbstractButton
{
public:
    explicit LetterListenCircle(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("letter-listen-circle"));
        markAsSemanticButton(this, QStringLiteral("Listen"));
        setToolTip(QStringLiteral("Listen"));
        setCursor(Qt::PointingHandCursor);
        // The widget is larger than its circle so that the shadow is not clipped: 40 + 2 × 6 = 52
        // wide and 40 + 4 + 8 = 52 high.
        setFixedSize(LetterListenButton::kCircleSize + 2 * kShadowSide, LetterListenButton::kCircleSize + kShadowTop + kShadowBottom);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Must use the same margins as the fixed size above; the circle covers x 6 to 46 and y 4
        // to 44.
        const QRectF circle(kShadowSide, kShadowTop, LetterListenButton::kCircleSize, LetterListenButton::kCircleSize);
        QColor shadow = toQColor(AppColors::primary());
        shadow.setAlphaF(0.4);
        // Elevation 4.
        paintSoftShadow(painter, circle, circle.height() / 2, shadow, QPointF(0, 2), 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary()));
        painter.drawEllipse(circle);
        // Half of 22 is taken off the centre (26, 24), which puts the icon's corner at (15, 13).
        const QRectF icon(circle.center() - QPointF(11, 11), QSizeF(22, 22));
        MaterialIcons::paint(painter, icon, QStringLiteral("play_arrow_rounded"), toQColor(AppColors::background()), 22);
    }
};

} // namespace

void launchLetterNarration(
    QWidget *context, const LetterBody &body, const std::optional<QString> &portraitUrl, LetterNarrationLaunch launch)
{
    // Callers without a player of their own get the app-wide one; a player already set in the
    // launch is kept.
    if (!launch.audio) {
        launch.audio = &AppStores::instance().audio();
    }
    // The body and the portrait URL are copied into the coroutine here, so the caller's references
    // need to last only for this call.
    fireAndForget(
        runLetterNarration(QPointer<QWidget>(context), body, portraitUrl, std::move(launch)), QStringLiteral("[LetterNarration]"));
}

// --- LetterFilledRoundButton ---------------------------------------------------------

LetterFilledRoundButton::LetterFilledRoundButton(
    QString icon, int size, int iconSize, std::function<Color()> fill, std::function<Color()> ink, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
    , m_iconSize(iconSize)
    , m_fill(std::move(fill))
    , m_ink(std::move(ink))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size, size);
}

// The comparison spares a repaint when the same icon is set again, which happens whenever the
// player signals a change without a change between playing and paused.
void LetterFilledRoundButton::setIconName(const QString &icon)
{
    if (icon != m_icon) {
        m_icon = icon;
        update();
    }
}

void LetterFilledRoundButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An empty fill leaves the disc out, as for the pill's stop button. The ink has no such test,
    // so it must hold a callable.
    if (m_fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_fill()));
        painter.drawEllipse(QRectF(rect()));
    }
    // The floating-point rectangle gives the true centre: for a button of 28 that is 14, where the
    // integer QRect centre would be 13. An icon of 17 then starts at 5.5.
    const QRectF box(QRectF(rect()).center() - QPointF(m_iconSize / 2.0, m_iconSize / 2.0), QSizeF(m_iconSize, m_iconSize));
    MaterialIcons::paint(painter, box, m_icon, toQColor(m_ink()), m_iconSize);
}

// --- LetterListenPill ----------------------------------------------------------------

LetterListenPill::LetterListenPill(const QString &title, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_stop(new LetterFilledRoundButton(
          QStringLiteral("close_rounded"), kButton, 18, {}, [] { return AppColors::textSecondary(); }, this))
    , m_title(new NarrationPillTitle(fontPx(12, QFont::Bold), 0.4, kButton, 0, this))
    , m_play(new LetterFilledRoundButton(
          QStringLiteral("play_arrow_rounded"), kButton, 17, [] { return AppColors::text(); }, [] { return AppColors::background(); },
          this))
{
    setObjectName(QStringLiteral("letter-listen-pill"));
    markAsSemanticButton(m_stop, QStringLiteral("Stop listening"));
    m_stop->setToolTip(QStringLiteral("Stop listening"));
    m_title->setText(title);
    markAsSemanticButton(m_title, title + QStringLiteral(". Open full player"));
    wireNarrationPillActions(this, m_actions, m_stop, m_title, m_play);
    // The play button already has its icon, but this call also gives it its first accessible name.
    setPlaying(false);
}

void LetterListenPill::setPlaying(bool playing)
{
    m_playing = playing;
    m_play->setIconName(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow_rounded"));
    m_play->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
}

QSize LetterListenPill::sizeHint() const
{
    // Must mirror placeParts: button, gap of 2, title, gap of 6, button. A title 100 wide gives
    // 164 inside, and 164 + 10 + 12 = 186 for the whole widget.
    const int inner = kButton + 2 + m_title->sizeHint().width() + 6 + kButton;
    return QSize(inner + 2 * kPad + 2 * kShadowSide, kHeight + kShadowTop + kShadowBottom);
}

void LetterListenPill::resizeEvent(QResizeEvent *)
{
    placeParts();
}

void LetterListenPill::placeParts()
{
    const int top = kShadowTop + kPad;
    const int left = kShadowSide + kPad;
    m_stop->move(left, top);
    // Play is placed from the right edge and the title takes what lies between. At a width of 186,
    // play starts at 147 and the title at 41, leaving 147 - 6 - 41 = 100. In a widget too narrow
    // for both buttons the title's width stops at 0 instead of going negative.
    const int playX = width() - kShadowSide - kPad - kButton;
    const int titleX = left + kButton + 2;
    m_title->setGeometry(titleX, top, std::max(0, playX - 6 - titleX), kButton);
    m_play->move(playX, top);
}

void LetterListenPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels, so its straight edges stay
    // sharp. The outline is therefore 37 high, with a radius of 18.5.
    const QRectF pill(kShadowSide + 0.5, kShadowTop + 0.5, width() - 2 * kShadowSide - 1, kHeight - 1);
    // Fully rounded: radius 999 stands for half the height.
    const double radius = pill.height() / 2;
    // Elevation 6.
    paintSoftShadow(painter, pill, radius, QColor(0, 0, 0, int(255 * 0.28)), QPointF(0, 3), 7);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawRoundedRect(pill, radius, radius);
}

// --- LetterListenButton --------------------------------------------------------------

LetterListenButton::LetterListenButton(LetterBody body, std::optional<QString> portraitUrl, HymnAudioPlaybackStore &audio,
    LetterNarrationLaunch launch, TickerProvider *ticker, QWidget *parent)
    : NarrationListenSwitch(new LetterListenCircle(nullptr),
        new LetterListenPill(body.shortTitle.value_or(body.title),
            {[this] { m_audio.stopAndClear(); },
                [this] {
                    // Read at the tap, not when the pill is built, so a handler given later
                    // through setOnOpen takes effect.
                    if (m_onOpen) {
                        m_onOpen();
                    }
                },
                [this] { m_audio.togglePlayPause(); }}),
        ticker, parent)
    , m_body(std::move(body))
    , m_portraitUrl(std::move(portraitUrl))
    , m_audio(audio)
    , m_launch(std::move(launch))
    , m_circle(findChild<QAbstractButton *>(QStringLiteral("letter-listen-circle")))
    , m_pill(findChild<LetterListenPill *>(QStringLiteral("letter-listen-pill")))
{
    // The base is built before the members, so the pill has read its title by the time the body is
    // moved into m_body. m_circle and m_pill are looked up by the object names set in their
    // constructors; renaming one there without changing the lookup would leave a null pointer.
    setObjectName(QStringLiteral("LetterListenButton"));
    // Narration must start in the player this button watches; otherwise refresh would not see the
    // track.
    m_launch.audio = &m_audio;
    m_onOpen = [this] { fireAndForget(showLetterNowPlayingSheet(this), QStringLiteral("[LetterNarration]")); };
    // The launch is copied for the call, so the stored one can serve another tap.
    connect(m_circle, &QAbstractButton::clicked, this, [this] { launchLetterNarration(this, m_body, m_portraitUrl, m_launch); });
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &LetterListenButton::refresh);
    refresh();
}

LetterListenButton::~LetterListenButton() = default;

void LetterListenButton::refresh()
{
    // The track id decides, so narration of a different letter leaves the circle showing here. A
    // paused narration keeps the pill, because being loaded counts and not playing.
    const bool pill = m_audio.isCurrentTrack(letterTrackId(m_body.id));
    if (pill) {
        m_pill->setPlaying(m_audio.isPlaying());
    }
    // A position tick leaves the shown control as it is.
    showPill(pill);
}
