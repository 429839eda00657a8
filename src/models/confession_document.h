#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

// A creed, confession, catechism, church order or liturgy as content: built-in assets,
// installed downloads and documents fetched from the catalogue all decode into these
// values (confession_document_codec.h). They are immutable: a change builds a new value,
// and copies share their lists, so handing one between threads or screens is cheap.

// What a line of a liturgical section is, written in `lineRoles` as one letter each.
enum class ConfessionLineRole {
    rubric, // "r": a direction within the liturgy
    said, // "t", and any letter not listed here
    note, // "n"
    heading, // "h": a heading inside the section
};

// One line of a liturgical section.
struct ConfessionLine
{
    ConfessionLineRole role = ConfessionLineRole::said;
    QString text;

    bool operator==(const ConfessionLine &) const = default;
};

// One scripture proof of a section: `chapterStart` alone is a whole chapter; with
// `chapterEnd` a span of chapters; `verseStart` (to `verseEnd`) narrows it to verses of
// the first chapter.
struct ConfessionProofText
{
    QString book; // display name
    QString bookId; // the book id a BibleReference carries
    int chapterStart = 0;
    std::optional<int> chapterEnd;
    std::optional<int> verseStart;
    std::optional<int> verseEnd;
    QString citation; // as printed in the document

    // Whether the proof cites the verse. A verse range is read in the first chapter of the
    // span only, so 7:24 to 8:2 matches nothing in chapter 8 and, in chapter 7, the verses
    // from 24 to 2, that is none.
    bool matchesVerse(const QString &bookId, int chapter, int verse) const;

    Json toJson() const;

    bool operator==(const ConfessionProofText &) const = default;
};

struct ConfessionSection;

// A section's searchable text lower-cased, worked out on the first search and kept for the
// next ones, since a reader filters every section of a document on each keystroke. Copies
// share what was worked out; it is used only while the section's label, title, text and
// citations still hold the values it came from, so a section changed afterwards searches
// its new wording. Safe to read from several threads at once.
class ConfessionSearchText
{
public:
    ConfessionSearchText() = default;
    ConfessionSearchText(const ConfessionSearchText &other) noexcept;
    ConfessionSearchText &operator=(const ConfessionSearchText &other) noexcept;

    // The label, title, text and proof citations, each separated by one space, lower-cased.
    QString of(const ConfessionSection &section) const;

    // A cache, not content: sections with the same fields are equal whatever each holds.
    bool operator==(const ConfessionSearchText &) const { return true; }

private:
    struct Entry;
    mutable std::atomic<std::shared_ptr<const Entry>> m_entry;
};

// One article, question, paragraph or liturgical unit.
struct ConfessionSection
{
    QString id; // unique within the document; the "section" of links and the proof index
    QString label; // a catechism's may carry the question marker "Q. "
    QString title;
    int chapter = 0;
    int section = 0;
    QString text; // the original wording, as given
    std::optional<QString> modernText; // held trimmed
    QString lineRoles; // one role letter per line of the text, or empty
    QList<int> proofNoteIds; // kept, not interpreted
    QList<ConfessionProofText> proofTexts;
    ConfessionSearchText searchText; // what matchesQuery looks in; not part of the value

    // Modern text is present and not blank.
    bool hasModernText() const;
    // The modern wording when asked for and present, else the original.
    QString bodyText(bool modern) const;
    // The trimmed, lower-cased query is found in the lower-cased label, title, text and
    // proof citations, each separated by one space; the empty query matches every section.
    // The modern wording is not searched.
    bool matchesQuery(const QString &query) const;
    // The proofs in order, each citation kept once (its first occurrence; compared exactly).
    QList<ConfessionProofText> uniqueProofTexts() const;
    // The trimmed body split at line feeds, each line with the role of the letter at its
    // position; empty when there are no role letters or their count is not the line count
    // (the section then shows as plain text).
    QList<ConfessionLine> lines(bool modern) const;

    Json toJson() const;

    bool operator==(const ConfessionSection &) const = default;
};

struct ConfessionChapter
{
    int number = 0;
    QString label;
    QString roman; // the number as a Roman numeral
    QString title;
    QList<ConfessionSection> sections;

    Json toJson() const;

    bool operator==(const ConfessionChapter &) const = default;
};

// What a document is.
struct ConfessionMeta
{
    QString id; // a lower-case slug with hyphens ("westminster-shorter-catechism")
    QString title;
    QString abbreviation;
    QString kind = QStringLiteral("confession"); // "catechism", "creed", "liturgy", ...
    std::optional<QString> tradition;
    std::optional<QString> period;
    QString description;
    QString source; // the edition the text was taken from
    QString sourceUrl;
    QString modernSource; // attribution of the modern wording; empty when there is none
    int version = 1; // compared with the catalogue's and the built-in table's versions

    // A field given replaces the document's; one left out keeps it, so merging an absent
    // optional value keeps the document's own. The modern source cannot be changed here.
    struct Changes
    {
        std::optional<QString> abbreviation = std::nullopt;
        std::optional<QString> description = std::nullopt;
        std::optional<QString> id = std::nullopt;
        std::optional<QString> kind = std::nullopt;
        std::optional<QString> period = std::nullopt;
        std::optional<QString> source = std::nullopt;
        std::optional<QString> sourceUrl = std::nullopt;
        std::optional<QString> title = std::nullopt;
        std::optional<QString> tradition = std::nullopt;
        std::optional<int> version = std::nullopt;
    };
    ConfessionMeta copyWith(const Changes &changes) const;

    Json toJson() const;

    bool operator==(const ConfessionMeta &) const = default;
};

// Only liturgies are not offered as quizzes.
bool isQuizzableConfessionKind(const QString &kind);

struct ConfessionDocument
{
    ConfessionMeta meta;
    QList<ConfessionChapter> chapters;

    // The same chapters (shared, not copied) under other metadata.
    ConfessionDocument copyWith(ConfessionMeta otherMeta) const;

    // Every section of every chapter in reading order; a new list on every call.
    QList<ConfessionSection> sections() const;
    // The first section with the id, or nullopt.
    std::optional<ConfessionSection> sectionById(const QString &id) const;
    // The first chapter holding a section with the section's id, or nullopt.
    std::optional<ConfessionChapter> chapterOf(const ConfessionSection &section) const;
    // What a listing shows above the section: its own title trimmed, else its chapter's
    // title trimmed, else that chapter's label trimmed; "" when no chapter holds it.
    QString headingFor(const ConfessionSection &section) const;
    // Any section has modern text.
    bool hasModernText() const;

    // The document format: every key written, absent values as null.
    Json toJson() const;

    bool operator==(const ConfessionDocument &) const = default;
};

// A section with the document it belongs to, where a screen or a quiz explanation needs both.
struct ConfessionDocumentSection
{
    ConfessionDocument document;
    ConfessionSection section;
};
