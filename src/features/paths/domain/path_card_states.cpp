/*
 * Turns path progress into the states, texts and fractions that the cards show. A state or mode is
 * picked first, and the text functions then switch on it, so the kicker, title and second line of
 * one card agree only when given the same mode. Question indexes count from 0, and the texts show
 * them plus 1. Nothing is kept between calls.
 */
#include "features/paths/domain/path_card_states.h"

#include "l10n/paths_strings.h"

#include <algorithm>
#include <cmath>

QString pathTileStateName(PathTileState state)
{
    switch (state) {
    case PathTileState::done:
        return QStringLiteral("done");
    case PathTileState::active:
        return QStringLiteral("active");
    case PathTileState::locked:
        return QStringLiteral("locked");
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return QStringLiteral("locked");
}

QString pathsContinueModeName(PathsContinueMode mode)
{
    switch (mode) {
    case PathsContinueMode::start:
        return QStringLiteral("start");
    case PathsContinueMode::resume:
        return QStringLiteral("resume");
    case PathsContinueMode::todayDone:
        return QStringLiteral("todayDone");
    case PathsContinueMode::setComplete:
        return QStringLiteral("setComplete");
    }
    return QStringLiteral("start");
}

int pathsPercent(int done, int total)
{
    // Guards the division below; a set with no paths reads as 0 percent.
    if (total <= 0) {
        return 0;
    }
    // std::lround rounds halves away from zero, as 1 of 8 (12.5) → 13 needs.
    const long rounded = std::lround(double(done) * 100.0 / double(total));
    // 7 of 6 rounds to 117 and is held to 100. The bounds are long literals because std::clamp
    // needs all three arguments of one type.
    return int(std::clamp(rounded, 0L, 100L));
}

PathTileState pathTileStateFor(const PathProgress &progress, int number, int activeIndex)
{
    // Tested before the active index, so a completed path stays done even when it is the active
    // one.
    if (progress.completed) {
        return PathTileState::done;
    }
    return number == activeIndex ? PathTileState::active : PathTileState::locked;
}

PathsContinueMode pathsContinueModeFor(bool setComplete, const PathProgress &activeProgress, bool completedToday)
{
    if (setComplete) {
        return PathsContinueMode::setComplete;
    }
    // Comes before the completedToday test, so a path begun after another was finished today is
    // offered to resume, not hidden behind the rest message. A path still at question index 0 does
    // not count as begun.
    if (activeProgress.question > 0 && !activeProgress.completed) {
        return PathsContinueMode::resume;
    }
    return completedToday ? PathsContinueMode::todayDone : PathsContinueMode::start;
}

bool pathStarted(const PathProgress &progress)
{
    return progress.completed || progress.question > 0;
}

QString pathKickerText(int number, StudyLanguage language)
{
    // Width 2, base 10, padded with zeros: 7 gives "07", 12 gives "12", and 123 keeps its three
    // digits.
    return PathsStrings::forLanguage(language).pathNumberPrefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString pathMetaLine(PathTileState state, int number, const QString &rangeLabel, const PathProgress &progress, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    switch (state) {
    case PathTileState::done:
        // Without a total there is no score to quote, so the line gives the range instead.
        return progress.total < 1 ? strings.complete(rangeLabel) : strings.completeFirstTry(progress.correct, progress.total);
    case PathTileState::locked:
        // Names the path just before this one: path 4 opens after path 3.
        return strings.opensAfter(number - 1, rangeLabel);
    case PathTileState::active:
        // Index 2 of 6 reads as question 3 of 6. A begun path whose total is unknown falls back to
        // the start line.
        if (pathStarted(progress) && progress.total > 0) {
            return strings.questionRange(progress.question + 1, progress.total, rangeLabel);
        }
        return strings.startHere(rangeLabel);
    }
    return strings.startHere(rangeLabel);
}

QString pathStartPillLabel(const PathProgress &progress, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    return pathStarted(progress) ? strings.continueLabel : strings.start;
}

PathConnector pathUpperConnector(bool done, bool active, bool previousDone, bool isFirst)
{
    if (isFirst) {
        return PathConnector::hidden;
    }
    // Not the mirror of the lower connector. With path 3 done and path 4 active, the upper line of
    // 4 is lit while the lower line of 3 stays plain, because that one waits until 4 is done too.
    return (done || active) && previousDone ? PathConnector::lit : PathConnector::plain;
}

PathConnector pathLowerConnector(bool done, bool nextDone, bool isLast)
{
    if (isLast) {
        return PathConnector::hidden;
    }
    return done && nextDone ? PathConnector::lit : PathConnector::plain;
}

QString pathsContinueKicker(PathsContinueMode mode, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    switch (mode) {
    case PathsContinueMode::start:
        return strings.start;
    case PathsContinueMode::resume:
        return strings.continueLabel;
    case PathsContinueMode::todayDone:
        return strings.todayDone;
    case PathsContinueMode::setComplete:
        return strings.setComplete;
    }
    return strings.start;
}

QString pathsContinueTitle(PathsContinueMode mode, const QString &pathTitle, const QString &setLabel)
{
    return mode == PathsContinueMode::setComplete ? setLabel : pathTitle;
}

QString pathsContinueSecondLine(PathsContinueMode mode, const QString &rangeLabel, const PathProgress &progress, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    switch (mode) {
    case PathsContinueMode::start:
        return rangeLabel;
    case PathsContinueMode::resume:
        // The bare range stands in when no total is known.
        return progress.total > 0 ? strings.questionOf(progress.question + 1, progress.total) : rangeLabel;
    case PathsContinueMode::todayDone:
        return strings.nextUp(rangeLabel);
    case PathsContinueMode::setComplete:
        return strings.setCompleteNote;
    }
    return rangeLabel;
}

double pathsContinueFraction(const PathProgress &progress)
{
    if (progress.total <= 0) {
        return 0.0;
    }
    // Uses the index without the plus 1, so the bar shows the questions already passed: at index 2
    // of 6 it is a third full while the text says question 3.
    return std::clamp(double(progress.question) / double(progress.total), 0.0, 1.0);
}

QString pathsDevotionalLine(const PathsDevotionalInput &input, StudyLanguage language)
{
    const PathsStrings &strings = PathsStrings::forLanguage(language);
    // Must come first: until the set has loaded, the other fields may hold just their defaults and
    // would read as a fresh path 1.
    if (!input.loaded) {
        return strings.devotionalInvite;
    }
    if (input.setComplete) {
        return strings.devotionalSetComplete;
    }
    const PathProgress &progress = input.activeProgress;
    // Covers a path that is finished or not begun. For a begun one completedToday is not
    // consulted, the same precedence as in pathsContinueModeFor().
    if (progress.completed || progress.question < 1) {
        return input.completedToday ? strings.devotionalTodayDone(input.activeTitle)
                                    : strings.sessionTitle(input.activeNumber, input.activeTitle);
    }
    // Begun, but with no total to count against, so the line names the path without numbers.
    if (progress.total < 1) {
        return strings.devotionalPickUp(input.activeTitle);
    }
    return strings.devotionalQuestion(input.activeTitle, progress.question + 1, progress.total);
}
