#pragma once

#include "models/feature_tour.h"

#include <QWidget>

class HeroCircleButton;

// The round hero button that opens a feature's tour, laid over a page's hero picture. It
// shows only while that tour is registered (the tour screen registers every tour when the
// router is built); a tap opens the tour through `openFeatureTour`.
class FeatureTourHeroButton : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourHeroButton(FeatureTour tour, QWidget *parent = nullptr);

    FeatureTour tour() const { return m_tour; }
    HeroCircleButton *button() const { return m_button; }

    // Whether a tour can be opened; the tour screen registers the tours at start.
    static bool isRegistered(FeatureTour tour);
    static void setRegistered(FeatureTour tour, bool registered);

private:
    FeatureTour m_tour;
    HeroCircleButton *m_button = nullptr;
};
