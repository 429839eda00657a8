/*
 * Translates diagram modes to names, from query words and to toolbar positions. Names and query
 * words are two separate sets, so a new mode needs an entry in each function, and one in the
 * toolbar list if it is to have a button. Reference is the fallback in both directions.
 */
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
    case DiagramMode::interpretive:
        return QStringLiteral("interpretive");
    case DiagramMode::topicWeight:
        return QStringLiteral("topicWeight");
    case DiagramMode::synthesis:
        return QStringLiteral("synthesis");
    case DiagramMode::connections:
        return QStringLiteral("connections");
    }
    return QStringLiteral("reference");
}

// The comparison is exact and case-sensitive: "notes" gives the notes mode, "Notes" gives
// reference. Absent, empty and unknown words also give reference, so any query opens some mode.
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
    // Two words lead to this mode, and neither is the "topicWeight" that diagramModeName returns.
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

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const QList<DiagramModeFace> &diagramToolbarModes()
{
    // The order counts, because diagramToolbarIndex returns positions in this list; moving an
    // entry changes the index of those around it.
    static const QList<DiagramModeFace> modes = {
        {DiagramMode::reference, QStringLiteral("Reference"), QStringLiteral("blur_circular")},
        {DiagramMode::notes, QStringLiteral("Notes"), QStringLiteral("note_alt_outlined")},
        {DiagramMode::conceptMap, QStringLiteral("Concept Map"), QStringLiteral("account_tree_outlined")},
        {DiagramMode::interpretive, QStringLiteral("Interpretive Analysis"), QStringLiteral("balance")},
        {DiagramMode::topicWeight, QStringLiteral("Topic Weight"), QStringLiteral("donut_small_outlined")},
        {DiagramMode::synthesis, QStringLiteral("Synthesis"), QStringLiteral("hub_outlined")},
    };
    return modes;
}

// Synthesis, the last entry, gives 5. The connections mode is not in the list and gives nullopt,
// so callers must handle a mode without a button.
std::optional<int> diagramToolbarIndex(DiagramMode mode)
{
    const QList<DiagramModeFace> &modes = diagramToolbarModes();
    for (int i = 0; i < modes.size(); ++i) {
        if (modes.at(i).mode == mode) {
            return i;
        }
    }
    return std::nullopt;
}
