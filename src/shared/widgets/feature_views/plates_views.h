#pragma once

#include "models/plate_entry.h"

#include <QCoroTask>
#include <QList>

class QWidget;

// What other features show of the plates (features/plates), filled by `installFeatureViews`.

// The plate viewer over `plates`, opened at `index`; completes when it closes.
struct PlateViewerSheetView
{
    static constexpr const char *name = "plate viewer sheet";
    using Signature = QCoro::Task<>(QWidget *context, QList<PlateEntry> plates, int index);
};
