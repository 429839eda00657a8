#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class BibleJsonService;

// The one place where a feature gets verse text for an AI request. Only some texts may
// be sent; for any other reader translation the text comes from the translation that
// may be sent for it, and the note tells the AI which one that is.
//
// The text operations use the process's text service unless one is passed.
class AiSafeBibleText
{
public:
    // The abbreviation of the translation sent for the reader's translation.
    static QString labelFor(const QString &translationId);
    // Empty when the reader's own translation is sent; otherwise "The reader is in ESV,
    // which we may not send; quoted here from BSB.".
    static QString provenanceNote(const QString &translationId);

    // Verse text in the translation sent for the reader's translation. These pass on the
    // text service's failures.
    static Task<QString> verse(QString bookId, int chapter, QString translationId, int verse, BibleJsonService *texts = nullptr);
    // "3 <text> 4 <text> 5 <text>".
    static Task<QString> verseRange(
        QString bookId, int chapter, QString translationId, int lastVerse, int firstVerse, BibleJsonService *texts = nullptr);
    // The chapter's verses when they are already in memory, else none.
    static std::optional<QList<BibleVerseData>> chapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId, const BibleJsonService *texts = nullptr);

    // The text for an AI request about a reference: the text at hand when the reader's
    // translation may be sent as it is, else the verse or range read in the translation
    // that may be sent. Never fails: any error gives "".
    static Task<QString> textForReference(QString bookId, int chapter, QString textAtHand, QString translationId,
        std::optional<int> lastVerse, int verse, BibleJsonService *texts = nullptr);
};
