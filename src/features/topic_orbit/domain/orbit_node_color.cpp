/*
 * Gives each node kind a fixed colour and lets a colour set on the node itself win over it. Some
 * kinds share one on purpose of the switch, as verse and passage do, so colour alone does not tell
 * them apart.
 */
#include "features/topic_orbit/domain/orbit_node_color.h"

Color orbitKindColor(OrbitNodeKind kind)
{
    switch (kind) {
    case OrbitNodeKind::verse:
    case OrbitNodeKind::passage:
        return Color::rgb(0x7B6EF6);
    case OrbitNodeKind::topic:
        return Color::rgb(0x34C46B);
    case OrbitNodeKind::related:
        return Color::rgb(0x8FD9A8);
    case OrbitNodeKind::letter:
        return Color::rgb(0x4FA3F7);
    case OrbitNodeKind::hymn:
        return Color::rgb(0xE0679A);
    case OrbitNodeKind::reference:
    case OrbitNodeKind::rendering:
        return Color::rgb(0xE2B93B);
    case OrbitNodeKind::note:
        return Color::rgb(0xE67E22);
    case OrbitNodeKind::hebrew:
        return Color::rgb(0x1FA67A);
    case OrbitNodeKind::greek:
        return Color::rgb(0x3B82C4);
    case OrbitNodeKind::collocate:
        return Color::rgb(0xF08A5D);
    case OrbitNodeKind::dimension:
    case OrbitNodeKind::phrase:
        return Color::rgb(0x7F8C8D);
    }
    // A value that matches no case gets the grey of dimension and phrase, so there is a colour for
    // any input.
    return Color::rgb(0x7F8C8D);
}

Color orbitNodeColor(const OrbitNode &node)
{
    return node.color.value_or(orbitKindColor(node.kind));
}
