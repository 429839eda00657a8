#pragma once

#include "constants/study_language.h"
#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/domain/trivia_progress.h"
#include "utils/color.h"

#include <QList>
#include <QString>

#include <optional>

// What the trivia maps' book and level bands show, apart from how they paint it. Lengths
// are logical pixels.

// A book's colours, by its 1-based position in the canon list: the path palette's tint
// ((number − 1) mod 9), the dark panel mixed toward it and the accent on that panel.
struct TriviaBookColours
{
    Color tint;
    Color panel;
    Color accent;

    static TriviaBookColours forBook(int number);
};

// The chapters a book band previews: all of up to four; else four from one before the
// current chapter, pushed back inside the book, or the last four when there is no current
// chapter (or it is not one of the book's). `chapters` need not be sorted.
QList<int> triviaBookPreview(QList<int> chapters, std::optional<int> currentChapter);

// A node's state, tested in this order: done once the chapter has a finished run, else
// current when it is the current chapter shown, else open.
TriviaNodeState triviaNodeStateFor(const TriviaChapterResult &result, int chapter, std::optional<int> currentChapter);

// "Book 03" / "Libro 03": the number padded to two digits.
QString triviaBookKicker(int number, StudyLanguage language);
// The book's name in the study language.
QString triviaBookName(const QString &bookId, const QString &englishName, StudyLanguage language);

// The right end of a book band's header.
struct TriviaBookStatus
{
    enum class Kind { comingSoon, walked, count };
    Kind kind = Kind::comingSoon;
    // "Coming soon" or "4 / 50"; empty for a walked book, which shows a check.
    QString text;
    // The header opens the journey and shows a chevron only for a book with chapters.
    bool tappable = false;
};
TriviaBookStatus triviaBookStatus(int completed, int chapterCount, StudyLanguage language);

// Where a level band's path stands in its panel and what it reaches out with.
struct TriviaLevelPlacement
{
    // The current chapter as the path sees it: only the current level's.
    std::optional<int> currentChapter;
    // 30 when the path holds that chapter, else 0.
    double inset = 0;
    double left = 22;
    double right = 22;
    // 34 less the inset.
    double top = 34;
    double bottom = 34;
    // Even levels swing the other way, their art on the right.
    bool mirrored = false;
    // The trail's lengths past the panel toward the bands above and below (stacked bands
    // only; 0 in a grid, at the first level's top and the last level's bottom).
    double leadIn = 0;
    double leadOut = 0;
};
TriviaLevelPlacement triviaLevelPlacement(
    int level, const QList<int> &chapters, bool isCurrentLevel, std::optional<int> currentChapter, bool connected, bool hasNext);

// The default panel height of a level band, and its header bar's.
inline constexpr double kTriviaLevelPanelHeight = 420;
inline constexpr double kTriviaLevelHeaderHeight = 46;
// The level's picture: (H − 68) × 0.52, kept within 140 … 196.
double triviaLevelArtDiameter(double panelHeight);
// The picture's left edge in a panel `width` wide: 20 from the left on odd levels, 20 from
// the right on even ones; 14 from the top either way.
double triviaLevelArtLeft(int level, double width, double diameter);
inline constexpr double kTriviaLevelArtTop = 14;

// The header bar: green mixed 45 % toward the panel on the current level, the panel mixed
// 30 % toward black otherwise.
Color triviaLevelHeaderColour(Color panel, bool isCurrentLevel);
// "Level 2" / "Nivel 2".
QString triviaLevelNumberText(int level, StudyLanguage language);
