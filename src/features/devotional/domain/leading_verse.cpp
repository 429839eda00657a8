/*
 * Trims and parses the section before the first dash, so " 16 - 18" gives 16 and "-3" none.
 */
#include "features/devotional/domain/leading_verse.h"

std::optional<int> leadingVerseOf(const std::optional<QString> &verse)
{
    if (!verse) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = verse->section(QLatin1Char('-'), 0, 0).trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}
