#pragma once

#include <functional>

class QTextLayout;
class QTextLine;

// Lays `layout` out in lines `width` wide (at least 1), top to bottom from `top`: `place`
// puts each line given the top of its box and answers the box's height. Answers the bottom
// of the last box. The text option (alignment, wrapping) is the caller's.
double layOutLines(QTextLayout &layout, double width, double top, const std::function<double(QTextLine &line, double boxTop)> &place);

// Lines one under the other from `top`, each as high as it is.
double layOutNaturalLines(QTextLayout &layout, double width, double top = 0);

// Lines whose steps follow each other from `top`, each line `lead` below the top of its
// step.
double layOutEvenLines(QTextLayout &layout, double width, double top, double step, double lead);
