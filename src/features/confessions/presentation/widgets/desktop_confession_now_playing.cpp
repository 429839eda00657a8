/*
 * Keeps a narrated confession's title, section, scrubber and transport in step with the playback
 * store. Every change of the store runs refresh(), which starts a document load when the track
 * belongs to another document, then either moves the scrubber or replaces the whole block of
 * controls. The load runs as a coroutine and reports back through documentLoaded(), which drops
 * outdated answers and refreshes again. A string built from the shown values decides between the
 * cheap update and the rebuild, so whatever the controls show must be part of it.
 */
#include "features/confessions/presentation/widgets/desktop_confession_now_playing.h"

#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "features/confessions/presentation/widgets/confession_speed_button.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/confessions/confession_library_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/playback_speed_sheet.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

// The view must be alive when this starts; after the await it may be gone, hence the guarded
// pointer and the check before the answer is delivered. A failure is logged and still delivered,
// as an empty document.
Task<> desktopConfessionLoad(QPointer<DesktopConfessionNowPlaying> view, quint64 generation, QString documentId)
{
    // Copied out of the view so that the function, and whatever it captured, outlives the view if
    // the panel is destroyed during the wait.
    DesktopConfessionNowPlaying::DocumentLoader loader = view->m_loader;
    std::optional<ConfessionDocument> document;
    try {
        auto loading = loader(documentId);
        document = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopConfessionNowPlaying] %1 not loaded: %2").arg(documentId, QString::fromUtf8(error.what())));
    } catch (...) {
        debugPrint(QStringLiteral("[DesktopConfessionNowPlaying] %1 not loaded").arg(documentId));
    }
    if (view)
        view->documentLoaded(generation, std::move(document));
}

// Uses the library service as the loader; the other constructor lets the caller supply one.
DesktopConfessionNowPlaying::DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, QWidget *parent)
    : DesktopConfessionNowPlaying(
        store, [](QString id) { return ConfessionLibraryService::instance().loadDocument(std::move(id)); }, parent)
{ }

DesktopConfessionNowPlaying::DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, DocumentLoader loader, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("desktop-confession-now-playing"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(20, 16, 20, 20);
    m_column->setSpacing(8);
    auto *book = new QLabel(this);
    // The pixmap is sized in device pixels but painted in logical ones: at a ratio of 2 it holds
    // 144 by 144 pixels and the icon is still drawn as 72 by 72.
    QPixmap icon(72 * devicePixelRatioF(), 72 * devicePixelRatioF());
    icon.setDevicePixelRatio(devicePixelRatioF());
    icon.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the label.
        QPainter painter(&icon);
        MaterialIcons::paint(painter, QRectF(0, 0, 72, 72), QStringLiteral("menu_book"), toQColor(AppColors::primary()), 72);
    }
    book->setPixmap(icon);
    m_column->addWidget(book, 0, Qt::AlignHCenter);
    m_title = new ElidedTextLabel(QString(), fontPx(20, QFont::Bold), toQColor(AppColors::text()), 3, 1.25, this);
    m_title->setCentred(true);
    m_author = new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textSecondary()), 1, 1.3, this);
    m_author->setCentred(true);
    m_column->addWidget(m_title);
    m_column->addWidget(m_author);
    m_column->addStretch();
    // Connected only after the column and labels exist, as refresh() uses them at once. The direct
    // call shows a track that was already playing when the panel was made.
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &DesktopConfessionNowPlaying::refresh);
    refresh();
}

DesktopConfessionNowPlaying::~DesktopConfessionNowPlaying() = default;

void DesktopConfessionNowPlaying::_loadDocument(const QString &documentId)
{
    // The id is remembered before the outcome is known, so a failed load is not repeated on every
    // tick; it is tried again only after another document has been asked for.
    m_documentId = documentId;
    // Cleared before the load starts: a loader that answers at once stores its document during the
    // call below, and a later reset would wipe it.
    m_document.reset();
    ++m_loads;
    fireAndForget(desktopConfessionLoad(QPointer<DesktopConfessionNowPlaying>(this), ++m_generation, documentId),
        QStringLiteral("[DesktopConfessionNowPlaying]"));
}

void DesktopConfessionNowPlaying::documentLoaded(quint64 generation, std::optional<ConfessionDocument> document)
{
    // Only the newest load counts. Going from one document to a second and back starts loads 1, 2
    // and 3, and the answers to 1 and 2 are ignored even if they arrive last.
    if (generation != m_generation)
        return;
    m_document = std::move(document);
    // A load that answered at once is shown by the refresh that started it.
    if (!m_refreshing)
        refresh();
}

void DesktopConfessionNowPlaying::dropControls()
{
    // A press inside the old controls may be what changed the player: they go after it.
    retireLaidContent(m_column, m_controls);
    // These point into the retired controls. The section line is not always made again, so its
    // accessor gives null when no section is known.
    m_sectionLine = nullptr;
    m_scrubber = nullptr;
    m_transport = nullptr;
}

void DesktopConfessionNowPlaying::refresh()
{
    const auto &track = m_store.track();
    const bool confession = track && track->kind == HymnTrack::kConfession;
    m_title->setVisible(confession);
    m_author->setVisible(confession);
    if (!confession) {
        dropControls();
        // A built shape always contains separators, so an empty one matches none and the next
        // confession gets fresh controls.
        m_shape.clear();
        return;
    }
    const QString documentId = confessionDocIdFromTrackId(track->id);
    if (documentId != m_documentId) {
        // Tells documentLoaded() not to call back into this function when the loader answers
        // before returning; the code below then already sees the document.
        m_refreshing = true;
        _loadDocument(documentId);
        m_refreshing = false;
    }
    // A position tick moves the scrubber alone; anything else builds the controls again.
    const QString shape = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                              .arg(track->id, track->title, track->author.value_or(QString()))
                              .arg(m_store.queueIndex())
                              .arg(m_store.isPlaying())
                              .arg(m_store.speed())
                              .arg(m_document.has_value());
    if (m_controls && shape == m_shape) {
        m_scrubber->setTimes(m_store.position(), m_store.duration());
        return;
    }
    m_shape = shape;
    dropControls();

    m_title->setText(track->title);
    const QString author = track->author.value_or(QString());
    m_author->setText(author);
    m_author->setVisible(!author.isEmpty());

    m_controls = new QWidget(this);
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Worked out once and used for both the line and the transport actions, so the two agree on
    // the current section.
    const ConfessionPlayerSections sections = confessionPlayerSections(m_store, m_document ? &*m_document : nullptr);
    if (sections.hasSection) {
        m_sectionLine = new ConfessionNowPlayingSectionLine(sections.lineText, m_controls);
        column->addWidget(m_sectionLine);
    }
    // The callbacks hold a guarded pointer, as they can run after the store is gone, for instance
    // from a speed sheet that is still open.
    QPointer<HymnAudioPlaybackStore> store(&m_store);
    m_scrubber = new ConfessionAudioScrubber(
        m_store.position(), m_store.duration(),
        [store](std::chrono::milliseconds at) {
            if (store)
                store->seek(at);
        },
        m_controls);
    column->addWidget(m_scrubber);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The sheet opens over the panel and not over the button, because choosing another speed
    // changes the shape and replaces the button.
    QPointer<QWidget> over(this);
    row->addWidget(new ConfessionSpeedButton(
        PlaybackSpeeds::label(m_store.speed()),
        [store, over] {
            if (!store || !over)
                return;
            fireAndForget(showPlaybackSpeedSheet(over, store->speed(),
                              [store](double speed) {
                                  if (store)
                                      store->setSpeed(speed);
                              }),
                QStringLiteral("[DesktopConfessionNowPlaying]"));
        },
        m_controls));
    m_transport = new ConfessionTransportControls(m_store.isPlaying(), confessionTransportActions(m_store, sections), m_controls);
    row->addWidget(m_transport, 1);
    row->addSpacing(44);
    column->addLayout(row);
    // The last item of the column is the stretch, so the controls go just before it: with icon,
    // title, author and stretch in place, that is index 3.
    m_column->insertWidget(m_column->count() - 1, m_controls);
}
