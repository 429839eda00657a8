#include "features/study/domain/diagram_mode.h"

QString diagramModeName(DiagramMode mode)
{
    switch (mode) {
    case DiagramMode::reference:
        return QStringLiteral("reference");
    case DiagramMode::notes:
        return QStringLiteral("notes");
    case DiagramMode::conceptMap:
        return QStringLiteral("concept");
    case DiagramMode::connections:
        return QStringLiteral("connections");
    case DiagramMode::interpretive:
        return QStringLiteral("interpretive");
    case DiagramMode::topicWeight:
        return QStringLiteral("topicWeight");
    case DiagramMode::synthesis:
        return QStringLiteral("synthesis");
    }
    return QStringLiteral("reference");
}

DiagramMode diagramModeFromQuery(const std::optional<QString> &mode)
{
    if (!mode) {
        return DiagramMode::reference;
    }
    if (*mode == QLatin1String("notes")) {
        return DiagramMode::notes;
    }
    if (*mode == QLatin1String("concept")) {
        return DiagramMode::conceptMap;
    }
    if (*mode == QLatin1String("interpretive")) {
        return DiagramMode::interpretive;
    }
    if (*mode == QLatin1String("topic-weight") || *mode == QLatin1String("topics")) {
        return DiagramMode::topicWeight;
    }
    if (*mode == QLatin1String("synthesis")) {
        return DiagramMode::synthesis;
    }
    if (*mode == QLatin1String("connections")) {
        return DiagramMode::connections;
    }
    return DiagramMode::reference;
}
