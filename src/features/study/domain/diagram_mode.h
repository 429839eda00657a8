#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The views of the passage workspace, in the order the workspace counts them. `concept` is
// a keyword here: the concept view is conceptMap (its text name stays "concept").
enum class DiagramMode { reference, notes, conceptMap, interpretive, topicWeight, synthesis, connections };

QString diagramModeName(DiagramMode mode);
// "topic-weight" and "topics" both open the topic-weight view; anything else (or nothing)
// the reference view.
DiagramMode diagramModeFromQuery(const std::optional<QString> &mode);

// One button of the workspace's mode toolbar.
struct DiagramModeFace
{
    DiagramMode mode;
    QString label;
    QString icon;
};

// The six modes the toolbar offers, in order; the connections view is reached only
// through its route and has no button.
const QList<DiagramModeFace> &diagramToolbarModes();
// The toolbar's place of a mode, or none for connections.
std::optional<int> diagramToolbarIndex(DiagramMode mode);

Q_DECLARE_METATYPE(DiagramMode)
