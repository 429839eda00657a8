/*
 * Offers a recording's opening credits for playback, shows the notice that goes with it, and draws
 * a link that opens a web address. The notice widget decides from a loaded summary or installed
 * audio whether to show itself, and builds the credits button with its own resolved dependencies.
 * A click on that button looks for a source asynchronously, then hands it to a player created on
 * first use, whose signals alone set the playing state. Coroutines hold the widgets through
 * QPointer, because a widget can be destroyed while a lookup is pending.
 */
#include "features/bible/presentation/widgets/audio/licensed_audio_notice_view.h"

#include "features/bible/domain/publisher_notice.h"
#include "services/audio/hymn_audio_focus.h"
#include "services/audio/media_backend.h"
#include "services/bible_audio/bible_audio_storage_service.h"
#include "services/licensed_bible/licensed_audio_notice.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"
#include "shared/platform/external_link.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kCreditsHeight = 32;
constexpr double kCreditsPadX = 12;
constexpr double kCreditsIcon = 16;
constexpr double kCreditsGap = 6;
constexpr double kNoticeLinkIcon = 14;

// Fills only the fields left empty, so resolving twice changes nothing. That matters because the
// notice passes its already resolved set to the button, which resolves it again.
LicensedAudioNoticeDeps resolvedNoticeDeps(LicensedAudioNoticeDeps deps)
{
    if (!deps.licensed) {
        deps.licensed = &LicensedBibleAudioService::instance();
    }
    if (!deps.focus) {
        deps.focus = &HymnAudioFocus::instance();
    }
    if (!deps.hasAnyInstalled) {
        deps.hasAnyInstalled = [](const QString &id) { return BibleAudioStorageService::instance().hasAnyInstalled(id); };
    }
    if (!deps.creditsPath) {
        deps.creditsPath = [](const QString &id) { return BibleAudioStorageService::creditsPath(id); };
    }
    if (!deps.makePlayer) {
        deps.makePlayer = [] { return std::unique_ptr<MediaBackend>(std::make_unique<QtMediaBackend>()); };
    }
    return deps;
}

} // namespace

LicensedAudioCreditsButton::LicensedAudioCreditsButton(QString translationId, LicensedAudioNoticeDeps deps, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(std::move(translationId))
    , m_deps(resolvedNoticeDeps(std::move(deps)))
{
    setObjectName(QStringLiteral("LicensedAudioCreditsButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Play the opening credits"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The callback can run before the first play, when there is no player yet, hence the null
    // check. It captures this, so the destructor has to unregister it.
    m_deps.focus->registerOwner(this, [this] {
        if (m_player) {
            m_player->stop();
        }
    });
    connect(this, &QAbstractButton::clicked, this, [this] { runGuarded([this] { toggle(); }); });
}

LicensedAudioCreditsButton::~LicensedAudioCreditsButton()
{
    m_deps.focus->unregisterOwner(this);
    if (m_player) {
        // Disconnecting before stop() keeps a signal sent by the stop from reaching setPlaying()
        // on a button that is being destroyed.
        m_player->disconnect(this);
        m_player->stop();
    }
}

QString LicensedAudioCreditsButton::label() const
{
    return m_busy ? QStringLiteral("Opening credits…") : QStringLiteral("Opening credits");
}

// Measures the longer busy label whatever the state, so the button keeps its width when the
// ellipsis appears. With a text width of 110.3 the sum is 24 + 16 + 6 + 110.3 = 156.3, rounded up
// to 157.
QSize LicensedAudioCreditsButton::sizeHint() const
{
    QFont font = fontPx(13);
    font.setWeight(QFont::DemiBold);
    const double text = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Opening credits…"));
    return QSize(int(std::ceil(kCreditsPadX * 2 + kCreditsIcon + kCreditsGap + text)), int(kCreditsHeight));
}

void LicensedAudioCreditsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    QColor fill = primary;
    fill.setAlphaF(m_playing ? 0.28 : 0.14);
    QColor outline = primary;
    outline.setAlphaF(0.5);
    // Half a pixel of inset keeps the 1 px outline inside the widget. At the hinted height of 32
    // the pill is 31 high, with a corner radius of 15.5.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    MaterialIcons::paint(painter, QRectF(kCreditsPadX, (height() - kCreditsIcon) / 2, kCreditsIcon, kCreditsIcon),
        m_playing ? QStringLiteral("stop") : QStringLiteral("play_arrow"), primary, kCreditsIcon);
    QFont font = fontPx(13);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(primary);
    // The label starts after the icon, at 12 + 16 + 6 = 34 px.
    painter.drawText(QRectF(rect()).adjusted(kCreditsPadX + kCreditsIcon + kCreditsGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label());
}

void LicensedAudioCreditsButton::toggle()
{
    if (m_busy) {
        return;
    }
    // m_playing turns true only on a report from the player, so m_player exists here. The flag is
    // not cleared by hand: the player's own signal does that.
    if (m_playing) {
        m_player->stop();
        return;
    }
    // Set before the lookup starts, so further clicks are ignored until start() clears it.
    setBusy(true);
    fireAndForget(start(QPointer<LicensedAudioCreditsButton>(this)), QStringLiteral("LicensedAudioCreditsButton"));
}

// Tries the credits file on disk first and asks the service only when that file is absent, so an
// installed copy needs no lookup. Both arguments are taken by value and stay valid if the button
// is destroyed while the service is awaited. A standard exception is logged and gives the same
// empty result as having no credits.
Task<std::optional<QUrl>> LicensedAudioCreditsButton::findSource(LicensedAudioNoticeDeps deps, QString translationId)
{
    try {
        const std::optional<QString> local = deps.creditsPath(translationId);
        if (local && QFileInfo(*local).isFile()) {
            co_return QUrl::fromLocalFile(*local);
        }
        const std::optional<LicensedAudioFile> credits = co_await deps.licensed->openingCredits(translationId);
        if (credits && !credits->url.isEmpty()) {
            co_return QUrl(credits->url);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LicensedAudioCreditsButton] credits source failed: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

Task<> LicensedAudioCreditsButton::start(QPointer<LicensedAudioCreditsButton> self)
{
    auto finding = findSource(self->m_deps, self->m_id);
    const std::optional<QUrl> source = co_await finding;
    // The button may have gone during the wait; nothing of it may be touched before this check.
    if (!self) {
        co_return;
    }
    // Cleared before the result is examined, so the button accepts clicks again whether or not a
    // source was found.
    self->setBusy(false);
    if (!source) {
        SnackSpec spec;
        spec.text = QStringLiteral("Connect to the internet to play the opening credits.");
        spec.duration = SnackDuration::standard;
        fireAndForget(SnackHost::show(self, std::move(spec)), QStringLiteral("LicensedAudioCreditsButton"));
        co_return;
    }
    self->play(*source);
}

void LicensedAudioCreditsButton::play(const QUrl &source)
{
    // The player and its connections are made once and reused. Connecting on every play would run
    // each handler several times per signal.
    if (!m_player) {
        m_player = m_deps.makePlayer();
        connect(m_player.get(), &MediaBackend::playingChanged, this, [this](bool playing) {
            if (playing) {
                // Every other sound stops before the credits are heard.
                m_deps.focus->claim(this);
            }
            setPlaying(playing);
        });
        connect(m_player.get(), &MediaBackend::ended, this, [this] { setPlaying(false); });
        connect(m_player.get(), &MediaBackend::failed, this, [this](const QString &message) {
            debugPrint(QStringLiteral("[LicensedAudioCreditsButton] play failed: ") + message);
            m_sourceFailed = true;
            setPlaying(false);
        });
    }
    // A local file plays from the device, the service's address as a stream.
    m_sourceFailed = false;
    // A failure can be reported from inside setSource(). The flag is reset just before the call,
    // so afterwards it tells only about this source, and play() is skipped if it was refused.
    m_player->setSource(source);
    if (!m_sourceFailed) {
        m_player->play();
    }
}

void LicensedAudioCreditsButton::setPlaying(bool playing)
{
    // Several signals can report the same state, for instance a stop followed by the end; repeats
    // cause no repaint or accessible name change.
    if (playing == m_playing) {
        return;
    }
    m_playing = playing;
    setAccessibleName(m_playing ? QStringLiteral("Stop the opening credits") : QStringLiteral("Play the opening credits"));
    update();
}

void LicensedAudioCreditsButton::setBusy(bool busy)
{
    m_busy = busy;
    update();
}

LicensedAudioNotice::LicensedAudioNotice(QString translationId, LicensedAudioNoticeDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_id(std::move(translationId))
    , m_deps(resolvedNoticeDeps(std::move(deps)))
{
    setObjectName(QStringLiteral("LicensedAudioNotice"));
    const std::optional<LicensedAudioSummary> summary = m_deps.licensed->loadedSummary(m_id);
    m_title = summary ? summary->recording : QString();
    // Installed audio is enough to offer the notice, even while no summary is loaded.
    m_offered = summary.has_value() || m_deps.hasAnyInstalled(m_id);
    const std::optional<QString> notice = licensedAudioNoticeText(m_id);
    // Without a notice text no children are built, and apply() keeps the widget hidden for lack of
    // a title label.
    if (notice) {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        m_titleLabel = plainTextLabel(QString(), fontPx(14, QFont::DemiBold), AppColors::text(), this, true);
        m_titleLabel->setObjectName(QStringLiteral("LicensedAudioNoticeTitle"));
        column->addWidget(m_titleLabel);
        QLabel *text = plainTextLabel(*notice, fontPx(12.5), AppColors::textMuted(), this, true);
        text->setObjectName(QStringLiteral("LicensedAudioNoticeText"));
        column->addWidget(text);
        column->addSpacing(4);
        column->addWidget(new LicensedAudioCreditsButton(m_id, m_deps, this), 0, Qt::AlignLeft);
        column->addStretch(1);
    }
    // Applied before any request, so a notice for installed audio appears at once under the
    // fallback title; read() replaces the title later.
    apply();
    if (!summary) {
        fireAndForget(read(QPointer<LicensedAudioNotice>(this), m_deps.licensed, m_id), QStringLiteral("LicensedAudioNotice"));
    }
}

Task<> LicensedAudioNotice::read(QPointer<LicensedAudioNotice> self, LicensedBibleAudioService *licensed, QString translationId)
{
    std::optional<LicensedAudioSummary> summary;
    try {
        summary = co_await licensed->summary(translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LicensedAudioNotice] summary failed: ") + QString::fromUtf8(error.what()));
    }
    // A failed or empty summary leaves the earlier state alone: a notice shown for installed audio
    // stays, a hidden one stays hidden.
    if (!self || !summary) {
        co_return;
    }
    self->m_offered = true;
    self->m_title = summary->recording;
    self->apply();
}

// Brings the title and visibility in line with m_title and m_offered; call it after changing
// either.
void LicensedAudioNotice::apply()
{
    if (m_titleLabel) {
        m_titleLabel->setText(m_title.isEmpty() ? QStringLiteral("Audio recording") : m_title);
    }
    setVisible(m_offered && m_titleLabel);
}

PublisherNoticeLink::PublisherNoticeLink(QString address, QWidget *parent)
    : QAbstractButton(parent)
    , m_address(std::move(address))
    , m_display(publisherNoticeText(m_address))
{
    setObjectName(QStringLiteral("PublisherNoticeLink"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setText(m_display);
    setAccessibleName(QStringLiteral("Open ") + m_display);
    // Maximum lets a layout make the link narrower than its hint but not wider; paintEvent() then
    // shortens the text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    QFont font = fontPx(12.5);
    font.setWeight(QFont::DemiBold);
    font.setUnderline(true);
    setFont(font);
    connect(this, &QAbstractButton::clicked, this, [this] { fireAndForget(openWebLink(m_address), QStringLiteral("PublisherNoticeLink")); });
}

QSize PublisherNoticeLink::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Text, a 4 px gap and the icon: a text width of 120.4 gives 138.4, rounded up to 139.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_display) + 4 + kNoticeLinkIcon)), int(std::ceil(metrics.height() + 4)));
}

void PublisherNoticeLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = toQColor(AppColors::primary());
    painter.setFont(font());
    painter.setPen(primary);
    // Reserves room for the gap and icon first. In a width of 100 the text gets at most 82 px and
    // is elided to that, and the icon spans 86 to 100. When there is room, the icon follows the
    // end of the text instead of the right edge.
    const double textWidth = std::min(double(width()) - 4 - kNoticeLinkIcon, QFontMetricsF(font()).horizontalAdvance(m_display));
    painter.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font()).elidedText(m_display, Qt::ElideRight, textWidth));
    MaterialIcons::paint(painter, QRectF(textWidth + 4, (height() - kNoticeLinkIcon) / 2, kNoticeLinkIcon, kNoticeLinkIcon),
        QStringLiteral("open_in_new"), primary, kNoticeLinkIcon);
}
