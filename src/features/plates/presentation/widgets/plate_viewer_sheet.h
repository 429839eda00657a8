#pragma once

#include "models/plate_entry.h"

#include <QCoroTask>
#include <QList>

class QWidget;

// Stand-in: the plate viewer lists each plate's title and year in a bottom sheet until the
// full viewer (pictures, zoom, credits) is built. No plates load in this build, so nothing
// reaches it yet; the level bands keep their picture action wired to it.
class PlateViewerSheet
{
public:
    // Completes when the sheet closes; nothing for an empty list.
    static QCoro::Task<> open(QWidget *context, QList<PlateEntry> plates, int index = 0);
    // "Title · 1650" (the year only when known), one line per plate.
    static QStringList lines(const QList<PlateEntry> &plates);
};
