/*
 * Decodes the testaments of the style index and answers questions about their books.
 * StyleTestament::fromJson builds its list through StyleBookPoint::fromJson, and one bad book
 * makes the whole decode throw. The queries scan that list on each call and keep no state of their
 * own.
 */
#include "services/insights/style_book_point.h"

StyleBookPoint StyleBookPoint::fromJson(const Json &object)
{
    JsonRead::requireObject(object, "book point");
    StyleBookPoint point;
    point.id = JsonRead::requiredString(object, "id");
    point.name = JsonRead::stringOr(object, "name", point.id);
    point.group = JsonRead::stringOr(object, "group", QString());
    JsonRead::optionalNumber(object, "tokens");
    const Json &eligible = JsonRead::memberOrNull(object, "eligible");
    point.eligible = eligible.is_boolean() && eligible.get<bool>();
    // Absence is kept apart from 0: placed() tests whether the coordinates exist, so an eligible
    // book at x 0, y 0 is on the map, while one without y is not.
    point.x = JsonRead::optionalNumber(object, "x");
    point.y = JsonRead::optionalNumber(object, "y");
    point.nearest = JsonRead::stringListOr(object, "nearest", {});
    return point;
}

StyleTestament StyleTestament::fromJson(const QString &key, const Json &object)
{
    JsonRead::requireObject(object, "testament");
    StyleTestament testament;
    testament.key = key;
    JsonRead::optionalString(object, "label");
    if (const Json *books = JsonRead::optionalList(object, "books")) {
        for (const Json &book : *books) {
            testament.books.append(StyleBookPoint::fromJson(book));
        }
    }
    return testament;
}

QList<StyleBookPoint> StyleTestament::placed() const
{
    QList<StyleBookPoint> result;
    for (const StyleBookPoint &book : books) {
        if (book.placed()) {
            result.append(book);
        }
    }
    return result;
}

// The exact complement of placed(): each book lands in one of the two lists.
QList<StyleBookPoint> StyleTestament::unplaced() const
{
    QList<StyleBookPoint> result;
    for (const StyleBookPoint &book : books) {
        if (!book.placed()) {
            result.append(book);
        }
    }
    return result;
}

// Unplaced books count too. Groups "a", "", "b", "a" give "a", "b": the blank is skipped and the
// repeat ignored.
QStringList StyleTestament::groupOrder() const
{
    QStringList order;
    for (const StyleBookPoint &book : books) {
        if (!book.group.isEmpty() && !order.contains(book.group)) {
            order.append(book.group);
        }
    }
    return order;
}

// The pointer leads into `books` and is invalid once that list changes or goes away.
const StyleBookPoint *StyleTestament::byId(const QString &id) const
{
    for (const StyleBookPoint &book : books) {
        if (book.id == id) {
            return &book;
        }
    }
    return nullptr;
}
