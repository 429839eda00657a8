#pragma once

#include "features/onboarding/domain/feature_tour.h"

#include <QWidget>

// The small button after a page title that opens that feature's tour. The tours are not
// built yet, so it takes no room and does nothing; headers already place it.
class FeatureTourButton : public QWidget
{
    Q_OBJECT

public:
    explicit FeatureTourButton(FeatureTour tour, QWidget *parent = nullptr);

    FeatureTour tour() const { return m_tour; }
    QSize sizeHint() const override { return QSize(0, 0); }

private:
    FeatureTour m_tour;
};
