#pragma once

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/quiz_teaser.h"
#include "models/confession_document.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

class ReviewStore;

// The reader's teaser of its document, held for the local day: asked again with the same
// document on the same day it answers the teaser it built, and builds anew for another
// document or on the first ask after midnight.
class ConfessionReaderQuizTeaserCache
{
public:
    // The local date's year, month and day joined by "-", not zero-filled ("2026-3-5"): it
    // only tells one day from the next and is never stored.
    static QString dayKey(const QDate &localDate);

    // `now` is taken in the machine's zone.
    const std::optional<ConfessionQuizTeaser> &teaserFor(const ConfessionDocument &document, const QDateTime &now);
    // How many times a teaser was built.
    int builds() const { return m_builds; }

private:
    std::optional<ConfessionDocument> m_document;
    QString m_dayKey;
    std::optional<ConfessionQuizTeaser> m_teaser;
    int m_builds = 0;
};

// The due and learned counts of the teaser's cards in the review store now; both 0
// without a teaser.
QuizProgress confessionQuizProgress(const ReviewStore &review, const std::optional<ConfessionQuizTeaser> &teaser, const QDateTime &now);
