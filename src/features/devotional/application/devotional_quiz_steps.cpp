/*
 * Turns a devotional step's link into a quiz round and tracks the reader's way through it. The
 * loaders parse the link, fill in the sources the caller left empty, and build a lexicon, topic or
 * confession round seeded with the day's ordinal. The lexicon and topic loaders log a failed build
 * and return no round, while the confession loader falls back to a default document and then to an
 * empty list. The `of...` converters bring the three kinds into one shape, which the round state
 * steps through as grades are recorded.
 */
#include "features/devotional/application/devotional_quiz_steps.h"

#include "constants/bible_translations.h"
#include "features/confessions/application/confession_quiz_cards.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/review/application/review_store.h"
#include "services/bible/bible_text_source.h"
#include "services/daily/daily_content_service.h"

#include <QDebug>
#include <QSet>
#include <QUrlQuery>

#include <exception>

namespace DevotionalQuizSteps {

QString countLine(int correct, int total)
{
    return QString::number(correct) + QStringLiteral(" of ") + QString::number(total) + QStringLiteral(" right");
}

// The perfect line is used whenever the two numbers are equal, so 3 of 3 gets it and so would 0 of
// 0; 2 of 3 gets the sentence about Review.
QString closingLine(int correct, int total, const QString &perfectLine)
{
    if (correct == total) {
        return perfectLine + QStringLiteral(" Continue when ready.");
    }
    return QStringLiteral("The ones you missed come back in Review. Continue when ready.");
}

} // namespace DevotionalQuizSteps

namespace {

std::optional<int> quizStepIntParam(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key)) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = query.queryItemValue(key).trimmed().toInt(&ok);
    // A value that is not a whole number counts as missing, the same as an absent key. "16" with
    // spaces around it reads as 16, while "16a" gives none. The range is not checked, so 0 and
    // negative numbers pass through.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Absent and empty are kept apart: "doc=" gives an empty string, not none, so a later `value_or`
// will not replace it.
std::optional<QString> quizStepTextParam(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key)) {
        return std::nullopt;
    }
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// Falls back to "kjv" both when no source function is set and when the function returns an empty
// id.
QString quizStepTranslation(const std::function<QString()> &source)
{
    const QString id = source ? source() : QString();
    return id.isEmpty() ? QStringLiteral("kjv") : id;
}

// The id and the verse are copied into the coroutine frame, but the text source is a bare pointer
// and must outlive the read.
Task<QString> quizStepVerseText(BibleTextSource *text, QString translationId, TopicVerseRef verse)
{
    auto reading = text->getVerse(verse.bookId, verse.chapter, verse.verse, translationId);
    co_return co_await reading;
}

// The document's quiz cards; none when it does not load or has no quizzable section.
Task<std::optional<QList<ReviewCard>>> quizStepConfessionCards(DevotionalConfessionLoader load, QString documentId)
{
    try {
        auto loading = load(documentId);
        const ConfessionDocument document = co_await loading;
        co_return confessionQuizCards(document);
    } catch (const std::exception &error) {
        qWarning().noquote() << "[DevotionalQuiz] could not quiz on" << documentId << ":" << error.what();
        co_return std::nullopt;
    }
}

} // namespace

// A link without a readable query gives params with every field empty. The loaders accept that:
// they then build a round without passage cards, or use the default confession.
DevotionalQuizLinkParams DevotionalQuizLinkParams::of(const QString &link)
{
    DevotionalQuizLinkParams params;
    const std::optional<QUrlQuery> query = devotionalLinkQuery(link);
    if (!query) {
        return params;
    }
    params.book = quizStepTextParam(*query, QStringLiteral("book"));
    params.chapter = quizStepIntParam(*query, QStringLiteral("chapter"));
    params.verse = quizStepIntParam(*query, QStringLiteral("verse"));
    params.doc = quizStepTextParam(*query, QStringLiteral("doc"));
    return params;
}

DevotionalQuizStepRound DevotionalQuizStepRound::ofLexicon(const DevotionalLexiconQuizRound &round)
{
    DevotionalQuizStepRound step;
    step.cards = round.cards;
    for (const ReviewCard &card : round.cards) {
        // `value` gives an empty exercise for a card with no entry, so questions and cards stay
        // the same length and in the same order.
        step.questions.append(DevotionalQuizQuestion{card, round.exercises.value(card.id)});
    }
    return step;
}

DevotionalQuizStepRound DevotionalQuizStepRound::ofTopic(const DevotionalTopicQuizRound &round)
{
    DevotionalQuizStepRound step;
    step.cards = round.cards;
    for (const ReviewCard &card : round.cards) {
        const auto found = round.questions.constFind(card.id);
        if (found == round.questions.constEnd()) {
            step.questions.append(DevotionalQuizQuestion{card, std::nullopt});
            continue;
        }
        // The question may carry its own version of the card, which is shown if it has an id.
        // `step.cards` keeps the round's card, so `currentQuestion` and `currentCard` can return
        // different cards at the same index.
        const ReviewCard &shown = found->card.id.isEmpty() ? card : found->card;
        step.questions.append(DevotionalQuizQuestion{shown, found->exercise});
    }
    return step;
}

DevotionalQuizStepRound DevotionalQuizStepRound::ofConfession(const QList<ReviewCard> &cards)
{
    DevotionalQuizStepRound step;
    step.cards = cards;
    for (const ReviewCard &card : cards) {
        // The quiz view cuts the sentence from the card itself.
        step.questions.append(DevotionalQuizQuestion{card, std::nullopt});
    }
    return step;
}

// A set `today` pins the day. Without it the clock is read on each call, so the loaders ask once
// and use that one value as the seed for the whole round.
std::int64_t DevotionalQuizStepSources::dayOrdinal() const
{
    return DailyContentService::dayOrdinal(today.value_or(QDate::currentDate()));
}

ReviewStore &DevotionalQuizStepSources::reviewStore() const
{
    return review ? *review : ReviewStore::instance();
}

DevotionalTelemetry &DevotionalQuizStepSources::telemetryHub() const
{
    return telemetry ? *telemetry : DevotionalTelemetry::instance();
}

// Uses the devotional translation and passes book, chapter and verse on as they were found,
// missing or not. No value means the build threw, which differs from a round that has no cards.
Task<std::optional<DevotionalLexiconQuizRound>> loadDevotionalLexiconQuiz(QString link, DevotionalQuizStepSources sources)
{
    const DevotionalQuizLinkParams params = DevotionalQuizLinkParams::of(link);
    const QString translationId = resolveAnalysisTranslation(quizStepTranslation(sources.devotionalTranslationId));
    DevotionalQuizRoundDeps deps = sources.rounds;
    // A store set in the round deps wins; otherwise the one from the sources is used, so the round
    // does not go straight to the global store past the caller's choice.
    if (!deps.review) {
        deps.review = &sources.reviewStore();
    }
    try {
        auto building
            = buildDevotionalLexiconQuizRound(params.book, params.chapter, sources.dayOrdinal(), translationId, params.verse, deps);
        co_return co_await building;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[DevotionalQuiz] lexicon round failed:" << error.what();
        co_return std::nullopt;
    }
}

Task<std::optional<DevotionalTopicQuizRound>> loadDevotionalTopicQuiz(QString link, DevotionalQuizStepSources sources)
{
    const DevotionalQuizLinkParams params = DevotionalQuizLinkParams::of(link);
    // The reader's own translation, not the devotional one: the proof texts read as the
    // reader reads them elsewhere.
    const QString translationId = resolveAnalysisTranslation(quizStepTranslation(sources.readerTranslationId));
    const QList<Topic> topics = sources.topics ? sources.topics() : QList<Topic>();
    BibleTextSource *text = sources.text ? sources.text : &BibleTextSource::app();
    // Captures the pointer and the id by value, so the copies handed on to the question builders
    // do not refer back to this function's locals.
    const TopicVerseFetch fetch = [text, translationId](TopicVerseRef verse) { return quizStepVerseText(text, translationId, verse); };
    DevotionalQuizRoundDeps deps = sources.rounds;
    if (!deps.review) {
        deps.review = &sources.reviewStore();
    }
    try {
        auto building = buildDevotionalTopicQuizRound(sources.dayOrdinal(), params.book, params.chapter, topics, fetch, deps);
        co_return co_await building;
    } catch (const std::exception &error) {
        qWarning().noquote() << "[DevotionalQuiz] topic round failed:" << error.what();
        co_return std::nullopt;
    }
}

// Loads the linked document's cards, then picks up to three with the due ones marked by a
// predicate. An empty list means there is nothing to quiz on.
Task<QList<ReviewCard>> loadDevotionalConfessionQuiz(QString link, DevotionalQuizStepSources sources)
{
    const DevotionalQuizLinkParams params = DevotionalQuizLinkParams::of(link);
    const QString documentId = params.doc.value_or(DevotionalQuizSteps::kDefaultConfession);
    const DevotionalConfessionLoader load
        = sources.loadDocument ? sources.loadDocument : DevotionalConfessionLoader(loadDevotionalLibraryDocument);

    auto first = quizStepConfessionCards(load, documentId);
    std::optional<QList<ReviewCard>> cards = co_await first;
    // The default document is tried only when the first gave no cards value and was not itself the
    // default, which avoids loading the same document twice. An unknown or empty "doc" in the link
    // ends up here when its load throws.
    if (!cards && documentId != DevotionalQuizSteps::kDefaultConfession) {
        auto fallback = quizStepConfessionCards(load, DevotionalQuizSteps::kDefaultConfession);
        cards = co_await fallback;
    }
    if (!cards || cards->isEmpty()) {
        co_return QList<ReviewCard>();
    }

    ReviewStore &review = sources.reviewStore();
    // The store has to be loaded before `dueCards` is asked, as in the other two rounds.
    if (!review.isLoaded()) {
        auto initializing = review.initialize();
        co_await initializing;
    }
    QSet<QString> due;
    for (const ReviewCard &card : review.dueCards(*cards)) {
        due.insert(card.id);
    }
    const std::uint64_t seed = std::uint64_t(sources.dayOrdinal());
    co_return pickConfessionQuizRound(
        *cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, seed, 3);
}

// Ends loading even when there is no round, so a failed load does not leave the state waiting. The
// index and the score are not reset here.
void DevotionalQuizRoundState::setRound(std::optional<DevotionalQuizStepRound> round)
{
    m_round = std::move(round);
    m_loading = false;
}

std::optional<DevotionalQuizQuestion> DevotionalQuizRoundState::currentQuestion() const
{
    // After the last grade the index equals the list's size, so a finished round gives no
    // question, the same as a missing one.
    if (!m_round || m_index >= m_round->questions.size()) {
        return std::nullopt;
    }
    return m_round->questions.at(m_index);
}

std::optional<ReviewCard> DevotionalQuizRoundState::currentCard() const
{
    if (!m_round || m_index >= m_round->cards.size()) {
        return std::nullopt;
    }
    return m_round->cards.at(m_index);
}

// Moves on one card whether the answer was right or wrong, and returns true only on the grade that
// finishes the round. With a count of 3, the grades right, wrong, right return false, false, true
// and leave 2 correct; a fourth call returns false because `m_completed` is set. A missing or
// empty round never reports completion. A caller can thus hang its once-only work on the result.
bool DevotionalQuizRoundState::recordGrade(bool right)
{
    if (right) {
        ++m_correct;
    }
    ++m_index;
    if (m_round && !m_round->cards.isEmpty() && m_index >= count() && !m_completed) {
        m_completed = true;
        return true;
    }
    return false;
}
