#pragma once

#include <QString>

#include <optional>

// The tab the tab scaffold highlights for a location: plain text prefixes tried in a fixed
// order (devotional, topics, hymns, analyze, bible, letters, library, pinned creeds,
// confessions, councils, journal, lexicon, paths), anything else the studies (0). It
// differs from tabIndexForLocation on purpose: "/bible-audio/catalog" is the Bible's, and
// "/settings" or "/" the studies'.
int scaffoldTabForLocation(const QString &location);

// The reading page a location shows: "/bible" for anything that starts with "/bible", the
// path of a pinned creed, none otherwise. Moving within one reading page leaves reading
// mode as it is.
std::optional<QString> readingPageOf(const QString &location);
inline bool isReadingPage(const QString &location)
{
    return readingPageOf(location).has_value();
}
