#pragma once

#include "models/feature_tour.h"

#include <QList>
#include <QString>

// One slide a feature tour can show. Several tours share a slide, so views are found by
// the slide, not by the tour.
enum class TourSlide { iAm, analyze, libraries, demo, topics, topicsHistory, studies, paths, journal, devotional, widgets };

// The key the tinted backdrop colours the slide by ("i_am", "topics_history", ...).
QString tourSlideTintKey(TourSlide slide);

// The tour's slides in the order shown: one or two.
QList<TourSlide> featureTourSlides(FeatureTour tour);
// The tint keys of the tour's slides, in the same order.
QList<QString> featureTourTintKeys(FeatureTour tour);
