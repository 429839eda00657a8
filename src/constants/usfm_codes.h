#pragma once

#include <QString>

#include <optional>

// The standard USFM code of one of the 66 canonical book ids ("song-of-solomon" → "SNG");
// the id is lower-cased first. None for any other id, which is then never requested.
std::optional<QString> usfmCodeForBookId(const QString &bookId);
// The book id of a USFM code, compared after upper-casing ("jhn" → "john").
std::optional<QString> bookIdForUsfmCode(const QString &code);
