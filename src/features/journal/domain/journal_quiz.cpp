/*
 * Converts quizzes between their stored JSON text and lists of checked questions. Decoding narrows
 * in steps, from text to JSON, to an object, to its items, and a question that fails its check is
 * dropped while the others stay. Encoding goes the other way and checks nothing, so it writes
 * whatever the structs hold.
 */
#include "features/journal/domain/journal_quiz.h"

#include "utils/errors.h"
#include "utils/log.h"

namespace {

QString journalQuizText(const Json &json, std::string_view key)
{
    return JsonRead::optionalString(json, key).value_or(QString()).trimmed();
}

QStringList journalQuizOptions(const Json &json)
{
    QStringList options;
    const Json *list = JsonRead::optionalList(json, "options");
    if (!list) {
        return options;
    }
    for (const Json &item : *list) {
        if (!item.is_string()) {
            continue;
        }
        const QString option = qs(item.get<std::string>()).trimmed();
        // Dropping an option moves the later ones up: ["A", " ", "B"] becomes ["A", "B"], where
        // answer 1 is "B".
        if (!option.isEmpty()) {
            options.append(option);
        }
    }
    return options;
}

} // namespace

Json JournalQuizQuestion::toJson() const
{
    return Json{{"question", ss(question)}, {"options", jsonStringList(options)}, {"answer", answer}, {"explanation", ss(explanation)},
        {"ref", ss(ref)}};
}

std::optional<JournalQuizQuestion> JournalQuizQuestion::fromJson(const Json &json)
{
    JournalQuizQuestion question;
    // Kept in 64 bits until the range check, so that a huge number cannot wrap into a valid index.
    qint64 answer = -1;
    try {
        JsonRead::requireObject(json, "question");
        question.question = journalQuizText(json, "question");
        question.options = journalQuizOptions(json);
        answer = JsonRead::truncatedIntOr(json, "answer", -1);
        question.explanation = journalQuizText(json, "explanation");
        question.ref = journalQuizText(json, "ref");
    } catch (const JsonDecodeError &) {
        return std::nullopt;
    }
    // Checked against the options that were kept: with three options of which one is blank, two
    // remain and an answer of 2 is rejected.
    if (question.question.isEmpty() || question.options.size() < 2 || answer < 0 || answer >= question.options.size()) {
        return std::nullopt;
    }
    question.answer = int(answer);
    return question;
}

Json JournalQuiz::toJson() const
{
    Json list = Json::array();
    for (const JournalQuizQuestion &question : questions) {
        list.push_back(question.toJson());
    }
    return Json{{"questions", std::move(list)}};
}

QString JournalQuiz::encode() const
{
    return toJsonString(toJson());
}

std::optional<JournalQuiz> JournalQuiz::fromJson(const Json &json)
{
    JournalQuiz quiz;
    // A missing "questions" reads as null, which is no array, and so ends as an empty quiz below.
    const Json &list = JsonRead::memberOrNull(json, "questions");
    if (list.is_array()) {
        for (const Json &item : list) {
            if (!item.is_object()) {
                continue;
            }
            if (std::optional<JournalQuizQuestion> question = JournalQuizQuestion::fromJson(item)) {
                quiz.questions.append(std::move(*question));
            }
        }
    }
    // None rather than an empty quiz, so a caller that gets a quiz from here can count on a first
    // question.
    if (quiz.questions.isEmpty()) {
        return std::nullopt;
    }
    return quiz;
}

std::optional<JournalQuiz> JournalQuiz::decode(const std::optional<QString> &stored)
{
    if (!stored || stored->trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json json;
    try {
        json = parseJson(*stored);
    } catch (const FormatError &error) {
        debugPrint(QStringLiteral("[JournalQuiz] unreadable quiz: ") + errorMessage(error));
        return std::nullopt;
    }
    // Text such as [1] parses as JSON but holds no quiz; it is turned down without a log line.
    if (!json.is_object()) {
        return std::nullopt;
    }
    return fromJson(json);
}
