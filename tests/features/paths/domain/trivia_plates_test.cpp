/*
 * Checks which picture is chosen for a chapter, a book and a level, and which badges a reader's
 * progress earns. The picture tests fill an in-memory index and ask again after each addition, so
 * a changed answer shows the priority of the plate just added. A chapter's choice ranks the plates
 * of one list, while books and levels search chapter by chapter and then turn to a fallback. The
 * badge tests need no index: they pass counts on either side of a limit and compare the results by
 * position.
 */
#include "features/paths/domain/trivia_achievements.h"
#include "features/paths/domain/trivia_plates.h"

#include "features/plates/application/plate_index.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Plates by "book|chapter", as the plates pack would index them.
class TriviaFakePlates final : public PlateIndex
{
public:
    // Tests switch this off to imitate an index that is not ready. It does not empty the store:
    // forChapter still returns its plates, so a result of none has to come from the caller's own
    // check of isLoaded.
    bool loaded = true;
    QHash<QString, QList<PlateEntry>> chapters;

    void add(const QString &book, int chapter, PlateEntry plate)
    {
        // The first plate of a chapter creates its list and later ones are appended, so plates
        // keep the order in which they were added. The key must be built exactly as in forChapter.
        chapters[book + QLatin1Char('|') + QString::number(chapter)].append(std::move(plate));
    }

    bool isLoaded() const override { return loaded; }
    bool isLoading() const override { return false; }
    // Completes without touching the loaded flag, so awaiting it does not make an unloaded fake
    // ready.
    Task<> ensureLoaded() override { co_return; }
    QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }
    QList<PlateEntry> forChapter(const QString &bookId, int chapter) const override
    {
        // An unknown key yields an empty list and, unlike operator[], adds no entry, which also
        // lets this method be const.
        return chapters.value(bookId + QLatin1Char('|') + QString::number(chapter));
    }
};

// The defaults make an ordinary undated painting, so a case spells out only what matters to it.
// Titles are read as UTF-8, the other texts as Latin-1.
PlateEntry triviaPlate(const char *id, const char *title, std::optional<int> year = std::nullopt, const char *medium = "painting",
    const char *source = "commons")
{
    PlateEntry plate;
    plate.sourceId = QString::fromLatin1(id);
    plate.title = QString::fromUtf8(title);
    plate.year = year;
    plate.medium = QString::fromLatin1(medium);
    plate.source = QString::fromLatin1(source);
    return plate;
}

// Turns an empty choice into the text none, so that it can be compared and printed like an id.
QString plateId(const std::optional<PlateEntry> &plate)
{
    return plate ? plate->sourceId : QStringLiteral("none");
}

} // namespace

TEST(TriviaPlatesTest, TheFigurativePlateOfAChapterPrefersLaterPicturesOfScenes)
{
    // Several winners stand second in their list, so order alone does not decide. A museum plate
    // of 1520 loses to an ordinary one of 1700, while one of 1550 wins. An object title such as
    // Psalter only puts a plate back: from 1600 it still beats a scene of 1200. Maps and diagrams
    // are never chosen here, and their medium is matched despite capitals and surrounding spaces.
    const struct
    {
        const char *name;
        QList<PlateEntry> plates;
        const char *chosen;
    } cases[] = {
        {"only a map and a diagram", {triviaPlate("m", "Canaan", 1700, " Map "), triviaPlate("d", "Temple", 1800, "DIAGRAM")}, "none"},
        {"an undated museum plate at once", {triviaPlate("u", "Ruth and Boaz", std::nullopt, "painting", "met"), triviaPlate("x", "Later")},
            "u"},
        {"the same dated 1520 is second", {triviaPlate("u", "Ruth and Boaz", 1520, "painting", "met"), triviaPlate("x", "Later", 1700)},
            "x"},
        {"dated 1520 alone", {triviaPlate("u", "Ruth and Boaz", 1520, "painting", "cleveland")}, "u"},
        {"dated 1550 at once", {triviaPlate("u", "Ruth and Boaz", 1550, "painting", "aic"), triviaPlate("x", "Later", 1700)}, "u"},
        {"a Psalter behind an ordinary later plate", {triviaPlate("p", "Leaf from a PSALTER", 1600), triviaPlate("o", "Ordinary", 1650)},
            "o"},
        {"fol. needs its full stop", {triviaPlate("f", "Folly of the king", 1600), triviaPlate("g", "fol. 12 recto", 1600)}, "f"},
        {"fol. is an object", {triviaPlate("g", "Bible, fol. 12", 1600), triviaPlate("o", "Ordinary", 1650)}, "o"},
        {"1200 only without anything from 1500 on", {triviaPlate("e", "Early", 1200), triviaPlate("p", "Psalter", 1600)}, "p"},
        {"1200 before nothing else",
            {triviaPlate("e", "Early", 1200), triviaPlate("e2", "Earlier", 1100), triviaPlate("m", "Map", 1700, "map")}, "e"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(plateId(triviaFigurativePlate(c.plates)), QString::fromLatin1(c.chosen)) << c.name;
    }
}

TEST(TriviaPlatesTest, ABookPlateWalksItsChaptersThenItsFallbacks)
{
    // The additions below run from low to high priority. Moving one earlier would hide the step
    // after it, because the better plate would already win.
    TriviaFakePlates plates;
    plates.add(QStringLiteral("ruth"), 2, triviaPlate("map2", "Moab", 1700, "map"));
    plates.add(QStringLiteral("ruth"), 2, triviaPlate("dia2", "Threshing floor", 1700, "diagram"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, std::nullopt)), "map2") << "the last resort";
    plates.add(QStringLiteral("ruth"), 4, triviaPlate("r4", "Boaz"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, std::nullopt)), "r4");
    plates.add(QStringLiteral("ruth"), 3, triviaPlate("r3", "Naomi"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, 4)), "r4") << "the current chapter first";
    // Chapter 1 has no plates, so the walk goes through the book in order and meets chapter 3
    // before chapter 4.
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, 1)), "r3");

    // Ruth already has plates by now, so none shows that the search does not stray into books
    // outside the fallbacks.
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("romans"), 16, std::nullopt)), "none");
    plates.add(QStringLiteral("acts"), 27, triviaPlate("a27", "Shipwreck"));
    // The fallbacks for Romans are tried as Acts 9, 28 and 27. They are added in reverse, so each
    // new one takes over from the last.
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("romans"), 16, std::nullopt)), "a27");
    plates.add(QStringLiteral("acts"), 28, triviaPlate("a28", "Malta"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("romans"), 16, std::nullopt)), "a28");
    plates.add(QStringLiteral("acts"), 9, triviaPlate("a9", "Damascus road"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("romans"), 16, std::nullopt)), "a9");
    plates.add(QStringLiteral("romans"), 16, triviaPlate("rm", "Phoebe"));
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("romans"), 16, std::nullopt)), "rm") << "a book's own chapters first";

    // Levels: the current chapter when it is theirs, their chapters, then the fallback.
    const std::optional<PlateEntry> fallback = triviaPlate("book", "Book plate");
    EXPECT_EQ(plateId(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2, 3, 4}, 4, fallback)), "r4");
    EXPECT_EQ(plateId(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2, 3, 4}, 9, fallback)), "r3");
    // Chapter 2 holds a map and a diagram, yet the level takes the fallback: the last resort of a
    // book does not apply to a level. Chapter 4 has a picture but is not in this level, so it is
    // ignored too.
    EXPECT_EQ(plateId(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2}, 4, fallback)), "book");

    // This stays off for the rest of the test, so checks that need the plates must come before it.
    plates.loaded = false;
    EXPECT_EQ(plateId(triviaLevelPlate(&plates, QStringLiteral("ruth"), {3}, 3, fallback)), "book");
    EXPECT_EQ(plateId(triviaLevelPlate(nullptr, QStringLiteral("ruth"), {3}, 3, fallback)), "book");
    EXPECT_EQ(plateId(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, 3)), "none");
    EXPECT_EQ(plateId(triviaBookPlate(nullptr, QStringLiteral("ruth"), 4, 3)), "none");
}

TEST(TriviaPlatesTest, TheFallbackTableHasItsTwentyEightBooks)
{
    EXPECT_EQ(triviaPlateFallbackBooks().size(), 28);
    // The order within the list is part of the expectation, since fallbacks are tried from first
    // to last.
    EXPECT_EQ(
        triviaPlateFallbacks(QStringLiteral("jude")), (QList<std::pair<QString, int>>{{"numbers", 22}, {"numbers", 16}, {"genesis", 4}}));
    EXPECT_TRUE(triviaPlateFallbacks(QStringLiteral("genesis")).isEmpty());
}

TEST(TriviaAchievementsTest, TheSixBadgesFollowTheProgress)
{
    // Reduces the badges to their flags, so progress can be checked by position without repeating
    // the texts.
    const auto earned = [](const QList<TriviaAchievement> &badges) {
        QList<bool> flags;
        for (const TriviaAchievement &badge : badges) {
            flags.append(badge.earned);
        }
        return flags;
    };
    // The parentheses ask for six false flags; braces would be read as a list of elements.
    EXPECT_EQ(earned(triviaAchievements(0, 0, StudyLanguage::en, TriviaStats{})), QList<bool>(6, false));
    // Sits on the limit of 100 answers but one short of both streaks, with 19 and 9, so only the
    // last badge is earned. The next check reverses this with 99, 20 and 10, and its one book and
    // ten chapters earn the first three.
    EXPECT_EQ(earned(triviaAchievements(0, 0, StudyLanguage::en, TriviaStats{100, 99, 0, 0, 19, 9, 0})),
        (QList<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(earned(triviaAchievements(1, 10, StudyLanguage::en, TriviaStats{99, 99, 0, 0, 20, 10, 0})),
        (QList<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(earned(triviaAchievements(0, 9, StudyLanguage::en, TriviaStats{})), (QList<bool>{true, false, false, false, false, false}));

    const QList<TriviaAchievement> en = triviaAchievements(0, 0, StudyLanguage::en, TriviaStats{});
    EXPECT_EQ(en.first(), (TriviaAchievement{"First chapter", "Finish a chapter quiz", false}));
    EXPECT_EQ(en.last(), (TriviaAchievement{"Hundred answered", "Answer 100 questions", false}));
    const QList<TriviaAchievement> es = triviaAchievements(0, 0, StudyLanguage::es, TriviaStats{});
    QStringList titles;
    for (const TriviaAchievement &badge : es) {
        titles.append(badge.title);
    }
    EXPECT_EQ(titles,
        (QStringList{QStringLiteral("Primer capítulo"), QStringLiteral("Diez capítulos"), QStringLiteral("Un libro entero"),
            QStringLiteral("Racha media"), QStringLiteral("Racha difícil"), QStringLiteral("Cien respondidas")}));
    // Index 3 is the medium streak, and the 20 in its text agrees with the count that earned it
    // above.
    EXPECT_EQ(es[3].description, QStringLiteral("20 preguntas de dificultad media seguidas"));
}
