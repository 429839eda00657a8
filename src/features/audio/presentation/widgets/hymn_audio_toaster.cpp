/*
 * Shows the playing track as a card that slides and fades in at the bottom, and swaps it for
 * another when the track changes. The store's change signal drives sync(): the same track only
 * refreshes its card, another one sends the old card out while a new one enters, and none leaves
 * the toaster empty. Two animation controllers run the two movements, and place() turns their
 * values into geometry and opacity. Cards send commands to the store and take their state back
 * through refresh(). Heights reported to the parent leave out the room that cards keep for their
 * shadow.
 */
#include "features/audio/presentation/widgets/hymn_audio_toaster.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/presentation/hymn_assistant_question.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/assistant_circle_button.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_download_button.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kToasterCardRadius = 14;
// Room around the card for its shadow.
constexpr int kToasterShadowRoom = 8;

// Used both to measure the handle and to paint it; the two must agree or the text will not fit its
// pill.
QFont toasterHandleFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

// The second line under the title: the robot icon for a synthetic choir, the caption and
// the author.
class ToasterSecondLine : public QWidget
{
public:
    ToasterSecondLine(const HymnTrack &track, QWidget *parent)
        : QWidget(parent)
        , m_robot(track.aiChoir)
        , m_caption(HymnNowPlaying::toasterCaption(track).value_or(QString()))
        , m_author(track.author.value_or(QString()))
    {
        // A fixed height, since everything here is painted and no child gives the widget a size.
        setFixedHeight(14);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAccessibleName(HymnNowPlaying::toasterSecondLine(track));
    }
    // The robot icon alone does not count as content: the card hides a line that has neither
    // caption nor author.
    bool isEmpty() const { return m_caption.isEmpty() && m_author.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor muted = toQColor(AppColors::textMuted());
        double x = 0;
        if (m_robot) {
            MaterialIcons::paint(painter, QRectF(0, (height() - 11) / 2.0, 11, 11), QStringLiteral("smart_toy"), muted, 11);
            // The 11 px icon and a gap of 4.
            x += 15;
        }
        painter.setPen(muted);
        if (!m_caption.isEmpty()) {
            const QFont caption = fontPx(10, QFont::DemiBold);
            painter.setFont(caption);
            // The separator belongs to the measured caption text, so the author starts right after
            // it; with no author it is left out.
            const QString text = m_author.isEmpty() ? m_caption : m_caption + QStringLiteral("  ·  ");
            painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
            x += QFontMetricsF(caption).horizontalAdvance(text);
        }
        // A caption that already fills the width leaves no room, and the author is then skipped;
        // otherwise it is elided to what remains.
        if (!m_author.isEmpty() && x < width()) {
            const QFont author = fontPx(10);
            painter.setFont(author);
            const QString shown = QFontMetricsF(author).elidedText(m_author, Qt::ElideRight, width() - x);
            painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
        }
    }

private:
    bool m_robot;
    QString m_caption;
    QString m_author;
};

} // namespace

// A pill-shaped button that runs onTap when activated, with a chevron that is nudged once after
// the first show.
HymnToasterExpandHandle::HymnToasterExpandHandle(const QString &label, std::function<void()> onTap, TickerProvider &ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_ticker(ticker)
{
    setText(label);
    setAccessibleName(QStringLiteral("Open ") + label);
    // Pointer taps reach the card beneath; keyboard and assistive activation run here.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

HymnToasterExpandHandle::~HymnToasterExpandHandle() = default;

QSize HymnToasterExpandHandle::sizeHint() const
{
    const QFontMetricsF metrics(toasterHandleFont());
    // Across: 7 before the chevron, 17 for it, 2 between, the text, 11 after it, so a text of 120
    // px gives 157. paintEvent places its parts by the same numbers. Both sizes are rounded up, so
    // a fraction never cuts the text.
    return QSize(int(std::ceil(7 + 17 + 2 + metrics.horizontalAdvance(text()) + 11)), int(std::ceil(std::max(17.0, metrics.height()) + 4)));
}

// Zero until the nudge exists, which includes the case where animations are off.
double HymnToasterExpandHandle::chevronLift() const
{
    return m_nudge ? HymnNowPlaying::chevronLift(m_nudge->value()) : 0.0;
}

void HymnToasterExpandHandle::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the nudge to the
    // first.
    if (m_started) {
        return;
    }
    // Set before the motion check, so turning animations on later does not start a late nudge.
    m_started = true;
    if (!MotionPolicy::animationsEnabled()) {
        return;
    }
    m_nudge = std::make_unique<AnimationController>(m_ticker, kNudge);
    connect(m_nudge.get(), &AnimationController::valueChanged, this, [this] { update(); });
    m_nudge->forward();
}

void HymnToasterExpandHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color accent = accentOn(AppColors::surface());
    // Half a pixel in on each side keeps the 1 px outline sharp and inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(accent.withOpacity(0.4)), 1));
    painter.setBrush(toQColor(accent.withOpacity(0.1)));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // Moves only the chevron: it is subtracted from the top, so a positive lift raises the icon
    // while pill and text stay still.
    const double lift = chevronLift();
    MaterialIcons::paint(
        painter, QRectF(7, (height() - 17) / 2.0 - lift, 17, 17), QStringLiteral("keyboard_arrow_up"), toQColor(accent), 17);
    painter.setFont(toasterHandleFont());
    painter.setPen(toQColor(accent));
    painter.drawText(QRectF(7 + 17 + 2, 0, width() - 26 - 11, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// Builds the rows from top to bottom: handle, title row, instruments, scrub row. An empty onTap
// gives a card without a handle, without the hand cursor and without a reaction to clicks on its
// surface. The card keeps its own copy of the track, and sync() compares that copy's id with the
// store's.
HymnToasterCard::HymnToasterCard(
    HymnAudioPlaybackStore &store, const HymnTrack &track, std::function<void()> onTap, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_track(track)
    , m_onTap(std::move(onTap))
{
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
    }
    auto *column = new QVBoxLayout(this);
    // Each margin includes the shadow room, because the painted card is smaller than the widget by
    // that much on each side.
    column->setContentsMargins(kToasterShadowRoom + 12, kToasterShadowRoom + 5, kToasterShadowRoom + 6, kToasterShadowRoom + 6);
    column->setSpacing(0);
    if (m_onTap) {
        // The handle gets a copy of the callback; the card keeps its own for pointer clicks.
        m_handle = new HymnToasterExpandHandle(QStringLiteral("Sheet music & lyrics"), m_onTap, ticker, this);
        column->addWidget(m_handle, 0, Qt::AlignHCenter);
        column->addSpacing(5);
    }

    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    // A button used only as a picture: it takes no focus and lets pointer events through to the
    // card, so a click on it opens the card like any other spot.
    auto *note = new HymnGlyphButton(
        QStringLiteral("music_note"), 16, [] { return AppColors::primary(); }, QString(), QSize(16, 16), this);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setFocusPolicy(Qt::NoFocus);
    header->addWidget(note, 0, Qt::AlignVCenter);
    header->addSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(new ElidedTextLabel(track.title, fontPx(13, QFont::Bold), toQColor(AppColors::text()), 1, 1.2, this));
    auto *second = new ToasterSecondLine(track, this);
    // A hidden widget takes no room in the layout, so the title is then centred alone beside the
    // icon.
    if (second->isEmpty()) {
        second->hide();
    }
    titles->addWidget(second);
    header->addLayout(titles, 1);
    if (track.isHymn()) {
        m_ask = new AssistantCircleButton(AppColors::surface(), 32, QStringLiteral("Ask about this hymn"), this);
        QPointer<HymnToasterCard> self(this);
        connect(m_ask, &QAbstractButton::clicked, this, [self] {
            if (self) {
                fireAndForget(askAssistantAboutHymn(self.data(), self->m_track), QStringLiteral("HymnAssistant"));
            }
        });
        header->addWidget(m_ask, 0, Qt::AlignVCenter);
        header->addSpacing(6);
    }
    // Tracks without a hymn id are looked up by their own id.
    m_download = new HymnDownloadButton(track.hymnId.value_or(track.id), 20, this);
    header->addWidget(m_download, 0, Qt::AlignVCenter);
    m_stop = new HymnGlyphButton(
        QStringLiteral("close"), 18, [] { return AppColors::textMuted(); }, QStringLiteral("Stop"), QSize(32, 32), this);
    // The closures of the stop button, the instrument toggle and the scrub row share this guarded
    // pointer, so each does nothing once the store is gone.
    QPointer<HymnAudioPlaybackStore> audio(&store);
    connect(m_stop, &QAbstractButton::clicked, this, [audio] {
        if (audio) {
            audio->stopAndClear();
        }
    });
    header->addWidget(m_stop, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // One instrument leaves nothing to choose, so the row is left out and m_toggle is not set
    // here; refresh() tests for that.
    if (track.instruments.size() > 1) {
        column->addSpacing(4);
        // Many labels can be wider than the card, so the toggle sits in a scroll area. The area's
        // height is fixed to the toggle's, as it should never scroll vertically.
        auto *area = plainScrollArea(this);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *holder = new QWidget(area);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        m_toggle = new HymnInstrumentToggle(
            track.instruments.labels(), track.instrument.value_or(QString()),
            [audio](const QString &label) {
                if (audio) {
                    fireAndForget(audio->selectInstrument(label), QStringLiteral("HymnAudioToaster"));
                }
            },
            holder);
        // Stretches on both sides centre a toggle that is narrower than the card.
        line->addStretch();
        line->addWidget(m_toggle);
        line->addStretch();
        setPlainScrollContent(area, holder);
        area->setFixedHeight(m_toggle->sizeHint().height());
        column->addWidget(area);
        column->addSpacing(2);
    }
    // The row only asks for a change; what it shows comes back from the store through refresh().
    m_scrub = new HymnScrubRow(
        [audio] {
            if (audio) {
                audio->togglePlayPause();
            }
        },
        [audio](std::chrono::milliseconds at) {
            if (audio) {
                audio->seek(at);
            }
        },
        this);
    column->addWidget(m_scrub);
    // Last, because it needs the scrub row; a card made in the middle of a track shows the right
    // state from the start.
    refresh();
}

QString HymnToasterCard::secondLine() const
{
    return HymnNowPlaying::toasterSecondLine(m_track);
}

void HymnToasterCard::refresh()
{
    m_scrub->setState(HymnScrubRow::State{m_store.isPlaying(), m_store.position(), m_store.duration()});
    // Reads the store's track and not the card's copy: another instrument can be chosen while the
    // id, and so the card, stays the same.
    if (m_toggle && m_store.track()) {
        m_toggle->setLabels(m_store.track()->instruments.labels(), m_store.track()->instrument.value_or(QString()));
    }
}

void HymnToasterCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kToasterShadowRoom, kToasterShadowRoom, -kToasterShadowRoom, -kToasterShadowRoom);
    // Elevation 8: a black shadow at 35 %, drawn as two soft layers without a blur pass.
    painter.setPen(Qt::NoPen);
    // Steps 1, 2 and 3 have an alpha of 22, 14 and 6 and overlap, so the shadow is darkest next to
    // the card. The widest reaches 3 px sideways and, moved down by 2, 5 px below, which stays
    // within the shadow room of 8.
    for (int step = 1; step <= 3; ++step) {
        painter.setBrush(QColor(0, 0, 0, 30 - step * 8));
        painter.drawRoundedRect(card.adjusted(-step, -step + 2, step, step + 2), kToasterCardRadius + step, kToasterCardRadius + step);
    }
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kToasterCardRadius, kToasterCardRadius);
}

void HymnToasterCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the card cancels the click. Buttons on the card take their own mouse
    // events; the handle lets them through, so a click on it ends up here once.
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
}

HymnAudioToaster::HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, QWidget *parent)
    : HymnAudioToaster(audio, router, nullptr, parent)
{ }

// Without a ticker the system's drives the animations. Entering and leaving have a controller
// each, because an old card and a new one can move at the same time.
HymnAudioToaster::HymnAudioToaster(HymnAudioPlaybackStore &audio, AppRouter &router, TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_audio(audio)
    , m_router(&router)
    , m_ticker(ticker ? *ticker : TickerProvider::system())
    , m_enter(std::make_unique<AnimationController>(m_ticker, kSwap))
    , m_leave(std::make_unique<AnimationController>(m_ticker, kSwap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_enter.get(), &AnimationController::valueChanged, this, [this] { place(); });
    connect(m_enter.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        // Once the card is in place its opacity effect is dropped, which deletes it, and the card
        // is painted directly again, not through an offscreen picture.
        if (status == AnimationStatus::Completed && m_card) {
            m_card->setGraphicsEffect(nullptr);
        }
    });
    connect(m_leave.get(), &AnimationController::valueChanged, this, [this] { place(); });
    connect(m_leave.get(), &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed && m_leaving) {
            // Deferred, since this runs inside a signal; the pointer is cleared at once so that
            // place() no longer touches the card.
            m_leaving->deleteLater();
            m_leaving = nullptr;
        }
    });
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &HymnAudioToaster::sync);
    // Picks up a track that was already loaded before the toaster existed.
    sync();
}

HymnAudioToaster::~HymnAudioToaster() = default;

void HymnAudioToaster::setBottomPadding(double padding)
{
    if (padding == m_bottomPadding) {
        return;
    }
    m_bottomPadding = padding;
    place();
    // The padding is part of preferredHeight(), so the parent has to hear about it as well.
    Q_EMIT preferredHeightChanged();
}

void HymnAudioToaster::setHideConfessionTracks(bool hide)
{
    if (hide == m_hideConfessions) {
        return;
    }
    m_hideConfessions = hide;
    sync();
}

bool HymnAudioToaster::showsCard() const
{
    return m_card != nullptr;
}

int HymnAudioToaster::preferredHeight() const
{
    // A card hint of 112 less 16 of shadow room gives 96; with a padding of 34.5, cut to 34, the
    // result is 130.
    return m_height + int(m_bottomPadding);
}

// Safe to call as often as the store changes: the same track id only refreshes, and nothing to
// show with nothing on screen returns at once. Anything else is a swap, in which the old card, the
// new one or both take part.
void HymnAudioToaster::sync()
{
    const auto &track = m_audio.track();
    const bool shows = HymnNowPlaying::toasterShows(track, m_hideConfessions);
    // The track is read only after shows is true, so this relies on toasterShows being false when
    // there is no track.
    if (m_card && shows && m_card->track().id == track->id) {
        m_card->refresh();
        return;
    }
    if (!m_card && !shows) {
        return;
    }
    // The card on screen leaves; a new one (if any) comes in.
    if (m_card) {
        // At most one card leaves at a time: if tracks change faster than the animation, the one
        // still on its way out goes immediately.
        delete m_leaving;
        m_leaving = m_card;
        m_card = nullptr;
        // Its buttons act on the store, which already holds the next track or none, so a late
        // click must not reach them.
        m_leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (MotionPolicy::animationsEnabled()) {
            // A card that had finished entering has lost its effect and needs a new one to fade;
            // one caught while still entering keeps the one it has.
            if (!m_leaving->graphicsEffect()) {
                m_leaving->setGraphicsEffect(new QGraphicsOpacityEffect(m_leaving));
            }
            m_leave->setValue(0.0);
            m_leave->animateTo(1.0, kSwap, Curves::easeIn());
        } else {
            delete m_leaving;
            m_leaving = nullptr;
        }
    }
    if (shows) {
        std::function<void()> onTap;
        // Only hymns open the now-playing page; for other tracks onTap stays empty and the card
        // cannot be clicked open.
        if (track->isHymn()) {
            QPointer<AppRouter> router = m_router;
            onTap = [router] {
                if (router) {
                    router->push(QStringLiteral("/now-playing"));
                }
            };
        }
        m_card = new HymnToasterCard(m_audio, *track, std::move(onTap), m_ticker, this);
        m_card->setGraphicsEffect(new QGraphicsOpacityEffect(m_card));
        m_card->show();
        // Rewound for each new card, as the controller still stands where the last entrance left
        // it.
        m_enter->setValue(0.0);
        MotionPolicy::animate(*m_enter, 1.0, kSwap, Curves::easeOut());
        // Covers an entrance that is already over when animate returns.
        if (m_enter->value() >= 1.0) {
            m_card->setGraphicsEffect(nullptr);
        }
    }
    // Follows the new card alone: with none it is 0 at once, even while the old one is still
    // sliding out.
    const int height = m_card ? m_card->sizeHint().height() - 2 * kToasterShadowRoom : 0;
    if (height != m_height) {
        m_height = height;
        Q_EMIT preferredHeightChanged();
    }
    // The empty toaster lets clicks through to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_card);
    place();
}

void HymnAudioToaster::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Sets geometry and opacity from the controllers' current values, so it can run at any time: on
// each animation step, on resize, and after a change of padding or card.
void HymnAudioToaster::place()
{
    const auto placeCard = [this](HymnToasterCard *card, double shown) {
        if (!card) {
            return;
        }
        const int h = card->sizeHint().height();
        const int cardHeight = h - 2 * kToasterShadowRoom;
        // Slides up from 1.5 of its own heights below its place while it fades in.
        const int rest = height() - int(m_bottomPadding) - cardHeight - kToasterShadowRoom;
        // In a toaster 200 px high with a padding of 34 and a card of 96, rest is 200 - 34 - 96 -
        // 8 = 62. At shown 0 the offset is 144 and y is 206, below the lower edge; at 0.5 it is
        // 134, and at 1 the card rests at 62.
        const int y = rest + int(std::lround((1.0 - shown) * 1.5 * cardHeight));
        // The painted card ends up 6 px from either side. At a width of 400 the widget runs from
        // -2 to 402, and its shadow room of 8 brings the card to 6 and 394.
        card->setGeometry(6 - kToasterShadowRoom, y, width() - 12 + 2 * kToasterShadowRoom, h);
        // A card that has settled has no effect, so only its geometry is set.
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect())) {
            fade->setOpacity(std::clamp(shown, 0.0, 1.0));
        }
    };
    placeCard(m_card, m_enter->value());
    // The leaving controller also runs from 0 to 1, so its value is turned round: the card starts
    // fully shown and takes the entrance path backwards.
    placeCard(m_leaving, 1.0 - m_leave->value());
}
