#pragma once

class QPainter;
struct SceneFrame;

// One layer paint of a scene: saves the painter, moves it into design units with
// antialiasing on, and restores it when it goes out of scope.
class SceneLayerScope
{
public:
    SceneLayerScope(QPainter &painter, const SceneFrame &frame);
    ~SceneLayerScope();
    SceneLayerScope(const SceneLayerScope &) = delete;
    SceneLayerScope &operator=(const SceneLayerScope &) = delete;

private:
    QPainter &m_painter;
};
