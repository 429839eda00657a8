/*
 * Reads an entry's references envelope into lists of Bible references, citations, topics and words
 * without duplicates, and writes a new envelope from received objects. The readers all go through
 * journalEnvelopeTape, which keeps the last parsed envelope per thread, so calls in a row for one
 * entry share a single parse. Each read has its own guard: a member of a wrong type fails the list
 * being read, while the other lists still come through. When the envelope yields no Bible
 * reference, forEntry turns to the Bible embeds in the entry's note.
 */
#include "features/journal/domain/journal_references.h"

#include "services/bible/bible_reference_parser.h"
#include "services/study/note_document.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <string>

namespace {

// Texts read inside an envelope's guard: a member of another type throws and so fails the
// whole read, as a damaged envelope should.
QString journalEnvelopeText(const JsonTapeValue &item, std::string_view key)
{
    // A missing or null member becomes an empty text, which the record readers treat as absent;
    // only another type throws.
    return JsonRead::optionalString(item, key).value_or(QString()).trimmed();
}

std::optional<qint64> journalEnvelopeMoment(const JsonTapeValue &item)
{
    return JsonRead::optionalTruncatedInt(item, "timestamp");
}

// The envelope read as a tape, or none when it is blank or is no JSON object. The entry
// screen hands the same envelope to the four readers in turn, so the last one read is kept
// (per thread, as the reference parser keeps its book names) and read once.
std::shared_ptr<const JsonTape> journalEnvelopeTape(const std::optional<QString> &envelope)
{
    if (!envelope || envelope->trimmed().isEmpty()) {
        return nullptr;
    }
    struct LastEnvelope
    {
        QString text;
        std::shared_ptr<const JsonTape> tape;
        bool filled = false;
    };
    thread_local LastEnvelope last;
    // Compares the whole text, so an envelope that was changed in any way is parsed again.
    if (last.filled && last.text == *envelope) {
        return last.tape;
    }
    std::shared_ptr<const JsonTape> tape;
    try {
        std::shared_ptr<const JsonTape> parsed = JsonTape::parse(envelope->toUtf8());
        // A root that is an array or a plain value leaves `tape` null, just as text that cannot be
        // parsed does.
        if (parsed->root().is_object()) {
            tape = std::move(parsed);
        }
    } catch (const FormatError &error) {
        debugPrint(QStringLiteral("[JournalReferences] unreadable envelope: ") + errorMessage(error));
    }
    // Failures are kept too, as a null tape, so a damaged envelope is parsed and logged once
    // instead of once per reader.
    last = {*envelope, tape, true};
    return tape;
}

// Writes `"key":[...]` of the objects as received, each dumped in place rather than copied
// into one document first: the envelope is written once per sermon, but its lists are long.
void appendJournalEnvelopeArray(std::string &out, std::string_view key, const QList<Json> &objects)
{
    // The leading comma is right only because encodeEnvelope has already written "mainText"; an
    // array written first would make the JSON invalid.
    out += ",\"";
    out += key;
    out += "\":[";
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        // Compact output without indentation. The replace handler puts a replacement character
        // where a string holds invalid UTF-8; the default handler would throw and lose the whole
        // envelope.
        out += objects[i].dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += ']';
}

// These names serve twice: as part of a word's unique key and as the spellings _languageFromName
// recognises. Changing one changes which stored envelopes are understood.
QString journalLexemeLanguageName(LexemeLanguage language)
{
    switch (language) {
    case LexemeLanguage::greek:
        return QStringLiteral("greek");
    case LexemeLanguage::hebrew:
        return QStringLiteral("hebrew");
    case LexemeLanguage::aramaic:
        return QStringLiteral("aramaic");
    case LexemeLanguage::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// Decides which citations count as the same: author and work, compared with their case. Kind,
// gloss and moment are left out, so a second mention with another gloss is dropped.
QString journalUniqueKey(const JournalCitation &citation)
{
    return citation.author + QLatin1Char('|') + citation.work;
}

QString journalUniqueKey(const JournalTopic &topic)
{
    // Folded to lower case, so "Grace" and "grace" are one topic, shown in the spelling that came
    // first.
    return topic.topic.toLower();
}

QString journalUniqueKey(const JournalLexeme &lexeme)
{
    // The language is part of the key, so the same spelling given once as Hebrew and once as
    // Aramaic stays as two words.
    return lexeme.word.toLower() + QLatin1Char('|') + journalLexemeLanguageName(lexeme.language);
}

// A number of an embed's reference map cut to an int; none for another type or a value
// out of range.
std::optional<int> journalEmbedNumber(const Json &value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested on the double because converting one that does not fit an int is
    // undefined. Written as a negated "inside" test, it also turns away NaN, for which both
    // comparisons are false. A value inside is cut toward zero: 3.9 gives 3.
    if (!(number > -2147483648.0 && number < 2147483648.0)) {
        return std::nullopt;
    }
    return int(number);
}

} // namespace

// Reads one of the envelope's lists of citations, topics or words, in one guard.
struct JournalEnvelopeLists
{
    // A Record type needs a static _fromItem that returns none for an unusable item, and a
    // journalUniqueKey overload. Records keep their stored order, and of several with the same key
    // the first one wins.
    template<typename Record>
    static QList<Record> read(const std::optional<QString> &envelope, std::string_view key)
    {
        // Holds a share of the tape for the whole read, so the tape lives on even if the cache
        // moves to another envelope.
        const std::shared_ptr<const JsonTape> tape = journalEnvelopeTape(envelope);
        if (!tape) {
            return {};
        }
        const JsonTapeValue array = JsonRead::memberOrNull(tape->root(), key);
        // A list that is missing or of another type simply reads as empty, with nothing logged.
        if (!array.is_array()) {
            return {};
        }
        QList<Record> records;
        QSet<QString> seen;
        try {
            for (const JsonTapeValue element : array) {
                if (!element.is_object()) {
                    continue;
                }
                std::optional<Record> record = Record::_fromItem(element);
                if (record && !seen.contains(journalUniqueKey(*record))) {
                    // The key has to be taken before the next line moves the record's texts away.
                    seen.insert(journalUniqueKey(*record));
                    records.append(std::move(*record));
                }
            }
        } catch (const FormatError &error) {
            debugPrint(
                QStringLiteral("[JournalReferences] unreadable ") + qs(std::string(key)) + QStringLiteral(": ") + errorMessage(error));
            // Records read so far are given up as well: two good citations followed by one whose
            // "author" is a number give an empty list, not two citations.
            return {};
        }
        return records;
    }
};

QString journalMomentLabel(const std::optional<qint64> &seconds)
{
    if (!seconds) {
        return {};
    }
    // Minutes are not carried into hours, and seconds are padded to two digits: 75 gives "1:15"
    // and 3725 gives "62:05".
    return QString::number(*seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(*seconds % 60, 2, 10, QLatin1Char('0'));
}

// Identifies a passage by book, chapter and verse range only. Label, kind and gloss play no part,
// so two items for one passage merge even when worded differently, while 3:16 and 3:16-18 stay
// apart.
QString JournalReference::key() const
{
    return bookId + QLatin1Char('|') + QString::number(chapter) + QLatin1Char('|') + QString::number(verseStart) + QLatin1Char('|')
        + QString::number(verseEnd);
}

QString JournalReference::shortLabel() const
{
    const qsizetype cut = label.lastIndexOf(QStringLiteral(" ("));
    // Cuts at the last " (", so "John 3:16 (note)" gives "John 3:16". A label that begins with "
    // (" is kept whole, since cutting it would leave nothing.
    return cut >= 1 ? label.left(cut) : label;
}

QString JournalReference::bookName() const
{
    // Matches a chapter and verse at the end, with a hyphen or an en dash in a range: "1 John
    // 4:7-8" gives "1 John". The leading number survives because no colon follows it, and "Psalm
    // 23" stays whole for the same reason. Being static, the pattern is built once.
    static const QRegularExpression verses(
        QStringLiteral("\\s+\\d+:\\d+(?:[-\u2013]\\d+)?$"), QRegularExpression::UseUnicodePropertiesOption);
    return shortLabel().remove(verses).trimmed();
}

QString JournalReference::detail() const
{
    // References from a note carry a snapshot but no gloss, and those from an envelope carry no
    // snapshot. An envelope item without a gloss therefore has an empty detail.
    return gloss.isEmpty() ? snapshot : gloss;
}

std::optional<QString> JournalReference::encodeEnvelope(
    const QString &mainText, const QList<Json> &items, const QList<Json> &citations, const QList<Json> &topics, const QList<Json> &words)
{
    // A main text alone is not enough for an envelope: with all four lists empty the result is
    // none, and the main text is not stored.
    if (items.isEmpty() && citations.isEmpty() && words.isEmpty() && topics.isEmpty()) {
        return std::nullopt;
    }
    std::string out = "{\"mainText\":";
    out += Json(ss(mainText)).dump(-1, ' ', false, Json::error_handler_t::replace);
    // "items" is written even when empty, as [], while the other three lists appear only when they
    // hold something. The readers take a missing list as an empty one.
    appendJournalEnvelopeArray(out, "items", items);
    if (!citations.isEmpty()) {
        appendJournalEnvelopeArray(out, "citations", citations);
    }
    if (!words.isEmpty()) {
        appendJournalEnvelopeArray(out, "words", words);
    }
    if (!topics.isEmpty()) {
        appendJournalEnvelopeArray(out, "topics", topics);
    }
    out += '}';
    return QString::fromUtf8(out.data(), qsizetype(out.size()));
}

// Collects the Bible embeds of a note in block order, one per passage. Absent or blank content
// gives an empty list.
QList<JournalReference> JournalReference::fromNoteContent(const std::optional<QString> &content)
{
    if (!content || content->trimmed().isEmpty()) {
        return {};
    }
    QList<JournalReference> references;
    QSet<QString> seen;
    for (const NoteBlock &block : NoteDocument::decode(*content).blocks) {
        if (!block.isEmbed || block.source != NoteEmbedSource::bible) {
            continue;
        }
        // The editor writes these maps; one of another shape is skipped, not guessed at.
        const Json &bookId = JsonRead::memberOrNull(block.ref, "bookId");
        const std::optional<int> chapter = journalEmbedNumber(JsonRead::memberOrNull(block.ref, "chapter"));
        const std::optional<int> verseStart = journalEmbedNumber(JsonRead::memberOrNull(block.ref, "verseStart"));
        // Book, chapter and first verse are the least that names a passage; an embed lacking one
        // of them is passed over and the rest are still read.
        if (!bookId.is_string() || bookId.get<std::string>().empty() || !chapter || !verseStart) {
            continue;
        }
        JournalReference reference;
        reference.bookId = qs(bookId.get<std::string>());
        reference.chapter = *chapter;
        reference.verseStart = *verseStart;
        // Without a usable last verse the embed stands for a single verse: a start of 5 alone
        // gives 5 to 5.
        reference.verseEnd = journalEmbedNumber(JsonRead::memberOrNull(block.ref, "verseEnd")).value_or(*verseStart);
        reference.label = block.label;
        reference.snapshot = block.snapshot;
        if (!seen.contains(reference.key())) {
            seen.insert(reference.key());
            references.append(std::move(reference));
        }
    }
    return references;
}

std::optional<JournalReference> JournalReference::_fromItem(const JsonTapeValue &item)
{
    // An item stands or falls with its "ref": when the parser cannot read it, the item is left out
    // without failing the list.
    std::optional<JournalReference> reference = _fromRef(journalEnvelopeText(item, "ref"));
    if (!reference) {
        return std::nullopt;
    }
    reference->kind = _kindFromName(JsonRead::optionalString(item, "type").value_or(QString()));
    reference->gloss = journalEnvelopeText(item, "gloss");
    reference->timestamp = journalEnvelopeMoment(item);
    return reference;
}

std::optional<JournalReference> JournalReference::_fromRef(const QString &ref)
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(ref);
    if (!parsed) {
        return std::nullopt;
    }
    JournalReference reference;
    reference.bookId = parsed->bookId;
    reference.chapter = parsed->chapter;
    reference.verseStart = parsed->verseStart;
    reference.verseEnd = parsed->verseEnd;
    // The label keeps the text as it was received, while book and verses come from the parser. Two
    // spellings that parse to the same passage thus share a key, and the label of the first is
    // kept.
    reference.label = ref;
    return reference;
}

// Matches the name exactly, without trimming or case folding: "Quoted" or a missing type reads as
// `other`.
ReferenceKind JournalReference::_kindFromName(const QString &name)
{
    if (name == QLatin1String("quoted")) {
        return ReferenceKind::quoted;
    }
    if (name == QLatin1String("referenced")) {
        return ReferenceKind::referenced;
    }
    if (name == QLatin1String("turn_to")) {
        return ReferenceKind::turnTo;
    }
    if (name == QLatin1String("suggested")) {
        return ReferenceKind::suggested;
    }
    return ReferenceKind::other;
}

// None means that the envelope was absent or could not be read; a set with no items means that it
// was read and held no usable one.
std::optional<JournalReferenceSet> JournalReferenceSet::_fromEnvelope(const std::optional<QString> &envelope)
{
    const std::shared_ptr<const JsonTape> tape = journalEnvelopeTape(envelope);
    if (!tape) {
        return std::nullopt;
    }
    JournalReferenceSet set;
    try {
        const JsonTapeValue items = JsonRead::memberOrNull(tape->root(), "items");
        if (items.is_array()) {
            QSet<QString> seen;
            for (const JsonTapeValue element : items) {
                if (!element.is_object()) {
                    continue;
                }
                std::optional<JournalReference> reference = JournalReference::_fromItem(element);
                if (reference && !seen.contains(reference->key())) {
                    seen.insert(reference->key());
                    set.items.append(std::move(*reference));
                }
            }
        }
        // As an item holding only this "ref": kind other, no gloss, no moment.
        const QString mainText = journalEnvelopeText(tape->root(), "mainText");
        if (!mainText.isEmpty()) {
            // A main text that does not parse leaves `main` unset and the items in place. It is
            // not compared with the items, so the same passage may stand in both.
            set.main = JournalReference::_fromRef(mainText);
        }
    } catch (const FormatError &error) {
        debugPrint(QStringLiteral("[JournalReferences] unreadable items: ") + errorMessage(error));
        // "mainText" is read under the same guard, so a wrong type there also discards the items
        // already collected.
        return std::nullopt;
    }
    return set;
}

// Chooses one source and does not mix them: the envelope if it gave at least one item, otherwise
// the note. An envelope with only a main passage counts as having none, so its main passage is
// dropped and the result has no `main`.
JournalReferenceSet JournalReferenceSet::forEntry(const std::optional<QString> &content, const std::optional<QString> &envelope)
{
    if (std::optional<JournalReferenceSet> set = _fromEnvelope(envelope); set && !set->items.isEmpty()) {
        return std::move(*set);
    }
    return JournalReferenceSet{JournalReference::fromNoteContent(content), std::nullopt};
}

QString JournalCitation::displayTitle() const
{
    return work.isEmpty() ? author : author + QStringLiteral(" \u2014 ") + work;
}

QList<JournalCitation> JournalCitation::listFromEnvelope(const std::optional<QString> &envelope)
{
    return JournalEnvelopeLists::read<JournalCitation>(envelope, "citations");
}

std::optional<JournalCitation> JournalCitation::_fromItem(const JsonTapeValue &item)
{
    JournalCitation citation;
    citation.author = journalEnvelopeText(item, "author");
    // The author is required, but the work may be empty; displayTitle then shows the author alone.
    if (citation.author.isEmpty()) {
        return std::nullopt;
    }
    citation.work = journalEnvelopeText(item, "work");
    citation.kind = _kindFromName(JsonRead::optionalString(item, "kind").value_or(QString()));
    citation.gloss = journalEnvelopeText(item, "gloss");
    citation.timestamp = journalEnvelopeMoment(item);
    return citation;
}

CitationKind JournalCitation::_kindFromName(const QString &name)
{
    // The spellings are matched as they stand, so "Book" reads as `other`, unlike language names,
    // which are folded to lower case first.
    static const std::pair<const char16_t *, CitationKind> kinds[]
        = {{u"letter", CitationKind::letter}, {u"book", CitationKind::book}, {u"sermon", CitationKind::sermon},
            {u"commentary", CitationKind::commentary}, {u"confession", CitationKind::confession}, {u"quote", CitationKind::quote}};
    for (const auto &[wire, kind] : kinds) {
        if (name == QStringView(wire)) {
            return kind;
        }
    }
    return CitationKind::other;
}

QList<JournalTopic> JournalTopic::listFromEnvelope(const std::optional<QString> &envelope)
{
    return JournalEnvelopeLists::read<JournalTopic>(envelope, "topics");
}

std::optional<JournalTopic> JournalTopic::_fromItem(const JsonTapeValue &item)
{
    JournalTopic topic;
    topic.topic = journalEnvelopeText(item, "topic");
    // A topic without a name could be neither shown nor told apart, so it is skipped; gloss and
    // moment are optional.
    if (topic.topic.isEmpty()) {
        return std::nullopt;
    }
    topic.gloss = journalEnvelopeText(item, "gloss");
    topic.timestamp = journalEnvelopeMoment(item);
    return topic;
}

QList<JournalLexeme> JournalLexeme::listFromEnvelope(const std::optional<QString> &envelope)
{
    return JournalEnvelopeLists::read<JournalLexeme>(envelope, "words");
}

std::optional<JournalLexeme> JournalLexeme::_fromItem(const JsonTapeValue &item)
{
    JournalLexeme lexeme;
    lexeme.word = journalEnvelopeText(item, "word");
    if (lexeme.word.isEmpty()) {
        return std::nullopt;
    }
    lexeme.language = _languageFromName(JsonRead::optionalString(item, "language").value_or(QString()));
    // Kept as plain text and not parsed, so a reference that the Bible parser could not read does
    // not cost the word its place.
    lexeme.ref = journalEnvelopeText(item, "ref");
    lexeme.gloss = journalEnvelopeText(item, "gloss");
    lexeme.timestamp = journalEnvelopeMoment(item);
    return lexeme;
}

LexemeLanguage JournalLexeme::_languageFromName(const QString &name)
{
    const QString folded = name.toLower();
    // Reuses the names written by journalLexemeLanguageName, so both directions share one
    // spelling. Case is ignored: "Greek" and "GREEK" both read as greek. `unknown` is left out of
    // the loop because anything unmatched ends there anyway.
    for (const LexemeLanguage language : {LexemeLanguage::greek, LexemeLanguage::hebrew, LexemeLanguage::aramaic}) {
        if (folded == journalLexemeLanguageName(language)) {
            return language;
        }
    }
    return LexemeLanguage::unknown;
}
