/*
 * Walks a scene's motif list and hands the motifs of one layer to a painting function, by default
 * the switch that picks a painter by kind. For each motif to be shown it gathers the canvas,
 * frame, arrival value, faded colours and mood into a brush that lives for that one call. Arrival
 * and missed values are matched to motifs by list index. The painter's state is saved and restored
 * around each call, so one motif cannot disturb the next.
 */
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"

#include "features/living_scene/presentation/scenes/motifs/motif_paint_buildings.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_lamps.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_nature.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_objects.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_regalia.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_structures.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"

#include <QPainter>

// Several kinds share a painter: rain and hail, seedlings and flowers, and birds, dove and ravens.
// The brush still carries the kind, so nothing is lost by joining the cases. There is no default
// case, so compilers that check enum switches can report a kind without a painter; a value outside
// the listed kinds draws nothing.
void paintMotif(const MotifBrush &brush)
{
    switch (brush.motif.kind) {
    case MotifKind::fire:
        paintFire(brush);
        return;
    case MotifKind::smoke:
        paintSmoke(brush);
        return;
    case MotifKind::rain:
    case MotifKind::hail:
        paintRainMotif(brush);
        return;
    case MotifKind::manna:
        paintManna(brush);
        return;
    case MotifKind::locusts:
        paintLocusts(brush);
        return;
    case MotifKind::wind:
        paintWindMotif(brush);
        return;
    case MotifKind::embers:
        paintEmbers(brush);
        return;
    case MotifKind::serpent:
        paintSerpent(brush);
        return;
    case MotifKind::hiding:
        paintHiding(brush);
        return;
    case MotifKind::flamingSword:
        paintFlamingSword(brush);
        return;
    case MotifKind::wheat:
        paintWheat(brush);
        return;
    case MotifKind::vine:
        paintVine(brush);
        return;
    case MotifKind::grapes:
        paintGrapes(brush);
        return;
    case MotifKind::seedlings:
    case MotifKind::flowers:
        paintGrowth(brush);
        return;
    case MotifKind::rainbow:
        paintRainbow(brush);
        return;
    // A single bright star; the scattered stars are a separate kind with their own painter.
    case MotifKind::star:
        paintBrightStar(brush);
        return;
    case MotifKind::stars:
        paintStarsMotif(brush);
        return;
    case MotifKind::moon:
        paintMoonMotif(brush);
        return;
    case MotifKind::lightning:
        paintLightning(brush);
        return;
    case MotifKind::glory:
        paintGlory(brush);
        return;
    case MotifKind::mountain:
        paintMountain(brush);
        return;
    case MotifKind::cloudPillar:
        paintCloudPillar(brush);
        return;
    case MotifKind::lamp:
        paintLamp(brush);
        return;
    case MotifKind::lampstand:
        paintLampstand(brush);
        return;
    case MotifKind::altar:
        paintAltar(brush);
        return;
    case MotifKind::river:
        paintRiverMotif(brush);
        return;
    case MotifKind::ladder:
        paintLadder(brush);
        return;
    case MotifKind::columns:
        paintColumns(brush);
        return;
    case MotifKind::cross:
        paintCross(brush);
        return;
    case MotifKind::tomb:
        paintTomb(brush);
        return;
    case MotifKind::city:
        paintCity(brush);
        return;
    case MotifKind::tree:
        paintTreeMotif(brush);
        return;
    case MotifKind::palm:
        paintPalm(brush);
        return;
    case MotifKind::flock:
        paintFlockMotif(brush);
        return;
    case MotifKind::birds:
    case MotifKind::dove:
    case MotifKind::ravens:
        paintBirdsMotif(brush);
        return;
    case MotifKind::well:
        paintWell(brush);
        return;
    case MotifKind::lions:
        paintLions(brush);
        return;
    case MotifKind::fish:
        paintGreatFish(brush);
        return;
    case MotifKind::scroll:
        paintScroll(brush);
        return;
    case MotifKind::throne:
        paintThrone(brush);
        return;
    case MotifKind::potter:
        paintPotter(brush);
        return;
    case MotifKind::harp:
        paintHarp(brush);
        return;
    case MotifKind::ark:
        paintArk(brush);
        return;
    case MotifKind::boat:
        paintBoat(brush);
        return;
    case MotifKind::tower:
        paintTower(brush);
        return;
    case MotifKind::tents:
        paintTents(brush);
        return;
    case MotifKind::wall:
        paintWallMotif(brush);
        return;
    }
}

void paintMotifs(
    QPainter &painter, const MotifScene &scene, const MotifValues &values, const SceneFrame &frame, MotifLayer layer, MotifPainter paint)
{
    // The index runs over the whole list, not over the layer's motifs alone, because arrivals and
    // missed flags are stored by position in that list. Filtering the list beforehand would pair
    // motifs with the wrong values. List order is also stacking order: a later motif covers an
    // earlier one in the same layer.
    for (std::size_t i = 0; i < scene.motifs.size(); ++i) {
        const Motif &motif = scene.motifs[i];
        if (layerOf(motif) != layer) {
            continue;
        }
        // A motif beyond the end of the arrivals counts as not arrived: with three motifs and two
        // values, the third gets 0 and is skipped.
        const double arrival = i < values.arrivals.size() ? values.arrivals[i] : 0;
        // Written as a negation so that a NaN arrival is skipped too, as `arrival <= 0` would let
        // it through.
        if (!(arrival > 0)) {
            continue;
        }
        // The size check comes first, so a missing flag means not missed and the list is not read
        // past its end.
        const bool missed = i < values.missed.size() && values.missed[i];
        // Holds references to the painter, frame and motif, so it must not outlive them. The
        // arrival is passed on raw, without a limit at 1, because `enter` uses it for overshoot.
        const MotifBrush brush{painter, frame, motif, arrival, motifFadedColors(scene, motif.kind, missed), scene.dark};
        // Painters may leave a changed pen, brush or hint behind even when their own `enter` and
        // `leave` are balanced across motifs; this outer pair clears such changes.
        painter.save();
        paint(brush);
        painter.restore();
    }
}
