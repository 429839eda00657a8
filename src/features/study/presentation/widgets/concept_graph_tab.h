#pragma once

#include "features/study/domain/concept_node_details.h"
#include "features/study/domain/concept_orbit.h"
#include "features/study/presentation/widgets/study_orbit_frame.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "features/topic_orbit/domain/orbit_relation.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "utils/queued_rebuild.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class OrbitCardSlot;
class OrbitMapController;
class OrbitMapView;
class OrbitTrailBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// A compact button of the concept card: tonal (a tint of the primary colour under primary
// text) or text only.
class ConceptCardButton : public PaintedPressable
{
    Q_OBJECT

public:
    ConceptCardButton(const QString &label, bool tonal, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_tonal;
    bool m_pressed = false;
};

// The body of a node's card or sheet: each piece as a view, top to bottom.
QWidget *conceptBodyView(const QList<ConceptBodyPiece> &body, QWidget *parent);

// The card under the map for the selected node: the relation line when the node was
// reached from a neighbour, its kind's dot, the title and a close button, the body, then
// the open link when the node has a route and "Details" for every node but the passage.
class ConceptOrbitCard : public StudyOrbitCardSurface
{
    Q_OBJECT

public:
    ConceptOrbitCard(const ConceptNode &node, const std::optional<OrbitRelation> &relation, ConceptDetails details,
        std::function<void()> onClose, std::function<void()> onDetails, std::function<void()> onOpen, QWidget *parent = nullptr);

    const ConceptDetails &details() const { return m_details; }
    QWidget *closeButton() const { return m_close; }
    // Null when not shown.
    ConceptCardButton *openButton() const { return m_open; }
    ConceptCardButton *detailsButton() const { return m_detailsButton; }

private:
    ConceptDetails m_details;
    QWidget *m_close = nullptr;
    ConceptCardButton *m_open = nullptr;
    ConceptCardButton *m_detailsButton = nullptr;
};

// The full explanation of a node in a bottom sheet: a title, the body scrolling when long,
// and, with an open action, the bar that opens the node's screen.
class ConceptNodeSheet : public QWidget
{
    Q_OBJECT

public:
    ConceptNodeSheet(const ConceptDetails &details, bool canOpen, QWidget *parent = nullptr);

    // Null without an open action.
    PressableBase *openLink() const { return m_openLink; }

private:
    PressableBase *m_openLink = nullptr;
};

// Opens the node's sheet over `view`; its open bar closes the sheet, then pushes the
// node's route from `view`. Completes when the sheet has closed.
Task<> showConceptNodeSheet(QWidget *view, StudyWorkspaceDeps deps, ConceptNode node, QString passageId,
    std::optional<ConceptNode> topicAbove);

// The concept graph as an orbit map: the header, the legend of the four kinds, the map in
// its frame (with the hint while nothing is selected), the trail bar and the selected
// node's card. A graph whose signature and passage are unchanged keeps the map, its camera,
// its trail and the selection; any other lays the map out anew and clears the selection.
// The frame's height follows the height available (unbounded inside a scrolling column)
// and eases over 250 ms when a selection comes or goes.
class ConceptOrbitView : public QWidget
{
    Q_OBJECT

public:
    ConceptOrbitView(ConceptGraph graph, QString passageId, StudyWorkspaceDeps deps, QWidget *parent = nullptr);
    ~ConceptOrbitView() override;

    void setGraph(ConceptGraph graph, QString passageId);
    // None: unbounded.
    void setAvailableHeight(std::optional<double> height);
    void select(const QString &nodeId);
    void clearSelection();

    const ConceptOrbitModel &model() const { return m_model; }
    OrbitMapView *map() const { return m_frame->map(); }
    OrbitMapController &controller() const { return *m_controller; }
    OrbitTrailBar *trailBar() const { return m_trailBar; }
    QLabel *hint() const { return m_frame->hint(); }
    QWidget *frame() const { return m_frame; }
    // The height the frame eases to.
    double frameTarget() const { return m_frameTo; }
    // Null while nothing is selected.
    ConceptOrbitCard *card() const;
    // The selected node's sheet.
    void showDetails();

private:
    void refresh();
    void updateFrameHeight();
    void openRoute(const std::optional<QString> &route);

    ConceptGraph m_graph;
    QString m_passageId;
    StudyWorkspaceDeps m_deps;
    ConceptOrbitModel m_model;
    std::optional<double> m_available;
    OrbitMapController *m_controller;
    StudyOrbitFrame *m_frame;
    OrbitTrailBar *m_trailBar;
    OrbitCardSlot *m_cardSlot;
    AnimationController *m_frameRun;
    double m_frameFrom = 0;
    double m_frameTo = 0;
};

// Nothing to map yet: the icon over the two muted, centred lines.
class ConceptEmptyState : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Nothing to map yet.");
    static inline const QString kHint = QStringLiteral("Add topics, references, or notes to this passage to grow the concept map.");

    explicit ConceptEmptyState(QWidget *parent = nullptr);
};

// The workspace's concept mode: the concept graph of the passage, rebuilt after every change
// of the study store, as an orbit map in a scrolling column, or the empty state while the
// passage stands alone.
class ConceptGraphTab : public QWidget
{
    Q_OBJECT

public:
    ConceptGraphTab(QString passageId, StudyWorkspaceDeps deps, QWidget *parent = nullptr);

    // Null while the empty state shows (and the other way round).
    ConceptOrbitView *orbitView() const { return m_orbitView; }
    ConceptEmptyState *emptyState() const { return m_empty; }
    // Rebuilds now rather than on the next turn of the event loop.
    void rebuild();

private:
    void markNeedsRebuild();

    QString m_passageId;
    StudyWorkspaceDeps m_deps;
    QVBoxLayout *m_layout;
    QPointer<QScrollArea> m_scroll;
    QPointer<ConceptOrbitView> m_orbitView;
    QPointer<ConceptEmptyState> m_empty;
    QueuedRebuild m_rebuildLater{this, [this] { rebuild(); }};
};
