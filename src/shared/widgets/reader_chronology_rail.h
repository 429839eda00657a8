#pragma once

#include "models/pericope.h"

#include <QWidget>

#include <functional>
#include <optional>

// The reader's date rail as the reader holds it: the chronology feature builds it (through
// `ChronologyRailView`, shared/widgets/feature_views/chronology_views.h) and the reader
// gives it the passage at the top of its screen and its two actions.
class ReaderChronologyRail : public QWidget
{
public:
    using QWidget::QWidget;

    virtual void setPericope(const std::optional<Pericope> &pericope) = 0;
    virtual const std::optional<Pericope> &pericope() const = 0;
    // Given the rail fraction where a scrub (or a tap) ended.
    virtual void setOnRelease(std::function<void(double fraction)> onRelease) = 0;
    // The Meanwhile pill's action; none hides the pill.
    virtual void setOnMeanwhile(std::function<void()> onMeanwhile) = 0;
    virtual const std::function<void(double fraction)> &onRelease() const = 0;
    virtual const std::function<void()> &onMeanwhile() const = 0;
};
