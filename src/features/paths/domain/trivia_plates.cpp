/*
 * Picks the picture for a book or a level from the plate index, preferring painted scenes to
 * objects, maps and diagrams. triviaFigurativePlate ranks the plates of one chapter, and the book
 * and level searches call it chapter by chapter, the current one first. A book search that finds
 * nothing goes on to borrowed chapters from the fallback table, then to any plate it came across.
 * A level search ends with the fallback its caller passes in.
 */
#include "features/paths/domain/trivia_plates.h"

#include "features/plates/application/plate_index.h"

#include <QRegularExpression>

namespace {

struct TriviaPlateFallbackRow
{
    const char *book;
    // Tried in this order. Each row has to fill all three places, because triviaPlateFallbacks
    // reads every one.
    std::pair<const char *, int> chapters[3];
};

// Books without pictures of their own borrow scenes of their setting: the wisdom books of
// Solomon's reign, the prophets' kings, the letters' journeys in Acts.
constexpr TriviaPlateFallbackRow kTriviaPlateFallbacks[] = {
    {"ecclesiastes", {{"1-kings", 3}, {"1-kings", 10}, {"1-kings", 11}}},
    {"song-of-solomon", {{"1-kings", 10}, {"1-kings", 3}, {"1-kings", 11}}},
    {"hosea", {{"1-kings", 18}, {"1-kings", 12}, {"2-kings", 17}}},
    {"joel", {{"exodus", 10}, {"exodus", 8}, {"2-chronicles", 7}}},
    {"amos", {{"1-kings", 12}, {"2-kings", 14}, {"2-kings", 17}}},
    {"obadiah", {{"genesis", 25}, {"genesis", 27}, {"genesis", 33}}},
    {"micah", {{"2-chronicles", 32}, {"2-kings", 19}, {"2-kings", 18}}},
    {"nahum", {{"2-kings", 19}, {"jonah", 1}, {"jonah", 3}}},
    {"haggai", {{"ezra", 3}, {"ezra", 1}, {"ezra", 6}}},
    {"romans", {{"acts", 9}, {"acts", 28}, {"acts", 27}}},
    {"1-corinthians", {{"acts", 18}, {"acts", 17}, {"acts", 19}}},
    {"2-corinthians", {{"acts", 20}, {"acts", 18}, {"acts", 9}}},
    {"galatians", {{"acts", 14}, {"acts", 13}, {"acts", 9}}},
    {"ephesians", {{"acts", 19}, {"acts", 20}, {"acts", 18}}},
    {"philippians", {{"acts", 16}, {"acts", 20}, {"acts", 28}}},
    {"colossians", {{"acts", 28}, {"acts", 19}, {"acts", 20}}},
    {"1-thessalonians", {{"acts", 17}, {"acts", 18}, {"acts", 16}}},
    {"2-thessalonians", {{"acts", 18}, {"acts", 17}, {"acts", 16}}},
    {"1-timothy", {{"acts", 16}, {"acts", 20}, {"acts", 19}}},
    {"titus", {{"acts", 27}, {"acts", 28}, {"acts", 20}}},
    {"hebrews", {{"exodus", 25}, {"leviticus", 16}, {"genesis", 22}}},
    {"james", {{"acts", 2}, {"acts", 12}, {"acts", 15}}},
    {"1-peter", {{"acts", 10}, {"acts", 12}, {"acts", 3}}},
    {"2-peter", {{"acts", 5}, {"acts", 10}, {"acts", 12}}},
    {"1-john", {{"revelation", 1}, {"acts", 3}, {"acts", 4}}},
    {"2-john", {{"acts", 3}, {"revelation", 1}, {"acts", 4}}},
    {"3-john", {{"acts", 4}, {"revelation", 1}, {"acts", 3}}},
    {"jude", {{"numbers", 22}, {"numbers", 16}, {"genesis", 4}}},
};

// Photographs of objects (a manuscript's page, a reliquary, a textile) rather than scenes.
bool triviaObjectTitle(const QString &title)
{
    // Static, so the pattern is built once. It matches anywhere in a title and ignores case; the
    // escaped dot lets "Fol. 12" match but not "Folk".
    static const QRegularExpression pattern(
        QStringLiteral("title page|initial|leaf|folio|fol\\.|missal|psalter|manuscript|book of hours|bifolium|page from|antiphonary|"
                       "capital|reliquary|plaque|fragment|tapestry|textile"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(title).hasMatch();
}

bool triviaMapOrDiagram(const PlateEntry &plate)
{
    // Trimming and lower case make " Map " count as a map.
    const QString medium = plate.medium.trimmed().toLower();
    return medium == QLatin1String("map") || medium == QLatin1String("diagram");
}

// The museums whose early sixteenth-century holdings are mostly liturgical objects.
bool triviaEarlyMuseumPiece(const PlateEntry &plate)
{
    // Both bounds belong to the range, and a plate without a year is not counted as early.
    if (!plate.year || *plate.year < 1500 || *plate.year > 1549) {
        return false;
    }
    return plate.source == QLatin1String("aic") || plate.source == QLatin1String("met") || plate.source == QLatin1String("cleveland");
}

bool triviaPlatesLoaded(const PlateIndex *index)
{
    // Callers test this before they use the index, so a null pointer is handled like an index that
    // has not loaded.
    return index && index->isLoaded();
}

} // namespace

// Takes the first plate that is neither early nor an object; failing that, the first other plate
// from 1500 on or without a year, then the first from before 1500. Given plates of 1480, 1520 from
// "met" and a scene of 1650, the last one wins; without it, the one of 1520. The result is empty
// only for an empty list or one made up of maps and diagrams.
std::optional<PlateEntry> triviaFigurativePlate(const QList<PlateEntry> &plates)
{
    // These point into the caller's list, which outlives the loop; the chosen plate is copied on
    // return.
    const PlateEntry *early = nullptr;
    const PlateEntry *late = nullptr;
    for (const PlateEntry &plate : plates) {
        if (triviaMapOrDiagram(plate)) {
            continue;
        }
        // Plates before 1500 are set aside whatever their title, so even a scene among them yields
        // to a later object.
        if (plate.year && *plate.year < 1500) {
            if (!early) {
                early = &plate;
            }
            continue;
        }
        if (!triviaObjectTitle(plate.title) && !triviaEarlyMuseumPiece(plate)) {
            return plate;
        }
        if (!late) {
            late = &plate;
        }
    }
    if (late) {
        return *late;
    }
    if (early) {
        return *early;
    }
    return std::nullopt;
}

QList<std::pair<QString, int>> triviaPlateFallbacks(const QString &bookId)
{
    for (const TriviaPlateFallbackRow &row : kTriviaPlateFallbacks) {
        // The id must match exactly, including case.
        if (bookId == QLatin1String(row.book)) {
            QList<std::pair<QString, int>> chapters;
            for (const auto &[book, chapter] : row.chapters) {
                chapters.append({QString::fromLatin1(book), chapter});
            }
            return chapters;
        }
    }
    return {};
}

QStringList triviaPlateFallbackBooks()
{
    QStringList books;
    for (const TriviaPlateFallbackRow &row : kTriviaPlateFallbacks) {
        books.append(QString::fromLatin1(row.book));
    }
    return books;
}

// Searches the current chapter, then the book from chapter 1, then the borrowed chapters, and
// stops at the first figurative plate.
std::optional<PlateEntry> triviaBookPlate(
    const PlateIndex *index, const QString &bookId, int chapterCount, std::optional<int> currentChapter)
{
    if (!triviaPlatesLoaded(index)) {
        return std::nullopt;
    }
    if (currentChapter) {
        if (std::optional<PlateEntry> plate = triviaFigurativePlate(index->forChapter(bookId, *currentChapter))) {
            return plate;
        }
    }
    std::optional<PlateEntry> remembered;
    // With a chapter count of 0 this loop does not run, and the search goes straight to the
    // borrowed chapters.
    for (int chapter = 1; chapter <= chapterCount; ++chapter) {
        const QList<PlateEntry> plates = index->forChapter(bookId, chapter);
        if (plates.isEmpty()) {
            continue;
        }
        if (std::optional<PlateEntry> plate = triviaFigurativePlate(plates)) {
            return plate;
        }
        if (!remembered) {
            // Reached only when every plate of the chapter is a map or a diagram, so the
            // remembered plate is one of these.
            remembered = plates.first();
        }
    }
    // Borrowed scenes come before the book's own map or diagram. For "hosea" the order is 1-kings
    // 18, 1-kings 12, then 2-kings 17.
    for (const auto &[book, chapter] : triviaPlateFallbacks(bookId)) {
        if (std::optional<PlateEntry> plate = triviaFigurativePlate(index->forChapter(book, chapter))) {
            return plate;
        }
    }
    // Still empty when neither the book nor its borrowed chapters gave a plate.
    return remembered;
}

std::optional<PlateEntry> triviaLevelPlate(const PlateIndex *index, const QString &bookId, const QList<int> &chapters,
    std::optional<int> currentChapter, const std::optional<PlateEntry> &fallback)
{
    if (!triviaPlatesLoaded(index)) {
        // Unlike triviaBookPlate, which gives nothing here, a level keeps the caller's picture
        // until the index has loaded.
        return fallback;
    }
    // A current chapter from another level must not decide this level's picture.
    if (currentChapter && chapters.contains(*currentChapter)) {
        if (std::optional<PlateEntry> plate = triviaFigurativePlate(index->forChapter(bookId, *currentChapter))) {
            return plate;
        }
    }
    // Follows the order of the list. A chapter with only maps or diagrams is passed over, and none
    // of them is remembered as the book search does.
    for (const int chapter : chapters) {
        if (std::optional<PlateEntry> plate = triviaFigurativePlate(index->forChapter(bookId, chapter))) {
            return plate;
        }
    }
    return fallback;
}
