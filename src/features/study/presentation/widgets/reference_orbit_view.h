#pragma once

#include "features/study/domain/reference_orbit_graph.h"
#include "features/study/presentation/widgets/study_orbit_frame.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "features/topic_orbit/domain/orbit_relation.h"

#include <QWidget>

#include <functional>

class AiSynthButton;
class OrbitCardActionButton;
class OrbitCardSlot;
class OrbitLegend;
class OrbitMapController;
class OrbitMapView;
class OrbitTrailBar;
class QLabel;
class QVBoxLayout;

// The card under the reference orbit for its selected node: the relation line when the
// node was reached from a neighbour, the node's dot and label with a close button, then
// for the centre the count sentence, and for a reference its type pill, the link's reason
// (or the sentence of a link saved without one) and the actions "Open passage" (that
// passage's workspace) and "Analyze connection".
class ReferenceOrbitCard : public StudyOrbitCardSurface
{
    Q_OBJECT

public:
    ReferenceOrbitCard(const OrbitNode &node, const ReferenceOrbitPayload *payload, QString passageId, int referenceCount,
        const std::optional<OrbitRelation> &relation, std::function<void()> onClose, StudyWorkspaceDeps deps, QWidget *parent = nullptr);

    // The texts as shown, top to bottom.
    QStringList shownTexts() const { return m_texts; }
    OrbitCardActionButton *openButton() const { return m_open; }
    AiSynthButton *analyzeButton() const { return m_analyze; }
    QWidget *closeButton() const { return m_close; }

    void openPassage();
    // Nothing once the workspace passage is gone from the store.
    void analyzeConnection();

private:
    OrbitNode m_node;
    std::optional<ReferenceOrbitPayload> m_payload;
    QString m_passageId;
    StudyWorkspaceDeps m_deps;
    QStringList m_texts;
    QWidget *m_close = nullptr;
    OrbitCardActionButton *m_open = nullptr;
    AiSynthButton *m_analyze = nullptr;
};

// More than six connected passages: the legend, the 3-D map of the passage and its links in
// a 360-px frame with its hint while nothing is selected, the trail bar and the selected
// node's card. New links lay the map out again only when what it shows changed; otherwise
// the map, its camera, the selection and the trail stay.
class ReferenceOrbitView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMapHeight = 360;

    ReferenceOrbitView(QString passageId, QList<ReferenceLink> references, StudyWorkspaceDeps deps, QWidget *parent = nullptr);
    ~ReferenceOrbitView() override;

    void setReferences(QList<ReferenceLink> references);
    void select(const QString &nodeId);
    void clearSelection();

    const ReferenceOrbitModel &model() const { return m_model; }
    OrbitMapView *map() const { return m_frame->map(); }
    OrbitMapController &controller() const { return *m_controller; }
    OrbitTrailBar *trailBar() const { return m_trailBar; }
    QLabel *hint() const { return m_frame->hint(); }
    // Null while nothing is selected.
    ReferenceOrbitCard *card() const;

private:
    void refresh();

    QString m_passageId;
    QList<ReferenceLink> m_references;
    StudyWorkspaceDeps m_deps;
    ReferenceOrbitModel m_model;
    OrbitMapController *m_controller;
    QVBoxLayout *m_layout;
    OrbitLegend *m_legend;
    StudyOrbitFrame *m_frame;
    OrbitTrailBar *m_trailBar;
    OrbitCardSlot *m_cardSlot;
};
