/*
 * Puts together the full player of a narrated document, for a sheet and for the reader's side
 * rail, from shared rail widgets. The sheet listens to the player and runs rebuild on each change:
 * one helper works out the current section, another turns it into transport callbacks, and the
 * controls are built around both. Their taps go to the player and come back as another change. The
 * callbacks hold a snapshot of the section index, so a change of section needs new controls.
 */
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"

#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/domain/confession_reader_helpers.h"
#include "features/confessions/presentation/confession_narration_launcher.h"
#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_now_playing_title_row.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/renewed_body.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

ConfessionAudioScrubber::ConfessionAudioScrubber(std::chrono::milliseconds position, std::chrono::milliseconds duration,
    std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent)
    : ReaderRailScrubber(parent)
{
    // The times go in before the callback is set, so the first fill cannot come back as a seek.
    setTimes(position, duration);
    setOnSeek(std::move(onSeek));
}

ConfessionTransportControls::ConfessionTransportControls(bool playing, Actions actions, QWidget *parent)
    : ReaderRailTransport(parent)
{
    setState(playing, std::move(actions));
}

ConfessionNowPlayingSectionLine::ConfessionNowPlayingSectionLine(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(label, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new QLabel(this);
    // The pixmap is sized in device pixels and then told its ratio, so painting stays in 16 pixel
    // coordinates: at a ratio of 2 it holds 32 by 32 pixels and the icon stays sharp.
    QPixmap wave(16 * devicePixelRatioF(), 16 * devicePixelRatioF());
    wave.setDevicePixelRatio(devicePixelRatioF());
    // A new pixmap has undefined content, so it is cleared before the icon is painted on it.
    wave.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&wave);
        MaterialIcons::paint(painter, QRectF(0, 0, 16, 16), QStringLiteral("graphic_eq"), toQColor(AppColors::primary()), 16);
    }
    icon->setPixmap(wave);
    // Keeps a label that contains markup characters from being read as rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setFont(fontPx(13, QFont::DemiBold));
    // Caps the text at two lines and must follow setFont, whose metrics it uses: a line spacing of
    // 16 gives 34 pixels. Longer text is cut off without an ellipsis.
    m_text->setMaximumHeight(m_text->fontMetrics().lineSpacing() * 2 + 2);
    m_text->setAlignment(Qt::AlignCenter);
    setTextColor(m_text, AppColors::text());
    row->addStretch();
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    row->addStretch();
}

QString ConfessionNowPlayingSectionLine::label() const
{
    return m_text->text();
}

// Without a document the defaults come back: no section, a count of 0 and an empty line. A
// document with no sections also leaves hasSection false, and callers test that flag before using
// the index.
ConfessionPlayerSections confessionPlayerSections(const HymnAudioPlaybackStore &audio, const ConfessionDocument *document)
{
    ConfessionPlayerSections sections;
    if (!document)
        return sections;
    const QList<ConfessionSection> all = document->sections();
    sections.count = all.size();
    sections.index = confessionNarrationIndex(audio.queueIndex(), all.size());
    if (all.isEmpty())
        return sections;
    const auto &track = audio.track();
    // The wording is taken from the loaded track and not from a reader setting, so the line
    // matches what is being heard.
    const bool modern = track && isModernConfessionTrack(track->id);
    sections.hasSection = true;
    // The index must lie inside the list here; confessionNarrationIndex is relied on to turn the
    // queue position into such an index.
    sections.lineText = confessionAnchorLabel(*document, all.at(sections.index), modern);
    return sections;
}

// The callbacks hold the player through a QPointer, so one that outlives the player does nothing.
// Section steps use the section index as the queue index, which needs one queue entry per section,
// in the same order.
ReaderRailTransport::Actions confessionTransportActions(HymnAudioPlaybackStore &audio, const ConfessionPlayerSections &sections)
{
    QPointer<HymnAudioPlaybackStore> store(&audio);
    ReaderRailTransport::Actions actions;
    actions.back = [store] {
        if (store)
            store->seekBy(-10s);
    };
    actions.forward = [store] {
        if (store)
            store->seekBy(10s);
    };
    actions.playPause = [store] {
        if (store)
            store->togglePlayPause();
    };
    const int index = sections.index;
    // An action left unset disables its button. Of three sections, index 0 gets only next, index 1
    // gets both and index 2 gets only previous.
    if (sections.hasSection && index >= 1)
        actions.previousSection = [store, index] {
            if (store)
                store->seekToQueueIndex(index - 1);
        };
    if (sections.hasSection && index < sections.count - 1)
        actions.nextSection = [store, index] {
            if (store)
                store->seekToQueueIndex(index + 1);
        };
    return actions;
}

ConfessionNowPlayingSheet::ConfessionNowPlayingSheet(ConfessionDocument document, HymnAudioPlaybackStore &audio, QWidget *parent)
    : QWidget(parent)
    , m_document(std::move(document))
    , m_audio(audio)
{
    setObjectName(QStringLiteral("confession-now-playing-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 12);
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &ConfessionNowPlayingSheet::rebuild);
    // Fills the sheet at once, since the signal only reports later changes.
    rebuild();
}

// Runs on every change of the player and takes one of three ways: ask to be closed, move the
// scrubber, or build a new body.
void ConfessionNowPlayingSheet::rebuild()
{
    const auto &track = m_audio.track();
    if (!track || track->kind != HymnTrack::kConfession) {
        // Several changes can arrive before the timer fires; the flag lets only the first one
        // schedule the close.
        if (m_closing)
            return;
        m_closing = true;
        // Never inside the player's notification: the sheet goes after this turn.
        QTimer::singleShot(0, this, [this] {
            if (m_onClose)
                m_onClose();
            else
                closePopup(this);
        });
        // There is no body yet when the constructor already finds no confession track.
        if (m_body)
            m_body->hide();
        return;
    }

    // A position tick moves the scrubber alone; anything else builds the sheet again.
    const QString shape = QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(track->id, track->title, track->author.value_or(QString()))
                              .arg(m_audio.queueIndex())
                              .arg(m_audio.isPlaying())
                              .arg(m_audio.speed());
    // Position and duration are left out of the compared string, so they are passed on here. The
    // queue index, playing flag and speed are in it, because the controls are built from them.
    if (m_body && shape == m_shape) {
        m_scrubber->setTimes(m_audio.position(), m_audio.duration());
        return;
    }
    m_shape = shape;
    // A press inside the old controls may be what changed the player: they go after it.
    QVBoxLayout *column = renewBody(m_body, this, 12);
    // The sheet itself is the context for the speed sheet, not the body: choosing a speed changes
    // the shape and replaces the body, while the sheet stays.
    m_titleRow = confessionTitleRowFor(m_audio, this, m_body);
    column->addWidget(m_titleRow);

    const ConfessionPlayerSections sections = confessionPlayerSections(m_audio, &m_document);
    // Cleared first, because a document without sections builds no new line and the old pointer
    // would refer to a widget of the replaced body.
    m_sectionLine = nullptr;
    if (sections.hasSection) {
        m_sectionLine = new ConfessionNowPlayingSectionLine(sections.lineText, m_body);
        column->addWidget(m_sectionLine);
    }
    QPointer<HymnAudioPlaybackStore> store(&m_audio);
    m_scrubber = new ConfessionAudioScrubber(
        m_audio.position(), m_audio.duration(),
        [store](std::chrono::milliseconds at) {
            if (store)
                store->seek(at);
        },
        m_body);
    column->addWidget(m_scrubber);
    m_transport = new ConfessionTransportControls(m_audio.isPlaying(), confessionTransportActions(m_audio, sections), m_body);
    column->addWidget(m_transport);
    // The cast holds because the constructor installs a QVBoxLayout on the sheet.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_body);
}

Task<> showConfessionNowPlayingSheet(QWidget *context, ConfessionDocument document)
{
    // The sheet follows the application's shared player, not one handed in by the caller.
    auto *content = new ConfessionNowPlayingSheet(std::move(document), AppStores::instance().audio());
    auto showing = SheetHost::show<int>(context, content);
    co_await showing;
}

namespace {

// The emblem whose disc and shadow together fit the rail's square of `side`.
QWidget *confessionRailEmblem(const ConfessionMeta &meta, int side)
{
    // A temporary emblem is built only to measure it. If a side of 60 gives a hint 75 wide, the
    // ratio is 0.8 and the emblem is made at 48, whose hint is then 60 as far as the hint grows in
    // step with the size.
    const double ratio = side / double(ConfessionEmblem(meta, side).sizeHint().width());
    return new ConfessionEmblem(meta, side * ratio);
}

} // namespace

// The document is copied into the callbacks and not moved, since several parts of the same Spec
// read it. The wording is fixed at construction, so another wording needs a new player widget. The
// audio store is kept as a plain pointer and must outlive this widget.
ConfessionRailPlayer::ConfessionRailPlayer(ConfessionDocument document, bool useModern, HymnAudioPlaybackStore &audio, QWidget *parent)
    : ReaderRailPlayer(audio,
        Spec{[id = document.meta.id](const std::optional<QString> &trackId) { return isConfessionTrack(trackId, id); }, document.meta.title,
            confessionNarrationAuthorLine(document.meta).value_or(QString()),
            [meta = document.meta](int size) -> QWidget * { return confessionRailEmblem(meta, size); },
            [this, document, useModern, store = &audio] {
                launchConfessionNarration(this, document, useModern, ConfessionNarrationLaunch{store, {}, {}});
            }},
        parent)
{
    setObjectName(QStringLiteral("confession-rail-player"));
}
