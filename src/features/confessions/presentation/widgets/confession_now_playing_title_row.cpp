/*
 * Builds the heading of the now-playing sheet: a speed button beside a centred title and author.
 * confessionTitleRowFor reads the player once and connects to none of its signals, so its caller
 * must build a new row when the track or the speed changes. A tap opens the speed sheet, and the
 * chosen speed goes straight to the player, not through the row.
 */
#include "features/confessions/presentation/widgets/confession_now_playing_title_row.h"

#include "features/confessions/presentation/widgets/confession_speed_button.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "shared/widgets/reader_rail_player.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ConfessionNowPlayingTitleRow::ConfessionNowPlayingTitleRow(
    const QString &speedLabel, const QString &title, const std::optional<QString> &subtitle, std::function<void()> onSpeed, QWidget *parent)
    : QWidget(parent)
    , m_speed(new ConfessionSpeedButton(speedLabel, std::move(onSpeed), this))
    , m_title(new RailTitleText(fontPx(20, QFont::ExtraBold), 2, Qt::AlignHCenter, false, this))
    , m_subtitle(new RailTitleText(fontPx(13), 1, Qt::AlignHCenter, true, this))
{
    m_title->setText(title);
    // A missing and an empty author are treated alike: a single space keeps the second line from
    // being empty.
    m_subtitle->setText(subtitle && !subtitle->isEmpty() ? *subtitle : QStringLiteral(" "));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_speed, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    // Empty space at the end offsets the speed button at the start, which brings the centred title
    // nearer to the middle of the row.
    row->addSpacing(44);
}

ConfessionNowPlayingTitleRow *confessionTitleRowFor(HymnAudioPlaybackStore &audio, QWidget *context, QWidget *parent)
{
    const auto &track = audio.track();
    QPointer<HymnAudioPlaybackStore> store(&audio);
    QPointer<QWidget> over(context);
    return new ConfessionNowPlayingTitleRow(
        PlaybackSpeeds::label(audio.speed()), track ? track->title : QString(), track ? track->author : std::nullopt,
        [store, over] {
            // Both can be destroyed while the row still exists; the tap then does nothing.
            if (!store || !over) {
                return;
            }
            fireAndForget(showPlaybackSpeedSheet(over, store->speed(),
                              [store](double speed) {
                                  // Tested again, because the player may go away while the speed
                                  // sheet is open.
                                  if (store) {
                                      store->setSpeed(speed);
                                  }
                              }),
                QStringLiteral("ConfessionNowPlaying"));
        },
        parent);
}
