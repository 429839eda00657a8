#pragma once

// The sheep of the story scenes' pasture, built ahead of that scene and shared with the
// recipe scenes' flock, which builds its own records at run time.

class FadedColors;
class QPainter;

// One sheep: its body centre in design units, its size, its nodding period and delay in
// seconds, whether it stands far off (on the ground layer), whether it lies down, and how
// long after its beat it appears.
struct Sheep
{
    double x = 0;
    double y = 0;
    double scale = 1;
    double period = 5;
    double phase = 0;
    bool far = false;
    bool lying = false;
    double delay = 0;
};

// One sheep facing right with its head turned down by `headAngle` degrees, grown by
// `appearance` about its feet (nothing at 0 or less). Its colours are washed out by
// `faded` when given, then drawn from the ground's colour toward its own by `tone`
// (0 all ground, 1 its own colours).
void paintSheep(QPainter &painter, const Sheep &sheep, const FadedColors *faded, double headAngle, double appearance, double tone);
