/*
 * Derives the preview's chip opacities and its word map from a pulse value and a box size alone,
 * keeping no state; previewWrap folds the pulse into 0 to 1, so a pulse raised by 1 draws the same
 * picture.
 */
#include "features/study/application/analysis/interpretive_preview_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace InterpretivePreview {

namespace {

const int kPreviewSenses = 7;

double previewWrap(double value)
{
    const double wrapped = std::fmod(value, 1.0);
    return wrapped < 0 ? wrapped + 1 : wrapped;
}

} // namespace

const QList<PaletteSense> &paletteSenses()
{
    return interpretiveSenses();
}

double paletteChipOpacity(int index, double pulse)
{
    // x falls from 1 to 0 and climbs back over one pulse: for index 0, pulse 0 gives opacity 0.2
    // and pulse 0.5 gives 0.4.
    const double x = std::abs(previewWrap(pulse + double(index) / kPreviewSenses) * 2 - 1);
    return (1 - x) * 0.2 + 0.2;
}

MapPlan mapPlan(QSizeF box, double pulse)
{
    MapPlan plan;
    plan.centre = QPointF(box.width() / 2, box.height() / 2);
    plan.radius = 0.3 * std::min(box.width(), box.height());
    for (int i = 0; i < kPreviewSenses; ++i) {
        const double a = 2 * std::numbers::pi * i / kPreviewSenses - std::numbers::pi / 2;
        MapSense sense;
        sense.node = plan.centre + plan.radius * QPointF(std::cos(a), std::sin(a));
        const bool even = i % 2 == 0;
        const int chips = even ? 2 : 3;
        const double o = even ? 0.5 : 1.0;
        for (int j = 0; j < chips; ++j) {
            // Centres the fan on the node's outward direction: two chips stand at ±0.275 rad,
            // three at -0.55, 0 and 0.55.
            const double b = a + (j - o) * 0.55;
            const double f = std::abs(previewWrap(pulse + double(3 * i + j) / 21) * 2 - 1);
            sense.chips.append(
                {sense.node + 0.42 * plan.radius * QPointF(std::cos(b), std::sin(b)), QSizeF((7 * j) % 10 + 22, 7), (1 - f) * 0.3 + 0.25});
        }
        plan.senses.append(sense);
    }
    return plan;
}

} // namespace InterpretivePreview
