/*
 * Draws the editions of a chapter as an orbit map grouped by family, with a card for the edition
 * that is tapped. The panel works in two stages: refresh() computes the orbit from the witnesses
 * and the theme, and rebuildViews() makes the widgets that show it. A change of chapter alone
 * needs just the second stage. The map calls back into the panel for a card, which reads the
 * node's payload and the same graph the map was built from.
 */
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"

#include "features/insights/presentation/widgets/edition_map_views.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "utils/log.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Line limits for the card's title and its standing text.
constexpr int kTitleLines = 3;
constexpr int kStandingLines = 8;
constexpr double kChipGap = 6;

} // namespace

EditionFamilyOrbitCard::EditionFamilyOrbitCard(
    const OrbitCardScope &scope, std::shared_ptr<const OrbitGraph> graph, int chapter, EditionFamilyOrbitDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const std::shared_ptr<const EditionFamilyPayload> payload = editionFamilyPayloadOf(scope.node);
    // Without a payload or a graph there is nothing to describe, so the card shrinks to nothing
    // and has no frame.
    if (!payload || !graph) {
        setFixedSize(0, 0);
        return;
    }

    QList<QWidget *> body;
    // An edition without a profile goes by its witness name, and its card has neither the meta
    // line nor the About button.
    const QString title = payload->profile ? payload->profile->name : payload->witness.name;
    body.append(new ElidedTextLabel(title, fontPx(16.5, QFont::Bold), toQColor(AppColors::text()), kTitleLines, 1.3));
    m_texts.append(title);
    if (payload->profile) {
        const QString meta = editionFamilyMeta(*payload->profile);
        body.append(new EditionMapMeta(meta));
        m_texts.append(meta);
    }
    const QString standing = editionFamilyStanding(*payload, chapter);
    body.append(new ElidedTextLabel(standing, fontPx(13.5), toQColor(AppColors::text()), kStandingLines, 1.4));
    m_texts.append(standing);
    if (!payload->nearest.isEmpty()) {
        const QString closest = QStringLiteral("Closest to it in this chapter:");
        body.append(new EditionMapMeta(closest));
        m_texts.append(closest);
        auto *chips = new WrapRow(kChipGap, kChipGap);
        for (const EditionFamilyPayload::Near &near : payload->nearest) {
            // A neighbour that isn't in the graph gets no chip, as it has neither a colour nor a
            // place to focus. Three neighbours with one missing give two chips.
            const OrbitNode *node = graph->byId(near.id);
            if (!node) {
                continue;
            }
            // Copied because `scope` is a reference that may be gone when the chip is tapped.
            const std::function<void(const QString &)> focus = scope.focus;
            auto *chip = new EditionMapChip(editionNearLabel(near), orbitNodeColor(*node), [focus, id = near.id] {
                if (focus) {
                    focus(id);
                }
            });
            chips->add(chip);
            m_chips.append(chip);
        }
        body.append(chips);
    }
    if (payload->profile) {
        m_about = new OrbitCardActionButton(QStringLiteral("About this edition"), [this, id = payload->witness.id] {
            const QString location = QStringLiteral("/edition/") + id;
            // The router is looked up at the tap and not during construction, when the card may
            // not have its final place in the widget tree.
            if (AppRouter *target = router()) {
                target->push(location);
            } else {
                debugPrint(QStringLiteral("[EditionFamilyOrbitCard] no router for ") + location);
            }
        });
    }
    m_frame = new OrbitCardFrame(
        {orbitNodeColor(scope.node), editionFamilyLabel(payload->family), scope.close, scope.relation}, body, m_about, this);
    column->addWidget(m_frame);
}

AppRouter *EditionFamilyOrbitCard::router() const
{
    // A router given by the caller wins over the one found from the card's position.
    return m_deps.router ? m_deps.router : routerOf(this);
}

EditionFamilyOrbitPanel::EditionFamilyOrbitPanel(
    std::shared_ptr<const EditionWitnesses> witnesses, int chapter, EditionFamilyOrbitDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_witnesses(std::move(witnesses))
    , m_chapter(chapter)
    , m_deps(deps)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // As tall as its content: the map panel below keeps any room it is given.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    refresh();
}

EditionFamilyOrbitPanel::~EditionFamilyOrbitPanel() = default;

OrbitMapPanel *EditionFamilyOrbitPanel::mapPanel() const
{
    return m_map;
}

EditionMapLegend *EditionFamilyOrbitPanel::legend() const
{
    return m_legend;
}

EditionMapMeta *EditionFamilyOrbitPanel::unplacedLine() const
{
    return m_unplaced;
}

QLabel *EditionFamilyOrbitPanel::note() const
{
    return m_note;
}

void EditionFamilyOrbitPanel::setWitnesses(std::shared_ptr<const EditionWitnesses> witnesses, int chapter)
{
    const bool sameChapter = chapter == m_chapter;
    m_witnesses = std::move(witnesses);
    // Stored before anything is rebuilt, because buildCard() passes this value to each new card.
    m_chapter = chapter;
    // Witnesses are compared by pointer, so a new object with equal content still leads to a full
    // build.
    if (!sameChapter && m_witnesses == m_builtFrom) {
        // The cards print the verses with the chapter; the orbit itself stays.
        rebuildViews();
        return;
    }
    refresh();
}

void EditionFamilyOrbitPanel::refresh()
{
    const bool dark = AppColors::isDark();
    // Skips the work when both the witnesses and the theme are those of the last build. With null
    // witnesses it doesn't skip, since a null `m_builtFrom` could also mean that nothing was built
    // yet.
    if (m_builtFrom && m_witnesses == m_builtFrom && m_builtDark == dark) {
        return;
    }
    m_orbit = m_witnesses ? buildEditionFamilyOrbit(*m_witnesses, editionMapPalette(dark)) : EditionFamilyOrbit{};
    if (!m_orbit.graph) {
        // An empty graph stands in, so that later code can dereference the pointer without a
        // check.
        m_orbit.graph = std::make_shared<const OrbitGraph>(QStringLiteral("none"), std::vector<OrbitNode>(), std::vector<OrbitEdge>());
    }
    // Recorded before rebuildViews(), which takes its palette from `m_builtDark`.
    m_builtFrom = m_witnesses;
    m_builtDark = dark;
    // Counts computed orbits; a rebuild of the views alone doesn't add to it.
    ++m_builds;
    rebuildViews();
}

void EditionFamilyOrbitPanel::rebuildViews()
{
    // The legend is missing from this list because it was handed to the map panel as its header.
    // The widgets are deleted later, so one that is still handling an event isn't destroyed under
    // it.
    for (QWidget *old :
        {static_cast<QWidget *>(m_map.data()), static_cast<QWidget *>(m_unplaced.data()), static_cast<QWidget *>(m_note.data())}) {
        if (old) {
            m_layout->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    m_map = nullptr;
    m_legend = nullptr;
    m_unplaced = nullptr;
    m_note = nullptr;

    // One edition has nothing to be related to. The early return leaves the map, legend and
    // unplaced line null, and the accessors report that.
    if (m_orbit.placed.size() < 2) {
        m_note = new QLabel(QStringLiteral("Two editions with full text are needed to map the families."), this);
        m_note->setFont(fontPx(13.5));
        m_note->setWordWrap(true);
        setTextColor(m_note, AppColors::textSecondary());
        m_layout->addWidget(m_note);
        return;
    }

    // Uses the theme the orbit was built with, so the legend's colours agree with those of the
    // nodes.
    const EditionMapPalette palette = editionMapPalette(m_builtDark.value_or(AppColors::isDark()));
    QList<EditionMapLegend::Entry> entries;
    for (const EditionFamily family : editionFamiliesShown(*m_orbit.graph)) {
        entries.append({editionFamilyColor(family, palette), editionFamilyLabel(family)});
    }
    m_legend = new EditionMapLegend(entries);
    OrbitMapPanel::Options options;
    // Runs when a card is needed, so it sees the chapter and graph of that moment. It captures the
    // panel, which is the map's parent.
    options.cardBuilder = [this](QWidget *parent, const OrbitCardScope &scope) { return buildCard(parent, scope); };
    options.header = m_legend;
    options.hint = QStringLiteral("Drag to turn · tap an edition");
    options.height = kMapHeight;
    options.ticker = m_deps.ticker;
    m_map = new OrbitMapPanel(m_orbit.graph, std::move(options), this);
    m_layout->addWidget(m_map);
    if (!m_orbit.unplaced.isEmpty()) {
        m_unplaced = new EditionMapMeta(editionUnplacedSentence(m_orbit.unplaced), this);
        m_layout->addWidget(m_unplaced);
    }
}

QWidget *EditionFamilyOrbitPanel::buildCard(QWidget *parent, const OrbitCardScope &scope) const
{
    return new EditionFamilyOrbitCard(scope, m_orbit.graph, m_chapter, m_deps, parent);
}

void EditionFamilyOrbitPanel::changeEvent(QEvent *event)
{
    // Either event can mean a switch between light and dark. refresh() compares the theme itself,
    // so with witnesses set, an event that leaves it unchanged costs nothing.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}
