/*
 * Mirrors one hymn's playback state from the store and toggles it on a tap. m_playing caches
 * selection(), and onStoreChanged() repaints only when the two differ. A tap runs onTap() as a
 * coroutine, with m_starting set while a fresh start is awaited; that flag blocks further taps and
 * makes paintEvent() leave the icon out.
 */
#include "shared/widgets/hymn_card_play_button.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>

#include <cmath>

HymnCardPlayButton::HymnCardPlayButton(
    Hymn hymn, QStringList traditions, Color color, double size, HymnAudioPlaybackStore *store, QWidget *parent)
    : QAbstractButton(parent)
    , m_hymn(std::move(hymn))
    , m_traditions(std::move(traditions))
    , m_color(color)
    , m_size(size)
    , m_store(store ? store : &AppStores::instance().audio())
    , m_spinner(new CircularProgress(0.46 * size, 2.4, this))
{
    setObjectName(QStringLiteral("HymnCardPlayButton"));
    // Comes before the spinner is placed, because its centring reads width() and height().
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    m_spinner->setColor(color);
    m_spinner->move(int(std::round((width() - m_spinner->width()) / 2.0)), int(std::round((height() - m_spinner->height()) / 2.0)));
    m_spinner->hide();
    m_playing = selection();
    setAccessibleName(m_playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    connect(m_store, &HymnAudioPlaybackStore::changed, this, &HymnCardPlayButton::onStoreChanged);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_starting) {
            fireAndForget(onTap(), QStringLiteral("HymnCardPlayButton"));
        }
    });
}

QSize HymnCardPlayButton::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

bool HymnCardPlayButton::selection() const
{
    // m_store is a QPointer, so a store that has been destroyed counts as not playing.
    return m_store && m_store->isCurrentTrack(m_hymn.id) && m_store->isPlaying();
}

void HymnCardPlayButton::onStoreChanged()
{
    const bool playing = selection();
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    setAccessibleName(m_playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    update();
}

Task<> HymnCardPlayButton::onTap()
{
    // The button may be destroyed during the await below, so what follows it goes through this
    // guarded pointer and not through `this`.
    QPointer<HymnCardPlayButton> self(this);
    HymnAudioPlaybackStore *store = m_store;
    if (!store) {
        co_return;
    }
    // Pausing or resuming the loaded hymn answers at once; only a fresh start waits.
    const bool starting = !store->isCurrentTrack(m_hymn.id);
    // Decided before the toggle runs, as the toggle can change which track is current.
    if (starting) {
        m_starting = true;
        m_spinner->show();
        update();
    }
    auto toggling = ViewFactory<HymnPlayToggleView>::make(this, m_hymn, store, m_traditions);
    co_await toggling;
    if (self && starting) {
        self->m_starting = false;
        self->m_spinner->hide();
        self->update();
    }
}

void HymnCardPlayButton::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    // 0.94 * 255 = 239.7, rounded to an alpha of 240.
    painter.setBrush(QColor(255, 255, 255, int(std::round(0.94 * 255))));
    painter.drawEllipse(box);
    // The disc is already drawn; the spinner is a child widget and paints itself on top.
    if (m_starting) {
        return;
    }
    MaterialIcons::paint(
        painter, box, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), toQColor(m_color), 0.62 * m_size);
}
