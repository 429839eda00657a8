#pragma once

#include "features/study/domain/node_explanation_layout.h"
#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "models/study_records.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class AnimationController;
class ConnectedReferencesBody;
class ConnectedReferencesList;
class ConnectedSelectionBar;
class DiagramPanelHeader;
class DiagramSectionLabel;
class ExplainStyleToggle;
class QScrollArea;
class QVBoxLayout;
class ReferenceDiagramCanvas;
class ReferenceOrbitView;
class ReferenceStatistics;

// The workspace's reference mode: the "Reference" header with "Add reference", the diagram
// of the connected passages (the canvas with its explanation style toggle for one to six,
// the orbit beyond six, nothing for none) and the connected references with their
// statistics. On the desktop shell the diagram and statistics scroll in a 440-px column
// beside the list, over which the selection bar lies while references are ticked; on a
// narrow window all of it is one scrolling list (the screen lays the bar over it).
class DiagramMapView : public QWidget
{
    Q_OBJECT

public:
    enum class DiagramKind { none, canvas, orbit };

    DiagramMapView(QString passageId, QList<ReferenceLink> references, StudyWorkspaceDeps deps, AnimationController *flow,
        const StudyRefSelection &selection, std::function<void()> onClearSelection, bool desktop, QWidget *parent = nullptr);
    ~DiagramMapView() override;

    // The store changed: new links for every part.
    void setReferences(QList<ReferenceLink> references);
    // The ticks changed.
    void refreshSelection();
    void toggleStyle();

    bool isDesktop() const { return m_desktop; }
    NodeExplainStyle explainStyle() const { return m_style; }
    DiagramKind diagramKind() const { return m_kind; }
    DiagramPanelHeader *header() const { return m_header; }
    // Null unless the diagram shows.
    DiagramSectionLabel *diagramLabel() const { return m_diagramLabel; }
    ExplainStyleToggle *styleToggle() const { return m_toggle; }
    ReferenceDiagramCanvas *canvas() const { return m_canvas; }
    ReferenceOrbitView *orbit() const { return m_orbit; }
    // The desktop list, or the narrow body's.
    ConnectedReferencesList *list() const;
    ConnectedReferencesBody *body() const { return m_body; }
    // The desktop bar while references are ticked; null otherwise and on narrow windows.
    ConnectedSelectionBar *selectionBar() const;
    // The scroll that holds the list (desktop: the list's own) or everything (narrow).
    QScrollArea *listScroll() const;
    int listBottomPadding() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDiagram();
    void placeBar();

    QString m_passageId;
    QList<ReferenceLink> m_references;
    StudyWorkspaceDeps m_deps;
    QPointer<AnimationController> m_flow;
    const StudyRefSelection &m_selection;
    std::function<void()> m_onClear;
    bool m_desktop;
    NodeExplainStyle m_style = NodeExplainStyle::card;
    DiagramKind m_kind = DiagramKind::none;
    bool m_diagramBuilt = false;
    // What the cards were made from.
    QStringList m_shownKey;

    DiagramPanelHeader *m_header = nullptr;
    // Where the diagram goes: the label, gaps, toggle and canvas or orbit.
    QWidget *m_diagramSlot = nullptr;
    DiagramSectionLabel *m_diagramLabel = nullptr;
    ExplainStyleToggle *m_toggle = nullptr;
    ReferenceDiagramCanvas *m_canvas = nullptr;
    ReferenceOrbitView *m_orbit = nullptr;
    QVBoxLayout *m_statisticsSlot = nullptr;
    ReferenceStatistics *m_statistics = nullptr;
    ConnectedReferencesList *m_list = nullptr;
    ConnectedReferencesBody *m_body = nullptr;
    // Narrow windows: the scroll of everything and its column.
    QScrollArea *m_listScroll = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    QWidget *m_listPane = nullptr;
    QPointer<ConnectedSelectionBar> m_bar;
};
