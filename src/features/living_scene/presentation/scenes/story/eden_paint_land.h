#pragma once

// The Eden scene's land: the far and middle ridges with the far plants (first land
// layer), the tree of life's glow between the land layers, and the trees, the near ridge,
// the near plants, the river and the flowers (second land layer).

class EdenScene;
struct EdenValues;
struct SceneFrame;
class QPainter;

void paintEdenLandA(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
// The glow grows with the tree of life about its foot and pulses only while animated.
void paintEdenLifeGlow(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
void paintEdenLandB(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
