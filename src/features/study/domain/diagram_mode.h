#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The views of the passage workspace. Stands in for the study passage workspace's own
// definition until that feature lands; the route table maps the "mode" query onto it.
// `concept` is a keyword here: the concept view is conceptMap.
enum class DiagramMode { reference, notes, conceptMap, connections, interpretive, topicWeight, synthesis };

QString diagramModeName(DiagramMode mode);
// "topic-weight" and "topics" both open the topic-weight view; anything else (or nothing)
// the reference view.
DiagramMode diagramModeFromQuery(const std::optional<QString> &mode);

Q_DECLARE_METATYPE(DiagramMode)
