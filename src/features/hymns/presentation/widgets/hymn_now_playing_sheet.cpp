/*
 * Puts a header over a HymnNowPlayingFill inside a rounded card, and decides how much of that to
 * make again on a change. rebuild() replaces the header with its switch and transport and ends in
 * rebuildFill(), which replaces the face alone. setInputs rebuilds when the content or the frame
 * differs and otherwise passes the verse on, while selectFace replaces just the fill. The face is
 * not stored: shownFace() works it out on each call from the offered faces, m_local and the stored
 * preference.
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_sheet.h"

#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/presentation/widgets/hymn_now_playing_fill.h"
#include "features/hymns/presentation/widgets/hymn_score_header.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The sheet's card: the background colour inside a 1 px border, 14 px corners, its
// contents clipped to them.
class HymnSheetCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The mask is made from the current rect, so it has to be set again on each resize. It also
    // cuts the child widgets, which painting round corners on the card alone would not do.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 14, 14);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), 14);
    }
};

// The map is compared as a pointer, so an equal map loaded a second time counts as a change and
// leads to a rebuild.
bool sameSheetContent(const HymnSheetContent &a, const HymnSheetContent &b)
{
    return a.svg == b.svg && a.map == b.map && a.lyrics == b.lyrics && a.artwork == b.artwork;
}

} // namespace

HymnNowPlayingSheet::HymnNowPlayingSheet(Inputs inputs, QWidget *parent)
    : HymnNowPlayingSheet(std::move(inputs), Deps{}, parent)
{ }

HymnNowPlayingSheet::HymnNowPlayingSheet(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
{
    auto *outer = new QVBoxLayout(this);
    m_card = new HymnSheetCard(this);
    outer->addWidget(m_card);
    auto *inside = new QVBoxLayout(m_card);
    // Keeps the children off the card's 1 px border, which they would otherwise cover.
    inside->setContentsMargins(1, 1, 1, 1);
    inside->setSpacing(0);
    // Needs the card and its layout in place, since it takes the layout from m_card and inserts
    // into it.
    rebuild();
}

HymnNowPlayingSheet::~HymnNowPlayingSheet() = default;

HymnPreferencesStore &HymnNowPlayingSheet::preferences() const
{
    return m_deps.preferences ? *m_deps.preferences : AppStores::instance().hymnPreferences();
}

HymnSheetView HymnNowPlayingSheet::shownFace() const
{
    return HymnNowPlaying::faceShown(offeredFaces(), m_local, preferences().preferredSheetView());
}

void HymnNowPlayingSheet::selectFace(HymnSheetView face)
{
    // Set first, because shownFace() and rebuildFill() below both depend on it.
    m_local = face;
    if (m_inputs.content.hasScore()) {
        preferences().setPreferredSheetView(face);
    }
    if (m_switch) {
        m_switch->setSelected(shownFace());
    }
    // The header is left alone: this call can come from the switch inside it, and rebuild() would
    // delete that header during the switch's own callback.
    rebuildFill();
}

void HymnNowPlayingSheet::setInputs(Inputs inputs)
{
    // Both comparisons need the old m_inputs, so they stand before the assignment. Only the page
    // and the words mark a new hymn: artwork or a map that arrives later causes a rebuild but
    // keeps the chosen face.
    const bool newHymn = inputs.content.svg != m_inputs.content.svg || inputs.content.lyrics != m_inputs.content.lyrics;
    // One std::function can't be compared with another, so the callbacks count only as set or not
    // set.
    const bool sameFrame = sameSheetContent(inputs.content, m_inputs.content) && inputs.fullscreen == m_inputs.fullscreen
        && inputs.progress == m_inputs.progress && bool(inputs.onAsk) == bool(m_inputs.onAsk)
        && bool(inputs.onToggleFullscreen) == bool(m_inputs.onToggleFullscreen) && bool(inputs.transport) == bool(m_inputs.transport);
    m_inputs = std::move(inputs);
    if (newHymn) {
        // Cleared before rebuild(), which asks shownFace() for the face to make.
        m_local.reset();
    }
    if (!sameFrame) {
        rebuild();
        return;
    }
    const int verseCount = m_inputs.content.hasScore() ? m_inputs.verseCount : 1;
    m_header->setVerse(m_inputs.verse, verseCount);
    // The fill gets the raw count, as it applies the rule for hymns without a score itself in
    // lyricsVerse().
    m_fill->setVerse(m_inputs.verse, m_inputs.verseCount);
}

void HymnNowPlayingSheet::rebuild()
{
    auto *inside = static_cast<QVBoxLayout *>(m_card->layout());
    // The switch and the transport were handed to this header, so the pointers to them are dropped
    // along with it.
    delete m_header;
    m_header = nullptr;
    m_switch = nullptr;
    m_transport = nullptr;
    const int h = m_inputs.fullscreen ? 8 : 16;
    static_cast<QVBoxLayout *>(layout())->setContentsMargins(h, m_inputs.fullscreen ? 4 : 8, h, m_inputs.fullscreen ? 4 : 12);

    const QList<HymnSheetView> offered = offeredFaces();
    HymnScoreHeader::Inputs header;
    header.verse = m_inputs.verse;
    header.verseCount = m_inputs.content.hasScore() ? m_inputs.verseCount : 1;
    header.showLyrics = true;
    header.onToggleFullscreen = m_inputs.onToggleFullscreen;
    header.fullscreen = m_inputs.fullscreen;
    if (!m_inputs.fullscreen) {
        header.onAsk = m_inputs.onAsk;
    }
    // With one face or none there is nothing to switch; m_switch then stays null, which selectFace
    // tests for.
    if (offered.size() > 1) {
        m_switch = new HymnSheetViewSwitch(
            offered, shownFace(), [this](HymnSheetView face) { selectFace(face); }, m_deps.ticker);
        header.viewSwitch = m_switch;
    }
    if (m_inputs.transport) {
        m_transport = m_inputs.transport(nullptr);
        header.transport = m_transport;
    }
    m_header = new HymnScoreHeader(std::move(header), m_card);
    // On a later rebuild the old fill is still in the layout at this point, so index 0 is what
    // keeps the header above it.
    inside->insertWidget(0, m_header);
    rebuildFill();
}

void HymnNowPlayingSheet::rebuildFill()
{
    // Null on the first build, where delete does nothing. Later, deleting the old fill also takes
    // it out of the card's layout, so the new one lands below the header and, with stretch 1,
    // takes the spare height.
    delete m_fill;
    HymnNowPlayingFill::Inputs fill;
    fill.face = shownFace();
    fill.content = m_inputs.content;
    fill.progress = m_inputs.progress;
    fill.verse = m_inputs.verse;
    fill.verseCount = m_inputs.verseCount;
    fill.fullscreen = m_inputs.fullscreen;
    m_fill = new HymnNowPlayingFill(std::move(fill), HymnNowPlayingFill::Deps{&preferences(), m_deps.ticker}, m_card);
    static_cast<QVBoxLayout *>(m_card->layout())->addWidget(m_fill, 1);
}

// Paints nothing here, since the card draws the background and the border.
void HymnNowPlayingSheet::paintEvent(QPaintEvent *)
{ }
