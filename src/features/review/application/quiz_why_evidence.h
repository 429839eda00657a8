#pragma once

#include "constants/study_language.h"
#include "features/review/application/quiz_verse_ref.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "models/commentary_entry.h"
#include "models/confession_document.h"
#include "services/commentary/commentary_voice.h"
#include "services/confessions/confession_library_service.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class BibleStudyStore;
class TranslationStore;

// Where a quiz answer comes from: the passages the question names, the confession section
// it was cut from, and a link into the lexicon.
struct QuizWhySource
{
    QList<QuizVerseRef> verses;
    std::optional<QString> documentId;
    std::optional<QString> sectionId;
    std::optional<QString> linkLabel;
    std::optional<QString> link;

    bool hasSection() const;
    bool hasLink() const;

    // The exercise's verses, else the card's reader link; a "/confessions/<document>?section="
    // link adds its document and section, a "/lexicon/..." link its "Open … in the Lexicon"
    // label. Never fails: a link that does not parse gives the verses alone.
    static QuizWhySource fromCard(const ReviewCard &card, const SentenceExercise &exercise, StudyLanguage language);

    bool operator==(const QuizWhySource &) const = default;
};

// The section a question was cut from, with its document.
struct QuizWhyOwnSection
{
    ConfessionDocument document;
    ConfessionSection section;
};

// Verse number and text, in the chapter's order.
using QuizWhyLines = QList<std::pair<int, QString>>;

// A passage the sheet shows: its reference, its label ("John 3:16–18") and its lines,
// loading from the moment the passage is made (empty on any failure).
struct QuizWhyPassage
{
    QuizVerseRef ref;
    QString label;
    SharedFuture<QuizWhyLines> lines;
};

// At most three passages, and how many references were given.
struct QuizWhyPassages
{
    QList<QuizWhyPassage> passages;
    int given = 0;
};

// The commentators on the first reference that has any, at most four.
struct QuizWhyVoices
{
    std::optional<QuizVerseRef> ref;
    QList<CommentaryVoice> voices;
};

// Fetches the evidence behind an answer through six operations, so that tests and other
// hosts can hand in their own. A value: copies share nothing but the operations.
struct QuizWhyLoader
{
    static constexpr int kMaxReferences = 3;
    static constexpr int kMaxVoices = 4;
    static constexpr int kSnippetLength = 220;

    // The installed commentaries on a verse, by the book's display name.
    using InstalledCommentaries = std::function<QList<CommentaryEntry>(const QString &bookName, int chapter, int verse)>;

    std::function<Task<QuizWhyLines>(QuizVerseRef ref)> chapterLines;
    std::function<Task<QList<ConfessionDocumentMatch>>(QString bookId, int chapter, int verse)> documentsForVerse;
    std::function<Task<QList<CommentaryEntry>>(QuizVerseRef ref)> commentariesForVerse;
    std::function<Task<std::optional<QuizWhyOwnSection>>(QString documentId, QString sectionId)> loadSection;
    std::function<QString(const QString &bookId)> bookName;
    QString translationLabel;

    // The app's: the chapter from the Bible text in `translationId`, the confession library,
    // the installed commentaries (when a lookup is given) and then the online ones.
    static QuizWhyLoader app(InstalledCommentaries installed, const QString &translationId);

    // None without a section, or on any failure.
    Task<std::optional<QuizWhyOwnSection>> section(const QuizWhySource &source) const;
    // The source's verses, else the own section's proof references, else none.
    static QList<QuizVerseRef> refs(const QuizWhySource &source, const std::optional<QuizWhyOwnSection> &own);
    // The first three references as passages, their lines loading.
    QuizWhyPassages passages(const QList<QuizVerseRef> &refs) const;
    // One reference's lines; empty on any failure.
    Task<QuizWhyLines> lines(const QuizVerseRef &ref) const;
    // The documents citing the first three references' verses (at most five each), asked one
    // after another, merged with the own section first. A failed lookup fails it.
    Task<QList<ConfessionDocumentMatch>> confessions(
        const QList<QuizVerseRef> &refs, const std::optional<QuizWhyOwnSection> &own) const;
    // The first of the first three references with quotable voices, and those voices.
    Task<QuizWhyVoices> voices(const QList<QuizVerseRef> &refs) const;
};

// The app's loader for a translation (through resolveAnalysisTranslation; the reader's when
// none is given and a translation store is, else "kjv") and the study store's installed
// commentaries when there is one.
QuizWhyLoader quizWhyLoaderFrom(
    const TranslationStore *translations, const BibleStudyStore *study, const std::optional<QString> &translationId = std::nullopt);

// The references of a section's proof texts, in order, each book, chapter and first verse once.
QList<QuizVerseRef> sectionProofRefs(const ConfessionSection &section);
// A proof text as a reference: none without a first verse or a book; an end verse only
// within one chapter, never before the first.
std::optional<QuizVerseRef> proofTextRef(const ConfessionProofText &proof);
// One entry per document in first-seen order, the own section first, each
// "document:section" pair once.
QList<ConfessionDocumentMatch> mergeConfessionMatches(
    const QList<QList<ConfessionDocumentMatch>> &lists, const std::optional<QuizWhyOwnSection> &own);
// The voices of the entries that have a quotable entry, at most four.
QList<CommentaryVoice> quizWhyVoices(const QList<CommentaryEntry> &entries);
// The first entry (of the modern wording when the voice has both) whose work does not begin
// with "Introduction to " and whose text is not blank.
std::optional<CommentaryEntry> quizWhyQuotableEntry(const CommentaryVoice &voice);
// The quotable entry's text as a 220-character snippet; "" without one.
QString quizWhySnippet(const CommentaryVoice &voice);
