/*
 * Draws and hit-tests one compact control whose look follows two inputs: the availability answer
 * and the playback store. checkAvailability stores the answer and calls refresh; a change in the
 * playback store goes straight to refresh, which has the layout re-measure and the widget repaint.
 * cardRect turns state and label into geometry, and painting, cursor shape and clicks are derived
 * from it, so what is drawn and what reacts stay aligned. Playback state is read on demand and not
 * cached here.
 */
#include "features/devotional/presentation/widgets/devotional_listen_button.h"

#include "features/bible/application/audio/bible_audio_availability.h"
#include "features/bible/application/audio/bible_listen_store.h"
#include "l10n/devotional_strings.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>
#include <utility>

namespace {

constexpr double kListenIcon = 16;
constexpr double kListenLabelPx = 12.5;
constexpr double kListenRound = 26;
constexpr double kListenRoundInset = 4;
constexpr double kListenRoundIcon = 15;
// Room around the card for its shadow (elevation 3).
constexpr double kListenShadowRoom = 3;

QFont listenLabelFont(const QFont &base)
{
    return fontPx(kListenLabelPx, QFont::Bold, base);
}

} // namespace

DevotionalListenButton::DevotionalListenButton(
    QString translationId, QString bookId, int chapter, std::function<void()> onExpand, QWidget *parent, Deps deps)
    : QWidget(parent)
    , m_translationId(std::move(translationId))
    , m_bookId(std::move(bookId))
    , m_chapter(chapter)
    , m_onExpand(std::move(onExpand))
    , m_deps(std::move(deps))
    , m_spanish(DevotionalStrings::of(parent).isSpanish())
{
    // The process-wide stores are fetched only when something is left out. A supplied hasAudio is
    // enough by itself; availability then stays null.
    if (!m_deps.audio || !m_deps.listen || (!m_deps.availability && !m_deps.hasAudio)) {
        AppStores &stores = AppStores::instance();
        if (!m_deps.audio) {
            m_deps.audio = &stores.audio();
        }
        if (!m_deps.listen) {
            m_deps.listen = &stores.listen();
        }
        if (!m_deps.availability && !m_deps.hasAudio) {
            m_deps.availability = &stores.audioAvailability();
        }
    }
    // Must follow the block above, because the lambda copies the availability pointer as it stands
    // now.
    if (!m_deps.hasAudio) {
        m_deps.hasAudio = [availability = m_deps.availability](QString id) { return availability->translationHasAudio(std::move(id)); };
    }
    if (!m_deps.openPlayer) {
        // The audio pointer is fixed here, but a missing cursor store is looked up only when the
        // player opens.
        m_deps.openPlayer = [cursor = m_deps.cursor, audio = m_deps.audio](QWidget *context) {
            BibleAudioCursorController *follow = cursor ? cursor : &AppStores::instance().audioCursor();
            fireAndForget(ViewFactory<BibleNowPlayingSheetView>::make(context, audio, follow), QStringLiteral("DevotionalListenButton"));
        };
    }
    // Without tracking, Qt sends move events only while a button is held, and the hand cursor
    // would not follow a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_deps.audio, &HymnAudioPlaybackStore::changed, this, &DevotionalListenButton::refresh);
    if (m_deps.availability) {
        connect(m_deps.availability, &BibleAudioAvailability::changed, this, &DevotionalListenButton::checkAvailability);
    }
    checkAvailability();
}

void DevotionalListenButton::checkAvailability()
{
    // Each request takes the next number and only the latest one counts. If request 1 is still
    // pending when a change starts request 2, a late answer to 1 finds m_check at 2 and is
    // dropped.
    const quint64 check = ++m_check;
    // Captures nothing on purpose: the lambda object is gone when this method returns, while the
    // coroutine may still be waiting. Its parameters live in the coroutine frame and stay valid.
    auto ask = [](QPointer<DevotionalListenButton> self, Task<bool> answer, quint64 check) -> Task<> {
        bool yes = false;
        try {
            yes = co_await std::move(answer);
        } catch (...) {
            // A failed check keeps the button hidden.
            yes = false;
        }
        // The button may have been destroyed during the wait, so the pointer is tested before
        // m_check is read. Until here the previous answer stays in force, so a shown button does
        // not vanish during a repeated check.
        if (self && self->m_check == check) {
            self->m_available = yes;
            self->refresh();
        }
    };
    fireAndForget(
        ask(QPointer<DevotionalListenButton>(this), m_deps.hasAudio(m_translationId), check), QStringLiteral("DevotionalListenButton"));
}

DevotionalListenState DevotionalListenButton::state() const
{
    return devotionalListenState(*m_deps.audio, m_translationId, m_bookId, m_chapter);
}

QString DevotionalListenButton::labelText() const
{
    if (state() == DevotionalListenState::loadedPlaying) {
        return m_spanish ? QStringLiteral("Pausar") : QStringLiteral("Pause");
    }
    return m_spanish ? QStringLiteral("Escuchar") : QStringLiteral("Listen");
}

QString DevotionalListenButton::accessibleLabel() const
{
    if (state() == DevotionalListenState::idle) {
        return labelText();
    }
    return labelText() + QStringLiteral(". ")
        + (m_spanish ? QStringLiteral("Abrir el reproductor completo") : QStringLiteral("Open full player"));
}

double DevotionalListenButton::labelWidth(const QString &text) const
{
    // Measures with the font that paintEvent sets, so measured and drawn widths agree; rounding up
    // keeps the last fraction of a pixel.
    return std::ceil(QFontMetricsF(listenLabelFont(font())).horizontalAdvance(text));
}

QRectF DevotionalListenButton::cardRect() const
{
    // A null rectangle here makes the pill, round and label rectangles empty too, so a hidden
    // button reacts to no click.
    if (!isShown()) {
        return {};
    }
    double width = 0;
    if (state() == DevotionalListenState::idle) {
        width = 12 + kListenIcon + 6 + labelWidth(labelText()) + 12;
    } else {
        // The wider label, so that the card keeps its width between play and pause.
        const double label = std::max(labelWidth(m_spanish ? QStringLiteral("Escuchar") : QStringLiteral("Listen")),
            labelWidth(m_spanish ? QStringLiteral("Pausar") : QStringLiteral("Pause")));
        // With labels at most 50 wide this gives 4 + 26 + 8 + 50 + 12 = 100; an idle pill with a
        // label of 50 is 12 + 16 + 6 + 50 + 12 = 96.
        width = kListenRoundInset + kListenRound + 8 + label + 12;
    }
    return QRectF(kListenShadowRoom, (height() - kHeight) / 2.0, width, kHeight);
}

QRectF DevotionalListenButton::pillRect() const
{
    return state() == DevotionalListenState::idle ? cardRect() : QRectF();
}

QRectF DevotionalListenButton::roundRect() const
{
    if (!isShown() || state() == DevotionalListenState::idle) {
        return {};
    }
    const QRectF card = cardRect();
    return QRectF(card.left() + kListenRoundInset, card.center().y() - kListenRound / 2, kListenRound, kListenRound);
}

QRectF DevotionalListenButton::labelRect() const
{
    // Starts from the round button, so it is empty while idle. It spans the card's full height as
    // a click target; the text gets its margins only when painted.
    const QRectF round = roundRect();
    if (round.isNull()) {
        return {};
    }
    const QRectF card = cardRect();
    return QRectF(round.right(), card.top(), card.right() - round.right(), card.height());
}

void DevotionalListenButton::tapPill()
{
    // Listening is switched on first, so whatever the expand action opens already finds it on.
    m_deps.listen->setListening(true);
    if (m_onExpand) {
        // Runs a copy, because the action could lead to this button being destroyed, and
        // m_onExpand with it, while the call is still running.
        const auto expand = m_onExpand;
        expand();
    }
}

void DevotionalListenButton::tapRound()
{
    m_deps.audio->togglePlayPause();
}

void DevotionalListenButton::tapLabel()
{
    m_deps.openPlayer(this);
}

void DevotionalListenButton::refresh()
{
    setAccessibleName(isShown() ? accessibleLabel() : QString());
    // The size policy is fixed, so the layout must ask sizeHint again when the state or
    // availability changes the width; update alone would repaint at the old size.
    updateGeometry();
    update();
}

QSize DevotionalListenButton::sizeHint() const
{
    if (!isShown()) {
        return QSize(0, 0);
    }
    const QRectF card = cardRect();
    // A card 100 wide gives 3 + 100 + 10 = 113 by 34 + 2 * 3 = 40, which lets cardRect centre the
    // card with 3 free above and below.
    return QSize(int(std::ceil(kListenShadowRoom + card.width() + kTrailingSpace)), kHeight + 2 * int(kListenShadowRoom));
}

void DevotionalListenButton::paintEvent(QPaintEvent *)
{
    if (!isShown()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    const double radius = card.height() / 2;
    paintSoftShadow(painter, card, radius, QColor(0, 0, 0, int(255 * 0.18)), QPointF(0, 1.5), 6);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    painter.fillPath(shape, toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawPath(shape);
    const QColor primary = toQColor(AppColors::primary());
    painter.setFont(listenLabelFont(font()));
    painter.setPen(primary);
    if (state() == DevotionalListenState::idle) {
        MaterialIcons::paint(painter, QRectF(card.left() + 12, card.center().y() - kListenIcon / 2, kListenIcon, kListenIcon),
            QStringLiteral("volume_up"), primary, kListenIcon);
        const QRectF text(card.left() + 12 + kListenIcon + 6, card.top(), card.width() - 12 - kListenIcon - 6 - 12, card.height());
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, labelText());
        return;
    }
    const QRectF round = roundRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(round);
    const QString icon = state() == DevotionalListenState::loadedPlaying ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    // Taking (26 - 15) / 2 = 5.5 off each side centres the 15-wide icon in the circle.
    MaterialIcons::paint(painter,
        round.adjusted((kListenRound - kListenRoundIcon) / 2, (kListenRound - kListenRoundIcon) / 2, -(kListenRound - kListenRoundIcon) / 2,
            -(kListenRound - kListenRoundIcon) / 2),
        icon, toQColor(AppColors::background()), kListenRoundIcon);
    painter.setPen(primary);
    // The 8 and 12 are the gaps cardRect counted into the width, so the wider of the two labels
    // still fits.
    painter.drawText(labelRect().adjusted(8, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, labelText());
}

void DevotionalListenButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const bool over = pillRect().contains(at) || roundRect().contains(at) || labelRect().contains(at);
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void DevotionalListenButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF at = event->position();
    // The pill belongs to the idle state and the other two to the loaded states, so they do not
    // compete. Round button and label share an edge, which QRectF::contains counts as inside both;
    // the round button is tested first and gets it.
    if (pillRect().contains(at)) {
        tapPill();
    } else if (roundRect().contains(at)) {
        tapRound();
    } else if (labelRect().contains(at)) {
        tapLabel();
    }
}
