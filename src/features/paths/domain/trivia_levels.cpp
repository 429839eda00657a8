/*
 * Cuts a book's chapters into levels, finds the level of a chapter, turns node centres into smooth
 * curves, and gives the level and scope choices their texts. The functions share no state and only
 * read their arguments. Each label function picks the language once, then switches on the enum.
 * The curves depend on the order of the points, so these must arrive in path order.
 */
#include "features/paths/domain/trivia_levels.h"

#include "l10n/trivia_strings.h"

#include <algorithm>

QList<QList<int>> triviaLevels(const QList<int> &chapters)
{
    QList<QList<int>> levels;
    for (qsizetype i = 0; i < chapters.size(); i += 4) {
        // mid() stops at the end of the list, so the last run needs no special case: for ten
        // chapters, i = 8 takes the remaining two.
        levels.append(chapters.mid(i, 4));
    }
    return levels;
}

int triviaLevelOf(const QList<QList<int>> &levels, std::optional<int> chapter)
{
    if (!chapter) {
        return -1;
    }
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (levels[i].contains(*chapter)) {
            // This index counts from 0, while triviaLevelPlacement treats level 1 as the first.
            return int(i);
        }
    }
    return -1;
}

QList<TriviaTrailSegment> triviaTrailSegments(const QList<TriviaTrailPoint> &points)
{
    QList<TriviaTrailSegment> segments;
    const qsizetype last = points.size() - 1;
    if (last < 1) {
        return segments;
    }
    // Clamping repeats the end points, so the first and last segments also get the four points the
    // formula needs.
    const auto at = [&points, last](qsizetype i) { return points[std::clamp<qsizetype>(i, 0, last)]; };
    segments.reserve(last);
    for (qsizetype i = 0; i < last; ++i) {
        const TriviaTrailPoint p0 = at(i - 1);
        const TriviaTrailPoint p1 = at(i);
        const TriviaTrailPoint p2 = at(i + 1);
        const TriviaTrailPoint p3 = at(i + 2);
        // For (0,0), (60,0), (60,60) the first segment's controls are (10,0) and (50,-10), and the
        // second starts with (70,10). The controls on either side of (60,0) mirror each other,
        // which keeps the joint smooth.
        segments.append(
            {p1, {p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0}, {p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0}, p2});
    }
    return segments;
}

QString triviaLevelKey(TriviaLevel level)
{
    return triviaLevelName(level).toLower();
}

QString triviaLevelLabel(TriviaLevel level, StudyLanguage language)
{
    const bool es = TriviaStrings::forLanguage(language).isSpanish();
    switch (level) {
    case TriviaLevel::easy:
        return es ? QStringLiteral("Fácil") : QStringLiteral("Easy");
    case TriviaLevel::medium:
        return es ? QStringLiteral("Media") : QStringLiteral("Medium");
    case TriviaLevel::hard:
        return es ? QStringLiteral("Difícil") : QStringLiteral("Hard");
    case TriviaLevel::any:
        return es ? QStringLiteral("Cualquiera") : QStringLiteral("Any");
    case TriviaLevel::ramp:
        break;
    }
    // Ramp leaves the switch to end here, so every path returns a text.
    return es ? QStringLiteral("De fácil a difícil") : QStringLiteral("Easy to hard");
}

QString triviaScopeLabel(TriviaScopeKind scope, StudyLanguage language)
{
    const bool es = TriviaStrings::forLanguage(language).isSpanish();
    switch (scope) {
    case TriviaScopeKind::chapter:
        return es ? QStringLiteral("Capítulo") : QStringLiteral("Chapter");
    case TriviaScopeKind::bible:
        return es ? QStringLiteral("Toda la Biblia") : QStringLiteral("Whole Bible");
    case TriviaScopeKind::oldTestament:
        return es ? QStringLiteral("Antiguo Testamento") : QStringLiteral("Old Testament");
    case TriviaScopeKind::newTestament:
        return es ? QStringLiteral("Nuevo Testamento") : QStringLiteral("New Testament");
    case TriviaScopeKind::gospels:
        return es ? QStringLiteral("Evangelios") : QStringLiteral("Gospels");
    case TriviaScopeKind::missed:
        break;
    }
    return es ? QStringLiteral("Preguntas falladas") : QStringLiteral("Missed questions");
}
