#pragma once

#include <QString>

// Locations of route-table rows that several features open, each built in one place so
// that its path and the encoding of its values are spelled once. The route table
// (routes/route_table.cpp) reads them back by the row's name given here.

// "now-playing": the hymn player playing `hymnId`, one query component with every
// reserved sign percent-encoded ("/now-playing?play=amazing%20grace").
QString nowPlayingLocation(const QString &hymnId);
