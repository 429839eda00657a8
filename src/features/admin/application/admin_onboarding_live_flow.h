#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Which onboarding keys belong to the app's current first run. Older builds reported
// slides and steps the current carousel no longer has; the funnel card keeps their counts
// out of its bars and names them in one "Older builds" line.

// True when `slide` is not one of the welcome carousel's slides (optional ones included).
bool isRetiredSlide(const QString &slide);
// True for the steps no current build reports ("signed_in").
bool isRetiredStep(const QString &step);

// The pairs with a count above 0, in order, as "<label> <count>", joined with " · ";
// empty when none is left.
QString retiredSummary(const QList<QPair<qint64, QString>> &pairs);
