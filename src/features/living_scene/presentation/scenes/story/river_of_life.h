#pragma once

// The river of the story scenes' river of life, built ahead of that scene and shared with
// the recipe scenes' river motif: its outline and the glints that run down its middle.

#include "features/living_scene/application/scene_frame.h"

#include <QString>

class QPainter;

// The river in the 430 × 932 design frame, one closed polygon of 82 points: 41 down the
// left bank from the source under the middle gate at (211.0, 653.9) to (150.1, 946.7)
// below the frame's bottom edge, 41 up the right bank from (281.9, 941.3) back to
// (219.0, 654.1). About 8 units wide at the source, 130 at its lower end.
inline const QString kRiverOfLifeOutline = QStringLiteral(
    "M211.0,653.9 L210.9,656.5 L210.6,659.9 L210.2,663.6 L209.9,667.2 L209.5,670.9 L209.0,674.6 L208.6,678.3 L208.2,681.9 L207.7,685.6 "
    "L207.3,689.3 L206.9,693.0 L206.5,696.6 L206.1,700.3 L205.5,706.2 L205.0,712.2 L204.5,718.1 L204.1,724.1 L203.6,730.0 L203.1,735.9 "
    "L202.6,741.9 L201.9,747.8 L201.2,753.8 L200.3,759.7 L198.6,766.9 L196.2,774.2 L193.4,781.4 L190.9,788.6 L187.5,799.0 L184.2,809.5 "
    "L181.1,819.9 L178.7,829.6 L176.0,841.2 L173.3,852.7 L170.2,866.2 L167.0,879.7 L163.7,893.5 L160.5,906.9 L157.1,920.2 L153.6,933.4 "
    "L150.1,946.7 L281.9,941.3 L277.0,927.7 L272.2,914.1 L267.8,901.7 L263.5,889.2 L259.1,876.1 L255.1,863.5 L251.2,850.9 L248.1,840.6 "
    "L245.3,830.4 L243.4,822.5 L241.7,813.2 L240.3,804.0 L239.1,794.7 L238.5,788.1 L237.7,778.8 L236.8,769.6 L235.7,760.3 L234.8,754.8 "
    "L233.7,749.3 L232.3,743.8 L230.9,738.3 L229.3,732.8 L227.7,727.2 L226.2,721.7 L224.8,716.2 L223.6,710.7 L222.6,705.2 L221.9,699.7 "
    "L221.6,695.9 L221.2,692.1 L221.0,688.3 L220.7,684.5 L220.5,680.7 L220.3,676.9 L220.1,673.1 L219.9,669.3 L219.7,665.5 L219.4,661.7 "
    "L219.2,657.9 L219.0,654.1 Z");

// The three white glints, dashes moving down the river's middle once per pattern length
// per period (still at phase 0 when the frame does not animate), at the strength.
// Callers paint inside the river's own transform; nothing at a strength of 0 or less.
void paintRiverGlints(QPainter &painter, const SceneFrame &frame, double strength);
