/*
 * Builds the letter's full player, opens it as a modal sheet and sets up the letter version of the
 * side rail player. The sheet's rebuild runs once at construction and then on every change signal
 * of the player, and it either asks to close, moves the slider or makes the controls again. The
 * controls do not update themselves: they act on the player, and its signal brings their new look
 * through rebuild. The rail player gets its behaviour from a spec of callbacks and starts
 * narration through launchLetterNarration.
 */
#include "features/letters/presentation/widgets/letter_now_playing_sheet.h"

#include "features/letters/presentation/widgets/letter_listen_button.h"
#include "features/letters/presentation/widgets/letter_now_playing_scrubber.h"
#include "models/letters/tradition_color.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/now_playing_circle_button.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/renewed_body.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

_LetterNowPlayingSheet::_LetterNowPlayingSheet(HymnAudioPlaybackStore &audio, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
{
    setObjectName(QStringLiteral("letter-now-playing-sheet"));
    auto *column = new QVBoxLayout(this);
    // The bottom padding grows with the window's bottom inset; a desktop window has none.
    column->setContentsMargins(20, 10, 20, 16);
    column->setSpacing(0);
    // The grab handle is the sheet's own, 18 above its first row.
    column->addSpacing(4 + 18);
    // Set before the first rebuild; setOnSpeed can replace it later because the button reads it at
    // the press.
    m_onSpeed = [this] {
        // The speed choice is handed a callback that may run later, so it holds the player weakly
        // and does nothing once the player is gone.
        QPointer<HymnAudioPlaybackStore> store(&m_audio);
        fireAndForget(showPlaybackSpeedSheet(this, m_audio.speed(),
                          [store](double speed) {
                              if (store) {
                                  store->setSpeed(speed);
                              }
                          }),
            QStringLiteral("[LetterNowPlaying]"));
    };
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &_LetterNowPlayingSheet::rebuild);
    rebuild();
}

void _LetterNowPlayingSheet::rebuild()
{
    const auto &track = m_audio.track();
    if (!track || track->kind != HymnTrack::kLetter) {
        // The player may signal again before the timer below fires. This flag lets the first
        // signal schedule the close and makes the later ones return, so the sheet is not closed
        // twice.
        if (m_closing) {
            return;
        }
        m_closing = true;
        // Never inside the player's notification: the sheet goes after this turn.
        QTimer::singleShot(0, this, [this] {
            // The constructor's own rebuild may have scheduled this, before a caller could use
            // setOnClose. Reading the handler when the timer fires still finds one set in the
            // meantime.
            if (m_onClose) {
                m_onClose();
            } else {
                closePopup(this);
            }
        });
        // Hides controls that no longer belong to a letter until the close arrives. There is no
        // body yet if the very first rebuild finds no letter.
        if (m_body) {
            m_body->hide();
        }
        return;
    }

    // A position tick moves the slider alone; anything else makes the controls again.
    const QString shape = QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(track->id, track->title, track->author.value_or(QString()))
                              .arg(m_audio.isPlaying())
                              .arg(m_audio.speed());
    // Playing at speed 1.5 ends the shape in "|1|1.5"; a pause turns that into "|0|1.5" and forces
    // new controls. Position and duration are left out on purpose, since the slider's refresh
    // reads both. A new control that shows other player state needs that state in the shape, or it
    // will go stale.
    if (m_body && shape == m_shape) {
        m_scrubber->refresh();
        return;
    }
    m_shape = shape;
    ++m_rebuilds;
    // A press inside the old controls may be what changed the player: they go after it.
    QVBoxLayout *column = renewBody(m_body, this, 0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    m_speed = new NowPlayingCircleButton(PlaybackSpeeds::label(m_audio.speed()), QString(), m_body);
    m_speed->setObjectName(QStringLiteral("letter-now-playing-speed"));
    m_speed->setAccessibleName(QStringLiteral("Playback speed"));
    connect(m_speed, &QAbstractButton::clicked, this, [this] {
        runGuarded([this] {
            // Looked up at the press, so replacing the handler needs no rebuild.
            if (m_onSpeed) {
                m_onSpeed();
            }
        });
    });
    titleRow->addWidget(m_speed, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    m_title = new RailTitleText(fontPx(20, QFont::ExtraBold), 1, Qt::AlignHCenter, false, m_body);
    m_title->setText(track->title);
    titles->addWidget(m_title);
    // Cleared first because the old label belongs to the body being replaced. An empty author
    // counts as none, and the pointer then stays null.
    m_author = nullptr;
    if (track->author && !track->author->isEmpty()) {
        m_author = new RailTitleText(fontPx(14), 1, Qt::AlignHCenter, true, m_body);
        m_author->setText(*track->author);
        titles->addWidget(m_author);
    }
    titleRow->addLayout(titles, 1);
    // Balances the speed button, so that the titles stand in the middle.
    titleRow->addSpacing(44);
    column->addLayout(titleRow);

    column->addSpacing(16);
    m_scrubber = new LetterNowPlayingScrubber(m_audio, m_body);
    column->addWidget(m_scrubber);
    column->addSpacing(8);

    // The transport callbacks each copy this weak pointer, so a press after the player has been
    // destroyed does nothing.
    QPointer<HymnAudioPlaybackStore> store(&m_audio);
    auto *transport = new QHBoxLayout;
    transport->setContentsMargins(0, 0, 0, 0);
    transport->setSpacing(0);
    transport->addStretch(1);
    m_back = new RoundIconButton(
        QStringLiteral("replay_10"), QStringLiteral("Back 10 seconds"), 32, AppColors::textSecondary(),
        [store] {
            if (store) {
                store->seekBy(-10s);
            }
        },
        m_body);
    transport->addWidget(m_back, 0, Qt::AlignVCenter);
    transport->addSpacing(18);
    // Read once so that the icon and the accessible name agree. The button is not changed
    // afterwards: a toggle alters the shape, and the next rebuild makes a new button.
    const bool playing = m_audio.isPlaying();
    m_play = new LetterFilledRoundButton(
        playing ? QStringLiteral("pause") : QStringLiteral("play_arrow_rounded"), 64, 34, [] { return AppColors::primary(); },
        [] { return AppColors::background(); }, m_body);
    m_play->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    connect(m_play, &QAbstractButton::clicked, this, [store] {
        if (store) {
            store->togglePlayPause();
        }
    });
    transport->addWidget(m_play, 0, Qt::AlignVCenter);
    transport->addSpacing(18);
    m_forward = new RoundIconButton(
        QStringLiteral("forward_10"), QStringLiteral("Forward 10 seconds"), 32, AppColors::textSecondary(),
        [store] {
            if (store) {
                store->seekBy(10s);
            }
        },
        m_body);
    transport->addWidget(m_forward, 0, Qt::AlignVCenter);
    transport->addStretch(1);
    column->addLayout(transport);
    // The cast relies on the constructor having installed a QVBoxLayout. The body is added once it
    // is filled, below the space kept for the grab handle.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_body);
}

void _LetterNowPlayingSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The grab handle: 40 × 4 in the muted colour at 40 %.
    QColor handle = toQColor(AppColors::textMuted());
    handle.setAlphaF(0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    // In a sheet 360 wide the bar runs from x 160 to 200. Its top of 10 equals the column's top
    // margin, so the bar's 4 and the gap of 18 fill the spacing reserved in the constructor, and
    // the first row starts at 32.
    painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 10, 40, 4), 2, 2);
}

Task<> showLetterNowPlayingSheet(QWidget *context)
{
    // The sheet follows the app-wide player, not one chosen by the caller.
    auto *content = new _LetterNowPlayingSheet(AppStores::instance().audio());
    SheetShape shape;
    shape.radius = _LetterNowPlayingSheet::kRadius;
    // The sheet's paintEvent draws the handle, so the host is told that the content takes care of
    // it.
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}

// --- LetterRailPlayer ----------------------------------------------------------------

namespace {

// `owner` is the rail player these looks and actions go into: its listen action lives and dies with it.
ReaderRailPlayer::Spec letterRailSpec(QWidget *owner, LetterBody body, std::optional<QString> portraitUrl, std::optional<QString> tradition,
    HymnAudioPlaybackStore &audio, LetterNarrationLaunch launch)
{
    // Replaces whatever player the launch carried, so that narration starts in the one the rail
    // watches.
    launch.audio = &audio;
    ReaderRailPlayer::Spec spec;
    // An empty id never equals the letter's track id, so a player without a track is not taken as
    // this letter's.
    spec.owns = [trackId = letterTrackId(body.id)](const std::optional<QString> &id) { return id == trackId; };
    spec.title = body.shortTitle.value_or(body.title);
    spec.subtitle = body.author;
    const Color colour = traditionColor(tradition.value_or(QString()));
    // Makes a new avatar of the asked size at every call, from captured copies that do not depend
    // on this function's arguments.
    spec.artwork = [portraitUrl, colour, author = body.author](
                       int size) -> QWidget * { return new LetterAuthorAvatar(portraitUrl, colour, size, false, nullptr, author); };
    // May run more than once, so it keeps its own copies and passes them on without moving them.
    spec.listen = [owner, body, portraitUrl, launch] { launchLetterNarration(owner, body, portraitUrl, launch); };
    return spec;
}

} // namespace

// The spec receives `this` before the base class is built. That works because letterRailSpec
// merely stores the pointer for a later tap; it must not use it as a widget. Without a ticker the
// system one is used.
LetterRailPlayer::LetterRailPlayer(LetterBody body, std::optional<QString> portraitUrl, std::optional<QString> tradition,
    HymnAudioPlaybackStore &audio, LetterNarrationLaunch launch, TickerProvider *ticker, QWidget *parent)
    : ReaderRailPlayer(audio, letterRailSpec(this, std::move(body), std::move(portraitUrl), std::move(tradition), audio, std::move(launch)),
        ticker ? *ticker : TickerProvider::system(), parent)
{
    setObjectName(QStringLiteral("letter-rail-player"));
}
