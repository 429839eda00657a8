// The view of each workspace mode.

#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_tab.h"
#include "features/study/presentation/widgets/concept_graph_tab.h"
#include "features/study/presentation/widgets/connections_tab.h"
#include "features/study/presentation/widgets/diagram_map_view.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/synthesis_launch_view.h"
#include "features/study/presentation/widgets/topic_weight_launch_view.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// The note's full page; completes when it closes (at once under a router that cannot say).
Task<> diagramOpenFullNote(QPointer<QWidget> view, StudyWorkspaceDeps deps, QString passageId)
{
    // The parameters are taken by value, so the coroutine keeps its own copies while the note page
    // is open, even if the screen that started it has gone. A null view or a missing router
    // completes the task without opening anything.
    AppRouter *router = view ? deps.routerFor(view) : nullptr;
    if (!router) {
        co_return;
    }
    const SharedFuture<QVariant> closed = router->pushForResult(addNoteLocation(passageId));
    co_await closed;
}

} // namespace

DiagramMapView *DiagramScreenState::mapView() const
{
    // The cast gives null for a null view as well as for another mode's view, so callers need only
    // one test.
    return qobject_cast<DiagramMapView *>(m_modeView.data());
}

NoteInlineEditor *DiagramScreenState::noteEditor() const
{
    return qobject_cast<NoteInlineEditor *>(m_modeView.data());
}

// Each view is parented to the page; placing and showing it is left to updateModeView().
QWidget *DiagramScreenState::buildModeView(DiagramMode mode, const QList<ReferenceLink> &references)
{
    switch (mode) {
    case DiagramMode::reference:
        // Made inside the page, so the views that ask the window's width get the real one.
        return new DiagramMapView(
            m_passageId, references, m_deps.workspace, m_flow, m_selection, [this] { clearRefs(); }, m_desktop, m_page);
    case DiagramMode::notes: {
        NoteInlineEditorOptions options;
        options.source = std::make_shared<PassageNoteSource>(m_passageId);
        QPointer<QWidget> screen(&m_screen);
        // Captures copies and a guarded pointer instead of the state, so the callback does not
        // depend on the state's lifetime.
        options.onExpand = [screen, deps = m_deps.workspace, id = m_passageId]() { return diagramOpenFullNote(screen, deps, id); };
        auto *editor = new NoteInlineEditor(std::move(options), m_deps.notes, m_page);
        editor->setObjectName(QStringLiteral("note-editor-") + m_passageId);
        return editor;
    }
    case DiagramMode::interpretive: {
        InterpretiveTabDeps tab;
        tab.view.ticker = m_deps.workspace.ticker;
        tab.study = m_deps.workspace.store;
        tab.translations = m_deps.workspace.translations;
        tab.text = m_deps.workspace.text;
        return new InterpretiveWeightTab(m_passageId, std::move(tab), m_page);
    }
    case DiagramMode::conceptMap:
        return new ConceptGraphTab(m_passageId, m_deps.workspace, m_page);
    case DiagramMode::connections:
        return new ConnectionsTab(m_passageId, ConnectionsTabDeps{m_deps.workspace, {}, {}}, m_page);
    case DiagramMode::topicWeight:
        return new TopicWeightLaunchView(m_passageId, m_deps.workspace, m_page);
    case DiagramMode::synthesis:
        return new SynthesisLaunchView(m_passageId, m_deps.workspace, m_page);
    }
    // Reached only by a value outside the cases above. The switch has no default, which lets
    // compilers warn about an unhandled mode, and the caller can rely on a non-null view.
    return new QWidget(m_page);
}

// Keeps the current view while mode and shell are unchanged, so a store change does not throw away
// a note being typed. Going from narrow to desktop in the reference mode makes m_viewDesktop false
// against m_desktop true, and the map is made anew. Of the kept views only the map is handed the
// new links.
void DiagramScreenState::updateModeView(const QList<ReferenceLink> &references)
{
    if (m_modeView && m_viewMode == m_mode && m_viewDesktop == m_desktop) {
        if (DiagramMapView *map = mapView()) {
            map->setReferences(references);
        }
        return;
    }
    if (m_modeView) {
        // The view is deleted directly, not deferred, so the old one is finished before its
        // successor is built, and the QPointer becomes null by itself.
        m_modeSlot->removeWidget(m_modeView);
        // The editor saves a dirty note as it goes.
        delete m_modeView.data();
    }
    m_viewMode = m_mode;
    m_viewDesktop = m_desktop;
    m_modeView = buildModeView(m_mode, references);
    m_modeSlot->addWidget(m_modeView, 1);
    m_modeView->show();
}
