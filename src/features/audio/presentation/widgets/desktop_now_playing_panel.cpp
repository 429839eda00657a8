#include "features/audio/presentation/widgets/desktop_now_playing_panel.h"

#include "features/audio/application/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/desktop_side_column.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "shared/widgets/reader_rail_player.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// "Speed 1.25x": opens the speed sheet.
class SpeedChip : public QAbstractButton
{
public:
    explicit SpeedChip(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        setFont(font);
    }
    QSize sizeHint() const override { return QSize(static_cast<int>(QFontMetricsF(font()).horizontalAdvance(text())) + 52, 34); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::text().withOpacity(isDown() ? 0.10 : 0.04)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        MaterialIcons::paint(
            painter, QRectF(12, (height() - 18) / 2.0, 18, 18), QStringLiteral("speed"), toQColor(AppColors::primary()), 18);
        painter.setPen(toQColor(AppColors::text()));
        painter.setFont(font());
        painter.drawText(QRectF(36, 0, width() - 46, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

DesktopNowPlayingPanel::DesktopNowPlayingPanel(HymnAudioPlaybackStore &audio, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
{
    ReaderRailPlayer::Spec spec;
    spec.owns = [](const std::optional<QString> &trackId) { return trackId.has_value(); };
    m_player = new ReaderRailPlayer(m_audio, spec, this);
    m_speed = new SpeedChip(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(14);
    column->addWidget(m_player);
    column->addWidget(m_speed, 0, Qt::AlignLeft);
    column->addStretch();
    m_speed->setAccessibleName(QStringLiteral("Playback speed"));
    connect(m_speed, &QAbstractButton::clicked, this, [this] {
        QPointer<DesktopNowPlayingPanel> self(this);
        fireAndForget(showPlaybackSpeedSheet(this, m_audio.speed(),
                          [self](double speed) {
                              if (self) {
                                  self->m_audio.setSpeed(speed);
                              }
                          }),
            QStringLiteral("DesktopNowPlayingPanel"));
    });
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    refresh();
}

void DesktopNowPlayingPanel::refresh()
{
    const auto &track = m_audio.currentTrack();
    // A chapter track is titled by its book; the chapter read now follows the queue.
    const QString second = track && track->kind == HymnTrack::kBible
        ? QStringLiteral("Chapter ") + QString::number(track->chapter + m_audio.queueIndex())
        : QString();
    m_player->setTitles(track ? track->title : QString(), second);
    m_speed->setText(QStringLiteral("Speed ") + PlaybackSpeeds::label(m_audio.speed()));
    const bool hymn = track && track->kind == QLatin1String("hymn");
    m_speed->setVisible(track && !hymn);
    place();
    update();
}

void DesktopNowPlayingPanel::place()
{
    // Inside the frame's card, below its title.
    const QRect card = desktopSideColumnCard(rect());
    layout()->setContentsMargins(card.left() - rect().left() + 24, card.top() - rect().top() + 72, rect().right() - card.right() + 24,
        rect().bottom() - card.bottom() + 24);
    m_speed->updateGeometry();
}

void DesktopNowPlayingPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void DesktopNowPlayingPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDesktopSideColumn(painter, rect(), QStringLiteral("Now playing"), QString());
}
