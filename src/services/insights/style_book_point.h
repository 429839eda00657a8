#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One book of a testament in the style index: where the voices map places it and which
// books read most like it.
struct StyleBookPoint
{
    QString id;
    QString name;
    QString group;
    // Only the JSON value true.
    bool eligible = false;
    std::optional<double> x;
    std::optional<double> y;
    // Closest first.
    QStringList nearest;

    // Placed on the map: eligible with both coordinates.
    bool placed() const { return eligible && x && y; }

    // Throws JsonDecodeError on a missing "id" or a value of the wrong type ("tokens" is
    // checked and not kept).
    static StyleBookPoint fromJson(const Json &object);

    bool operator==(const StyleBookPoint &) const = default;
};

// A testament of the style index: its key ("nt" the New Testament, any other the Old) and
// its books in file order.
struct StyleTestament
{
    QString key;
    QList<StyleBookPoint> books;

    bool isGreek() const { return key == QLatin1String("nt"); }
    // Each in book order: the books the map places, and all the others.
    QList<StyleBookPoint> placed() const;
    QList<StyleBookPoint> unplaced() const;
    // The distinct non-empty group keys, in order of first appearance among all the books.
    QStringList groupOrder() const;
    // The first book with this id, or null.
    const StyleBookPoint *byId(const QString &id) const;

    // "label" must be a string when present and is not kept; "books" an array of objects.
    static StyleTestament fromJson(const QString &key, const Json &object);

    bool operator==(const StyleTestament &) const = default;
};
