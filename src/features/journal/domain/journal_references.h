#pragma once

#include "features/lexicon/application/morphology_decoder.h"
#include "utils/json.h"
#include "utils/json_tape.h"

#include <QList>
#include <QString>

#include <optional>

// What a processed sermon used, as the ingest stores it on the entry's `references` field:
// one JSON text, the references envelope
//   {"mainText": "...", "items": [...], "citations": [...], "words": [...], "topics": [...]}
// whose objects stay exactly as the backend sent them. Every reader here is tolerant: an
// envelope that cannot be read gives empty lists, never an error.

// How the speaker used a passage; wire names "quoted", "referenced", "turn_to", "suggested".
enum class ReferenceKind { quoted, referenced, turnTo, suggested, other };

// What kind of work a citation names; the wire name is the value's name.
enum class CitationKind { letter, book, sermon, commentary, confession, quote, other };

// A moment in a recording as whole minutes, a colon and two-digit seconds, no hour part
// (3725 gives "62:05"); empty when there is none.
QString journalMomentLabel(const std::optional<qint64> &seconds);

// One Scripture passage of an entry: an envelope item, or a Bible embed of its note.
struct JournalReference
{
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    // Equal to verseStart for one verse.
    int verseEnd = 0;
    // An item's "ref" text trimmed, or an embed's label.
    QString label;
    // An embed's stored verse text; empty for an item.
    QString snapshot;
    ReferenceKind kind = ReferenceKind::other;
    QString gloss;
    // Seconds into the recording; none for an embed.
    std::optional<qint64> timestamp;

    // "john|3|16|18": the same passage has the same key.
    QString key() const;
    // The label without its last " (…)" part ("John 3:16 (KJV)" gives "John 3:16").
    QString shortLabel() const;
    // The short label without a trailing "chapter:verse" or "chapter:verse-verse".
    QString bookName() const;
    // The gloss, else the snapshot.
    QString detail() const;
    QString timestampLabel() const { return journalMomentLabel(timestamp); }

    // The envelope text of the ingest's lists, or none when items, citations, words and
    // topics are all empty (a main text alone makes none). "items" is always written, the
    // other three only when they hold something.
    static std::optional<QString> encodeEnvelope(const QString &mainText, const QList<Json> &items, const QList<Json> &citations,
        const QList<Json> &topics, const QList<Json> &words);
    // The passages of the note's Bible embeds in document order, unique by key; none for
    // plain-text content.
    static QList<JournalReference> fromNoteContent(const std::optional<QString> &content);

    bool operator==(const JournalReference &) const = default;

private:
    friend struct JournalReferenceSet;

    // None when "ref" does not parse; throws JsonDecodeError for a member of another type.
    static std::optional<JournalReference> _fromItem(const JsonTapeValue &item);
    // The passage of a reference text with nothing else known of it.
    static std::optional<JournalReference> _fromRef(const QString &ref);
    static ReferenceKind _kindFromName(const QString &name);
};

// The passages an entry shows: its envelope's items in first-seen order, unique by key,
// and the main text's passage.
struct JournalReferenceSet
{
    QList<JournalReference> items;
    std::optional<JournalReference> main;

    // The envelope's set when it has items; otherwise the note's Bible embeds without a
    // main passage. Never fails.
    static JournalReferenceSet forEntry(const std::optional<QString> &content, const std::optional<QString> &envelope);

    bool operator==(const JournalReferenceSet &) const = default;

private:
    // None for a missing, blank or unreadable envelope.
    static std::optional<JournalReferenceSet> _fromEnvelope(const std::optional<QString> &envelope);
};

// An author and work the speaker cited; unique in a list by author and work, case kept.
struct JournalCitation
{
    QString author;
    QString work;
    CitationKind kind = CitationKind::other;
    QString gloss;
    std::optional<qint64> timestamp;

    // "Author — Work", or the author alone.
    QString displayTitle() const;
    QString timestampLabel() const { return journalMomentLabel(timestamp); }

    // The envelope's "citations" in order; empty when there are none or the envelope cannot
    // be read.
    static QList<JournalCitation> listFromEnvelope(const std::optional<QString> &envelope);

    bool operator==(const JournalCitation &) const = default;

private:
    friend struct JournalEnvelopeLists;
    static std::optional<JournalCitation> _fromItem(const JsonTapeValue &item);
    static CitationKind _kindFromName(const QString &name);
};

// A topic the sermon taught; unique in a list by its name in lower case.
struct JournalTopic
{
    QString topic;
    QString gloss;
    std::optional<qint64> timestamp;

    QString timestampLabel() const { return journalMomentLabel(timestamp); }

    static QList<JournalTopic> listFromEnvelope(const std::optional<QString> &envelope);

    bool operator==(const JournalTopic &) const = default;

private:
    friend struct JournalEnvelopeLists;
    static std::optional<JournalTopic> _fromItem(const JsonTapeValue &item);
};

// An original-language word the sermon studied, as the backend wrote it (a Strong's id or
// the word itself); unique in a list by the word in lower case and its language.
struct JournalLexeme
{
    QString word;
    LexemeLanguage language = LexemeLanguage::unknown;
    // Where it occurs, as display text.
    QString ref;
    QString gloss;
    std::optional<qint64> timestamp;

    QString timestampLabel() const { return journalMomentLabel(timestamp); }

    static QList<JournalLexeme> listFromEnvelope(const std::optional<QString> &envelope);

    bool operator==(const JournalLexeme &) const = default;

private:
    friend struct JournalEnvelopeLists;
    static std::optional<JournalLexeme> _fromItem(const JsonTapeValue &item);
    static LexemeLanguage _languageFromName(const QString &name);
};
