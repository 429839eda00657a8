#pragma once

#include "features/lexicon/application/root_families.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QString>

#include <optional>

// A word's root family as an orbit map. Nodes carry `OrbitInfoPayload` cards:
// - one per shown word, its id the Strong's id: the first 24 listed words, then the focus
//   word when it is not among them, then the root word when it is listed further down (so
//   that the map always has its centre), then the unlisted links from the focus word up to
//   the family, topmost first;
// - "root", "unused root", first, when the family has no root word;
// - "more", "+M more", folding the listed words not shown; its card lists 12 of them.
// Each word hangs from its parent when the parent is shown, else from the centre, with an
// edge that says how it derives. Laid out on the default rings, seeded by the centre id and
// the root label, so the same family and focus always give the same map.
OrbitGraph buildRootFamilyOrbitGraph(const QString &focusId, const std::optional<Color> &accent, const RootFamily &family);

namespace RootFamilyOrbit {
inline const QString kUnusedRootId = QStringLiteral("root");
inline const QString kMoreId = QStringLiteral("more");
// Listed words shown before the rest fold into "more", and words that card lists.
inline constexpr int kShownWords = 24;
inline constexpr int kMoreLines = 12;
} // namespace RootFamilyOrbit
