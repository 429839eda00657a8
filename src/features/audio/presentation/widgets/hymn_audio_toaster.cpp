#include "features/audio/presentation/widgets/hymn_audio_toaster.h"

#include "features/audio/application/hymn_audio_playback_store.h"
#include "routes/app_router.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

HymnAudioToaster::HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
    , m_router(&router)
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, [this] {
        setAttribute(Qt::WA_TransparentForMouseEvents, !showsCard());
        update();
    });
    setAttribute(Qt::WA_TransparentForMouseEvents, !showsCard());
}

void HymnAudioToaster::setBottomPadding(double padding)
{
    m_bottomPadding = padding;
    update();
}

void HymnAudioToaster::setHideConfessionTracks(bool hide)
{
    m_hideConfessions = hide;
    setAttribute(Qt::WA_TransparentForMouseEvents, !showsCard());
    update();
}

bool HymnAudioToaster::showsCard() const
{
    const auto &track = m_audio.currentTrack();
    if (!track || track->kind == QLatin1String("bible")) {
        return false;
    }
    return !(m_hideConfessions && track->kind == QLatin1String("confession"));
}

int HymnAudioToaster::preferredHeight() const
{
    return kCardHeight + int(m_bottomPadding);
}

QRect HymnAudioToaster::cardRect() const
{
    return QRect(6, height() - int(m_bottomPadding) - kCardHeight, width() - 12, kCardHeight);
}

void HymnAudioToaster::paintEvent(QPaintEvent *)
{
    if (!showsCard()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect();
    QPainterPath path;
    path.addRoundedRect(card, 16, 16);
    painter.fillPath(path, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(path);
    painter.setPen(toQColor(AppColors::text()));
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.drawText(card.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, m_audio.currentTrack()->id);
}

void HymnAudioToaster::mouseReleaseEvent(QMouseEvent *event)
{
    if (!showsCard() || !cardRect().contains(event->position().toPoint())) {
        return;
    }
    if (m_audio.currentTrack()->kind == QLatin1String("hymn") && m_router) {
        m_router->push(QStringLiteral("/now-playing"));
    }
}
