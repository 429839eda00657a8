/*
 * Gathers what the reader page shows by awaiting the caller's steps one after another, all of them
 * keyed to the letter found first. The inner coroutine holds the sequence and the outer one turns
 * a std::exception into an empty value. An abandoned load and an absent letter give that same
 * empty value, so a caller can tell success only through found().
 */
#include "features/letters/application/letter_reader_data.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcLetterReader, "vellumar.letters.reader")

std::optional<Letter> findLetterInLibrary(const LetterLibrary &library, const QString &id)
{
    for (const auto &letter : library.letters) {
        if (letter.id == id) {
            return letter;
        }
    }
    return std::nullopt;
}

QStringList letterReaderTopicIds(
    const std::optional<QHash<QString, QStringList>> &associations, const LetterLibrary &library, const QString &letterId)
{
    if (associations && !associations->isEmpty()) {
        return associations->value(letterId);
    }
    return library.topicsByLetter.value(letterId);
}

namespace {

// The arguments are taken by value, since the coroutine's frame must keep them across each
// suspension.
Task<LetterReaderData> loadLetterReaderDataSteps(LetterReaderLoadSteps steps, QString letterId, std::function<bool()> alive)
{
    LetterReaderData data;
    LetterLibrary library = co_await steps.loadCatalog();
    if (!alive()) {
        co_return LetterReaderData{};
    }
    auto letter = findLetterInLibrary(library, letterId);
    if (!letter) {
        // Replaces the whole library, so that the references, topics and portrait below come from
        // the catalogue in which the letter was found.
        library = co_await steps.loadCatalogFull();
        if (!alive()) {
            co_return LetterReaderData{};
        }
        letter = findLetterInLibrary(library, letterId);
    }
    if (!letter) {
        co_return LetterReaderData{};
    }
    co_await steps.recordRecent(letter->id);
    if (!alive()) {
        co_return LetterReaderData{};
    }
    co_await steps.initializeLinks();
    if (!alive()) {
        co_return LetterReaderData{};
    }
    co_await steps.initializeTags();
    if (!alive()) {
        co_return LetterReaderData{};
    }
    data.body = co_await steps.loadBody(*letter);
    if (!alive()) {
        co_return LetterReaderData{};
    }
    for (const auto &ref : library.scriptureRefs) {
        if (ref.letterId == letter->id) {
            data.refs.append(ref);
        }
    }
    const auto associations = co_await steps.topicAssociations();
    if (!alive()) {
        co_return LetterReaderData{};
    }
    data.topicIds = letterReaderTopicIds(associations, library, letter->id);
    data.portraitPath = library.portraitPathForLetter(letter->id);
    // Moved only now, because the lines above still read the letter's id.
    data.letter = std::move(letter);
    co_return data;
}

} // namespace

Task<LetterReaderData> loadLetterReaderData(LetterReaderLoadSteps steps, QString letterId, std::function<bool()> alive)
{
    try {
        // Awaited inside the try: handing back the task unawaited would let a step's exception
        // pass this handler.
        co_return co_await loadLetterReaderDataSteps(std::move(steps), std::move(letterId), std::move(alive));
    } catch (const std::exception &error) {
        // No data: the page says the letter was not found.
        qCWarning(lcLetterReader) << "letter load failed:" << error.what();
    }
    co_return LetterReaderData{};
}
