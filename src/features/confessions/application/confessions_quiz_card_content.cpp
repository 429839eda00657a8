/*
 * Fills the quiz card from an optional teaser. Without one, only the title and subtitle are set,
 * and the round length keeps its default.
 */
#include "features/confessions/application/confessions_quiz_card_content.h"

#include "utils/number_text.h"

QString ConfessionsQuizCardContent::kickerOf(const ReviewCard &card, bool compact)
{
    // A missing label turns into an empty string, so a compact card without one takes the bare
    // kicker below. A label " Q. 1 " gives "TODAY'S SENTENCE · Q. 1".
    const QString named = compact ? card.extra.value_or(QString()).trimmed() : card.source;
    if (compact && named.isEmpty()) {
        return kKicker;
    }
    return kKicker + QStringLiteral(" · ") + named.toUpper();
}

ConfessionsQuizCardContent ConfessionsQuizCardContent::of(const std::optional<ConfessionQuizTeaser> &teaser, bool compact)
{
    ConfessionsQuizCardContent content;
    content.title = kTitle;
    content.subtitle = kSubtitle;
    if (teaser) {
        content.teaser = QuizTeaser{teaser->card.id, teaser->exercise, kickerOf(teaser->card, compact)};
        content.roundLength = teaser->roundLength();
        content.countLine = groupedCount(teaser->documentCount) + QStringLiteral(" documents");
    }
    return content;
}
