// The references ticked for comparison and, on a narrow window, the bar over the body.

#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/widgets/connected_selection_bar.h"
#include "shared/widgets/settings_switch_row.h"
#include "features/study/presentation/widgets/diagram_map_view.h"

ConnectedSelectionBar *DiagramScreenState::selectionBar() const
{
    return m_bar;
}

void DiagramScreenState::toggleRef(const QString &linkId)
{
    // The helper edits the set and reports whether it changed; a refused toggle refreshes nothing.
    if (toggleStudyRefId(m_selection.selectedIds, linkId)) {
        selectionChanged();
    }
}

void DiagramScreenState::clearRefs()
{
    if (m_selection.selectedIds.isEmpty()) {
        return;
    }
    m_selection.selectedIds.clear();
    selectionChanged();
}

void DiagramScreenState::selectionChanged()
{
    if (m_closed) {
        return;
    }
    if (DiagramMapView *map = mapView()) {
        map->refreshSelection();
    }
    // Uses the links of the last build, since ticking a reference does not alter them.
    updateSelectionBar(m_references);
}

void DiagramScreenState::updateSelectionBar(const QList<ReferenceLink> &references)
{
    const bool shown = m_found && !m_desktop && m_mode == DiagramMode::reference && !m_selection.isEmpty();
    if (!shown) {
        if (m_bar) {
            m_bar->hide();
            // The bar's own clear action leads here through clearRefs(), so deleting it directly
            // would destroy it inside its own callback.
            m_bar->deleteLater();
            m_bar = nullptr;
        }
        return;
    }
    if (!m_bar) {
        // Parented to the screen and put in no layout, so it lies over the body without pushing it
        // up.
        m_bar = new ConnectedSelectionBar(m_passageId, references, m_selection, [this] { clearRefs(); }, m_deps.workspace, &m_screen);
        m_bar->show();
    } else {
        m_bar->setLinks(references);
    }
    m_bar->refresh();
    placeSelectionBar();
}

void DiagramScreenState::placeSelectionBar()
{
    if (!m_bar) {
        return;
    }
    // Measured after refresh(), as the contents may change the height. With a hint of 90 on a
    // screen 800 high, the bar starts at y 710.
    const int height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, m_screen.height() - height, m_screen.width(), height);
    m_bar->raise();
}
