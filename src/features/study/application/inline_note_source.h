#pragma once

#include "utils/task.h"

#include <QString>

#include <optional>

class BibleStudyStore;
class BibleTextSource;

// The note an inline note editor edits. `load` gives its stored content ("" when there is
// no note yet); `save` writes new content with the title derived from it (none for empty
// content) and leaves to the store what empty content means (a study or verse note is
// removed, a journal entry keeps its title). A save changes memory and writes the
// preference store before it first waits, so one started as the editor closes is kept;
// it touches no member of the source after that first step.
class InlineNoteSource
{
public:
    virtual ~InlineNoteSource() = default;

    virtual QString load(const BibleStudyStore &store) const = 0;
    virtual Task<> save(BibleStudyStore &store, QString content, std::optional<QString> title) const = 0;
};

// The note of a stored study passage.
class PassageNoteSource final : public InlineNoteSource
{
public:
    explicit PassageNoteSource(QString passageId);

    const QString &passageId() const { return m_passageId; }
    QString load(const BibleStudyStore &store) const override;
    Task<> save(BibleStudyStore &store, QString content, std::optional<QString> title) const override;

private:
    QString m_passageId;
};

// The note of a verse range: the note of the stored passage of exactly that range. The
// first words written create the passage in the range's translation; blank content for a
// range without a passage writes nothing.
class RangeNoteSource final : public InlineNoteSource
{
public:
    // `text` builds a missing passage; null: the store's text source.
    RangeNoteSource(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId, BibleTextSource *text = nullptr);

    QString load(const BibleStudyStore &store) const override;
    Task<> save(BibleStudyStore &store, QString content, std::optional<QString> title) const override;

private:
    QString m_bookId;
    int m_chapter;
    int m_firstVerse;
    int m_lastVerse;
    QString m_translationId;
    BibleTextSource *m_text;
};

// The verse note the verse shows first.
class VerseNoteSource final : public InlineNoteSource
{
public:
    VerseNoteSource(QString bookId, int chapter, int verse);

    QString load(const BibleStudyStore &store) const override;
    Task<> save(BibleStudyStore &store, QString content, std::optional<QString> title) const override;

private:
    QString m_bookId;
    int m_chapter;
    int m_verse;
};
