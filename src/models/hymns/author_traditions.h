#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The church traditions that follow from a hymn's author, in insertion order without
// repeats: empty for a missing or blank author, else those of every row of a small table
// of lower-case name fragments that the lower-cased author contains.
QStringList authorTraditions(const std::optional<QString> &author);
