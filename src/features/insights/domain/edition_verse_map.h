#pragma once

#include "features/insights/data/book_readings.h"
#include "features/insights/domain/edition_witness_rows.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What the Witness map card decides: the verses it offers, the verse it shows and its
// text, which stemma nodes stay lit, how a reading's witnesses are laid out and bracketed,
// and how its chip strip fades and pages.

// The verses of `verses`, in order, where the apparatus records a unit (only the
// apparatus counts: editions that differ without a unit are not offered).
QList<int> editionVersesWithVariants(const BookReadings &readings, int chapter, const QList<int> &verses);
// The chosen verse while it is offered, else the first offered; none when nothing is.
std::optional<int> editionMapShownVerse(const QList<int> &offered, std::optional<int> chosen);
// "1 verse with variants", "7 verses with variants".
QString editionVariantsCount(int verses);
// The apparatus' credit: the SBLGNT apparatus, else the Hebrew notes the units come from.
QString editionApparatusCredit(const BookReadings &readings);
// The verse in the "sblgnt" row for New Testament readings, else the base edition's row;
// "" when the row has no text for it.
QString editionMapVerseText(const EditionWitnesses &comparison, int verse);

// The stemma nodes that stay at full strength: none with nothing or the verse selected,
// else the node and its neighbours (for a unit also its readings' neighbours).
std::optional<QSet<QString>> editionStemmaLit(const OrbitGraph &graph, const std::optional<QString> &selected);
bool editionStemmaDimmed(const std::optional<QSet<QString>> &lit, const QString &id);

// A reading's witnesses in one row of equal cells: at least one, 40 px or more each and
// every label shorter than six characters; otherwise they wrap under a single stem.
bool editionStemmaRowLayout(const QStringList &witnessLabels, double width);

// A straight stroke of the bracket.
struct StemmaStroke
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    bool operator==(const StemmaStroke &) const = default;
};
// The bracket over `count` witness cells in a W × H box: nothing for none, a full stem for
// one, else a stem to 0.45 H, a bar from slot / 2 to W − slot / 2 and a drop per cell.
QList<StemmaStroke> stemmaBracketStrokes(int count, double width, double height);

// More to scroll before and after: each more than 2 px.
struct StripFades
{
    bool before = false;
    bool after = false;

    bool operator==(const StripFades &) const = default;
};
StripFades stripFadeFlags(double offset, double minimum, double maximum);

// The mask's four stops at 0, f, 1 − f, 1 with f = 22 / width clamped to 0..0.45; each
// alpha 0 at an end with more to scroll, else 1.
struct StripFadeStops
{
    double fraction = 0;
    double startAlpha = 1;
    double endAlpha = 1;
};
StripFadeStops stripEdgeFade(double width, bool fadeStart, bool fadeEnd);

// Where a page step goes: 0.8 viewport widths in `direction`, within the extents.
double stripPageTarget(double offset, int direction, double viewport, double minimum, double maximum);
