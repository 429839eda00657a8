/*
 * Decides what the book and level bands show: colours, previewed chapters, node states, texts and
 * the placement of a level's path and picture. Every result is computed from the arguments alone.
 * Level numbers count from 1, and their parity sets both the swing of the path and the side of the
 * picture, so the two must change together.
 */
#include "features/paths/domain/trivia_map_rules.h"

#include "constants/bible_books.h"
#include "features/paths/domain/path_palette.h"
#include "features/paths/domain/trivia_map_geometry.h"

#include <algorithm>

namespace {

constexpr int kTriviaPreviewCount = 4;
constexpr double kTriviaLevelPathGap = 34;

QString paddedBookNumber(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

TriviaBookColours TriviaBookColours::forBook(int number)
{
    const Color tint = pathTint(number);
    return TriviaBookColours{tint, pathPanel(tint), pathAccentOnPanel(tint)};
}

QList<int> triviaBookPreview(QList<int> chapters, std::optional<int> currentChapter)
{
    // The list came by value, so sorting leaves the caller's order alone.
    std::sort(chapters.begin(), chapters.end());
    const int count = int(chapters.size());
    if (count <= kTriviaPreviewCount) {
        return chapters;
    }
    const qsizetype at = currentChapter ? chapters.indexOf(*currentChapter) : -1;
    // With chapters 1 to 10, current 5 has index 4 and start 3, giving 4 to 7; current 1 gives 1
    // to 4, and current 10 gives 7 to 10. Without a match, count itself is clamped to 6, the last
    // four. The early return above keeps the upper bound positive.
    const int start = std::clamp(at < 0 ? count : int(at) - 1, 0, count - kTriviaPreviewCount);
    return chapters.mid(start, kTriviaPreviewCount);
}

TriviaNodeState triviaNodeStateFor(const TriviaChapterResult &result, int chapter, std::optional<int> currentChapter)
{
    if (result.isDone()) {
        return TriviaNodeState::done;
    }
    // An empty optional equals no chapter, so without a current chapter the node is open.
    return currentChapter == chapter ? TriviaNodeState::current : TriviaNodeState::open;
}

QString triviaBookKicker(int number, StudyLanguage language)
{
    return (language == StudyLanguage::es ? QStringLiteral("Libro ") : QStringLiteral("Book ")) + paddedBookNumber(number);
}

QString triviaBookName(const QString &bookId, const QString &englishName, StudyLanguage language)
{
    return language == StudyLanguage::es ? bookNameIn(language, bookId, englishName) : englishName;
}

TriviaBookStatus triviaBookStatus(int completed, int chapterCount, StudyLanguage language)
{
    // This must come before the walked test, which 0 of 0 would pass.
    if (chapterCount <= 0) {
        return {TriviaBookStatus::Kind::comingSoon,
            language == StudyLanguage::es ? QStringLiteral("Próximamente") : QStringLiteral("Coming soon"), false};
    }
    if (completed >= chapterCount) {
        return {TriviaBookStatus::Kind::walked, QString(), true};
    }
    return {TriviaBookStatus::Kind::count, QString::number(completed) + QStringLiteral(" / ") + QString::number(chapterCount), true};
}

TriviaLevelPlacement triviaLevelPlacement(
    int level, const QList<int> &chapters, bool isCurrentLevel, std::optional<int> currentChapter, bool connected, bool hasNext)
{
    TriviaLevelPlacement placement;
    placement.currentChapter = isCurrentLevel ? currentChapter : std::nullopt;
    // Uses the filtered chapter set above, so only the current level can get an inset.
    placement.inset = triviaLevelInsetFor(chapters, placement.currentChapter);
    // Top and inset add up to 34 either way, so the first disc stays at the same height in the
    // panel with or without the bubble: 4 + 30 or 34 + 0.
    placement.top = kTriviaLevelPathGap - placement.inset;
    placement.bottom = kTriviaLevelPathGap;
    placement.mirrored = level % 2 == 0;
    placement.leadIn = connected && level > 1 ? placement.top : 0;
    placement.leadOut = connected && hasNext ? kTriviaLevelPathGap : 0;
    return placement;
}

double triviaLevelArtDiameter(double panelHeight)
{
    // The default height of 420 gives 352 × 0.52, about 183, inside the limits.
    return std::clamp((panelHeight - 68) * 0.52, 140.0, 196.0);
}

double triviaLevelArtLeft(int level, double width, double diameter)
{
    // An unmirrored path starts at the right, so the picture goes left, and the other way round on
    // even levels.
    return level % 2 == 0 ? width - 20 - diameter : 20;
}

Color triviaLevelHeaderColour(Color panel, bool isCurrentLevel)
{
    return isCurrentLevel ? lerpColor(kTriviaDoneGreen, panel, 0.45) : lerpColor(panel, Color::argb(0xFF000000), 0.30);
}

QString triviaLevelNumberText(int level, StudyLanguage language)
{
    return (language == StudyLanguage::es ? QStringLiteral("Nivel ") : QStringLiteral("Level ")) + QString::number(level);
}
