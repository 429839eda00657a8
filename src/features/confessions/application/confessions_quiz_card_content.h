#pragma once

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/quiz_teaser.h"

#include <QString>

#include <optional>

// What the confessions quiz card hands the shared teaser card: the browse page's full form
// and the reader's compact one.
struct ConfessionsQuizCardContent
{
    static inline const QString kTitle = QStringLiteral("Test your knowledge");
    static inline const QString kSubtitle = QStringLiteral("Complete the sentence from any creed, confession, or catechism.");
    static inline const QString kKicker = QStringLiteral("TODAY'S SENTENCE");
    static constexpr int kDefaultRoundLength = 8;

    QString title;
    QString subtitle;
    std::optional<QuizTeaser> teaser;
    int roundLength = kDefaultRoundLength;
    // "1,234 documents"; empty without a teaser.
    QString countLine;

    // The kicker is "TODAY'S SENTENCE · " and the document's title in capitals; in the
    // compact form, which sits inside the document's own reader, the section's label trimmed
    // in capitals takes the title's place, and a card without a label gives
    // "TODAY'S SENTENCE" alone.
    static ConfessionsQuizCardContent of(const std::optional<ConfessionQuizTeaser> &teaser, bool compact);
    static QString kickerOf(const ReviewCard &card, bool compact);

    bool operator==(const ConfessionsQuizCardContent &) const = default;
};
