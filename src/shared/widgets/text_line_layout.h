#pragma once

class QTextLayout;

// Lays `layout` out in lines `width` wide (at least 1) whose steps follow each other from
// `top`, each line `lead` below the top of its step; answers the bottom of the last step.
// The text option (alignment, wrapping) is the caller's.
double layOutEvenLines(QTextLayout &layout, double width, double top, double step, double lead);
