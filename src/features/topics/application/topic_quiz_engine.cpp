/*
 * Chooses which cards a quiz round asks and builds a question for a card. pickTopicQuizRound deals
 * cards out of their decks; buildTopicQuizQuestion takes one item, shuffles the three question
 * kinds and tries their builders until one succeeds. The doctrine and proof-text builders draw
 * wrong options from the pool's other entries, while the verse builder waits for fetched text.
 * Each shuffling function makes its own generator from its seed, so the order of draws inside it
 * is part of the result: adding or moving a draw changes what a given seed asks.
 */
#include "features/topics/application/topic_quiz_engine.h"

#include "services/daily/daily_content_service.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/seeded_random.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kTopicDoctrinePrompt = QStringLiteral("Which doctrine is this passage cited for?");
const QString kTopicProofTextPrompt = QStringLiteral("Which passage do the confessions cite for this doctrine?");
const QString kTopicProofTextsSource = QStringLiteral("Confessional proof-texts");

} // namespace

QString topicQuizCitation(const TopicVerseRef &verse)
{
    return verse.citation();
}

QuizVerseRef topicQuizVerse(const TopicVerseRef &verse)
{
    return QuizVerseRef{verse.bookId, verse.chapter, verse.verse, verse.verse};
}

// Lets names be compared without regard to case, spaces or punctuation: "God's Grace" and "gods
// grace" both give "godsgrace". Accented letters are dropped, not converted, so a name made of
// such letters alone folds to "".
QString foldTopicName(const QString &name)
{
    QString folded;
    for (QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            folded += c;
        }
    }
    return folded;
}

QString topicQuizGist(const std::optional<QString> &description)
{
    QString text = description.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // "." splits only before white space: "St. Paul" splits, "3.16" does not.
    static const QRegularExpression clause(QStringLiteral("[;:(\u2014]|\\.\\s"));
    const QRegularExpressionMatch match = clause.match(text);
    if (match.hasMatch()) {
        text = text.left(match.capturedStart());
    }
    static const QRegularExpression trailing(QStringLiteral("[.\\s]+$"));
    text.remove(trailing);
    text = text.trimmed();
    if (text.size() <= 90) {
        return text;
    }
    // The search runs backwards from index 90, so at most 90 characters stay before the ellipsis.
    // With the last blank at 84 the text is cut to 84 characters; with it at 30, or with none
    // (-1), the cut falls at 90, even inside a word, because breaking at 30 would lose too much.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), 90);
    const QString cut = blank > 40 ? text.left(blank) : text.left(90);
    QString kept = cut;
    while (!kept.isEmpty() && kept.back().isSpace()) {
        kept.chop(1);
    }
    return kept + QStringLiteral("…");
}

QString topicProofTextNote(const TopicQuizEntry &entry, const TopicVerseRef &verse)
{
    if (verse.confessionCount < 1) {
        return {};
    }
    return QStringLiteral("cited by ") + QString::number(verse.confessionCount) + QStringLiteral(" confession")
        + (verse.confessionCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" for ") + entry.topic.name;
}

ReviewCard topicQuizPromptCard(const ReviewCard &card, const QString &prompt, const QString &source, const std::optional<QString> &extra)
{
    // Built field by field, so the card's own extra is not carried over. In a topic card that
    // extra is the citation, which is the very answer to a proof-text question.
    ReviewCard made;
    made.id = card.id;
    made.deck = card.deck;
    made.text = card.text;
    made.link = card.link;
    made.title = prompt;
    made.source = source;
    made.extra = extra;
    return made;
}

std::int64_t topicQuizSeed(const QString &text, std::optional<qint64> day)
{
    const qint64 ordinal = day.value_or(DailyContentService::dayOrdinal(QDate::currentDate()));
    const QByteArray bytes = (text + QLatin1Char('#') + QString::number(ordinal)).toUtf8();
    std::uint32_t hash = 2166136261u;
    for (char byte : bytes) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xE9 would otherwise widen
        // to 0xFFFFFFE9 and disturb the upper bits of the hash.
        hash ^= std::uint8_t(byte);
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the seed from 0 to 2^31 - 1, so the builders' casts to
    // std::uint64_t leave its value unchanged.
    return std::int64_t(hash & 0x7FFFFFFFu);
}

std::optional<SentenceExercise> buildTopicDoctrineExercise(
    const TopicQuizEntry &entry, const TopicVerseRef &verse, const QList<TopicQuizEntry> &others, std::int64_t seed)
{
    SeededRandom random{std::uint64_t(seed)};
    const QString answer = entry.topic.name.trimmed();
    if (answer.isEmpty()) {
        return std::nullopt;
    }
    const QString foldedAnswer = foldTopicName(answer);
    QSet<QString> seen{foldedAnswer};
    QMap<QString, QString> glosses;
    QStringList distractors;
    const QString key = topicVerseKeyOf(verse);
    QList<const TopicQuizEntry *> candidates;
    for (const TopicQuizEntry &other : others) {
        // A topic that cites the same verse would be a second right answer. The list holds
        // pointers into `others`, which must stay unchanged until the loop below has ended.
        if (other.topic.id != entry.topic.id && !other.verseKeys.contains(key)) {
            candidates.append(&other);
        }
    }
    seededShuffle(candidates, random);
    for (const TopicQuizEntry *candidate : candidates) {
        if (distractors.size() >= 3) {
            break;
        }
        const QString name = candidate->topic.name.trimmed();
        if (name.isEmpty()) {
            continue;
        }
        const QString folded = foldTopicName(name);
        // Containment is tested only when both folded names have four or more characters. For the
        // answer "Grace", "Common Grace" is refused because "commongrace" contains "grace"; for
        // "Sin", "Original Sin" stays, since short names are compared for equality alone.
        if (folded.size() > 3 && foldedAnswer.size() > 3) {
            if (folded.contains(foldedAnswer) || foldedAnswer.contains(folded)) {
                continue;
            }
        } else if (folded == foldedAnswer) {
            continue;
        }
        if (seen.contains(folded)) {
            continue;
        }
        seen.insert(folded);
        distractors.append(name);
        const QString gist = topicQuizGist(candidate->topic.description);
        if (!gist.isEmpty()) {
            glosses.insert(name, gist);
        }
    }
    if (distractors.size() < 3) {
        return std::nullopt;
    }
    const QString gist = topicQuizGist(entry.topic.description);
    if (!gist.isEmpty()) {
        glosses.insert(answer, gist);
    }
    QStringList options{answer};
    options += distractors;
    seededShuffle(options, random);
    SentenceExercise exercise;
    exercise.before = topicQuizCitation(verse) + QStringLiteral(" is cited by the Reformed confessions for ");
    exercise.after = QStringLiteral(".");
    exercise.answer = answer;
    exercise.options = options;
    exercise.glosses = glosses;
    exercise.verses = {topicQuizVerse(verse)};
    return exercise;
}

std::optional<SentenceExercise> buildTopicProofTextExercise(
    const TopicQuizEntry &entry, const TopicVerseRef &verse, const QList<TopicQuizEntry> &others, std::int64_t seed)
{
    SeededRandom random{std::uint64_t(seed)};
    const QString citation = topicQuizCitation(verse);
    QSet<QString> seenCitations{citation};
    QSet<QString> usedBooks{verse.bookId};
    QMap<QString, QString> glosses;
    QStringList distractors;
    struct Pair
    {
        const TopicQuizEntry *entry;
        const TopicVerseRef *verse;
    };
    QList<Pair> pairs;
    for (const TopicQuizEntry &other : others) {
        if (other.topic.id == entry.topic.id) {
            continue;
        }
        for (const TopicVerseRef &proof : other.proofTexts) {
            // Checked against all of the topic's verses, not just the one asked about, because
            // another of them among the options would also be a right answer.
            if (!entry.verseKeys.contains(topicVerseKeyOf(proof))) {
                pairs.append(Pair{&other, &proof});
            }
        }
    }
    seededShuffle(pairs, random);
    // The first pass takes at most one verse per book and none from the answer's book; the second
    // fills the places left open. For an answer in Romans and the pairs John 3:16, John 1:1, Acts
    // 2:38, the first pass takes John 3:16 and Acts 2:38, and the second adds John 1:1.
    for (int pass = 0; pass < 2 && distractors.size() < 3; ++pass) {
        for (const Pair &pair : pairs) {
            if (distractors.size() >= 3) {
                break;
            }
            if (pass == 0 && usedBooks.contains(pair.verse->bookId)) {
                continue;
            }
            const QString other = topicQuizCitation(*pair.verse);
            // A verse cited by several other topics is listed once for each; the first one taken
            // supplies the gloss and the rest are skipped here.
            if (seenCitations.contains(other)) {
                continue;
            }
            seenCitations.insert(other);
            usedBooks.insert(pair.verse->bookId);
            distractors.append(other);
            glosses.insert(other, QStringLiteral("cited for ") + pair.entry->topic.name);
        }
    }
    if (distractors.size() < 3) {
        return std::nullopt;
    }
    const QString note = topicProofTextNote(entry, verse);
    if (!note.isEmpty()) {
        glosses.insert(citation, note);
    }
    QStringList options{citation};
    options += distractors;
    seededShuffle(options, random);
    SentenceExercise exercise;
    exercise.before = QStringLiteral("The Reformed confessions cite ");
    exercise.after = QStringLiteral(" as a proof-text for ") + entry.topic.name + QStringLiteral(".");
    exercise.answer = citation;
    exercise.options = options;
    exercise.glosses = glosses;
    exercise.verses = {topicQuizVerse(verse)};
    return exercise;
}

Task<std::optional<SentenceExercise>> buildTopicVerseExercise(TopicQuizItem item, TopicVerseFetch fetch, std::int64_t seed)
{
    QString text;
    try {
        // The read is bound to a local: a task awaited as a temporary inside a conditional
        // is freed before its text is read (GCC 12).
        if (fetch) {
            auto reading = fetch(item.verse);
            text = co_await reading;
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[TopicQuiz] verse text not read: ") + errorMessage(error));
        co_return std::nullopt;
    }
    if (text.trimmed().isEmpty()) {
        co_return std::nullopt;
    }
    const std::optional<SentenceExercise> exercise
        = buildSentenceExercise(text, item.card.id + QLatin1Char('#') + QString::number(seed), StudyLanguage::en);
    if (!exercise) {
        co_return std::nullopt;
    }
    co_return exercise->copyWith({topicQuizVerse(item.verse)});
}

// Each builder starts a new generator from the same seed, so a kind that fails leaves no mark on
// the question of the next one. The verse text is fetched only if that kind's turn comes.
Task<TopicQuizQuestion> buildTopicQuizQuestion(TopicQuizItem item, TopicQuizPool pool, std::int64_t seed, TopicVerseFetch fetch)
{
    SeededRandom random{std::uint64_t(seed)};
    QList<TopicQuizKind> kinds{TopicQuizKind::proofText, TopicQuizKind::doctrine, TopicQuizKind::verse};
    seededShuffle(kinds, random);
    const QList<TopicQuizEntry> others = pool.othersThan(item.entry);
    for (TopicQuizKind kind : kinds) {
        switch (kind) {
        case TopicQuizKind::verse:
            if (std::optional<SentenceExercise> exercise = co_await buildTopicVerseExercise(item, fetch, seed)) {
                co_return TopicQuizQuestion{
                    topicQuizPromptCard(item.card, item.entry.topic.name, QStringLiteral("Proof-text"), topicQuizCitation(item.verse)),
                    exercise};
            }
            break;
        case TopicQuizKind::doctrine:
            if (std::optional<SentenceExercise> exercise = buildTopicDoctrineExercise(item.entry, item.verse, others, seed)) {
                co_return TopicQuizQuestion{topicQuizPromptCard(item.card, kTopicDoctrinePrompt, kTopicProofTextsSource), exercise};
            }
            break;
        case TopicQuizKind::proofText:
            if (std::optional<SentenceExercise> exercise = buildTopicProofTextExercise(item.entry, item.verse, others, seed)) {
                co_return TopicQuizQuestion{topicQuizPromptCard(item.card, kTopicProofTextPrompt, kTopicProofTextsSource), exercise};
            }
            break;
        }
    }
    co_return TopicQuizQuestion{item.card, std::nullopt};
}

// Groups card positions by deck, puts the due ones first in each group, then deals one card per
// group in turn. Cards A1 to A5 and B1 with a count of 4 give A1, B1, A2, A3, if that is their
// shuffled order, so a large topic can't crowd out a small one.
QList<ReviewCard> pickTopicQuizRound(
    const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue, std::int64_t seed, int count)
{
    if (cards.isEmpty() || count < 1) {
        return {};
    }
    SeededRandom random{std::uint64_t(seed)};
    // Cards by position, so that nothing is copied until the round is chosen.
    QHash<QString, qsizetype> deckIndex;
    QList<QList<qsizetype>> byDeck;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const auto found = deckIndex.constFind(cards[i].deck);
        if (found == deckIndex.constEnd()) {
            // Decks are numbered in order of first appearance. The hash serves for lookup alone,
            // because walking it could give another order and break the link between seed and
            // round.
            deckIndex.insert(cards[i].deck, byDeck.size());
            byDeck.append(QList<qsizetype>{i});
        } else {
            byDeck[*found].append(i);
        }
    }
    QList<QList<qsizetype>> groups;
    groups.reserve(byDeck.size());
    for (const QList<qsizetype> &members : byDeck) {
        QList<qsizetype> due;
        QList<qsizetype> later;
        for (qsizetype i : members) {
            (isDue && isDue(cards[i]) ? due : later).append(i);
        }
        // Shuffled apart and then joined, so chance decides within each part but due cards still
        // come first. Without an isDue function every card lands in `later`.
        seededShuffle(due, random);
        seededShuffle(later, random);
        groups.append(due + later);
    }
    seededShuffle(groups, random);
    QList<qsizetype> positions(groups.size(), 0);
    QSet<QString> chosenIds;
    QList<ReviewCard> chosen;
    bool progressed = true;
    while (chosen.size() < count && progressed) {
        progressed = false;
        for (qsizetype g = 0; g < groups.size() && chosen.size() < count; ++g) {
            while (positions[g] < groups[g].size()) {
                // The position moves on before the id is checked, so a repeated id is passed over
                // for good and the deck can still supply a card in this turn.
                const ReviewCard &card = cards[groups[g][positions[g]++]];
                if (!chosenIds.contains(card.id)) {
                    chosenIds.insert(card.id);
                    chosen.append(card);
                    progressed = true;
                    break;
                }
            }
        }
    }
    return chosen;
}
