#pragma once

#include "features/bible/domain/marks/mark_draft.h"
#include "models/markup.h"
#include "utils/task.h"

#include <QObject>
#include <QString>

#include <optional>

class BibleStudyStore;

// The active reader's marks as the mark picker edits them. The reader screen's verse
// marks (BibleScreenVerseMarks) are the one kind; they stand here while their reader is
// the active one, so that the picker reaches them without the screen.
class ReaderMarks : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Where the reader's word selection starts and ends, when it lies in one chapter.
    struct WordBounds
    {
        int startVerse = 0;
        int startWord = 0;
        int endVerse = 0;
        int endWord = 0;
    };

    // The active reader's marks; null while no reader is active.
    static ReaderMarks *active();
    static void setActive(ReaderMarks *marks);

    virtual BibleStudyStore &study() const = 0;
    // The same id again does nothing (the pulse runs on, a preview stays).
    virtual void setSelectedMark(const std::optional<QString> &id) = 0;
    // None until the word study answers, and when no words are selected.
    virtual std::optional<WordBounds> currentWordBounds() const = 0;
    // The marked words' text over the verses on screen, glued punctuation included.
    virtual QString markQuoteFor(const QString &bookId, int chapter, std::optional<int> endWord, std::optional<int> startWord,
        int lastVerse, int firstVerse) const = 0;
    virtual Task<> saveReaderMark(QString bookId, int chapter, MarkDraft draft, std::optional<int> endWord,
        std::optional<Markup> existing, std::optional<int> startWord, QString translationId, int lastVerse, int firstVerse)
        = 0;
    virtual Task<> removeReaderMark(QString id) = 0;
    virtual void previewMarkMotion(const QString &id, MarkupAnimation animation) = 0;
    virtual void clearMarkMotionPreview() = 0;
};
