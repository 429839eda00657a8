/*
 * Turns the source texts of the confessions, creeds and catechisms into the application's
 * documents, and derives the catalogue rows, the proof index and the collect book from them. A
 * caller takes a spec from the built-in table, loads its files with readInputs and passes both to
 * convert, which picks a reader by the spec's shape, joins separately kept proofs and refuses
 * duplicate section ids. References in several notations end as one kind of proof, and those that
 * can't be read are kept as printed text. The files must stay in the order of inputPaths, with the
 * proof file last. Bad input ends the run through failGeneration, on which many functions rely not
 * to return.
 */
#include "confession_documents.h"

#include "book_codes.h"
#include "confession_compendium.h"
#include "confession_markdown.h"
#include "confession_small_catechism.h"
#include "generator_failure.h"
#include "source_files.h"

#include "constants/bible_books.h"
#include "features/devotional/data/collect_library.h"
#include "services/bible/bible_reference_parser.h"
#include "services/confessions/confession_document_codec.h"
#include "utils/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

// These texts go unchanged into a document's meta data and from there into its catalogue row.
// Several specs share each of the Creeds.json and reformed_standards_api pairs, so an edit here
// changes the stated source of each document that uses it.
const QString kCreedsJsonSource = QStringLiteral("Creeds.json, public domain");
const QString kCreedsJsonUrl = QStringLiteral("https://github.com/NonlinearFruit/Creeds.json");
const QString kReformedStandardsSource = QStringLiteral("reformed_standards_api, traditional translation, public domain");
const QString kReformedStandardsUrl = QStringLiteral("https://github.com/ryanpeacock/reformed_standards_api");
const QString kCompendiumUrl = QStringLiteral("https://github.com/reformed-standards/compendium");
const QString kPrayerBookUrl = QStringLiteral("https://github.com/triblework/book-of-common-prayer");

// The rows of the built-in table, so that the catalogue's sort order follows the table.
constexpr int kConfessionTableRows = 28;

// The book names the reference reader knows: the application's book table, printed names.
const QList<BibleBookMeta> &confessionBookList()
{
    // The list is built on the first call and then kept for the rest of the run, so the returned
    // reference stays valid and the table is copied only once however many references are read.
    static const QList<BibleBookMeta> books = [] {
        QList<BibleBookMeta> list;
        for (const BibleBookEntry &entry : bibleBookTable()) {
            BibleBookMeta book;
            book.id = entry.id;
            book.name = entry.englishName;
            book.abbreviation = entry.abbreviation;
            book.testament = entry.testament;
            book.order = entry.order;
            list.append(book);
        }
        return list;
    }();
    return books;
}

// Takes the largest value that still fits, again and again. The subtractive pairs stand in the
// table at their place by size, which is what makes 49 come out as "XLIX": XL leaves 9, and IX is
// tried before V. Moving a pair below its smaller neighbour would give forms such as "VIIII". Zero
// or a negative number gives an empty text.
QString confessionRoman(int number)
{
    static const std::pair<int, const char *> digits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString text;
    for (const auto &[value, letters] : digits) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}

// A whole number written as text in an input ("12"); anything else stops the run.
int confessionNumber(const QString &text, const QString &what)
{
    // A number too large for int also leaves ok false, so it stops the run just as letters do.
    // Surrounding blanks are allowed, which the split of "3 & 4" into heads relies on.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1) {
        failGeneration(QStringLiteral("%1: \"%2\" is not a number").arg(what, text));
    }
    return value;
}

// The number of an input field that is written as a number or as a text ("1" or 1).
int confessionNumberField(const Json &object, std::string_view key, const QString &what)
{
    // An integer in the JSON is returned as it stands; the lower bound of 1 belongs to the text
    // form, which goes through confessionNumber. A missing field is neither integer nor string and
    // so reaches the failure below, as does a fraction such as 1.5.
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_number_integer()) {
        return int(value.get<qint64>());
    }
    if (value.is_string()) {
        return confessionNumber(qs(value.get<std::string>()), what);
    }
    failGeneration(QStringLiteral("%1: no %2").arg(what, QString::fromLatin1(key.data(), qsizetype(key.size()))));
}

// Reads a text that has to be there. The decode error is turned into a stop here, and not left to
// the catch in convert, because only the caller's `what` knows the question, article or section;
// convert could name no more than the file and the document.
QString confessionText(const Json &object, std::string_view key, const QString &what)
{
    try {
        return JsonRead::requiredString(object, key);
    } catch (const JsonDecodeError &error) {
        failGeneration(what + QStringLiteral(": ") + errorMessage(error));
    }
}

// One reference as read, before it is checked against the book's chapters and verses.
struct ConfessionReadReference
{
    QString bookId;
    int chapter = 0;
    // Equal to chapter unless the reference spans chapters. The readers below fill it in every
    // case, since confessionReferenceIsSound rejects a last chapter smaller than the first and
    // confessionProofOf takes any difference between the two for a range.
    int lastChapter = 0;
    int verse = 0; // 0: the whole chapter or chapters
    // A verse of lastChapter, not of chapter: equal to verse for a single verse and 0 when whole
    // chapters are cited. "Gen.1.31-Gen.2.2" is held as chapter 1, verse 31, lastChapter 2,
    // lastVerse 2, so a last verse smaller than the first is an error only within one chapter.
    int lastVerse = 0;
};

// Groups 1 to 3 hold the start and groups 4 to 6 the end, each as book, chapter and optional
// verse. confessionReadOsis tells by hasCaptured which of them took part, so the group numbers
// must not shift. A name takes one leading digit and letters only, with no blank inside.
const QRegularExpression &confessionOsisPattern()
{
    // "Ps.19.1", "Ps.19.1-Ps.19.3", "Rev.2-Rev.3", "Gen.1.31-Gen.2.2"
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([1-3]?[A-Za-z]+)\.(\d+)(?:\.(\d+))?(?:-([1-3]?[A-Za-z]+)\.(\d+)(?:\.(\d+))?)?$)"));
    return pattern;
}

// Needed besides the OSIS pattern, which wants a book name after the dash and so does not match
// "EXO.20.5-6". Groups 1 and 2 must stay book and chapter, because confessionReadStart reads them
// for each of the three patterns.
const QRegularExpression &confessionShortRangePattern()
{
    // "EXO.20.5-6": the end of the range is a verse of the same chapter.
    static const QRegularExpression pattern(QStringLiteral(R"(^([1-3]?[A-Za-z]+)\.(\d+)\.(\d+)-(\d+)$)"));
    return pattern;
}

// The name is matched as short as possible, so that the dot and the blank after it are left to the
// separators: "Ps. 51:5-7" yields "Ps", 51, 5 and 7. Blanks within a name are allowed for names of
// several words. The verse may be missing, and a range end may follow a hyphen or an en dash but
// is a verse of the same chapter.
const QRegularExpression &confessionPrintedPattern()
{
    // "Rom.14:7", "1 Cor.6:19", "John 8:34", "Ps. 51:5-7", "Jude 3"
    static const QRegularExpression pattern(
        QStringLiteral(u"^((?:[1-3] ?)?[A-Za-z][A-Za-z ]*?)\\.? ?(\\d+)(?::(\\d+)(?: ?[-\u2013] ?(\\d+))?)?$"));
    return pattern;
}

// The code table is asked first only for names written wholly in capitals. A code it doesn't know,
// or one of a deuterocanonical book, is not refused at once but falls through to the name reader,
// whose answer, possibly none, is final.
std::optional<QString> confessionBookId(const QString &name)
{
    // A book code in capitals ("EXO", "1CO") is a USFM code before it is an abbreviation.
    static const QRegularExpression usfmCode(QStringLiteral("^[1-3]?[A-Z]{2,3}$"));
    if (usfmCode.match(name).hasMatch()) {
        if (const SourceBook *book = BookCodes::byUsfm(name); book && !book->deuterocanonical) {
            return book->id;
        }
    }
    return BibleReferenceParser::bookIdFromName(name, confessionBookList());
}

// The book and first chapter that both reference patterns begin with.
std::optional<ConfessionReadReference> confessionReadStart(const QRegularExpressionMatch &match)
{
    // An unknown book is reported as no reference at all; readReferences then keeps the piece as
    // printed. A chapter number too large for int becomes 0 here, and confessionReferenceIsSound
    // turns it down because chapters start at 1.
    const std::optional<QString> book = confessionBookId(match.captured(1));
    if (!book) {
        return std::nullopt;
    }
    ConfessionReadReference read;
    read.bookId = *book;
    read.chapter = match.captured(2).toInt();
    read.lastChapter = read.chapter;
    return read;
}

// Starts from a reference to one place and widens it when the match has an end. "Ps.19.1" gives
// chapter 19 with verse and lastVerse 1; "Ps.19.1-Ps.19.3" changes lastVerse to 3; "Rev.2-Rev.3"
// keeps both verses 0 and sets lastChapter to 3. The order of the two ends is not looked at here
// but in confessionReferenceIsSound.
std::optional<ConfessionReadReference> confessionReadOsis(const QRegularExpressionMatch &match)
{
    std::optional<ConfessionReadReference> start = confessionReadStart(match);
    if (!start) {
        return std::nullopt;
    }
    // The copy still has lastChapter equal to chapter and both verses 0, so each branch has to set
    // only what differs from a whole single chapter.
    ConfessionReadReference read = *start;
    read.verse = match.hasCaptured(3) ? match.captured(3).toInt() : 0;
    read.lastVerse = read.verse;
    if (!match.hasCaptured(4)) {
        return read;
    }
    // The end names the book again, and a verse exactly when the start does.
    if (confessionBookId(match.captured(4)) != read.bookId || match.hasCaptured(3) != match.hasCaptured(6)) {
        return std::nullopt;
    }
    read.lastChapter = match.captured(5).toInt();
    read.lastVerse = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
    return read;
}

// The last chapter stays the one confessionReadStart set, since this notation can't leave the
// chapter: "EXO.20.5-6" becomes chapter 20, verses 5 to 6.
std::optional<ConfessionReadReference> confessionReadShortRange(const QRegularExpressionMatch &match)
{
    std::optional<ConfessionReadReference> read = confessionReadStart(match);
    if (read) {
        read->verse = match.captured(3).toInt();
        read->lastVerse = match.captured(4).toInt();
    }
    return read;
}

std::optional<ConfessionReadReference> confessionReadPrinted(const QRegularExpressionMatch &match)
{
    std::optional<ConfessionReadReference> start = confessionReadStart(match);
    if (!start) {
        return std::nullopt;
    }
    ConfessionReadReference read = *start;
    if (match.hasCaptured(3)) {
        read.verse = match.captured(3).toInt();
        read.lastVerse = match.hasCaptured(4) ? match.captured(4).toInt() : read.verse;
    } else if (BibleReferenceParser::isSingleChapterBook(read.bookId)) {
        // A book of one chapter is cited by its verse alone ("Jude 3").
        read.verse = read.chapter;
        read.lastVerse = read.verse;
        read.chapter = 1;
        read.lastChapter = 1;
    }
    return read;
}

// Whether the reference names chapters and verses the book has, in order.
bool confessionReferenceIsSound(const ConfessionReadReference &read, const ConfessionVerseCounts &verseCounts)
{
    // The order and the lower bound of the chapters are settled first, because the lookups at the
    // end use chapter - 1 as an index. With 1 <= chapter <= lastChapter, one test of lastChapter
    // against the number of chapters then covers both lookups.
    if (read.chapter < 1 || read.lastChapter < read.chapter) {
        return false;
    }
    if (read.verse == 0) {
        // Verse 0 stands for the whole chapter, so a last verse beside it has no beginning to
        // belong to: "Ps.19.0-Ps.19.3" is turned down here.
        if (read.lastVerse != 0) {
            return false;
        }
    } else if (read.verse < 1 || read.lastVerse < 1 || (read.lastChapter == read.chapter && read.lastVerse < read.verse)) {
        return false;
    }
    // The counts hold one entry per chapter, chapter 1 at index 0. Where no counting function is
    // given or it returns nothing for the book, the reference passes on its order alone, so the
    // conversion also works without a Bible at hand, though a verse beyond the end of its chapter
    // then goes unnoticed.
    const QList<int> counts = verseCounts ? verseCounts(read.bookId) : QList<int>();
    if (counts.isEmpty()) {
        return true;
    }
    if (read.lastChapter > counts.size()) {
        return false;
    }
    // Each end is measured against its own chapter. In "Gen.1.31-Gen.2.2" verse 31 is checked
    // against the length of chapter 1 and verse 2 against that of chapter 2.
    return read.verse == 0 || (read.verse <= counts.at(read.chapter - 1) && read.lastVerse <= counts.at(read.lastChapter - 1));
}

// Builds the stored proof and its printed citation side by side, so that both say the same. The
// ends are set only for a real range: "Gen.1.31" leaves chapterEnd and verseEnd unset, which
// proofIndexRows reads as ending where it began. The citation is newly written with the book's
// full English name whatever notation the input used. The book id must be one that bibleBookEntry
// finds, since its result is used at once.
ConfessionProofText confessionProofOf(const ConfessionReadReference &read)
{
    ConfessionProofText proof;
    proof.bookId = read.bookId;
    proof.book = bibleBookEntry(read.bookId)->englishName;
    proof.chapterStart = read.chapter;
    QString citation = proof.book + QLatin1Char(' ') + QString::number(read.chapter);
    if (read.lastChapter != read.chapter) {
        proof.chapterEnd = read.lastChapter;
    }
    if (read.verse != 0) {
        proof.verseStart = read.verse;
        citation += QLatin1Char(':') + QString::number(read.verse);
        // The last verse is recorded whenever the chapters differ, even if the two verse numbers
        // are equal, because it counts in another chapter. The citation repeats the chapter for
        // the same reason: "Genesis 1:31-2:2", against "Genesis 1:29-31" within one chapter.
        if (read.lastChapter != read.chapter) {
            proof.verseEnd = read.lastVerse;
            citation += QLatin1Char('-') + QString::number(read.lastChapter) + QLatin1Char(':') + QString::number(read.lastVerse);
        } else if (read.lastVerse != read.verse) {
            proof.verseEnd = read.lastVerse;
            citation += QLatin1Char('-') + QString::number(read.lastVerse);
        }
    } else if (read.lastChapter != read.chapter) {
        // Whole chapters, so the dash joins chapter numbers: "Rev.2-Rev.3" is printed as
        // "Revelation 2-3".
        citation += QLatin1Char('-') + QString::number(read.lastChapter);
    }
    proof.citation = citation;
    return proof;
}

// The note id of a proof: a number (Creeds.json) or a letter, "a" being 1
// (reformed_standards_api, whose answers mark their proofs "(a)", "(b)", ...).
int confessionNoteId(const Json &proof, const QString &what)
{
    const Json &id = JsonRead::memberOrNull(proof, "Id");
    if (id.is_number_integer()) {
        return int(id.get<qint64>());
    }
    if (id.is_string()) {
        const QString letter = qs(id.get<std::string>());
        if (letter.size() == 1 && letter.at(0) >= QLatin1Char('a') && letter.at(0) <= QLatin1Char('z')) {
            // The distance from "a" plus one, so "c" becomes 3. Only one small letter is accepted;
            // a capital, a longer text or an empty one goes on to the failure.
            return letter.at(0).unicode() - u'a' + 1;
        }
    }
    failGeneration(what + QStringLiteral(": a proof without a number or letter"));
}

// The proofs of a section in the order of their note marks in the text.
void confessionReadProofs(const Json &item, ConfessionSection &section, const ConfessionVerseCounts &verseCounts,
    ConfessionConversion &conversion, const QString &what)
{
    const Json *proofs = JsonRead::optionalList(item, "Proofs");
    if (!proofs) {
        return;
    }
    // Keyed by note so that iteration follows the marks and not the order of the input; entries
    // with the same note stay in the order they were given. The map holds pointers into the item's
    // own list, so the item has to outlive this function's loop.
    std::multimap<int, const Json *> byNote;
    for (const Json &proof : *proofs) {
        byNote.emplace(confessionNoteId(proof, what), &proof);
    }
    for (const auto &[noteId, proof] : byNote) {
        // One id is added per proof entry, while the references of all entries run on in one list.
        // A note with three references adds one id and at least three proof texts, so the two
        // lists may differ in length and can't be paired by index.
        section.proofNoteIds.append(noteId);
        QStringList references;
        try {
            references = JsonRead::requiredStringList(*proof, "References");
        } catch (const JsonDecodeError &error) {
            failGeneration(what + QStringLiteral(": ") + errorMessage(error));
        }
        for (const QString &reference : references) {
            // A reference that can't be read does not stop the run: it is kept in the section as
            // printed and also collected in conversion.unparsed. A malformed "References" list, by
            // contrast, ends the run above.
            section.proofTexts.append(ConfessionDocuments::readReferences(reference, verseCounts, conversion.unparsed));
        }
    }
}

// Returns a reference into the input, so the parsed JSON must live as long as the readers walk
// through it. Both an array and an object are let through because confessionReadCreed takes one
// object with a "Content", where the other readers walk a list. A missing "Data" is neither and
// stops the run.
const Json &confessionData(const Json &input, const QString &id)
{
    const Json &data = JsonRead::memberOrNull(input, "Data");
    if (!data.is_array() && !data.is_object()) {
        failGeneration(id + QStringLiteral(": no \"Data\""));
    }
    return data;
}

// For documents without chapters of their own. Sections always hang in a chapter, so questions,
// creed paragraphs and collects get this one, headed by the document's title.
ConfessionChapter confessionSingleChapter(const ConfessionDocumentSpec &spec)
{
    ConfessionChapter chapter;
    chapter.number = 1;
    chapter.roman = confessionRoman(1);
    chapter.title = spec.title;
    return chapter;
}

// Reads chapters with numbered sections and their proofs. Section 2 of chapter 1 in the
// Westminster Confession gets the label "1.2" and the id "wcf-1.2"; the dot keeps chapter 1,
// section 12 apart from chapter 11, section 2. Neither gaps nor order of the numbers are checked
// here, but a pair that occurs twice yields the same id and is stopped at the end of convert.
void confessionReadChapters(
    const ConfessionDocumentSpec &spec, const Json &input, const ConfessionVerseCounts &verseCounts, ConfessionConversion &conversion)
{
    for (const Json &item : confessionData(input, spec.id)) {
        ConfessionChapter chapter;
        chapter.number = confessionNumberField(item, "Chapter", spec.id);
        chapter.roman = confessionRoman(chapter.number);
        chapter.label = QStringLiteral("Chapter %1").arg(chapter.number);
        chapter.title = confessionText(item, "Title", spec.id);
        for (const Json &entry : JsonRead::requiredList(item, "Sections")) {
            ConfessionSection section;
            section.chapter = chapter.number;
            section.section = confessionNumberField(entry, "Section", spec.id);
            const QString number = QStringLiteral("%1.%2").arg(chapter.number).arg(section.section);
            section.id = spec.sectionPrefix + QLatin1Char('-') + number;
            section.label = number;
            section.text = confessionText(entry, "Content", spec.id + QLatin1Char(' ') + number);
            confessionReadProofs(entry, section, verseCounts, conversion, spec.id + QLatin1Char(' ') + number);
            chapter.sections.append(section);
        }
        conversion.document.chapters.append(chapter);
    }
}

// In words up to ten and in digits beyond, so that a label can be formed for any number.
QString confessionOrdinal(int number)
{
    static const char *const words[] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth", "Tenth"};
    return number >= 1 && number <= 10 ? QLatin1String(words[number - 1]) : QString::number(number);
}

// Reads heads of doctrine, of which one entry may cover two. "3 & 4" becomes a chapter numbered 3
// with the roman "III/IV", the label "Third and Fourth Heads of Doctrine" and section ids that
// begin "dort-3-4-". lastHead then stands at 4, so the following entry is measured against the
// last head covered and not against the chapter's number.
void confessionReadHeads(const ConfessionDocumentSpec &spec, const Json &input, ConfessionConversion &conversion)
{
    int lastHead = 0;
    for (const Json &item : confessionData(input, spec.id)) {
        const QString given = confessionText(item, "Chapter", spec.id);
        QList<int> heads;
        for (const QString &part : given.split(QLatin1Char('&'))) {
            heads.append(confessionNumber(part, spec.id + QStringLiteral(" head")));
        }
        if (heads.first() <= lastHead) {
            // A head numbered as one already given is the next one: the source labels
            // the fifth head "4" after the third and fourth.
            const int first = lastHead + 1;
            conversion.notes.append(
                QStringLiteral("the head of doctrine the input numbers \"%1\" (\"%2\") follows head %3: written as head %4")
                    .arg(given, confessionText(item, "Title", spec.id))
                    .arg(lastHead)
                    .arg(first));
            for (int &head : heads) {
                head += first - heads.first();
            }
        }
        lastHead = heads.last();

        ConfessionChapter chapter;
        chapter.number = heads.first();
        QStringList romans;
        QStringList ordinals;
        QStringList ids;
        for (int head : heads) {
            romans.append(confessionRoman(head));
            ordinals.append(confessionOrdinal(head));
            // Taken from the number the document is written with and not from the input's own
            // label. The error texts further down use `given` instead, so that a message can be
            // looked up in the input.
            ids.append(QString::number(head));
        }
        chapter.roman = romans.join(QLatin1Char('/'));
        chapter.label = heads.size() == 1 ? ordinals.first() + QStringLiteral(" Head of Doctrine")
                                          : ordinals.join(QStringLiteral(" and ")) + QStringLiteral(" Heads of Doctrine");
        chapter.title = confessionText(item, "Title", spec.id);
        for (const Json &entry : JsonRead::requiredList(item, "Sections")) {
            const QString name = confessionText(entry, "Section", spec.id);
            // The first character tells the kind and the rest is the number: "A1" is an article,
            // "R2" a rejection. The guard keeps at(0) off an empty text; such a name then fails in
            // confessionNumber on the line that reads the number, before the kind is looked at.
            const QChar kind = name.isEmpty() ? QChar() : name.at(0);
            const QString what = spec.id + QLatin1Char(' ') + given + QLatin1Char(' ') + name;
            const int number = confessionNumber(name.mid(1), what);
            ConfessionSection section;
            section.chapter = chapter.number;
            // The position within the head, counted through articles and rejections alike, because
            // both start again at 1 in their own numbering. After five articles the first
            // rejection is section 6, while its label says "Rejection 1" and its id ends in "-r1".
            section.section = int(chapter.sections.size()) + 1;
            section.id = QStringLiteral("%1-%2-%3").arg(spec.sectionPrefix, ids.join(QLatin1Char('-')), name.toLower());
            if (kind == QLatin1Char('A')) {
                section.label = QStringLiteral("Article %1").arg(number);
            } else if (kind == QLatin1Char('R')) {
                section.label = QStringLiteral("Rejection %1").arg(number);
            } else {
                failGeneration(what + QStringLiteral(": neither an article nor a rejection of errors"));
            }
            section.text = confessionText(entry, "Content", what);
            chapter.sections.append(section);
        }
        conversion.document.chapters.append(chapter);
    }
}

// Reads a catechism into a single chapter, the question as title and the answer as text. The id
// has to stay the prefix, a hyphen and the bare number, "wsc-1", because
// ConfessionCompendium::joinQuestionProofs finds the questions by that form when the proofs come
// from a second file.
void confessionReadQuestions(
    const ConfessionDocumentSpec &spec, const Json &input, const ConfessionVerseCounts &verseCounts, ConfessionConversion &conversion)
{
    ConfessionChapter chapter = confessionSingleChapter(spec);
    for (const Json &item : confessionData(input, spec.id)) {
        ConfessionSection section;
        section.chapter = chapter.number;
        section.section = confessionNumberField(item, "Number", spec.id);
        const QString what = QStringLiteral("%1 Q. %2").arg(spec.id).arg(section.section);
        section.id = QStringLiteral("%1-%2").arg(spec.sectionPrefix).arg(section.section);
        section.label = QStringLiteral("Q. %1").arg(section.section);
        section.title = confessionText(item, "Question", what);
        section.text = confessionText(item, "Answer", what);
        confessionReadProofs(item, section, verseCounts, conversion, what);
        chapter.sections.append(section);
    }
    conversion.document.chapters.append(chapter);
}

// What an article's "Article" value names: its number, or the preface, introduction or
// conclusion that some inputs letter "P", "I" and "C".
struct ConfessionArticleKey
{
    // Never both this and part: a lettered entry has 0 here and a part, a numbered one has its
    // number and an empty part. The readers of this struct choose between the two by testing for
    // 0.
    int number = 0; // 0 for a lettered part
    QString part; // "preface", "introduction", "conclusion"
};

ConfessionArticleKey confessionArticleKey(const Json &item, const QString &what)
{
    static const QHash<QString, QString> parts = {
        {QStringLiteral("P"), QStringLiteral("preface")},
        {QStringLiteral("I"), QStringLiteral("introduction")},
        {QStringLiteral("C"), QStringLiteral("conclusion")},
    };
    const Json &value = JsonRead::memberOrNull(item, "Article");
    // Asked before the number is read, since confessionNumberField would stop the run on a letter.
    // The letters count only as capitals; any other text has to be a number.
    if (value.is_string() && parts.contains(qs(value.get<std::string>()))) {
        return {0, parts.value(qs(value.get<std::string>()))};
    }
    return {confessionNumberField(item, "Article", what), {}};
}

// An article title that says no more than its number ("Art. I", "XL", "Article II") is none.
QString confessionArticleTitle(const QString &title)
{
    static const QRegularExpression numberOnly(QStringLiteral(R"(^(?:Art\.|Article)?\s*[IVXLC]+\.?$)"));
    const QString trimmed = title.trimmed();
    return numberOnly.match(trimmed).hasMatch() ? QString() : trimmed;
}

QString confessionCapitalised(const QString &word)
{
    return word.isEmpty() ? word : word.at(0).toUpper() + word.mid(1);
}

// Each article becomes a chapter with one section. Its position and its number are kept apart:
// where a preface comes first, the preface is chapter 1, and article 1 is chapter 2 but still has
// the roman "I", the label "Article 1" and an id ending in "-1". The preface's id ends in
// "-preface". Numbers have to rise, though gaps are allowed.
void confessionReadArticles(const ConfessionDocumentSpec &spec, const Json &input, ConfessionConversion &conversion)
{
    int lastNumber = 0;
    for (const Json &item : confessionData(input, spec.id)) {
        const ConfessionArticleKey key = confessionArticleKey(item, spec.id);
        if (key.number != 0 && key.number <= lastNumber) {
            failGeneration(QStringLiteral("%1: article %2 after article %3").arg(spec.id).arg(key.number).arg(lastNumber));
        }
        // A lettered part has the number 0 and must not set the counter back, or an article
        // repeated after it would pass the check above; the maximum keeps the last real number.
        lastNumber = std::max(lastNumber, key.number);
        ConfessionChapter chapter;
        // Chapters are numbered in reading order, so that a preface before article 1 has one too.
        chapter.number = int(conversion.document.chapters.size()) + 1;
        const QString label = key.number != 0 ? QStringLiteral("Article %1").arg(key.number) : confessionCapitalised(key.part);
        if (key.number != 0) {
            chapter.roman = confessionRoman(key.number);
            chapter.label = label;
        }
        chapter.title = confessionArticleTitle(confessionText(item, "Title", spec.id + QLatin1Char(' ') + label));
        // Only a lettered part can arrive here with neither, as a numbered article has its label
        // already. An untitled preface is thus headed "Preface", while an article titled "Art. I"
        // keeps an empty title and shows "Article 1".
        if (chapter.title.isEmpty() && chapter.label.isEmpty()) {
            chapter.title = label;
        }
        // The article's title heads its chapter; the section has none of its own, which
        // marks it as no question.
        ConfessionSection section;
        section.id = QStringLiteral("%1-%2").arg(spec.sectionPrefix, key.number != 0 ? QString::number(key.number) : key.part);
        section.label = chapter.label;
        section.chapter = chapter.number;
        section.section = 1;
        section.text = confessionText(item, "Content", spec.id + QLatin1Char(' ') + label);
        chapter.sections.append(section);
        conversion.document.chapters.append(chapter);
    }
}

// The articles in chapters of their headings: a heading met again after another one opens a
// chapter of its own.
void confessionReadHeadedArticles(const ConfessionDocumentSpec &spec, const Json &input, ConfessionConversion &conversion)
{
    int lastNumber = 0;
    for (const Json &item : confessionData(input, spec.id)) {
        const int number = confessionNumberField(item, "Article", spec.id);
        const QString what = QStringLiteral("%1 article %2").arg(spec.id).arg(number);
        if (number != lastNumber + 1) {
            failGeneration(QStringLiteral("%1: follows article %2").arg(what).arg(lastNumber));
        }
        lastNumber = number;
        const QString heading = confessionText(item, "Title", what).trimmed();
        QList<ConfessionChapter> &chapters = conversion.document.chapters;
        if (chapters.isEmpty() || chapters.last().title != heading) {
            ConfessionChapter chapter;
            chapter.number = int(chapters.size()) + 1;
            chapter.roman = confessionRoman(chapter.number);
            chapter.title = heading;
            chapters.append(chapter);
        }
        // Fetched again after a possible append, because a reference taken earlier could point
        // into storage that the list has since given up.
        ConfessionChapter &chapter = chapters.last();
        ConfessionSection section;
        section.id = QStringLiteral("%1-%2").arg(spec.sectionPrefix).arg(number);
        section.label = QStringLiteral("Article %1").arg(number);
        section.chapter = chapter.number;
        section.section = int(chapter.sections.size()) + 1;
        section.text = confessionText(item, "Content", what);
        chapter.sections.append(section);
    }
}

// Makes one section of each paragraph, with neither title nor label. "Data" must be an object with
// a "Content" here, not a list.
void confessionReadCreed(const ConfessionDocumentSpec &spec, const Json &input, ConfessionConversion &conversion)
{
    const Json &data = confessionData(input, spec.id);
    static const QRegularExpression blankLine(QStringLiteral("\\n[ \\t]*\\n"));
    ConfessionChapter chapter = confessionSingleChapter(spec);
    for (const QString &paragraph : confessionText(data, "Content", spec.id).split(blankLine)) {
        // Several blank lines in a row can leave an empty piece between two matches, which is
        // skipped. Sections are numbered by those already kept, so the numbers and ids run on
        // without gaps.
        const QString text = paragraph.trimmed();
        if (text.isEmpty()) {
            continue;
        }
        ConfessionSection section;
        section.chapter = chapter.number;
        section.section = int(chapter.sections.size()) + 1;
        section.id = QStringLiteral("%1-%2").arg(spec.sectionPrefix).arg(section.section);
        section.text = text;
        chapter.sections.append(section);
    }
    conversion.document.chapters.append(chapter);
}

// Reads the collects from the list at the top of the input, not from "Data". Each day becomes one
// section whose lines carry a role: t for the prayer, r for a rubric and n for the citations of
// the Epistle and Gospel.
void confessionReadCollects(const ConfessionDocumentSpec &spec, const Json &input, ConfessionConversion &conversion)
{
    ConfessionChapter chapter = confessionSingleChapter(spec);
    chapter.title = QStringLiteral("The Collects, Epistles, and Gospels, to be used throughout the Year");
    for (const Json &item : JsonRead::requiredList(input, "collects")) {
        const QString slug = confessionText(item, "slug", spec.id);
        const QString what = spec.id + QLatin1Char(' ') + slug;
        QStringList lines;
        QString roles;
        // Line and role are added together or not at all. That keeps roles exactly as long as
        // lines, one character for each line, so that an empty line in the source can't move the
        // roles of those after it.
        const auto addLine = [&](const QString &line, QChar role) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty()) {
                lines.append(trimmed);
                roles.append(role);
            }
        };
        const QString collect = JsonRead::textOrEmpty(item, "collect");
        for (const QString &line : collect.split(QLatin1Char('\n'))) {
            addLine(line, QLatin1Char('t'));
        }
        // Tested while lines holds nothing but the prayer. After the rubrics and citations were
        // added, a day without a collect would look filled and be written without its prayer.
        // Being left out is noted, not treated as an error.
        if (lines.isEmpty()) {
            conversion.notes.append(QStringLiteral("%1 (\"%2\"): the source has no collect for the day; left out")
                                        .arg(slug, JsonRead::textOrEmpty(item, "title")));
            continue;
        }
        try {
            for (const QString &rubric : JsonRead::stringListOr(item, "rubrics", {})) {
                addLine(rubric, QLatin1Char('r'));
            }
        } catch (const JsonDecodeError &error) {
            failGeneration(what + QStringLiteral(": ") + errorMessage(error));
        }
        // The citation is tested before the words are put in front of it, since addLine would
        // otherwise see a line that is never empty and write "The Epistle:" with nothing after it.
        if (const QString epistle = JsonRead::textOrEmpty(item, "epistle").trimmed(); !epistle.isEmpty()) {
            addLine(QStringLiteral("The Epistle: ") + epistle, QLatin1Char('n'));
        }
        if (const QString gospel = JsonRead::textOrEmpty(item, "gospel").trimmed(); !gospel.isEmpty()) {
            addLine(QStringLiteral("The Gospel: ") + gospel, QLatin1Char('n'));
        }
        ConfessionSection section;
        // The same mapping gives the ids in collectBookBytes, so the day "christmas-day" is
        // "christmas" in the collect book and "collect-christmas" here, and the one can link to
        // the other.
        section.id = QStringLiteral("collect-") + confessionCollectId(slug);
        section.title = confessionText(item, "title", what);
        section.chapter = chapter.number;
        section.section = int(chapter.sections.size()) + 1;
        section.text = lines.join(QLatin1Char('\n'));
        section.lineRoles = roles;
        chapter.sections.append(section);
    }
    conversion.document.chapters.append(chapter);
}

} // namespace

// The ids the church year gives its days where they differ from the source's file names
// (the devotional's collect of the day links to "collect-" and its id).
QString confessionCollectId(const QString &slug)
{
    // A slug that isn't listed is its own id. Both uses of the mapping are in this source, so a
    // new entry changes the document and the collect book together.
    static const QHash<QString, QString> ids = {
        {QStringLiteral("christmas-day"), QStringLiteral("christmas")},
        {QStringLiteral("easter-day"), QStringLiteral("easter")},
        {QStringLiteral("ascension-day"), QStringLiteral("ascension")},
        {QStringLiteral("trinity-sunday"), QStringLiteral("trinity")},
    };
    return ids.value(slug, slug);
}

// The table that drives everything else: each row holds the document's place in the catalogue, its
// meta data, its input and the shape that selects the reader. Rows are filled by position, so a
// value left out in the middle needs a placeholder. The shorter catechism has an empty list before
// its proof file for this reason. Row numbers may have gaps, as after 11 and 13, but should stay
// unique, since the sort order is computed from them. Changing a section prefix changes the ids of
// all sections of that document.
const QList<ConfessionDocumentSpec> &ConfessionDocuments::specs()
{
    using Shape = ConfessionInputShape;
    static const QString compendiumSource = QStringLiteral("the reformed standards compendium (Apache-2.0)");
    static const QList<ConfessionDocumentSpec> list = {
        {1, QStringLiteral("westminster-confession"), QStringLiteral("westminster_confession.json"),
            QStringLiteral("Westminster Confession of Faith"), QStringLiteral("confession"), 2, QStringLiteral("WCF"),
            QStringLiteral("Reformed"), QStringLiteral("17th century"),
            QStringLiteral("The confession of faith of the Westminster Assembly, 1647, with the Scripture proofs it was presented with."),
            kCreedsJsonSource, kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/westminster_confession_of_faith.json"),
            Shape::chapters, QStringLiteral("wcf")},
        {2, QStringLiteral("westminster-larger-catechism"), QStringLiteral("westminster_larger_catechism.json"),
            QStringLiteral("Westminster Larger Catechism"), QStringLiteral("catechism"), 2, QStringLiteral("WLC"),
            QStringLiteral("Reformed"), QStringLiteral("17th century"),
            QStringLiteral("The Westminster Assembly's larger catechism, 1647, with its Scripture proofs."), kCreedsJsonSource,
            kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/westminster_larger_catechism.json"), Shape::questions,
            QStringLiteral("wlc")},
        {3, QStringLiteral("westminster-shorter-catechism"), QStringLiteral("westminster_shorter_catechism.json"),
            QStringLiteral("Westminster Shorter Catechism"), QStringLiteral("catechism"), 3, QStringLiteral("WSC"),
            QStringLiteral("Reformed"), QStringLiteral("17th century"),
            QStringLiteral("The Westminster Assembly's shorter catechism, 1647, with its Scripture proofs."),
            QStringLiteral("Creeds.json, public domain; the Scripture proofs from ") + compendiumSource, kCreedsJsonUrl,
            QStringLiteral("confessions/creeds_json/westminster_shorter_catechism.json"), Shape::questions, QStringLiteral("wsc"), {},
            QStringLiteral("confessions/reformed_standards_compendium/wsc.yaml")},
        {4, QStringLiteral("apostles-creed"), QStringLiteral("apostles_creed.json"), QStringLiteral("Apostles' Creed"),
            QStringLiteral("creed"), 1, QStringLiteral("ApC"), QStringLiteral("Ecumenical"), QStringLiteral("2nd century"),
            QStringLiteral("The baptismal creed of the Western church, in the wording of Morning Prayer in the 1662 Book of Common "
                           "Prayer."),
            QStringLiteral("The Book of Common Prayer (BCP 1662), Morning Prayer, from triblework/book-of-common-prayer"),
            kPrayerBookUrl, QStringLiteral("confessions/apostles_creed_bcp1662.json"), Shape::creed, QStringLiteral("apc")},
        {5, QStringLiteral("nicene-creed"), QStringLiteral("nicene_creed.json"), QStringLiteral("Nicene Creed"), QStringLiteral("creed"), 1,
            QStringLiteral("NC"), QStringLiteral("Ecumenical"), QStringLiteral("4th century"),
            QStringLiteral("The creed of Nicaea as received at Constantinople in 381, in its traditional English wording."),
            kCreedsJsonSource, kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/nicene_creed.json"), Shape::creed,
            QStringLiteral("nicene")},
        {6, QStringLiteral("athanasian-creed"), QStringLiteral("athanasian_creed.json"), QStringLiteral("Athanasian Creed"),
            QStringLiteral("creed"), 1, QStringLiteral("AthC"), QStringLiteral("Ecumenical"), QStringLiteral("5th\u20136th century"),
            QStringLiteral("The Western creed of the Trinity and the Incarnation, known from its opening words as the Quicunque vult."),
            kCreedsJsonSource, kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/athanasian_creed.json"), Shape::creed,
            QStringLiteral("athanasian")},
        {7, QStringLiteral("chalcedonian-definition"), QStringLiteral("chalcedonian_definition.json"),
            QStringLiteral("Definition of Chalcedon"), QStringLiteral("creed"), 1, QStringLiteral("DC"), QStringLiteral("Ecumenical"),
            QStringLiteral("5th century"), QStringLiteral("The definition of the Council of Chalcedon, 451, of the two natures of Christ."),
            kCreedsJsonSource, kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/chalcedonian_definition.json"), Shape::creed,
            QStringLiteral("chalcedon")},
        {8, QStringLiteral("luthers-small-catechism"), QStringLiteral("luthers_small_catechism.json"),
            QStringLiteral("Luther's Small Catechism"), QStringLiteral("catechism"), 1, QStringLiteral("LSC"), QStringLiteral("Lutheran"),
            QStringLiteral("16th century"),
            QStringLiteral("Martin Luther's catechism of 1529 in the English of the Concordia Triglotta: its six chief parts. The "
                           "preface, the daily prayers and the table of duties are not included."),
            QStringLiteral("Concordia Triglotta (Bente and Dau, 1921), as edited for the Your Word Is Truth atlas"),
            QStringLiteral("https://github.com/donovansmith44/your-word-is-truth-interactive-atlas"),
            QStringLiteral("confessions/atlas_small_catechism/catechism.toml"), Shape::smallCatechism, QStringLiteral("lsc")},
        {9, QStringLiteral("thirty-nine-articles"), QStringLiteral("thirty_nine_articles.json"),
            QStringLiteral("Thirty-Nine Articles of Religion"), QStringLiteral("articles"), 1, QStringLiteral("39A"),
            QStringLiteral("Anglican"), QStringLiteral("16th century"),
            QStringLiteral("The articles of religion of the Church of England, 1571, as they are printed with the Book of Common "
                           "Prayer."),
            QStringLiteral("The English text printed with the Book of Common Prayer, from ") + compendiumSource, kCompendiumUrl,
            QStringLiteral("confessions/reformed_standards_compendium/39-articles.yaml"), Shape::compendium, QStringLiteral("39a")},
        {10, QStringLiteral("augsburg-confession"), QStringLiteral("augsburg_confession.json"), QStringLiteral("Augsburg Confession"),
            QStringLiteral("confession"), 1, QStringLiteral("CA"), QStringLiteral("Lutheran"), QStringLiteral("16th century"),
            QStringLiteral("The confession the Lutheran princes and cities presented to the Emperor at the Diet of Augsburg, 1530, "
                           "in the Concordia Triglotta's English of the Latin text."),
            QStringLiteral("Concordia Triglotta (Bente and Dau, 1921), from a copy of BookOfConcord.org's text"),
            QStringLiteral("https://github.com/baajayi/ntnl"), QStringLiteral("confessions/bookofconcord_ntnl/augsburg_confession.md"),
            Shape::concordMarkdown, QStringLiteral("aug")},
        {11, QStringLiteral("second-london-baptist-confession"), QStringLiteral("second_london_baptist_confession.json"),
            QStringLiteral("Second London Baptist Confession (1689)"), QStringLiteral("confession"), 1, QStringLiteral("LBCF"),
            QStringLiteral("Particular Baptist"), QStringLiteral("17th century"),
            QStringLiteral("The confession of the Particular Baptist churches, 1677, owned by their assembly of 1689, with its "
                           "Scripture proofs."),
            QStringLiteral("The 1677 text in modernised spelling, from ") + compendiumSource, kCompendiumUrl,
            QStringLiteral("confessions/reformed_standards_compendium/1689-confession.yaml"), Shape::compendium, QStringLiteral("lbcf")},
        {13, QStringLiteral("first-helvetic-confession"), QStringLiteral("first_helvetic_confession.json"),
            QStringLiteral("First Helvetic Confession"), QStringLiteral("confession"), 1, QStringLiteral("1HC"),
            QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The confession of the Swiss Reformed cities, 1536, in George Wishart's sixteenth-century English: "
                           "articles 1 to 19 of its 27, the rest being missing from this text."),
            QStringLiteral("George Wishart's translation (c. 1537), from Creeds.json, public domain"), kCreedsJsonUrl,
            QStringLiteral("confessions/creeds_json_more/first_helvetic_confession.json"), Shape::articles, QStringLiteral("1hc")},
        {15, QStringLiteral("heidelberg-catechism"), QStringLiteral("heidelberg_catechism.json"), QStringLiteral("Heidelberg Catechism"),
            QStringLiteral("catechism"), 1, QStringLiteral("HC"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The catechism of the Palatinate, 1563, in a traditional English translation with its Scripture proofs."),
            kReformedStandardsSource, kReformedStandardsUrl, QStringLiteral("confessions/heidelberg_catechism_traditional.json"),
            Shape::questions, QStringLiteral("hc")},
        {16, QStringLiteral("belgic-confession"), QStringLiteral("belgic_confession.json"), QStringLiteral("Belgic Confession"),
            QStringLiteral("confession"), 1, QStringLiteral("BC"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The confession of faith of the Reformed churches of the Low Countries, 1561, in a traditional English "
                           "translation."),
            kReformedStandardsSource, kReformedStandardsUrl, QStringLiteral("confessions/belgic_confession_traditional.json"),
            Shape::articles, QStringLiteral("belgic")},
        {17, QStringLiteral("canons-of-dort"), QStringLiteral("canons_of_dort.json"), QStringLiteral("Canons of Dort"),
            QStringLiteral("canon"), 1, QStringLiteral("CD"), QStringLiteral("Reformed"), QStringLiteral("17th century"),
            QStringLiteral("The judgment of the Synod of Dort, 1619, on the five heads of doctrine in dispute, with its rejections of "
                           "errors."),
            kCreedsJsonSource, kCreedsJsonUrl, QStringLiteral("confessions/creeds_json/canons_of_dort.json"), Shape::heads,
            QStringLiteral("dort")},
        {18, QStringLiteral("consensus-tigurinus"), QStringLiteral("consensus_tigurinus.json"), QStringLiteral("Consensus Tigurinus"),
            QStringLiteral("agreement"), 1, QStringLiteral("CT"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The agreement of John Calvin and Heinrich Bullinger on the sacraments, Zurich, 1549, in 26 articles."),
            QStringLiteral("The English of Calvin's Tracts (Henry Beveridge, 1849), from Creeds.json, public domain"), kCreedsJsonUrl,
            QStringLiteral("confessions/creeds_json_more/consensus_tigurinus.json"), Shape::articles, QStringLiteral("tigurinus")},
        {19, QStringLiteral("directory-public-worship"), QStringLiteral("directory_public_worship.json"),
            QStringLiteral("Directory for the Publick Worship of God"), QStringLiteral("directory"), 1, QStringLiteral("DPW"),
            QStringLiteral("Presbyterian"), QStringLiteral("17th century"),
            QStringLiteral("The Westminster Assembly's directory for the public worship of God, 1645: its preface, fourteen "
                           "directories and the appendix on days and places of worship."),
            QStringLiteral("The 1645 text, from ") + compendiumSource, kCompendiumUrl,
            QStringLiteral("confessions/reformed_standards_compendium/directory-for-publick-worship.yaml"), Shape::compendium,
            QStringLiteral("dpw")},
        {20, QStringLiteral("form-presbyterial-government"), QStringLiteral("form_presbyterial_government.json"),
            QStringLiteral("Form of Presbyterial Church-Government"), QStringLiteral("polity"), 1, QStringLiteral("FPCG"),
            QStringLiteral("Presbyterian"), QStringLiteral("17th century"),
            QStringLiteral("The Westminster Assembly's form of church government and directory for ordination, 1645, with the "
                           "Scottish General Assembly's act approving it and its Scripture proofs."),
            QStringLiteral("The 1645 text, from ") + compendiumSource, kCompendiumUrl,
            QStringLiteral("confessions/reformed_standards_compendium/government.yaml"), Shape::compendium, QStringLiteral("fpcg")},
        {21, QStringLiteral("french-confession"), QStringLiteral("french_confession.json"), QStringLiteral("French Confession of Faith"),
            QStringLiteral("confession"), 1, QStringLiteral("FC"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The confession of the Reformed churches of France, 1559, in forty articles, with its address to the King."),
            QStringLiteral("Philip Schaff, The Creeds of Christendom, vol. III (1877), from Creeds.json, public domain"), kCreedsJsonUrl,
            QStringLiteral("confessions/creeds_json_more/french_confession_of_faith.json"), Shape::articles, QStringLiteral("french")},
        {22, QStringLiteral("irish-articles"), QStringLiteral("irish_articles.json"), QStringLiteral("Irish Articles of Religion"),
            QStringLiteral("articles"), 1, QStringLiteral("IA"), QStringLiteral("Anglican"), QStringLiteral("17th century"),
            QStringLiteral("The 104 articles of religion of the Church of Ireland, 1615, under their headings."),
            QStringLiteral("Philip Schaff, The Creeds of Christendom, vol. III (1877), from MartinGallagher-code/westminster, public "
                           "domain"),
            QStringLiteral("https://github.com/MartinGallagher-code/westminster"),
            QStringLiteral("confessions/study_reformed_westminster/irish_articles.json"), Shape::headedArticles, QStringLiteral("irish")},
        {23, QStringLiteral("savoy-declaration"), QStringLiteral("savoy_declaration.json"), QStringLiteral("Savoy Declaration"),
            QStringLiteral("confession"), 1, QStringLiteral("SD"), QStringLiteral("Congregationalist"), QStringLiteral("17th century"),
            QStringLiteral("The confession of faith of the Congregational churches, 1658, in 32 chapters with its Scripture proofs; "
                           "its preface and its platform of church order are not included."),
            QStringLiteral("The 1658 text, from ") + compendiumSource, kCompendiumUrl,
            QStringLiteral("confessions/reformed_standards_compendium/savoy.yaml"), Shape::compendium, QStringLiteral("savoy")},
        {24, QStringLiteral("scots-confession"), QStringLiteral("scots_confession.json"), QStringLiteral("Scots Confession of Faith"),
            QStringLiteral("confession"), 1, QStringLiteral("SC"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("The confession of faith of the Scottish Reformation, 1560."), kCreedsJsonSource, kCreedsJsonUrl,
            QStringLiteral("confessions/creeds_json/scots_confession.json"), Shape::articles, QStringLiteral("scots")},
        {26, QStringLiteral("zwingli-67-articles"), QStringLiteral("zwingli_67_articles.json"), QStringLiteral("Sixty-Seven Articles"),
            QStringLiteral("articles"), 1, QStringLiteral("67A"), QStringLiteral("Reformed"), QStringLiteral("16th century"),
            QStringLiteral("Huldrych Zwingli's theses for the first Zurich disputation, 1523, with their introduction and "
                           "conclusion."),
            QStringLiteral("The English of S. M. Jackson's Selected Works of Huldreich Zwingli (1901), from Creeds.json, public "
                           "domain"),
            kCreedsJsonUrl, QStringLiteral("confessions/creeds_json_more/zwinglis_67_articles.json"), Shape::articles,
            QStringLiteral("zwingli")},
        {27, QStringLiteral("bcp-1662"), QStringLiteral("bcp_1662.json"), QStringLiteral("The Book of Common Prayer"),
            QStringLiteral("liturgy"), 1, QStringLiteral("BCP"), QStringLiteral("Anglican"), QStringLiteral("17th century"),
            QStringLiteral("The services of the 1662 Book of Common Prayer: its preface, Morning and Evening Prayer, the Litany, the "
                           "Holy Communion, the occasional offices and the Ordinal. The Psalter, the calendar, the Athanasian Creed "
                           "and the prayers and thanksgivings are not included; the collects are a document of their own."),
            QStringLiteral("The Book of Common Prayer (BCP 1662), from triblework/book-of-common-prayer"), kPrayerBookUrl,
            QStringLiteral("confessions/bcp_1662_triblework"), Shape::prayerBookServices, QStringLiteral("bcp"),
            {QStringLiteral("front-matter/preface.md"), QStringLiteral("front-matter/concerning-the-service.md"),
                QStringLiteral("front-matter/of-ceremonies.md"), QStringLiteral("daily-office/morning-prayer.md"),
                QStringLiteral("daily-office/evening-prayer.md"), QStringLiteral("the-litany/litany.md"),
                QStringLiteral("holy-communion/holy-communion.md"), QStringLiteral("occasional-offices/public-baptism.md"),
                QStringLiteral("occasional-offices/private-baptism.md"), QStringLiteral("occasional-offices/baptism-riper-years.md"),
                QStringLiteral("occasional-offices/catechism.md"), QStringLiteral("occasional-offices/confirmation.md"),
                QStringLiteral("occasional-offices/matrimony.md"), QStringLiteral("occasional-offices/visitation-sick.md"),
                QStringLiteral("occasional-offices/burial.md"), QStringLiteral("occasional-offices/churching.md"),
                QStringLiteral("occasional-offices/commination.md"), QStringLiteral("ordinal/preface.md"),
                QStringLiteral("ordinal/ordering-deacons.md"), QStringLiteral("ordinal/ordering-priests.md"),
                QStringLiteral("ordinal/consecration-bishops.md")}},
        {28, QStringLiteral("bcp-1662-collects"), QStringLiteral("bcp_1662_collects.json"),
            QStringLiteral("The Collects of the Book of Common Prayer"), QStringLiteral("liturgy"), 1, QStringLiteral("BCP"),
            QStringLiteral("Anglican"), QStringLiteral("17th century"),
            QStringLiteral("The collects of the Sundays and holy days of the 1662 Book of Common Prayer, with the citations of their "
                           "Epistles and Gospels."),
            QStringLiteral("The Book of Common Prayer (BCP 1662), from triblework/book-of-common-prayer"), kPrayerBookUrl,
            QStringLiteral("bcp_1662_collects/bcp1662_collects.json"), Shape::collects, QStringLiteral("collect")},
    };
    return list;
}

// Documents that can't be converted, each with the reason. They have no input or shape, so they
// are kept apart from specs and never go through readInputs or convert.
const QList<ConfessionDocumentWithoutText> &ConfessionDocuments::documentsWithoutText()
{
    static const QList<ConfessionDocumentWithoutText> list = {
        {QStringLiteral("first-london-baptist-confession"), QStringLiteral("first_london_baptist_confession.json"),
            QStringLiteral("no public-domain English text of the 1644 confession is in the shared data")},
        {QStringLiteral("geneva-catechism"), QStringLiteral("geneva_catechism.json"),
            QStringLiteral("no public-domain English text of the catechism is in the shared data")},
        {QStringLiteral("second-helvetic-confession"), QStringLiteral("second_helvetic_confession.json"),
            QStringLiteral("every English text found is the 1966 translation, which is not in the public domain")},
    };
    return list;
}

// Reads a comma-separated list piece by piece; nothing carries over, so each piece has to name its
// book. In "Ps.19.1, 3" the second piece fits no pattern and is kept as the citation "3". Such a
// proof has no book id, by which proofIndexRows knows to pass over it. Blank pieces are dropped
// without a record.
QList<ConfessionProofText> ConfessionDocuments::readReferences(
    const QString &text, const ConfessionVerseCounts &verseCounts, QStringList &unparsed)
{
    QList<ConfessionProofText> proofs;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString part = piece.trimmed();
        std::optional<ConfessionReadReference> read;
        // The order decides where patterns overlap. "Rom.14" fits both this one and the printed
        // one; taken as OSIS it is chapter 14. The first pattern that matches is also the last one
        // tried, so an OSIS range over two books is not given a second reading but kept as
        // printed.
        if (const QRegularExpressionMatch osis = confessionOsisPattern().match(part); osis.hasMatch()) {
            read = confessionReadOsis(osis);
        } else if (const QRegularExpressionMatch shortRange = confessionShortRangePattern().match(part); shortRange.hasMatch()) {
            read = confessionReadShortRange(shortRange);
        } else if (const QRegularExpressionMatch printed = confessionPrintedPattern().match(part); printed.hasMatch()) {
            read = confessionReadPrinted(printed);
        }
        if (read && confessionReferenceIsSound(*read, verseCounts)) {
            proofs.append(confessionProofOf(*read));
        } else if (!part.isEmpty()) {
            ConfessionProofText kept;
            kept.citation = part;
            proofs.append(kept);
            unparsed.append(part);
        }
    }
    return proofs;
}

// True for a document without chapters as well as for one whose chapters are all without sections.
// A single section anywhere makes it false.
bool ConfessionConversion::isEmpty() const
{
    return std::none_of(document.chapters.cbegin(), document.chapters.cend(),
        [](const ConfessionChapter &chapter) { return !chapter.sections.isEmpty(); });
}

QString ConfessionDocuments::romanNumeral(int number)
{
    return confessionRoman(number);
}

// The order is a contract: the text files first, in the order of the parts, and the proof file
// last. readInputs and convert recognise the proof file only by that place. With parts, the spec's
// input is a folder and is not listed itself, so the first path of the prayer book ends in
// "bcp_1662_triblework/front-matter/preface.md".
QStringList ConfessionDocuments::inputPaths(const ConfessionDocumentSpec &spec)
{
    QStringList paths;
    if (spec.parts.isEmpty()) {
        paths.append(spec.input);
    }
    for (const QString &part : spec.parts) {
        paths.append(spec.input + QLatin1Char('/') + part);
    }
    if (!spec.proofInput.isEmpty()) {
        paths.append(spec.proofInput);
    }
    return paths;
}

// True for the shapes whose content sits under "Data". The collects are JSON too, but with a list
// of another name at the top, which is why they answer false and readInputs adds them by itself.
// Without a default branch, a compiler that warns of unhandled values will point here when a shape
// is added.
bool ConfessionDocuments::readsCreedsJson(const ConfessionDocumentSpec &spec)
{
    switch (spec.shape) {
    case ConfessionInputShape::chapters:
    case ConfessionInputShape::heads:
    case ConfessionInputShape::questions:
    case ConfessionInputShape::articles:
    case ConfessionInputShape::headedArticles:
    case ConfessionInputShape::creed:
        return true;
    case ConfessionInputShape::collects:
    case ConfessionInputShape::compendium:
    case ConfessionInputShape::concordMarkdown:
    case ConfessionInputShape::smallCatechism:
    case ConfessionInputShape::prayerBookServices:
        break;
    }
    return false;
}

// All files or nothing: one missing file gives no value at all, even if others were already read,
// so a caller never gets a list too short for convert. An empty data folder counts as missing,
// because the paths would otherwise be looked up relative to the working directory.
std::optional<QList<ConfessionInputFile>> ConfessionDocuments::readInputs(const ConfessionDocumentSpec &spec, const QString &dataFolder)
{
    const bool json = readsCreedsJson(spec) || spec.shape == ConfessionInputShape::collects;
    QList<ConfessionInputFile> files;
    // Has to stay const and be walked by reference. The proof file is found below by comparing the
    // address of the loop's element with that of the last one; a copied element would never be
    // equal, and last() on a list that isn't const may move the elements to new storage.
    const QStringList paths = inputPaths(spec);
    for (const QString &path : paths) {
        const QString file = QDir(dataFolder).filePath(path);
        if (dataFolder.isEmpty() || !QFileInfo(file).isFile()) {
            return std::nullopt;
        }
        // The proof input is the compendium's YAML whatever the document's own shape.
        const bool proofs = !spec.proofInput.isEmpty() && &path == &paths.last();
        files.append({path, json && !proofs ? SourceFiles::readJson(file) : SourceFiles::read(file)});
    }
    return files;
}

ConfessionConversion ConfessionDocuments::convert(
    const ConfessionDocumentSpec &spec, const QByteArray &input, const ConfessionVerseCounts &verseCounts)
{
    // Suits a document of one file only. With a separate proof file the list is one short, and for
    // the prayer book twenty short, so the count check in the other overload stops the run.
    return convert(spec, QList<ConfessionInputFile>{{spec.input, input}}, verseCounts);
}

ConfessionConversion ConfessionDocuments::convert(
    const ConfessionDocumentSpec &spec, const QList<ConfessionInputFile> &files, const ConfessionVerseCounts &verseCounts)
{
    // The proof file is taken off the count before it is compared. The shorter catechism comes
    // with two files, of which one is text; the prayer book has no proof file and needs one file
    // for each of its 21 parts.
    const qsizetype textFiles = files.size() - (spec.proofInput.isEmpty() ? 0 : 1);
    if (textFiles < 1 || (!spec.parts.isEmpty() && textFiles != spec.parts.size())) {
        failGeneration(QStringLiteral("%1: %2 input files given for %3").arg(spec.id).arg(files.size()).arg(inputPaths(spec).size()));
    }
    const QList<ConfessionInputFile> texts = files.mid(0, textFiles);
    ConfessionConversion conversion;
    ConfessionMeta &meta = conversion.document.meta;
    meta.id = spec.id;
    meta.title = spec.title;
    meta.abbreviation = spec.abbreviation;
    meta.kind = spec.kind;
    meta.tradition = spec.tradition;
    meta.period = spec.period;
    meta.description = spec.description;
    meta.source = spec.source;
    meta.sourceUrl = spec.sourceUrl;
    meta.version = spec.version;
    // The outer switch separates the readers that take the file's bytes from those that work on
    // parsed JSON, which share the parsing and its error handling in the last group.
    switch (spec.shape) {
    case ConfessionInputShape::compendium:
        ConfessionCompendium::read(spec, texts.first(), verseCounts, conversion);
        break;
    case ConfessionInputShape::concordMarkdown:
        ConfessionMarkdown::readConcordPage(spec, texts.first(), conversion);
        break;
    case ConfessionInputShape::smallCatechism:
        ConfessionSmallCatechism::read(spec, texts.first(), verseCounts, conversion);
        break;
    case ConfessionInputShape::prayerBookServices:
        ConfessionMarkdown::readPrayerBookServices(spec, texts, conversion);
        break;
    case ConfessionInputShape::chapters:
    case ConfessionInputShape::heads:
    case ConfessionInputShape::questions:
    case ConfessionInputShape::articles:
    case ConfessionInputShape::headedArticles:
    case ConfessionInputShape::creed:
    case ConfessionInputShape::collects: {
        const ConfessionInputFile &file = texts.first();
        Json json;
        try {
            json = parseJsonObject(file.bytes);
        } catch (const FormatError &error) {
            // Reached when the bytes aren't a JSON object at all. A document that parses but lacks
            // a list or text its shape needs is caught by the second handler.
            failGeneration(QStringLiteral("%1 (%2): %3").arg(file.path, spec.id, error.message()));
        }
        // A list or text missing where the shape needs it stops the run, naming the document.
        try {
            switch (spec.shape) {
            case ConfessionInputShape::chapters:
                confessionReadChapters(spec, json, verseCounts, conversion);
                break;
            case ConfessionInputShape::heads:
                confessionReadHeads(spec, json, conversion);
                break;
            case ConfessionInputShape::questions:
                confessionReadQuestions(spec, json, verseCounts, conversion);
                break;
            case ConfessionInputShape::articles:
                confessionReadArticles(spec, json, conversion);
                break;
            case ConfessionInputShape::headedArticles:
                confessionReadHeadedArticles(spec, json, conversion);
                break;
            case ConfessionInputShape::creed:
                confessionReadCreed(spec, json, conversion);
                break;
            case ConfessionInputShape::collects:
                confessionReadCollects(spec, json, conversion);
                break;
            // These shapes have been handled by the outer switch and can't arrive here; they are
            // listed so that the switch covers them without a default branch.
            case ConfessionInputShape::compendium:
            case ConfessionInputShape::concordMarkdown:
            case ConfessionInputShape::smallCatechism:
            case ConfessionInputShape::prayerBookServices:
                break;
            }
        } catch (const JsonDecodeError &error) {
            failGeneration(QStringLiteral("%1 (%2): %3").arg(file.path, spec.id, error.message()));
        }
    }
    }
    // Must follow the reader, because the proofs are attached to question sections already in the
    // conversion. The file is taken from the end of the list, the place that inputPaths gives it.
    if (!spec.proofInput.isEmpty()) {
        ConfessionCompendium::joinQuestionProofs(spec, files.last(), verseCounts, conversion);
    }
    // The readers don't look for repeated numbers in every shape; a question numbered 5 twice
    // would pass confessionReadQuestions and is caught here as a second "wsc-5". The proof index
    // refers to a section by document and section id, so two alike could not be told apart there.
    QSet<QString> ids;
    for (const ConfessionChapter &chapter : conversion.document.chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            if (ids.contains(section.id)) {
                failGeneration(QStringLiteral("%1: two sections with the id %2").arg(spec.id, section.id));
            }
            ids.insert(section.id);
        }
    }
    return conversion;
}

// Writes the document and reads its own output back before handing it over. Whatever the codec
// loses or changes, if the comparison of documents covers it, stops the run here instead of
// reaching the application. Both directions use confession_document_codec, so a new field has to
// be added to writing, reading and comparison together.
QByteArray ConfessionDocuments::documentBytes(const ConfessionDocument &document)
{
    const QByteArray bytes = toJsonBytes(document.toJson());
    ConfessionDocument decoded;
    try {
        decoded = confessionDocumentFromJson(parseJsonObject(bytes));
    } catch (const std::exception &error) {
        failGeneration(document.meta.id + QStringLiteral(": the written document does not decode: ") + errorMessage(error));
    }
    if (!(decoded == document)) {
        failGeneration(document.meta.id + QStringLiteral(": the written document decodes to another document"));
    }
    return bytes;
}

Json ConfessionDocuments::catalogRow(const ConfessionDocumentSpec &spec, const ConfessionDocument &document, const QString &dataUrl)
{
    const ConfessionMeta &meta = document.meta;
    const QList<ConfessionSection> sections = document.sections();
    // Counts every proof text, including those kept only as printed because they couldn't be read;
    // the number can therefore be larger than what the proof index is built from.
    qint64 proofs = 0;
    for (const ConfessionSection &section : sections) {
        proofs += section.proofTexts.size();
    }
    // The sort order runs against the table: with 28 rows, row 1 gets 28 and row 28 gets 1.
    // kConfessionTableRows has to grow with the highest row number, as a row 29 would otherwise
    // get 0. Title, source and the other descriptions come from the document's meta data; only the
    // row is taken from the spec.
    return Json{{"id", ss(meta.id)}, {"title", ss(meta.title)}, {"abbreviation", ss(meta.abbreviation)}, {"kind", ss(meta.kind)},
        {"tradition", jsonOrNull(meta.tradition)}, {"period", jsonOrNull(meta.period)}, {"source", ss(meta.source)},
        {"source_url", ss(meta.sourceUrl)}, {"description", ss(meta.description)}, {"data_url", ss(dataUrl)},
        {"chapter_count", qint64(document.chapters.size())}, {"audio_size_bytes", 0}, {"section_count", qint64(sections.size())},
        {"proof_text_count", proofs}, {"sort_order", kConfessionTableRows + 1 - spec.row}, {"version", meta.version}};
}

// Spreads each proof into single verses, so that the sections citing a verse can be looked up by
// book, chapter and verse. A section citing "Rom.14.7" adds one row; one citing a whole chapter
// adds a row for each verse that the counts give it.
Json ConfessionDocuments::proofIndexRows(const QList<ConfessionDocument> &documents, const ConfessionVerseCounts &verseCounts)
{
    struct CitedVerse
    {
        QString document;
        QString section;
        QString book;
        int chapter;
        int verse;
    };
    // Gathered in full before any row is written, since the sort order counts down from the total.
    QList<CitedVerse> cited;
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionSection &section : document.sections()) {
            // Starts empty for each section: a verse that two proofs of one section share gives
            // one row, while the same verse cited in another section gives a row of its own.
            QSet<QString> seen;
            for (const ConfessionProofText &proof : section.proofTexts) {
                // A proof that couldn't be read has only its printed citation and names no verse
                // to index.
                if (proof.bookId.isEmpty()) {
                    continue;
                }
                // Needed for proofs of whole chapters, which don't say where they end. Without
                // counts for the book, such a proof has 0 as its last verse and adds no rows,
                // whereas a proof of named verses still does.
                const QList<int> counts = verseCounts ? verseCounts(proof.bookId) : QList<int>();
                const int lastChapter = proof.chapterEnd.value_or(proof.chapterStart);
                for (int chapter = proof.chapterStart; chapter <= lastChapter; ++chapter) {
                    // A verse range lies in the first chapter of its span only.
                    const int first = proof.verseStart.value_or(1);
                    // With a verse but no end, the range is that verse: "Rom.14.7" runs from 7 to
                    // 7. Without a verse it runs from 1 to the length of the chapter, and a
                    // chapter beyond the counts gets 0, which leaves the loop without a pass and
                    // keeps the index inside the list.
                    const int last = proof.verseStart ? proof.verseEnd.value_or(*proof.verseStart)
                                                      : (chapter <= counts.size() ? counts.at(chapter - 1) : 0);
                    for (int verse = first; verse <= last; ++verse) {
                        const QString key = QStringLiteral("%1 %2:%3").arg(proof.bookId).arg(chapter).arg(verse);
                        if (!proof.matchesVerse(proof.bookId, chapter, verse) || seen.contains(key)) {
                            continue;
                        }
                        seen.insert(key);
                        cited.append({document.meta.id, section.id, proof.bookId, chapter, verse});
                    }
                }
            }
        }
    }
    Json rows = Json::array();
    // The first cited verse gets the highest number and the last one gets 1, so that descending
    // order gives back the order of the documents, their sections and their proofs.
    qint64 order = cited.size();
    for (const CitedVerse &verse : cited) {
        rows.push_back(Json{{"document_id", ss(verse.document)}, {"section_id", ss(verse.section)}, {"book_id", ss(verse.book)},
            {"chapter", verse.chapter}, {"verse", verse.verse}, {"sort_order", order--}});
    }
    return rows;
}

// Writes the collects alone, without rubrics and citations, as a book for the devotional. Days
// without a collect are reported in `left` and omitted, the same days that confessionReadCollects
// notes. Format errors in the input aren't caught here but go on to the caller.
QByteArray ConfessionDocuments::collectBookBytes(const QByteArray &input, QStringList &left)
{
    const Json source = parseJsonObject(input);
    Json collects = Json::array();
    int count = 0;
    for (const Json &item : JsonRead::requiredList(source, "collects")) {
        const QString slug = JsonRead::requiredString(item, "slug");
        // Trimmed only at its ends, so the line breaks inside the prayer remain, unlike in the
        // document of collects, where each line is trimmed by itself.
        const QString text = JsonRead::textOrEmpty(item, "collect").trimmed();
        if (text.isEmpty()) {
            left.append(QStringLiteral("%1 (\"%2\"): the source has no collect").arg(slug, JsonRead::textOrEmpty(item, "title")));
            continue;
        }
        collects.push_back(
            Json{{"id", ss(confessionCollectId(slug))}, {"title", ss(JsonRead::requiredString(item, "title"))}, {"text", ss(text)}});
        ++count;
    }
    const QByteArray bytes
        = toJsonBytes(Json{{"meta", Json{{"work", "The Book of Common Prayer (1662)"}}}, {"collects", std::move(collects)}});
    // Reads the result with the application's own parser and compares the number of entries. This
    // notices an entry that the parser does not return, which a look at the written list alone
    // would not show.
    const CollectBook book = parseCollectBook(bytes, std::nullopt);
    if (book.collects.size() != count) {
        failGeneration(QStringLiteral("collects: %1 occasions written, %2 read back (an id twice?)").arg(count).arg(book.collects.size()));
    }
    return bytes;
}
