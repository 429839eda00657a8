#pragma once

#include <QString>

// Locations of route-table rows that several features open, each built in one place so
// that its path and the encoding of its values are spelled once. The route table
// (routes/route_table.cpp) reads them back by the row's name given here.

// One path segment or query value as a location carries it: every sign but the
// unreserved ones percent-encoded, so an id holding "/", "?", "&" or "#" stays one value.
// The router decodes it.
QString encodedRouteComponent(const QString &text);

// "now-playing": the hymn player playing `hymnId`, one query component with every
// reserved sign percent-encoded ("/now-playing?play=amazing%20grace").
QString nowPlayingLocation(const QString &hymnId);

// "diagram": a saved study passage's workspace, "/diagram/<id>", the id one encoded path
// segment; "?mode=<mode>" when a mode is given, and "animate=1" when the opening is to be
// animated ("/diagram/john_3_16?mode=map&animate=1").
QString diagramLocation(const QString &passageId, const QString &mode = {}, bool animate = false);

// "add-note": the note sheet of a passage, "/add-note?passageId=<id>", with "&instant=1"
// when the sheet opens straight on writing.
QString addNoteLocation(const QString &passageId, bool instant = false);

// "add-reference": the reference picker of a passage, "/add-reference?passageId=<id>".
QString addReferenceLocation(const QString &passageId);
