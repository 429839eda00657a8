#pragma once

#include <QString>

#include <optional>

struct HymnScoreBundle;

// Where a hymn whose audio cannot play is read instead: "/hymns/read/<id>", the id as
// one path segment, with `title` as a query when given.
QString hymnReaderRoute(const QString &hymnId, const std::optional<QString> &title = std::nullopt);
// A page to read: an engraved score or words that are not blank. A score map alone is none.
bool hymnHasSomethingToRead(const HymnScoreBundle &bundle);
