/*
 * Reads a stored colour text strictly and puts a fallback in place of one that does not parse.
 */
#include "features/topics/domain/topic_colour.h"

std::optional<Color> parseTopicColour(const QString &stored)
{
    if (stored.size() != 7 || stored[0] != QLatin1Char('#')) {
        return std::nullopt;
    }
    // Each digit is checked because toUInt ignores outer white space and would accept "# 12AB ".
    for (qsizetype i = 1; i < stored.size(); ++i) {
        if (!isxdigit(stored[i].toLatin1())) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const uint rgb = stored.mid(1).toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return Color::rgb(rgb);
}

Color topicColour(const QString &stored, Color fallback)
{
    return parseTopicColour(stored).value_or(fallback);
}
