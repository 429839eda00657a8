#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"

#include "features/living_scene/presentation/scenes/motifs/motif_paint_fire.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_garden.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_growth.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_light.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_sky.h"
#include "features/living_scene/presentation/scenes/motifs/motif_paint_weather.h"

#include <QPainter>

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
    // The lamps, buildings, nature, objects, regalia and structures families have no
    // painters yet: they draw nothing.
    case MotifKind::cloudPillar:
    case MotifKind::lamp:
    case MotifKind::lampstand:
    case MotifKind::altar:
    case MotifKind::river:
    case MotifKind::ladder:
    case MotifKind::columns:
    case MotifKind::cross:
    case MotifKind::tomb:
    case MotifKind::city:
    case MotifKind::tree:
    case MotifKind::palm:
    case MotifKind::flock:
    case MotifKind::birds:
    case MotifKind::dove:
    case MotifKind::ravens:
    case MotifKind::well:
    case MotifKind::lions:
    case MotifKind::fish:
    case MotifKind::scroll:
    case MotifKind::throne:
    case MotifKind::potter:
    case MotifKind::harp:
    case MotifKind::ark:
    case MotifKind::boat:
    case MotifKind::tower:
    case MotifKind::tents:
    case MotifKind::wall:
        return;
    }
}

void paintMotifs(
    QPainter &painter, const MotifScene &scene, const MotifValues &values, const SceneFrame &frame, MotifLayer layer, MotifPainter paint)
{
    for (std::size_t i = 0; i < scene.motifs.size(); ++i) {
        const Motif &motif = scene.motifs[i];
        if (layerOf(motif) != layer) {
            continue;
        }
        const double arrival = i < values.arrivals.size() ? values.arrivals[i] : 0;
        if (!(arrival > 0)) {
            continue;
        }
        const bool missed = i < values.missed.size() && values.missed[i];
        const MotifBrush brush{painter, frame, motif, arrival, motifFadedColors(scene, motif.kind, missed), scene.dark};
        painter.save();
        paint(brush);
        painter.restore();
    }
}
