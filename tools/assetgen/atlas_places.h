#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The atlas's places and the chapters that name them, "assets/insights/atlas.json", from
// the place table of the shared data (bible_places/places.tsv: Theographic Bible Metadata,
// CC BY-SA 4.0, coordinates largely from OpenBible.info).
//
// The rules:
// - A row whose `duplicate_of` is set is another spelling of a row: the chain is followed to
//   the row without one, which takes its verses. Every other row that then names a verse is
//   one entity, in file order: "i" its `id`, "n" its `name`, no kind (every entity is a
//   place) and no summary (the article card carries the text).
// - The point: `lat`/`lon` when both are numbers, else `openbible_lat`/`openbible_lon`
//   when both are, else none; written as the table gives it.
// - "a" 1 when `precision` is "Related-Surrounding" or "Related-Within": the table then
//   gives the point of a related site, so the map marks it as approximate.
// - "b" the encyclopedia article of the `easton` headword (a trailing " N" numbering one of
//   several entries removed) when the headword index maps its normalised form to exactly
//   one article.
// - "chapters": "<book id> <chapter>" → one row per entity, [entity index, verses
//   ascending without repeats], the rows ordered by their first verse, then by entity
//   index; keys in canonical book order, then by chapter.
// - "mountains": every entity of `feature_type` "Mountain" with a point, [name, lat, lng,
//   kMountainSpan]: their marks show only on maps of at most that many degrees of latitude.
// - "credit": kCredit. No journeys and no lettering: the table has neither.
// A row with the wrong number of columns, a coordinate that is no number or lies outside
// ±90° / ±180°, a verse that is not `Book.chapter.verse` of a known book, or a
// `duplicate_of` that names no row or loops stops the run naming the line.
namespace AtlasPlaces {

inline constexpr double kMountainSpan = 4.0;
inline const QString kCredit = QStringLiteral("Theographic Bible Metadata (CC BY-SA 4.0); coordinates largely OpenBible.info (CC BY 4.0)");

struct Output
{
    QByteArray json;
    int rows = 0;
    int spellings = 0; // rows folded into another
    int entities = 0;
    int withPoint = 0;
    int secondPair = 0; // points from the OpenBible pair
    int approximate = 0;
    int withArticle = 0;
    int chapters = 0;
    int mentions = 0; // distinct place–verse pairs
    int mountains = 0;
};

// Normalised headword → article ids, from the encyclopedia's headword index
// ({"words": {word: [id, ...]}}).
QHash<QString, QStringList> headwordsOf(const QByteArray &headwordIndex);

// Builds the file and reads it back through the app's `AtlasData::fromJson`: anything
// that does not come back as written throws std::runtime_error. `path` names the table in
// errors.
Output build(const QByteArray &placesTsv, const QString &path, const QHash<QString, QStringList> &headwords);

// Reads <data>/bible_places/places.tsv and the Easton's letters beside it, writes the
// file and the manifest section "atlasPlaces"; without the table the file is not written
// (an earlier one is removed) and the manifest says so. Answers the skipped lines.
QStringList generate(const QString &dataFolder, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace AtlasPlaces
