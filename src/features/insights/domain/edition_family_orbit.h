#pragma once

#include "config/edition_profiles.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "utils/color.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The textual families of the printed editions, in this order (colours go by position).
enum class EditionFamily { critical, byzantine, received, masoretic, other };

// "Critical editions", "Byzantine text", "Received Text", "Masoretic editions", "Other witnesses".
QString editionFamilyLabel(EditionFamily family);

// The four colours of the edition maps for the theme's brightness (families here,
// variation units on the verse map).
using EditionMapPalette = std::array<Color, 4>;
EditionMapPalette editionMapPalette(bool dark);

// By the first of "byzantine", "received", "masoretic", "critical", then "alexandrian" or
// "statistical" (critical) in the lower-cased tradition; anything else is other.
EditionFamily editionFamilyOf(const QString &tradition);
// Critical the palette's first colour, the next three by position, other a fixed grey.
Color editionFamilyColor(EditionFamily family, const EditionMapPalette &palette);

// The rows the family map can place: full texts compared word for word (no synthetic or
// presence-only row) with at least one verse that agrees or differs; in row order.
QList<EditionWitness> editionFamilyCandidates(const EditionWitnesses &comparison);

// What a node of the family map carries.
struct EditionFamilyPayload final : OrbitHostData
{
    struct Near
    {
        QString id;
        QString abbreviation;
        int apart = 0;

        bool operator==(const Near &) const = default;
    };

    EditionWitness witness;
    std::optional<EditionProfile> profile;
    EditionFamily family = EditionFamily::other;
    bool isBase = false;
    QString baseLabel;
    // The verses where it and the base disagree, in compared order.
    QList<int> differing;
    // Up to three closest candidates, closest first.
    QList<Near> nearest;
    int verseCount = 0;
};

struct EditionFamilyOrbit
{
    std::shared_ptr<const OrbitGraph> graph;
    QList<EditionWitness> placed;
    // Rows the map cannot place that still carry some verse.
    QList<EditionWitness> unplaced;
};

// The family map of a comparison: the base at the centre, every other candidate as far out
// as it reads differently, in its family's sector, joined to the editions it mostly agrees
// with. Fewer than two candidates give an empty graph rooted at "none". Deterministic.
EditionFamilyOrbit buildEditionFamilyOrbit(const EditionWitnesses &comparison, const EditionMapPalette &palette);

// The Park–Miller minimal standard generator the family layout is defined by: the state
// starts at 7, each draw multiplies it by 16807 modulo 2³¹ − 1 and yields state / (2³¹ − 1).
// (Not SeededRandom: the map's positions follow these numbers exactly.)
class ParkMillerRandom
{
public:
    double next();
    qint64 state() const { return m_state; }

private:
    qint64 m_state = 7;
};

// Places the graph's nodes in place: a seeded start in each family's sector, then 420 rounds
// of springs whose rest length grows with the two editions' disagreement; the root stays at
// the origin and every other node within depths −150 to −50.
void layoutEditionFamily(OrbitGraph &graph, const std::function<int(const QString &, const QString &)> &distance,
    const QHash<QString, EditionFamily> &familyOf, int verseCount);

// What the family map's views say.

// "ONK carries the verses in another language or as scrolls, so it is not placed." (the
// plural forms for two rows or more); empty without rows.
QString editionUnplacedSentence(const QList<EditionWitness> &unplaced);

// The standing sentence of an edition's card, verses printed as chapter:verse: the base's
// own, else "Reads with TR in 48 of 51 verses — departs at 1:18, 1:27, 1:28.".
QString editionFamilyStanding(const EditionFamilyPayload &payload, int chapter);

// The profile's year and editor, the empty ones left out, joined by " · ".
QString editionFamilyMeta(const EditionProfile &profile);

// A nearest chip's label: "WH · identical" or "BYZ · 3 apart".
QString editionNearLabel(const EditionFamilyPayload::Near &near);

// The families present, in the order they first occur among the graph's nodes.
QList<EditionFamily> editionFamiliesShown(const OrbitGraph &graph);

// The family payload a node carries; null for a node of any other kind.
std::shared_ptr<const EditionFamilyPayload> editionFamilyPayloadOf(const OrbitNode &node);
