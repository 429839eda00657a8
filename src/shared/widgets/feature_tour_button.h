#pragma once

#include "models/feature_tour.h"
#include "shared/widgets/press_bounce.h"

// Opens the tour above the page `context` sits on, so closing the tour comes back to it.
void openFeatureTour(const QWidget *context, FeatureTour tour);

// The small information button beside a screen's title or a section's heading that opens
// that feature's tour: the icon in the text colour at 55 %, 40 x 40 with a 22 px icon, or
// compact 32 x 32 with an 18 px icon; its tooltip is "About <label>" and a tap pushes
// the tour through `openFeatureTour`.
class FeatureTourButton : public PressableBase
{
    Q_OBJECT

public:
    explicit FeatureTourButton(FeatureTour tour, bool compact = false, QWidget *parent = nullptr);

    FeatureTour tour() const { return m_tour; }
    bool isCompact() const { return m_compact; }
    static QString tooltipFor(FeatureTour tour);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FeatureTour m_tour;
    bool m_compact;
};
