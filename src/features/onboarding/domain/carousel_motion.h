#pragma once

#include "shared/state/page_controller_state.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// What the paged slides of the welcome carousel and the feature tours draw from one
// number: the fractional page of their page controller. Every value here follows that
// page continuously, so the slides, the backdrop and the dots move with the finger.

// The controller's fractional page when it has one, else its initial page.
double carouselPage(const PageControllerState &state);

// A slide's signed distance from the page shown, −1..1; 0 (current) before layout.
double slideDelta(int slideIndex, std::optional<double> page);

// How a slide looks at a distance `delta` from the current page.
struct SlideTransitionValues
{
    // easeOutCubic(1 − |delta|): 1 on the current page, 0 one page away.
    double t = 1;
    double opacity = 1;
    // Pixels downwards: (1 − t) × 16.
    double offsetY = 0;
    // Of the slide's width, across: −delta × 0.22, so neighbours lag behind the page.
    double offsetXFraction = 0;
    // About the slide's centre: 0.94 + 0.06 t.
    double scale = 1;

    double offsetX(double width) const { return offsetXFraction * width; }
};
SlideTransitionValues slideTransition(double delta);

// The tint of a slide's key on the backdrop; transparent for "welcome" and any key the
// table lacks.
Color tintFor(const QString &key);
// The tint at a fractional page: key i's tint moved toward key i + 1's by the fraction,
// alpha too; an index outside the list counts as transparent.
Color tintAtPage(const QList<QString> &keys, double page);

// How dark the backdrop is at a page: fully on the first slide of a list that starts
// with "welcome", and on the library page once its download started; fading over one page.
double backdropDarkness(const QList<QString> &keys, double page, bool downloadStarted);
// Light status icons on the backdrop.
bool backdropWantsLightIcons(double darkness, bool paletteIsLight);

// The progress dots: dot i's closeness to the page, its width and its colour.
double dotCloseness(int index, double page);
double dotWidth(int index, double page);
Color dotColor(int index, double page, Color lightBorder, Color primary);

// The download ring's text: the progress as a whole percentage rounded half away from
// zero ("46%" for 0.456), empty while the progress is unknown.
QString progressPercentText(std::optional<double> progress);
