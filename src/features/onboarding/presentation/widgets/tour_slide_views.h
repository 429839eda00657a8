#pragma once

#include "features/onboarding/domain/feature_tour.h"

#include <functional>

class BibleTextSource;
class QWidget;
class TickerProvider;

// What a tour slide's view may be built with; each left out is the app's own.
struct TourSlideContext
{
    TickerProvider *ticker = nullptr;
    BibleTextSource *text = nullptr;
};

// The views of the tours' slides, found by the slide: several tours show one slide, and
// the showcase slides register theirs here as they come. A slide nothing registered shows
// as an empty page.
namespace TourSlideViews {

using Builder = std::function<QWidget *(const TourSlideContext &context)>;

void registerView(TourSlide slide, Builder builder);
bool isRegistered(TourSlide slide);
// The slide's view, or an empty page.
QWidget *build(TourSlide slide, const TourSlideContext &context);
// Registers the views this feature has: the tours' own slides and the showcases built so far.
void registerBuiltInViews();

} // namespace TourSlideViews
