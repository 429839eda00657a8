#include "features/confessions/application/confession_quiz_cards.h"

#include "features/review/application/quiz_teaser.h"
#include "utils/seeded_random.h"

namespace {

const QString kCardPrefix = QStringLiteral("catechism:");

// The section's own title, else its chapter's title, else the chapter's label.
QString quizHeading(const ConfessionChapter &chapter, const ConfessionSection &section)
{
    for (const QString &candidate : {section.title, chapter.title, chapter.label}) {
        const QString trimmed = candidate.trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return {};
}

} // namespace

QList<ReviewCard> confessionQuizCards(const ConfessionDocument &document)
{
    QList<ReviewCard> cards;
    if (!isQuizzableConfessionKind(document.meta.kind)) {
        return cards;
    }
    const QString &documentId = document.meta.id;
    const QString deck = kCardPrefix + documentId;
    for (const ConfessionChapter &chapter : document.chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            // The quiz asks the modern wording whenever there is one, whatever the reader shows.
            const QString text = section.bodyText(true).trimmed();
            const QString title = quizHeading(chapter, section);
            if (text.isEmpty() || title.isEmpty()) {
                continue;
            }
            ReviewCard card;
            card.id = deck + QLatin1Char(':') + section.id;
            card.deck = deck;
            card.title = title;
            card.text = text;
            if (!section.label.isEmpty()) {
                card.extra = section.label;
            }
            card.link = QStringLiteral("/confessions/") + documentId + QStringLiteral("?section=") + section.id;
            card.source = document.meta.title;
            cards.append(std::move(card));
        }
    }
    return cards;
}

QList<ReviewCard> pickConfessionQuizRound(
    const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &card)> &isDue, std::uint64_t seed, int count)
{
    QList<ReviewCard> round;
    if (cards.isEmpty() || count < 1) {
        return round;
    }
    // Decks in the order they first appear, each with its cards in order.
    QList<QString> deckOrder;
    QList<QList<const ReviewCard *>> due;
    QList<QList<const ReviewCard *>> rest;
    for (const ReviewCard &card : cards) {
        qsizetype group = deckOrder.indexOf(card.deck);
        if (group < 0) {
            group = deckOrder.size();
            deckOrder.append(card.deck);
            due.append(QList<const ReviewCard *>());
            rest.append(QList<const ReviewCard *>());
        }
        (isDue && isDue(card) ? due : rest)[group].append(&card);
    }

    // One generator for the whole round, drawn in a fixed order: each group's due cards,
    // then its others, group by group, then the order of the groups.
    SeededRandom random(seed);
    QList<QList<const ReviewCard *>> groups;
    groups.reserve(deckOrder.size());
    for (qsizetype i = 0; i < deckOrder.size(); ++i) {
        seededShuffle(due[i], random);
        seededShuffle(rest[i], random);
        groups.append(due[i] + rest[i]);
    }
    seededShuffle(groups, random);

    for (qsizetype pass = 0; round.size() < count; ++pass) {
        bool took = false;
        for (const QList<const ReviewCard *> &group : std::as_const(groups)) {
            if (pass < group.size()) {
                round.append(*group.at(pass));
                took = true;
                if (round.size() == count) {
                    break;
                }
            }
        }
        if (!took) {
            break;
        }
    }
    return round;
}

std::optional<ConfessionQuizTeaser> pickConfessionQuizTeaser(
    const QDateTime &now, int documentCount, const QList<ReviewCard> &cards, const QList<ReviewCard> &pool)
{
    return pickDailyTeaser<ReviewCard, ConfessionQuizTeaser>(
        pool, now.toLocalTime().date(), [&](const ReviewCard &card, qint64 dayIndex) -> std::optional<ConfessionQuizTeaser> {
            std::optional<SentenceExercise> exercise
                = buildSentenceExercise(card.text, card.id + QLatin1Char('#') + QString::number(dayIndex), StudyLanguage::en, card.title);
            if (!exercise) {
                return std::nullopt;
            }
            return ConfessionQuizTeaser{card, std::move(*exercise), cards, documentCount};
        });
}

std::optional<ConfessionQuizTeaser> buildConfessionQuizTeaser(
    const QDateTime &now, const QList<ConfessionDocument> &listed, const QList<ConfessionDocument> &featured)
{
    QList<ReviewCard> cards;
    for (const ConfessionDocument &document : listed) {
        cards.append(confessionQuizCards(document));
    }
    QList<ReviewCard> pool;
    for (const ConfessionDocument &document : featured) {
        pool.append(confessionQuizCards(document));
    }
    if (pool.isEmpty()) {
        pool = cards;
    }
    return pickConfessionQuizTeaser(now, int(listed.size()), cards, pool);
}

std::optional<ConfessionQuizTeaser> buildConfessionReaderQuizTeaser(const ConfessionDocument &document, const QDateTime &now)
{
    const QList<ReviewCard> cards = confessionQuizCards(document);
    const QList<ReviewCard> pool = cards.size() >= 5 ? cards.mid(1) : cards;
    return pickConfessionQuizTeaser(now, 1, cards, pool);
}
