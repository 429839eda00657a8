/*
 * Puts a header, a zoomable score and, when there is audio, a transport around a playback session
 * that this widget owns. The transport's actions go straight to the session; the session's change
 * signal comes back to refresh(), which hands the current pass and playback state to the views.
 * The lyrics switch is held here and not in the session, and takes the same way through refresh().
 * The session is made before the views and must outlive the score, which reads its progress.
 */
#include "features/hymns/presentation/widgets/hymn_score_player_native.h"

#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_score_player_content.h"
#include "features/hymns/presentation/widgets/hymn_score_transport.h"
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"
#include "services/audio/media_backend.h"
#include "services/hymns/hymn_score_map.h"
#include "shared/platform/qt_media_backend.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"

#include <QVBoxLayout>

HymnScorePlayerNative::HymnScorePlayerNative(Inputs inputs, QWidget *parent)
    : HymnScorePlayerNative(std::move(inputs), Deps{}, parent)
{ }

HymnScorePlayerNative::HymnScorePlayerNative(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(std::move(deps))
    , m_showLyrics(m_inputs.showLyrics)
{
    // The factory is used when one was given. Either way the player moves into the session, and
    // nothing here keeps a pointer to it.
    std::unique_ptr<MediaBackend> player = m_deps.makePlayer ? m_deps.makePlayer() : std::make_unique<QtMediaBackend>();
    HymnScorePlayerSession::Inputs session;
    session.map = m_inputs.map;
    session.sources = m_inputs.sources;
    session.passes = m_inputs.passes;
    session.autoplay = m_inputs.autoplay;
    session.onListened = m_inputs.onListened;
    m_session = std::make_unique<HymnScorePlayerSession>(std::move(player), std::move(session), m_deps.session);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The bordered panel that holds the header and the score.
    auto *panel = new OutlinedPanel(AppColors::background, 12, this);
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->setSpacing(0);

    HymnScoreHeader::Inputs header;
    // The header gets a lyrics callback only with a score on show, lyrics on at the start and the
    // toggle allowed. This is decided once: switching the lyrics off later does not take the
    // callback away.
    if (hasScore() && m_inputs.showLyrics && m_inputs.lyricsToggle) {
        header.onToggleLyrics = [this] { toggleLyrics(); };
    }
    header.onToggleFullscreen = m_inputs.onToggleFullscreen;
    header.fullscreen = m_inputs.fullscreen;
    header.showLyrics = m_showLyrics;
    m_header = new HymnScoreHeader(std::move(header), panel);
    inside->addWidget(m_header);

    HymnPreferencesStore &preferences = m_deps.preferences ? *m_deps.preferences : AppStores::instance().hymnPreferences();
    // Starts at verse 1; the refresh() that ends this constructor sends the session's real pass.
    // The progress is passed by address, which ties this widget's life to the session's.
    m_content = new HymnScorePlayerContent(
        HymnScorePlayerContent::Inputs{m_inputs.svg, m_inputs.map, m_inputs.lyrics, &m_session->progress(), 1, m_showLyrics},
        HymnScorePlayerContent::Deps{&preferences, m_deps.ticker});
    // Outside full screen the score can only be zoomed out.
    m_zoom = new PinchHymnScoreZoomGesture(m_content, preferences, m_inputs.fullscreen ? 3.0 : 1.0, panel);
    inside->addWidget(m_zoom, 1);
    column->addWidget(panel, 1);

    // Without audio m_transport stays null, which refresh() checks for.
    if (m_session->hasAudio()) {
        HymnScoreTransport::Actions actions;
        actions.onTogglePlay = [this] { m_session->togglePlay(); };
        actions.onSeek = [this](std::chrono::milliseconds at) { m_session->seek(at); };
        actions.onSelectInstrument = [this](const QString &label) { m_session->selectInstrument(label); };
        actions.onRate = [this](double rate) { m_session->setRate(rate); };
        m_transport = new HymnScoreTransport(HymnScoreTransport::State{}, std::move(actions), this);
        column->addWidget(m_transport);
    }
    connect(m_session.get(), &HymnScorePlayerSession::changed, this, &HymnScorePlayerNative::refresh);
    // The header and the transport were made without the session's state, so they are filled once
    // here and do not wait for the first change.
    refresh();
}

// Members are destroyed after this body, but child widgets only later, in the QWidget destructor.
// Without the explicit delete the score would still stand, holding the address of a progress that
// went with the session.
HymnScorePlayerNative::~HymnScorePlayerNative()
{
    // The views let go of the progress before the session that owns it goes.
    delete m_zoom;
    m_zoom = nullptr;
    m_content = nullptr;
}

// The same test by which HymnScorePlayerContent::kindFor picks the score. The two must change
// together, or the header would count verses for a score that is not shown.
bool HymnScorePlayerNative::hasScore() const
{
    return m_inputs.svg && m_inputs.map && m_inputs.map->isUsable();
}

void HymnScorePlayerNative::toggleLyrics()
{
    m_showLyrics = !m_showLyrics;
    m_header->setShowLyrics(m_showLyrics);
    refresh();
}

// Only takes over the new state and does not call onToggleFullscreen. The zoom limits are the same
// pair the constructor uses, 3.0 in full screen and 1.0 outside it.
void HymnScorePlayerNative::setFullscreen(bool fullscreen)
{
    m_inputs.fullscreen = fullscreen;
    m_header->setFullscreen(fullscreen);
    if (m_zoom) {
        m_zoom->setMaxZoom(fullscreen ? 3.0 : 1.0);
    }
}

void HymnScorePlayerNative::refresh()
{
    const int pass = m_session->pass();
    m_header->setVerse(pass, hasScore() ? m_session->passes() : 1);
    if (m_content) {
        // Page, map, words and progress are the same ones as last time, so the content finds them
        // equal and only passes on the verse and the lyrics switch. A fresh map or progress here
        // would rebuild the score on each change of the session.
        m_content->setInputs(
            HymnScorePlayerContent::Inputs{m_inputs.svg, m_inputs.map, m_inputs.lyrics, &m_session->progress(), pass, m_showLyrics});
    }
    if (m_transport) {
        HymnScoreTransport::State state;
        state.playing = m_session->isPlaying();
        state.position = m_session->position();
        state.duration = m_session->duration();
        state.instruments = m_session->sources().labels();
        // With no instrument chosen the first label is shown, and an empty string when there are
        // no labels.
        state.instrument = m_session->instrument().value_or(m_session->sources().firstLabel().value_or(QString()));
        state.rate = m_session->rate();
        m_transport->setState(state);
    }
}
