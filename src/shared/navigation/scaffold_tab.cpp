/*
 * Maps a location to a tab index and to the reading page it belongs to. Both functions compare
 * text prefixes and ask the pinned creed helpers about the rest, so a prefix also matches longer
 * words that begin with it.
 */
#include "shared/navigation/scaffold_tab.h"

#include "services/navigation/tab_index.h"

#include <QUrl>

#include <array>
#include <utility>

int scaffoldTabForLocation(const QString &location)
{
    const auto starts = [&location](const char *prefix) { return location.startsWith(QLatin1String(prefix)); };
    // The count must equal the rows: too many rows fail to compile, and too few leave null
    // prefixes at the end.
    const std::array<std::pair<const char *, int>, 7> before = {{
        {"/devotional", TabIndex::Devotional},
        {"/topics", TabIndex::Topics},
        {"/hymns", TabIndex::Hymns},
        {"/analyze", TabIndex::Analyze},
        {"/bible", TabIndex::Bible},
        {"/letters", TabIndex::Letters},
        {"/library", TabIndex::Library},
    }};
    for (const auto &[prefix, tab] : before) {
        if (starts(prefix)) {
            return tab;
        }
    }
    if (isPinnedCreedLocation(location)) {
        // A pinned creed without a tab of its own falls back to the confessions tab.
        return pinnedCreedTabFor(location).value_or(TabIndex::Confessions);
    }
    const std::array<std::pair<const char *, int>, 5> after = {{
        {"/confessions", TabIndex::Confessions},
        {"/councils", TabIndex::Councils},
        {"/journal", TabIndex::Journal},
        {"/lexicon", TabIndex::Lexicon},
        {"/paths", TabIndex::Paths},
    }};
    for (const auto &[prefix, tab] : after) {
        if (starts(prefix)) {
            return tab;
        }
    }
    return TabIndex::Studies;
}

std::optional<QString> readingPageOf(const QString &location)
{
    if (location.startsWith(QLatin1String("/bible"))) {
        return QStringLiteral("/bible");
    }
    if (isPinnedCreedLocation(location)) {
        // Dropping the query makes two places in one creed count as the same page.
        return QUrl(location).path();
    }
    return std::nullopt;
}
