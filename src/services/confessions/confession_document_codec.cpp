/*
 * Builds a document from the top down: the document reader calls those for meta and chapters, a
 * chapter calls the section reader, and a section the proof reader. None of them catches anything,
 * so a throw at any depth abandons the whole document. The two decode functions run this same path
 * as a job on a background worker. Text is turned into UTF-8 first, so that strings and bytes end
 * in the same parser.
 */
#include "services/confessions/confession_document_codec.h"

#include "services/downloads/gunzip.h"
#include "utils/background.h"

#include <QUtf8StringView>

#include <functional>

using namespace JsonRead;

// Every rule of the format is written out here: strict on types, lenient on absence.
namespace {

// Narrows the reader's 64-bit integer to the int the document uses, and keeps an absent value
// apart from a stored 0.
std::optional<int> confessionOptionalInt(const Json &object, std::string_view key)
{
    const std::optional<qint64> value = optionalInt(object, key);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// The fallback stands in for a missing or null value only: a stored 0 stays 0 even where the
// fallback is 1.
int confessionIntOr(const Json &object, std::string_view key, int fallback)
{
    return confessionOptionalInt(object, key).value_or(fallback);
}

ConfessionProofText confessionProofFromJson(const Json &json)
{
    requireObject(json, "proofTexts");
    // Checked to be an integer, then dropped: the proof's note is named by the section.
    optionalInt(json, "noteId");
    ConfessionProofText proof;
    proof.book = stringOr(json, "book", QString());
    proof.bookId = stringOr(json, "bookId", QString());
    proof.chapterStart = confessionIntOr(json, "chapterStart", 0);
    // Unlike chapterStart, these three stay unset rather than 0 when absent, so a proof that names
    // no verse can be told from one that does.
    proof.chapterEnd = confessionOptionalInt(json, "chapterEnd");
    proof.verseStart = confessionOptionalInt(json, "verseStart");
    proof.verseEnd = confessionOptionalInt(json, "verseEnd");
    proof.citation = stringOr(json, "citation", QString());
    return proof;
}

ConfessionSection confessionSectionFromJson(const Json &json)
{
    requireObject(json, "sections");
    ConfessionSection section;
    section.id = stringOr(json, "id", QString());
    section.label = stringOr(json, "label", QString());
    section.title = stringOr(json, "title", QString());
    section.chapter = confessionIntOr(json, "chapter", 0);
    section.section = confessionIntOr(json, "section", 0);
    section.text = stringOr(json, "text", QString());
    // Only this text is trimmed; the others are kept as stored. One made of nothing but white
    // space ends up empty.
    if (const std::optional<QString> modern = optionalString(json, "modernText")) {
        section.modernText = modern->trimmed();
    }
    section.lineRoles = stringOr(json, "lineRoles", QString());
    if (const Json *ids = optionalList(json, "proofNoteIds")) {
        section.proofNoteIds.reserve(qsizetype(ids->size()));
        for (const Json &id : *ids) {
            section.proofNoteIds.append(int(asInt(id, "proofNoteIds")));
        }
    }
    if (const Json *proofs = optionalList(json, "proofTexts")) {
        section.proofTexts.reserve(qsizetype(proofs->size()));
        for (const Json &proof : *proofs) {
            section.proofTexts.append(confessionProofFromJson(proof));
        }
    }
    return section;
}

ConfessionChapter confessionChapterFromJson(const Json &json)
{
    requireObject(json, "chapters");
    ConfessionChapter chapter;
    // Taken as stored and not checked against the chapter's place in the list, so gaps and repeats
    // in the numbering come through as written.
    chapter.number = confessionIntOr(json, "number", 0);
    chapter.label = stringOr(json, "label", QString());
    chapter.roman = stringOr(json, "roman", QString());
    chapter.title = stringOr(json, "title", QString());
    if (const Json *sections = optionalList(json, "sections")) {
        chapter.sections.reserve(qsizetype(sections->size()));
        for (const Json &section : *sections) {
            chapter.sections.append(confessionSectionFromJson(section));
        }
    }
    return chapter;
}

// Needs an object but does not check for one itself: the caller gets it from optionalObject, which
// has already refused other types.
ConfessionMeta confessionMetaFromJson(const Json &json)
{
    ConfessionMeta meta;
    meta.id = stringOr(json, "id", QString());
    meta.title = stringOr(json, "title", QString());
    meta.abbreviation = stringOr(json, "abbreviation", QString());
    meta.kind = stringOr(json, "kind", QStringLiteral("confession"));
    meta.tradition = optionalString(json, "tradition");
    meta.period = optionalString(json, "period");
    meta.description = stringOr(json, "description", QString());
    meta.source = stringOr(json, "source", QString());
    meta.sourceUrl = stringOr(json, "sourceUrl", QString());
    meta.modernSource = stringOr(json, "modernSource", QString());
    // A missing version counts as 1, the same as in a catalogue row, so the two defaults should
    // change together.
    meta.version = confessionIntOr(json, "version", 1);
    return meta;
}

ConfessionDocument confessionDocumentFromUtf8(const QByteArray &utf8)
{
    return confessionDocumentFromJson(parseJsonObject(utf8));
}

} // namespace

ConfessionDocument confessionDocumentFromJson(const Json &json)
{
    requireObject(json, "document");
    ConfessionDocument document;
    // Without a "meta" object the struct stays as constructed; the fallbacks in
    // confessionMetaFromJson apply only when the object is there and lacks a key.
    if (const Json *meta = optionalObject(json, "meta")) {
        document.meta = confessionMetaFromJson(*meta);
    }
    if (const Json *chapters = optionalList(json, "chapters")) {
        document.chapters.reserve(qsizetype(chapters->size()));
        for (const Json &chapter : *chapters) {
            document.chapters.append(confessionChapterFromJson(chapter));
        }
    }
    return document;
}

Task<ConfessionDocument> decodeConfessionDocument(QString text)
{
    // The job runs on another thread, so it owns the text by move instead of referring to this
    // coroutine's parameter.
    std::function<ConfessionDocument()> work = [text = std::move(text)] { return confessionDocumentFromUtf8(text.toUtf8()); };
    auto decoding = runInBackground(std::move(work));
    co_return co_await decoding;
}

Task<ConfessionDocument> decodeConfessionDocumentBytes(QByteArray bytes, bool gzipped)
{
    std::function<ConfessionDocument()> work = [bytes = std::move(bytes), gzipped] {
        // Unpacked before the check below, which is about the text and not the compressed bytes.
        // The flag alone decides: the bytes are not examined for a gzip header.
        QByteArray utf8 = gzipped ? gunzip(bytes) : bytes;
        // The round trip through UTF-16 copies the whole text twice, so it is made only when the
        // check fails.
        if (!QUtf8StringView(utf8).isValidUtf8()) {
            // Lenient on purpose: a malformed sequence becomes U+FFFD rather than failing.
            utf8 = QString::fromUtf8(utf8).toUtf8();
        }
        return confessionDocumentFromUtf8(utf8);
    };
    auto decoding = runInBackground(std::move(work));
    co_return co_await decoding;
}
