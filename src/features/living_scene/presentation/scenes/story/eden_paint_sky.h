#pragma once

// The Eden scene's back layer (sky, warm glow, rays, sun) and front layer (mist, glints,
// motes, birds). Each saves the painter, moves it into design units, paints and restores.

class EdenScene;
struct EdenValues;
struct SceneFrame;
class QPainter;

// Follows the frame's plain colour first, so that the sky's top is the page's background.
void paintEdenBack(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
// Mist at every beat (drifting only while animated), the glints on the river, the motes
// and the birds (only while animated).
void paintEdenFront(QPainter &painter, const EdenScene &scene, const EdenValues &values, const SceneFrame &frame);
