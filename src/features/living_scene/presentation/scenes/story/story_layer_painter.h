#pragma once

class QPainter;
struct SceneFrame;

// One layer paint of a story scene: saves the painter, moves it into design units with
// antialiasing on, and restores it when it goes out of scope.
class StoryLayerPainter
{
public:
    StoryLayerPainter(QPainter &painter, const SceneFrame &frame);
    ~StoryLayerPainter();
    StoryLayerPainter(const StoryLayerPainter &) = delete;
    StoryLayerPainter &operator=(const StoryLayerPainter &) = delete;

private:
    QPainter &m_painter;
};
