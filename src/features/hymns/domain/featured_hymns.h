#pragma once

#include "models/hymns/hymn.h"

#include <QList>
#include <QStringList>

#include <functional>

class Clock;

// At most six hymns for the hymns home to feature today, the same for everyone on the
// same local date: hymns of the reformed tradition and others mixed in the rhythm
// reformed, reformed, other, and never a hymn any of whose traditions is Catholic.
// `traditionsOf` gives a hymn's traditions; they are lower-cased before the tests.
QList<Hymn> featuredHymns(
    const QList<Hymn> &hymns, const std::function<QStringList(const Hymn &)> &traditionsOf, const Clock *clock = nullptr);

// The pool's picks for a rotation day: the pool sorted by id, then up to six distinct
// hymns walked from step day × w, where w is the smaller of the pool's size and six.
// A pool of six or fewer gives all of its hymns every day, in a daily order.
QList<Hymn> hymnDailyWindow(const QList<Hymn> &pool, qint64 day, qint64 seed);
