#pragma once

#include "features/ai_chat/domain/ai_chat_message.h"
#include "features/journal/application/suggested_sermons.h"
#include "models/detected_verse.h"
#include "models/screen_chat_context.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class BibleJsonService;

// Up to five sermon videos beside an assistant conversation that teach on what it is
// about: sermons on a chapter it names, then on a book it names, then sermons whose title
// holds a word of the user's recent questions. Each group is shuffled with the seed and
// spread over the sermons' sources, so the order holds while the caller keeps the seed.

struct SermonSuggestion
{
    SuggestedSermon sermon;
    // Why it is offered: a chapter of the conversation ("John 3") or a question word with
    // its first letter in upper case ("Forgiveness").
    QString label;

    bool operator==(const SermonSuggestion &) const = default;
};

struct SermonSuggestionInputs
{
    std::optional<ScreenChatContext> context;
    QSet<QString> dismissedUrls;
    // The video ids the journal already holds.
    QSet<QString> journalVideoIds;
    // Oldest first.
    QList<AiChatMessagePtr> messages;
    QList<SuggestedSermon> sermons;
    qint64 seed = 0;
};

// References come from the 8 newest distinct book-and-chapter mentions of the messages
// (newest message first, error notices skipped), then of the context's label and summary;
// keywords are up to 4 words of five or more ASCII letters, not stop words, of the 3
// newest user messages. A sermon without a video id, already in the journal or dismissed
// is never offered. Labels name chapters through the loaded indexes of `texts` (the
// process's by default).
QList<SermonSuggestion> suggestSermonsForConversation(const SermonSuggestionInputs &inputs, const BibleJsonService *texts = nullptr);

// The references a sermon is about: those of its passage, else those of its title.
QList<DetectedVerse> sermonRefs(const SuggestedSermon &sermon, const BibleJsonService *texts = nullptr);
// The verse references of the text, then one per chapter named without a verse ("Romans
// 8" as Romans 8:1); repeats are kept.
QList<DetectedVerse> sermonTitleRefs(const QString &text, const BibleJsonService *texts = nullptr);
