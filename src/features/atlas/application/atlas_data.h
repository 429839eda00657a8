#pragma once

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The atlas's places, peoples, journeys and map lettering, read from
// "assets/insights/atlas.json". Coordinates are degrees, latitude north and longitude east
// positive. Everything here is immutable once built and shared read-only by every atlas view.

enum class AtlasKind { place, people };

// In this order; painters draw a label without a kind as a sea.
enum class AtlasLabelKind { sea, river, land, region };

struct AtlasLatLng
{
    double lat = 0;
    double lng = 0;

    bool operator==(const AtlasLatLng &) const = default;
};

// Where a people is pinned; `place` and `region` are the names its row shows after "at".
struct AtlasHomeland
{
    double lat = 0;
    double lng = 0;
    QString place;
    QString region;

    bool operator==(const AtlasHomeland &) const = default;
};

// One place or people. `index` is its position in the data's entities and the identity
// that rows, stops, pins and the selection use.
struct AtlasEntity
{
    int index = 0;
    QString id;
    QString name;
    AtlasKind kind = AtlasKind::place;
    QString summary = {};
    std::optional<double> lat = {};
    std::optional<double> lng = {};
    // The point marks a nearby known site rather than the place itself.
    bool approximate = false;
    std::optional<QString> articleId = {};
    std::optional<AtlasHomeland> homeland = {};

    // The one rule every consumer places an entity by: its own point when both coordinates
    // are there, else its homeland's, else none ("not on the map").
    std::optional<AtlasLatLng> position() const;

    bool operator==(const AtlasEntity &) const = default;

    // Throws JsonDecodeError for a missing or mistyped key.
    static AtlasEntity fromJson(int index, const Json &object);
};

// A passage that narrates a journey.
struct AtlasRange
{
    QString book;
    int startChapter = 0;
    int startVerse = 0;
    int endChapter = 0;
    int endVerse = 0;

    // The range's book is `bookId` and the chapter lies in startChapter..endChapter.
    bool coversChapter(const QString &bookId, int chapter) const;

    bool operator==(const AtlasRange &) const = default;
};

struct AtlasStop
{
    AtlasEntity entity;

    bool operator==(const AtlasStop &) const = default;
};

struct AtlasJourney
{
    QString id;
    QString title;
    QString note = {};
    QList<AtlasRange> ranges = {};
    // In travel order.
    QList<AtlasStop> stops = {};

    bool operator==(const AtlasJourney &) const = default;
};

// Lettering on the map, drawn only while the map shows at most `maxSpan` degrees of
// latitude and, with a testament ("ot" or "nt"), only on maps of that testament.
struct AtlasLabel
{
    QString text;
    double lat = 0;
    double lng = 0;
    double maxSpan = 0;
    std::optional<AtlasLabelKind> kind = {};
    std::optional<QString> testament = {};

    bool operator==(const AtlasLabel &) const = default;
};

struct AtlasMountain
{
    QString name;
    double lat = 0;
    double lng = 0;
    double maxSpan = 0;

    bool operator==(const AtlasMountain &) const = default;
};

// A chapter's row: an entity index followed by the verses in which the chapter names it.
using AtlasRow = QList<int>;

class AtlasData
{
public:
    // Throws JsonDecodeError (a FormatError) for a missing or mistyped key, and for a row
    // or stop whose entity index is no integer or lies outside the entities: the file is
    // then read as none, never partly.
    static AtlasData fromJson(const Json &object);

    // Every place and people in file order.
    const QList<AtlasEntity> &entities() const { return m_entities; }
    const QList<AtlasJourney> &journeys() const { return m_journeys; }
    const QList<AtlasLabel> &labels() const { return m_labels; }
    const QList<AtlasMountain> &mountains() const { return m_mountains; }
    // Chapter key ("acts 13": a book id, one blank, a decimal chapter) → its rows.
    const QHash<QString, QList<AtlasRow>> &chapters() const { return m_chapters; }
    // Book id → the ascending chapters that have a key in `chapters`.
    const QHash<QString, QList<int>> &books() const { return m_books; }

    // The book's chapters, ascending; empty for a book the atlas does not name.
    QList<int> chaptersOf(const QString &bookId) const { return m_books.value(bookId); }
    // The rows stored under "<book> <chapter>" with the chapter in plain decimal; empty
    // when there are none.
    QList<AtlasRow> chapterRows(const QString &bookId, int chapter) const;

private:
    AtlasData() = default;
    void indexBooks();

    QList<AtlasEntity> m_entities;
    QList<AtlasJourney> m_journeys;
    QList<AtlasLabel> m_labels;
    QList<AtlasMountain> m_mountains;
    QHash<QString, QList<AtlasRow>> m_chapters;
    // The keys in file order, for the book index.
    QStringList m_chapterKeys;
    QHash<QString, QList<int>> m_books;
};
