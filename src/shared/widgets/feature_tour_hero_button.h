#pragma once

#include "models/feature_tour.h"

#include <QWidget>

class HeroCircleButton;

// Stand-in: the round hero button that opens a feature's tour, laid over a page's hero
// picture. It shows only while that tour is registered (no tour exists in this edition
// yet, so it stays hidden); a tap pushes "/tour/<name>" on the router it sits under.
class FeatureTourHeroButton : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourHeroButton(FeatureTour tour, QWidget *parent = nullptr);

    FeatureTour tour() const { return m_tour; }
    HeroCircleButton *button() const { return m_button; }

    // Whether a tour can be opened; the onboarding screens register theirs at start.
    static bool isRegistered(FeatureTour tour);
    static void setRegistered(FeatureTour tour, bool registered);

private:
    FeatureTour m_tour;
    HeroCircleButton *m_button = nullptr;
};
