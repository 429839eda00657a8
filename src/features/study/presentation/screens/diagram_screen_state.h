#pragma once

#include "features/study/domain/diagram_mode.h"
#include "features/study/domain/study_ref_selection.h"
#include "features/study/presentation/screens/diagram_screen.h"
#include "models/study_records.h"
#include "utils/queued_rebuild.h"

#include <QObject>
#include <QPointer>

class AnimationController;
class ConnectedSelectionBar;
class DiagramMapView;
class DiagramModesToolbar;
class DiagramIconButton;
class LivePassageTextView;
class NoteInlineEditor;
class QLabel;
class QVBoxLayout;

// The workspace screen's one state object: the mode, the ticked references and the flow
// animation, and the views it made for them. Every change of the study store or of the
// reader's translation rebuilds on the next turn of the event loop; the mode view is made
// again only when the mode, the passage or the shell changed, and is otherwise handed the
// new links.
class DiagramScreenState : public QObject
{
    Q_OBJECT

public:
    DiagramScreenState(DiagramScreen &screen, QString passageId, DiagramMode initialMode, DiagramScreenDeps deps);
    ~DiagramScreenState() override;

    const QString &passageId() const { return m_passageId; }
    DiagramMode mode() const { return m_mode; }
    // What the toolbar calls.
    void setMode(DiagramMode mode);
    const StudyRefSelection &selection() const { return m_selection; }
    void toggleRef(const QString &linkId);
    void clearRefs();
    AnimationController &flow() const { return *m_flow; }
    bool passageFound() const { return m_found; }
    bool usesDesktopLayout() const { return m_desktop; }

    void markNeedsBuild();
    void buildNow();
    bool needsBuild() const { return m_buildQueue.pending(); }
    // The flow runs only while the screen is shown and animations are on.
    void syncFlow();
    // The close button: pops the screen's route.
    void close();

    // Null while the passage is not found.
    QLabel *title() const { return m_title; }
    QLabel *notFound() const { return m_notFound; }
    LivePassageTextView *passageText() const { return m_passageText; }
    DiagramModesToolbar *toolbar() const { return m_toolbar; }
    QWidget *modeView() const { return m_modeView; }
    // The reference mode's view; null in other modes.
    DiagramMapView *mapView() const;
    NoteInlineEditor *noteEditor() const;
    // The narrow window's bar over the body; null on the desktop shell and while nothing
    // is ticked or another mode shows.
    ConnectedSelectionBar *selectionBar() const;

    const DiagramScreenDeps &deps() const { return m_deps; }

private:
    void build();
    void buildPage();
    // diagram_screen_mode_view.cpp
    QWidget *buildModeView(DiagramMode mode, const QList<ReferenceLink> &references);
    void updateModeView(const QList<ReferenceLink> &references);
    // diagram_screen_selection.cpp
    void selectionChanged();
    void updateSelectionBar(const QList<ReferenceLink> &references);
    void placeSelectionBar();

    friend class DiagramScreen;

    DiagramScreen &m_screen;
    QString m_passageId;
    DiagramMode m_mode;
    DiagramScreenDeps m_deps;
    StudyRefSelection m_selection;
    AnimationController *m_flow;
    QueuedRebuild m_buildQueue{this, [this] { buildNow(); }};
    bool m_closed = false;
    bool m_found = false;
    bool m_desktop = false;
    QList<ReferenceLink> m_references;

    QWidget *m_page = nullptr;
    QLabel *m_notFound = nullptr;
    QLabel *m_title = nullptr;
    DiagramIconButton *m_close = nullptr;
    LivePassageTextView *m_passageText = nullptr;
    DiagramModesToolbar *m_toolbar = nullptr;
    QVBoxLayout *m_modeSlot = nullptr;
    QPointer<QWidget> m_modeView;
    // What the mode view was made for.
    DiagramMode m_viewMode = DiagramMode::reference;
    bool m_viewDesktop = false;
    QPointer<ConnectedSelectionBar> m_bar;
};
