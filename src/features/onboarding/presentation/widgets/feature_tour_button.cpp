/*
 * Keeps the tour it is given and fixes the widget at zero size.
 */
#include "features/onboarding/presentation/widgets/feature_tour_button.h"

FeatureTourButton::FeatureTourButton(FeatureTour tour, QWidget *parent)
    : QWidget(parent)
    , m_tour(tour)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(0, 0);
}
