/*
 * Reads trivia questions and their translations from JSON, writes them back, and derives the forms
 * in which a question is shown. A question is never changed in place: choosing a wording or
 * applying a translation returns a copy with the same id. Both rely on the number of wrong options
 * staying equal, and a translated copy shares its English question through a pointer to const.
 */
#include "models/trivia_question.h"

#include "utils/seeded_random.h"

int triviaDifficultyPlace(TriviaDifficulty difficulty)
{
    // The cast relies on the enum's order, and the stored "d" is built from it, so reordering the
    // values would change the files' meaning.
    return static_cast<int>(difficulty);
}

QString triviaDifficultyName(TriviaDifficulty difficulty)
{
    switch (difficulty) {
    case TriviaDifficulty::medium:
        return QStringLiteral("medium");
    case TriviaDifficulty::hard:
        return QStringLiteral("hard");
    // Easy shares the final return with any value outside the enum.
    case TriviaDifficulty::easy:
        break;
    }
    return QStringLiteral("easy");
}

TriviaQuestionText TriviaQuestionText::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "Spanish trivia text");
    TriviaQuestionText text;
    text.id = JsonRead::requiredString(json, "id");
    text.question = JsonRead::stringOr(json, "q", QString());
    text.answer = JsonRead::stringOr(json, "a", QString());
    text.explanation = JsonRead::stringOr(json, "x", QString());
    if (const Json *wrong = JsonRead::optionalList(json, "w")) {
        for (const Json &item : *wrong) {
            // Items that are not strings are turned into text here, whereas a question's own "w"
            // goes through `requiredStringList`.
            text.wrong.append(jsonText(item));
        }
    }
    return text;
}

Json TriviaQuestionText::toJson() const
{
    Json json{{"id", ss(id)}, {"q", ss(question)}, {"a", ss(answer)}, {"w", jsonStringList(wrong)}};
    if (!explanation.isEmpty()) {
        json["x"] = ss(explanation);
    }
    return json;
}

TriviaQuestion TriviaQuestion::fromJson(const QString &bookId, int chapter, const Json &json)
{
    JsonRead::requireObject(json, "trivia question");
    TriviaQuestion question;
    question.id = JsonRead::requiredString(json, "id");
    question.book = bookId;
    question.chapter = chapter;
    question.question = JsonRead::requiredString(json, "q");
    question.answer = JsonRead::requiredString(json, "a");
    question.wrong = JsonRead::requiredStringList(json, "w");
    for (const Json &verse : JsonRead::requiredList(json, "v")) {
        question.verses.append(int(JsonRead::asTruncatedInt(verse, "v")));
    }
    // Any value but 2 and 3, or none, is easy.
    const Json &difficulty = JsonRead::memberOrNull(json, "d");
    // Compared as a double, so 2.0 is medium but 2.5 is easy. A text such as "3" is not a number
    // and leaves the default, easy.
    if (difficulty.is_number()) {
        const double value = difficulty.get<double>();
        question.difficulty = value == 3 ? TriviaDifficulty::hard : value == 2 ? TriviaDifficulty::medium : TriviaDifficulty::easy;
    }
    question.explanation = JsonRead::stringOr(json, "x", QString());
    question.modernQuestion = JsonRead::optionalString(json, "qm");
    question.modernAnswer = JsonRead::optionalString(json, "am");
    question.modernWrong = JsonRead::optionalStringList(json, "wm");
    question.modernExplanation = JsonRead::optionalString(json, "xm");
    return question;
}

Json TriviaQuestion::toJson() const
{
    Json verseList = Json::array();
    for (const int verse : verses) {
        verseList.push_back(verse);
    }
    // Places count from 0 and "d" from 1: medium has place 1 and is written as 2, which `fromJson`
    // reads as medium again. `englishOriginal` is not written, so it does not survive a round
    // trip.
    Json json{{"id", ss(id)}, {"q", ss(question)}, {"a", ss(answer)}, {"w", jsonStringList(wrong)}, {"v", std::move(verseList)},
        {"d", triviaDifficultyPlace(difficulty) + 1}};
    if (!explanation.isEmpty()) {
        json["x"] = ss(explanation);
    }
    if (modernQuestion) {
        json["qm"] = ss(*modernQuestion);
    }
    if (modernAnswer) {
        json["am"] = ss(*modernAnswer);
    }
    if (modernWrong) {
        json["wm"] = jsonStringList(*modernWrong);
    }
    if (modernExplanation) {
        json["xm"] = ss(*modernExplanation);
    }
    return json;
}

QStringList TriviaQuestion::options(qint64 seed) const
{
    QStringList options{answer};
    options.append(wrong);
    // Mixing in the id lets questions under one session seed be shuffled differently. The id is
    // hashed rather than the text, so a modern or translated copy starts the generator from the
    // same value. A negative seed wraps to a large unsigned number, which is well defined.
    SeededRandom random(std::uint64_t(seed) ^ stableHash64(id));
    seededShuffle(options, random);
    return options;
}

bool TriviaQuestion::hasModern() const
{
    // `inWording` dereferences all three after this test. The modern explanation is not needed, as
    // it has a fallback there.
    return modernQuestion && modernAnswer && modernWrong && modernWrong->size() == wrong.size();
}

TriviaQuestion TriviaQuestion::inWording(bool modern) const
{
    if (!modern || !hasModern()) {
        return *this;
    }
    TriviaQuestion copy = *this;
    // The modern fields stay in the copy, so asking it for the modern wording again gives the same
    // texts.
    copy.question = *modernQuestion;
    copy.answer = *modernAnswer;
    copy.wrong = *modernWrong;
    copy.explanation = modernExplanation.value_or(explanation);
    copy.englishOriginal.reset();
    return copy;
}

TriviaQuestion TriviaQuestion::translated(const TriviaQuestionText &text) const
{
    // Three wrong options against two translated ones leave the question as it was. The ids are
    // not compared, so the caller must pass the text that belongs to this question.
    if (text.wrong.size() != wrong.size()) {
        return *this;
    }
    TriviaQuestion copy = *this;
    copy.question = text.question;
    copy.answer = text.answer;
    copy.wrong = text.wrong;
    if (!text.explanation.isEmpty()) {
        copy.explanation = text.explanation;
    }
    // The modern fields hold the wording of the untranslated question. Without them `hasModern` is
    // false, and `inWording` cannot switch the copy back out of its translation.
    copy.modernQuestion.reset();
    copy.modernAnswer.reset();
    copy.modernWrong.reset();
    copy.modernExplanation.reset();
    // Only the first translation copies the question; a later one shares the pointer already held,
    // so originals do not form a chain.
    copy.englishOriginal = englishOriginal ? englishOriginal : std::make_shared<const TriviaQuestion>(*this);
    return copy;
}

QString TriviaQuestion::reference(const QString &bookName) const
{
    QString text = bookName + QLatin1Char(' ') + QString::number(chapter);
    // This return must come before `front()` and `back()`, which need a non-empty list.
    if (verses.isEmpty()) {
        return text;
    }
    text += QLatin1Char(':') + QString::number(verses.front());
    // Gaps do not show: verses 14, 16 and 19 give "14–19".
    if (verses.back() != verses.front()) {
        text += QStringLiteral("–") + QString::number(verses.back());
    }
    return text;
}

bool TriviaQuestion::operator==(const TriviaQuestion &other) const
{
    // Two copies translated separately hold different pointers to equal originals, so the
    // pointed-to questions are compared too, through this same operator. A field added to the
    // struct must be added here by hand.
    const bool sameOriginal = englishOriginal == other.englishOriginal
        || (englishOriginal && other.englishOriginal && *englishOriginal == *other.englishOriginal);
    return sameOriginal && id == other.id && book == other.book && chapter == other.chapter && question == other.question
        && answer == other.answer && wrong == other.wrong && verses == other.verses && difficulty == other.difficulty
        && explanation == other.explanation && modernQuestion == other.modernQuestion && modernAnswer == other.modernAnswer
        && modernWrong == other.modernWrong && modernExplanation == other.modernExplanation;
}

bool modernWordingFor(const QString &translationId)
{
    const QString id = translationId.toLower();
    return id != QLatin1String("kjv") && id != QLatin1String("vulgate");
}
