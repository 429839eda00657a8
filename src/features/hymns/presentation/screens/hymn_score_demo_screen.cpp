/*
 * Loads a bundled score and its map, then plays them in one embedded player. The constructor
 * builds the header and a spinner and starts the load, which ends in either showSample or
 * showFailure; both replace the content of `m_body`. Full screen is a flag owned here: toggling it
 * hides the header and sidebar, drops the margins and tells the live player, while a player
 * created later receives the flag with its inputs.
 */
#include "features/hymns/presentation/screens/hymn_score_demo_screen.h"

#include "features/hymns/application/hymn_preferences_store.h"
#include "services/assets/asset_source.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Plain text is forced because QLabel otherwise guesses the format. Error messages also pass
// through here, and one holding angle brackets must show as written.
QLabel *demoLabel(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

// The church icon under the title.
class DemoChurchGlyph : public QWidget
{
public:
    explicit DemoChurchGlyph(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("church"), toQColor(AppColors::primary()), 24);
    }
};

} // namespace

struct HymnScoreDemoLoad
{
    // `screen` must be alive on entry and may be gone after either load. The asset source is
    // therefore picked before the first `co_await`, and the asset names are static, so the code
    // between the awaits does not touch the screen.
    static Task<> run(QPointer<HymnScoreDemoScreen> screen)
    {
        const AssetSource *assets = screen->m_deps.assets ? screen->m_deps.assets : &AssetSource::instance();
        try {
            const QString svg = co_await assets->loadString(HymnScoreDemoScreen::kSvgAsset);
            const QString mapText = co_await assets->loadString(HymnScoreDemoScreen::kMapAsset);
            auto map = HymnScoreMap::parse(mapText.toUtf8());
            if (!map) {
                // Thrown so that a map that does not parse ends in the handler below, with the
                // same failure text on screen as an asset that cannot be read.
                throw StateError(QStringLiteral("sample score-map failed to parse"));
            }
            if (screen) {
                screen->showSample(HymnScoreDemoScreen::Sample{svg, map});
            }
        } catch (const std::exception &error) {
            if (screen) {
                screen->showFailure(errorMessage(error));
            }
        }
    }
};

HymnScoreDemoScreen::HymnScoreDemoScreen(bool autoplay, QWidget *parent)
    : HymnScoreDemoScreen(autoplay, Deps{}, parent)
{ }

// Preferences are settled first so that the player's can default to the same store; zoom changes
// made here and in the player then share one state. The sidebar is left unset until full screen is
// first toggled.
HymnScoreDemoScreen::HymnScoreDemoScreen(bool autoplay, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_autoplay(autoplay)
    , m_deps(std::move(deps))
{
    if (!m_deps.preferences) {
        m_deps.preferences = &AppStores::instance().hymnPreferences();
    }
    if (!m_deps.player.preferences) {
        m_deps.player.preferences = m_deps.preferences;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(0);

    m_header = new QWidget(this);
    auto *header = new QVBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 10);
    header->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    auto *close = new HymnGlyphButton(
        QStringLiteral("close"), 24, [] { return AppColors::text(); }, QStringLiteral("Close"), QSize(40, 40), m_header);
    m_close = close;
    connect(m_close, &QAbstractButton::clicked, this, [this] { m_deps.nav.close(); });
    QFont titleFont = fontPx(17, QFont::Bold);
    titleRow->addWidget(m_close);
    titleRow->addWidget(demoLabel(kTitle, titleFont, AppColors::text(), m_header), 1);
    // Matches the 40 pixel width of the close button on the other side, so the title is centred in
    // the header and not just in the space beside the button.
    titleRow->addSpacing(40);
    header->addLayout(titleRow);
    header->addWidget(new DemoChurchGlyph(m_header), 0, Qt::AlignHCenter);
    QFont italic = fontPx(13.5);
    italic.setItalic(true);
    header->addWidget(demoLabel(kOpeningLine, italic, AppColors::textSecondary(), m_header));
    header->addWidget(
        demoLabel(QStringList{QStringLiteral("William Bingham Tappan"), QStringLiteral("1822"), QStringLiteral("Meter L.M.")}.join(
                      QStringLiteral(" · ")),
            fontPx(12), AppColors::textMuted(), m_header));
    column->addWidget(m_header);

    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(new CircularProgress(36.0, 3.0, m_body, m_deps.player.ticker), 0, Qt::AlignCenter);
    column->addWidget(m_body, 1);

    // Started last, so that `m_body` and its layout exist whenever the load reports back.
    fireAndForget(HymnScoreDemoLoad::run(QPointer<HymnScoreDemoScreen>(this)), QStringLiteral("HymnScoreDemoScreen"));
}

HymnScoreDemoScreen::~HymnScoreDemoScreen()
{
    // Leaving while full screen brings the sidebar back.
    if (m_fullscreen && m_sidebarTouched && m_deps.sidebar) {
        m_deps.sidebar->setForceHidden(false);
    }
}

void HymnScoreDemoScreen::showSample(const Sample &sample)
{
    m_sample = sample;
    rebuildPlayer();
}

void HymnScoreDemoScreen::showFailure(const QString &error)
{
    clearLayoutWidgets(m_body->layout());
    m_failure = demoLabel(QStringLiteral("Could not load the sample score.\n") + error, fontPx(12), AppColors::textMuted(), m_body);
    m_body->layout()->addWidget(m_failure);
}

// Makes a new player from the stored sample and does nothing until there is one. The old pointer
// is cleared along with the body's widgets, which at first are just the spinner.
void HymnScoreDemoScreen::rebuildPlayer()
{
    if (!m_sample) {
        return;
    }
    clearLayoutWidgets(m_body->layout());
    m_player = nullptr;
    HymnScorePlayerNative::Inputs inputs;
    inputs.svg = m_sample->svg;
    inputs.map = m_sample->map;
    inputs.sources = HymnInstruments{
        {QStringLiteral("Piano"), QStringLiteral("assets/hymns/sample/tismid_piano.mp3")},
        {QStringLiteral("Organ"), QStringLiteral("assets/hymns/sample/tismid_organ.mp3")},
    };
    inputs.passes = 3;
    inputs.showLyrics = true;
    inputs.lyricsToggle = true;
    // Capturing `this` directly relies on the player being a child of `m_body`, which belongs to
    // this screen.
    inputs.onToggleFullscreen = [this] { toggleFullscreen(); };
    inputs.fullscreen = m_fullscreen;
    inputs.autoplay = m_autoplay;
    m_player = new HymnScorePlayerNative(std::move(inputs), m_deps.player, m_body);
    m_body->layout()->addWidget(m_player);
}

// Flips the flag first; the steps after it read the new value. It also works before the sample has
// loaded: `m_player` is null then, and rebuildPlayer later passes the flag on.
void HymnScoreDemoScreen::toggleFullscreen()
{
    m_fullscreen = !m_fullscreen;
    if (!m_deps.sidebar) {
        m_deps.sidebar = &AppStores::instance().sidebar();
    }
    m_sidebarTouched = true;
    m_deps.sidebar->setForceHidden(m_fullscreen);
    // An enlarged score is brought back to normal size on leaving full screen: a zoom of 2.5
    // becomes 1.0, while 0.8 is kept.
    if (!m_fullscreen && m_deps.preferences->scoreZoom() > 1.0) {
        m_deps.preferences->setScoreZoom(1.0);
    }
    m_header->setVisible(!m_fullscreen);
    layout()->setContentsMargins(m_fullscreen ? QMargins(0, 0, 0, 0) : QMargins(16, 8, 16, 12));
    // The player keeps playing where it is.
    if (m_player) {
        m_player->setFullscreen(m_fullscreen);
    }
}

void HymnScoreDemoScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}
