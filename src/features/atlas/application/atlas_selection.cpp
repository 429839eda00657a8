/*
 * Works out what the atlas lists for a book or chapter and which marks the map draws for it.
 * `selectAtlas` gathers mentions from the chapter rows, splits them into places and peoples, and
 * picks the journeys in scope. Its lists then feed `atlasEntityPins` and `atlasJourneyMarks`,
 * which number pins by list position, so reordering or filtering a list in between changes the
 * numbers on the map. The functions keep no state between calls.
 */
#include "features/atlas/application/atlas_selection.h"

#include <QHash>
#include <QSet>

#include <algorithm>

QString AtlasScope::text() const
{
    return chapter ? book + u' ' + QString::number(*chapter) : book;
}

size_t qHash(const AtlasScope &scope, size_t seed)
{
    // Whether a chapter is present is hashed too, so that a whole book and its chapter 0, which
    // are unequal, do not get the same input.
    return qHashMulti(seed, scope.book, scope.chapter.has_value(), scope.chapter.value_or(0));
}

namespace {

struct AtlasBookEntry
{
    int index = 0;
    QList<int> chapters;
};

QList<AtlasMention> atlasBookMentions(const AtlasData &data, const QString &book)
{
    QList<AtlasBookEntry> entries;
    // Maps an entity index to its position in `entries`. A position stays valid when the list
    // grows, which a pointer to an element might not.
    QHash<int, qsizetype> slotOf;
    for (const int chapter : data.chaptersOf(book)) {
        for (const AtlasRow &row : data.chapterRows(book, chapter)) {
            // A row starts with the entity's index into `data.entities()`; the verses follow it.
            const int index = row.first();
            auto slot = slotOf.constFind(index);
            if (slot == slotOf.constEnd()) {
                // The size before the append is the position the new entry is about to take.
                slot = slotOf.insert(index, entries.size());
                entries.append(AtlasBookEntry{index, {}});
            }
            entries[*slot].chapters.append(chapter);
        }
    }
    // Stable: entities tied on both keys keep the order they were first met in.
    std::stable_sort(entries.begin(), entries.end(), [](const AtlasBookEntry &a, const AtlasBookEntry &b) {
        // An entity in chapters 3, 4 and 9 comes before one in 1 and 2, as three beats two; at
        // equal counts the earlier first chapter wins. Calling `first()` needs a non-empty list,
        // which holds because each entry gets a chapter as soon as it is created.
        if (a.chapters.size() != b.chapters.size()) {
            return a.chapters.size() > b.chapters.size();
        }
        return a.chapters.first() < b.chapters.first();
    });
    QList<AtlasMention> mentions;
    mentions.reserve(entries.size());
    for (AtlasBookEntry &entry : entries) {
        mentions.append(AtlasMention{data.entities()[entry.index], std::move(entry.chapters), true});
    }
    return mentions;
}

QList<AtlasMention> atlasChapterMentions(const AtlasData &data, const QString &book, int chapter)
{
    QList<AtlasMention> mentions;
    for (const AtlasRow &row : data.chapterRows(book, chapter)) {
        mentions.append(AtlasMention{data.entities()[row.first()], row.mid(1), false});
    }
    return mentions;
}

bool atlasJourneyInScope(const AtlasJourney &journey, const AtlasScope &scope)
{
    // Stops at the first matching range, so a journey with several ranges in scope is still listed
    // once.
    return std::any_of(journey.ranges.begin(), journey.ranges.end(), [&scope](const AtlasRange &range) {
        return scope.chapter ? range.coversChapter(scope.book, *scope.chapter) : range.book == scope.book;
    });
}

AtlasPin atlasPinOf(const AtlasEntity &entity, const AtlasLatLng &at, int number, AtlasPinStyle style, std::optional<int> selected)
{
    // An empty `selected` equals no index, so nothing is highlighted. The id is the entity's and
    // not the stop's: a place visited twice gives two pins with one id, and both are highlighted
    // together.
    return AtlasPin{entity.index, at.lat, at.lng, QString::number(number), entity.name, style, selected == entity.index};
}

} // namespace

AtlasSelection selectAtlas(const AtlasData &data, const AtlasScope &scope)
{
    const QList<AtlasMention> mentions
        = scope.chapter ? atlasChapterMentions(data, scope.book, *scope.chapter) : atlasBookMentions(data, scope.book);
    AtlasSelection selection;
    // Anything that is not a people counts as a place; both lists keep the order of the mentions.
    for (const AtlasMention &mention : mentions) {
        (mention.entity.kind == AtlasKind::people ? selection.peoples : selection.places).append(mention);
    }
    for (const AtlasJourney &journey : data.journeys()) {
        if (atlasJourneyInScope(journey, scope)) {
            selection.journeys.append(journey);
        }
    }
    return selection;
}

QString atlasTestament(const QString &bookId)
{
    static const QSet<QString> newTestament{QStringLiteral("matthew"), QStringLiteral("mark"), QStringLiteral("luke"),
        QStringLiteral("john"), QStringLiteral("acts"), QStringLiteral("romans"), QStringLiteral("1-corinthians"),
        QStringLiteral("2-corinthians"), QStringLiteral("galatians"), QStringLiteral("ephesians"), QStringLiteral("philippians"),
        QStringLiteral("colossians"), QStringLiteral("1-thessalonians"), QStringLiteral("2-thessalonians"), QStringLiteral("1-timothy"),
        QStringLiteral("2-timothy"), QStringLiteral("titus"), QStringLiteral("philemon"), QStringLiteral("hebrews"),
        QStringLiteral("james"), QStringLiteral("1-peter"), QStringLiteral("2-peter"), QStringLiteral("1-john"), QStringLiteral("2-john"),
        QStringLiteral("3-john"), QStringLiteral("jude"), QStringLiteral("revelation")};
    return newTestament.contains(bookId) ? QStringLiteral("nt") : QStringLiteral("ot");
}

QList<AtlasPin> atlasEntityPins(const QList<AtlasMention> &mentions, std::optional<int> selected)
{
    QList<AtlasPin> pins;
    pins.reserve(mentions.size());
    for (qsizetype i = 0; i < mentions.size(); ++i) {
        const AtlasEntity &entity = mentions[i].entity;
        const std::optional<AtlasLatLng> at = entity.position();
        if (!at) {
            continue;
        }
        // People are tested first, so a people with an approximate position still gets the
        // homeland style.
        const AtlasPinStyle style = entity.kind == AtlasKind::people ? AtlasPinStyle::homeland
            : entity.approximate                                     ? AtlasPinStyle::approximate
                                                                     : AtlasPinStyle::site;
        // Numbered from the loop index and not from the pins made so far: if the second of three
        // mentions has no position, the pins read 1 and 3.
        pins.append(atlasPinOf(entity, *at, int(i + 1), style, selected));
    }
    return pins;
}

AtlasMarks atlasJourneyMarks(const QList<AtlasJourney> &journeys, std::optional<qsizetype> active, std::optional<int> selected)
{
    AtlasMarks marks;
    marks.routes.reserve(journeys.size());
    for (qsizetype i = 0; i < journeys.size(); ++i) {
        AtlasRoute route;
        // A stop without a position is left out, so the line runs straight from the stop before it
        // to the one after.
        for (const AtlasStop &stop : journeys[i].stops) {
            if (const std::optional<AtlasLatLng> at = stop.entity.position()) {
                route.points.append(*at);
            }
        }
        route.active = active == i;
        // Added even when no stop has a position, which keeps `routes` index for index with
        // `journeys`.
        marks.routes.append(std::move(route));
    }
    // The index comes from the caller and is checked before it is used on the list.
    if (active && *active >= 0 && *active < journeys.size()) {
        const QList<AtlasStop> &stops = journeys[*active].stops;
        for (qsizetype j = 0; j < stops.size(); ++j) {
            if (const std::optional<AtlasLatLng> at = stops[j].entity.position()) {
                marks.pins.append(atlasPinOf(stops[j].entity, *at, int(j + 1), AtlasPinStyle::stop, selected));
            }
        }
    }
    return marks;
}
