#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"
#include "models/letters/letter_scripture_ref.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Everything the letter reader shows of one letter, made once per page. The anchors are
// the page's own (their keys belong to its views); they are made from `body` after the load.
struct LetterReaderData
{
    std::optional<Letter> letter;
    std::optional<LetterBody> body;
    QList<LetterScriptureRef> refs;
    QStringList topicIds;
    std::optional<QString> portraitPath;

    bool found() const { return letter.has_value(); }
};

// The first letter of the library with this id.
std::optional<Letter> findLetterInLibrary(const LetterLibrary &library, const QString &id);

// What the load awaits, in its order. The reader screen hands in the app's letter services
// and the user's stores; tests hand in fakes.
struct LetterReaderLoadSteps
{
    std::function<Task<LetterLibrary>()> loadCatalog;
    std::function<Task<LetterLibrary>()> loadCatalogFull;
    std::function<Task<>(QString)> recordRecent;
    std::function<Task<>()> initializeLinks;
    std::function<Task<>()> initializeTags;
    std::function<Task<std::optional<LetterBody>>(Letter)> loadBody;
    // The topic associations' letter map once loaded: none, or a map, possibly empty.
    std::function<Task<std::optional<QHash<QString, QStringList>>>()> topicAssociations;
};

// The topics of the letter: a present, non-empty association map gives this letter's entry
// (or none), even when the library has topics for it; otherwise the library's.
QStringList letterReaderTopicIds(
    const std::optional<QHash<QString, QStringList>> &associations, const LetterLibrary &library, const QString &letterId);

// Loads the letter, strictly in order: the installed library, then (when not found there)
// the full catalogue; not found ends there, the recent list untouched. Then the recent
// list, the user's links and tags, the body, the library's references of the letter, its
// topics and its portrait. A step that throws ends in the not-found value. `alive` is asked
// after every await: once false, nothing further runs and the not-found value comes back.
Task<LetterReaderData> loadLetterReaderData(LetterReaderLoadSteps steps, QString letterId, std::function<bool()> alive);
