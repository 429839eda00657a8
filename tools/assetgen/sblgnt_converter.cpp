/*
 * Turns a list of MorphGNT words into a reading text and tagged rows, both placed in the KJV's
 * verse numbering. convertGreekNewTestament groups the words by book, lets renumber move the
 * verses that are divided otherwise, and then walks the words once, so the reading verses, the
 * tokens and the counts come from the same pass. The grouped words are pointers into the caller's
 * MorphGntText, each with a movable place beside the edition's own chapter and verse.
 * greekTaggedBookJson runs later on the finished tagged books, since it needs glosses the
 * conversion does not have. A mismatch between text, move table and verse counts stops the run
 * through failGeneration.
 */
#include "sblgnt_converter.h"

#include "generator_failure.h"

#include "book_codes.h"
#include "kjv_verse_glosses.h"
#include "tagnt_codes.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// The six signs ⸀ to ⸅ are consecutive code points, so one range test covers them.
bool isApparatusSign(QChar c)
{
    return c.unicode() >= 0x2E00 && c.unicode() <= 0x2E05;
}

// The right single quotation mark is neither a letter nor a combining mark, so sblgntTokenForm has
// to name it to keep it at the end of an elided word.
constexpr char16_t kElision = u'\u2019';

// Where the edition divides verses otherwise than the KJV: the verse, the words the moved
// part begins with (none: the whole verse), where it goes, and why.
struct VerseMove
{
    // Compared with the canon's book id, so it has to be spelled exactly like that id.
    const char *book;
    int chapter;
    int verse;
    // UTF-8, split at single spaces and compared word by word with sblgntTokenForm, so it is
    // written without punctuation or apparatus signs.
    const char *startsWith;
    int toChapter;
    int toVerse;
    const char *reason;
};

// The left-hand place is the edition's, the right-hand one the KJV's. A row whose verse or opening
// words are not found stops the generation, so a change in the source text cannot pass unnoticed.
const VerseMove kMoves[] = {
    {"acts", 19, 40, "καὶ ταῦτα εἰπὼν", 19, 41, "the KJV makes \"And when he had thus spoken\" a verse of its own"},
    {"2-corinthians", 13, 12, "ἀσπάζονται ὑμᾶς", 13, 13, "the KJV makes \"All the saints salute you\" a verse of its own"},
    {"2-corinthians", 13, 13, nullptr, 13, 14, "the blessing is 13:14 in the KJV"},
    {"3-john", 1, 15, nullptr, 1, 14, "the KJV ends verse 14 with the greetings"},
    {"revelation", 12, 18, nullptr, 13, 1, "the KJV begins 13:1 with \"And I stood upon the sand of the sea\""},
};

// The defaulted comparison goes through the members in the order they are declared, so the chapter
// has to stay before the verse: 12:18 sorts before 13:1.
struct Place
{
    int chapter = 0;
    int verse = 0;
    auto operator<=>(const Place &) const = default;
};

QString reference(const QString &book, const Place &place)
{
    return QStringLiteral("%1 %2:%3").arg(book).arg(place.chapter).arg(place.verse);
}

struct BookWords
{
    // Points into the list behind BookCodes::canonBooks(), which has to stay in place as long as
    // the groups are used.
    const SourceBook *book = nullptr;
    // Source numbering, in text order.
    QList<std::pair<Place, const MorphGntWord *>> words;
};

// Expects the words of a book in one unbroken run. A change of book number opens a new group, and
// a book that turns up a second time is an error, because its verses would otherwise be split over
// two groups.
QList<BookWords> byBook(const MorphGntText &text)
{
    QList<BookWords> books;
    for (const MorphGntWord &word : text.words) {
        if (books.isEmpty() || books.last().book->order != word.book) {
            // Book numbers count from 1, list positions from 0.
            const SourceBook &book = BookCodes::canonBooks().at(word.book - 1);
            for (const BookWords &seen : books) {
                // Both pointers lead into the same canon list, so equal addresses mean the same
                // book.
                if (seen.book == &book) {
                    failGeneration(QStringLiteral("morphgnt: %1 continues after another book").arg(book.id));
                }
            }
            books.append(BookWords{&book, {}});
        }
        // Stores the address of the caller's word, not a copy: the text has to outlive the groups.
        books.last().words.append({{word.chapter, word.verse}, &word});
    }
    return books;
}

// Gives the words of the verses the table names their place in the KJV numbering.
QStringList renumber(BookWords &book)
{
    // One line per applied move, which ends up in the pack's notes and in the manifest report.
    QStringList decisions;
    for (const VerseMove &move : kMoves) {
        if (book.book->id != QLatin1String(move.book)) {
            continue;
        }
        const Place from{move.chapter, move.verse};
        const Place to{move.toChapter, move.toVerse};
        // The verse's words lie in the half-open range from first to end; -1 means not found yet.
        qsizetype first = -1;
        qsizetype end = -1;
        // Matched on the edition's own numbering, so that moves do not chain.
        for (qsizetype i = 0; i < book.words.size(); ++i) {
            const MorphGntWord &word = *book.words[i].second;
            if (Place{word.chapter, word.verse} == from) {
                if (first < 0) {
                    first = i;
                }
                end = i + 1;
            }
        }
        if (first < 0) {
            failGeneration(
                QStringLiteral("sblgnt: %1 is not in the text; the verse table needs a look").arg(reference(book.book->id, from)));
        }
        // A row without opening words moves the verse from its first word.
        qsizetype start = first;
        if (move.startsWith) {
            const QStringList wanted = QString::fromUtf8(move.startsWith).split(QLatin1Char(' '));
            start = -1;
            // The phrase has to fit inside the verse, hence the bound on end; the first match ends
            // the search.
            for (qsizetype i = first; i + wanted.size() <= end && start < 0; ++i) {
                bool same = true;
                for (qsizetype j = 0; j < wanted.size() && same; ++j) {
                    // Token forms are compared, so a comma or an apparatus sign printed at one of
                    // these words does not spoil the match.
                    same = sblgntTokenForm(book.words[i + j].second->text) == wanted[j];
                }
                if (same) {
                    start = i;
                }
            }
            // Catches two cases at once: -1, the phrase is missing, and start equal to first,
            // where the move would take the whole verse and leave nothing at the old place.
            if (start <= first) {
                failGeneration(QStringLiteral("sblgnt: %1 has no \"%2\" after its first word; the verse table needs a look")
                                   .arg(reference(book.book->id, from), QString::fromUtf8(move.startsWith)));
            }
        }
        // Changes the place beside the word and leaves the word itself alone. The words of 3 John
        // 1:15 get 1:14 and so join the verse before them; those of Revelation 12:18 get 13:1 and
        // join the verse after them.
        for (qsizetype i = start; i < end; ++i) {
            book.words[i].first = to;
        }
        const QString part
            = move.startsWith ? QStringLiteral("from \"%1\"").arg(QString::fromUtf8(move.startsWith)) : QStringLiteral("whole verse");
        decisions.append(QStringLiteral("sblgnt %1 (%2) is KJV %3: %4")
                             .arg(reference(book.book->id, from), part, reference(book.book->id, to), QString::fromUtf8(move.reason)));
    }
    // The edition's words keep their order; a verse moved to the front of the next
    // chapter comes before that verse's own words because it comes first in the text.
    std::stable_sort(book.words.begin(), book.words.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return decisions;
}

// Passes a number on for the outcome Numbered alone. With any other outcome the number is empty,
// TagntCodes::code sees it empty too, and the row is later written with null.
GreekNewTestament::TaggedWord sblgntTaggedWord(const MorphGntWord &word, const GreekLemmaStrongs::Answer &answer)
{
    const QString strong = answer.outcome == GreekLemmaStrongs::Outcome::Numbered ? answer.strong : QString();
    return GreekNewTestament::TaggedWord{sblgntTokenForm(word.text), TagntCodes::trailingPunctuation(word.text), strong,
        TagntCodes::code(word.partOfSpeech, word.parsing, word.lemma, strong)};
}

// With 4 places, 0.98764 becomes 9876.4, then 9876, then 0.9876.
double rounded(double value, int places)
{
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

} // namespace

QString sblgntReadingWord(const QString &printed)
{
    QString word;
    word.reserve(printed.size());
    // Stays set over a run of signs and digits, and the first other character clears it. In
    // "⸀2λόγος" the sign and the 2 go, while a digit that does not follow a sign is kept.
    bool afterSign = false;
    for (const QChar c : printed) {
        if (isApparatusSign(c)) {
            afterSign = true;
            continue;
        }
        if (afterSign && c.isDigit()) {
            continue;
        }
        afterSign = false;
        word.append(c);
    }
    return word;
}

// Trims from both ends and leaves the inside of the word alone. A text without any letter gives an
// empty string, since begin then runs up to end.
QString sblgntTokenForm(const QString &printed)
{
    const QString word = sblgntReadingWord(printed);
    qsizetype begin = 0;
    qsizetype end = word.size();
    while (begin < end && !word[begin].isLetter()) {
        ++begin;
    }
    // A combining mark at the end belongs to the letter before it and stays. The elision mark
    // stays if a letter or digit stands before it: "δι’," loses the comma, then stops at ’ because
    // ι precedes it. The test end - 1 > begin keeps the look at word[end - 2] inside the word.
    while (end > begin && !word[end - 1].isLetter() && !word[end - 1].isMark()
        && !(word[end - 1] == QChar(kElision) && end - 1 > begin && word[end - 2].isLetterOrNumber())) {
        --end;
    }
    return word.mid(begin, end - begin);
}

// kjvVerseCounts is asked once per book; its answer has chapter 1 at index 0, and the length of
// the list is the number of chapters.
GreekNewTestament convertGreekNewTestament(
    const MorphGntText &text, const GreekLemmaStrongs &strongs, const QString &source, const VerseCounts &kjvVerseCounts)
{
    GreekNewTestament nt;
    nt.reading.id = QStringLiteral("sblgnt");
    nt.reading.name = QStringLiteral("SBL Greek New Testament");
    nt.reading.source = source;
    nt.reading.hasLayoutMarks = false;
    nt.reading.inputs = text.inputs + strongs.inputs();

    struct Unnumbered
    {
        QString lemma;
        QString key;
        bool ambiguous = false;
        int count = 0;
    };
    // Keyed by lemma and lemma key together, so a lemma that comes with two keys is reported
    // twice. The map's order also settles ties in the report.
    std::map<std::pair<QString, QString>, Unnumbered> unnumbered;
    QStringList decisions;
    QStringList omitted;
    int verses = 0;
    int chapters = 0;

    QList<BookWords> books = byBook(text);
    if (books.size() != 27) {
        failGeneration(QStringLiteral("morphgnt: %1 books, expected the 27 of the New Testament").arg(books.size()));
    }
    for (BookWords &book : books) {
        // Has to come before the verse loop, which takes neighbouring words with an equal place as
        // one verse and checks that place against the KJV counts.
        decisions += renumber(book);
        const QList<int> kjv = kjvVerseCounts(book.book->id);

        GeneratedBook reading;
        reading.id = book.book->id;
        reading.name = book.book->name;
        reading.abbreviation = book.book->abbreviation;
        reading.testament = book.book->testament;
        reading.order = book.book->order;
        GreekNewTestament::TaggedBook tagged{book.book->id, {}};
        // The places that received words; the KJV verses absent from it are the omitted ones.
        QSet<std::pair<int, int>> present;

        // The loop head does not advance i: the inner loop does, over one verse at a time. It
        // takes at least one word, because the word at i defines the place.
        for (qsizetype i = 0; i < book.words.size();) {
            const Place place = book.words[i].first;
            // The chapter is tested first, so that the index into kjv stays within the list.
            if (place.chapter > kjv.size() || place.verse > kjv[place.chapter - 1]) {
                failGeneration(QStringLiteral("sblgnt: %1 is not in the KJV numbering").arg(reference(book.book->id, place)));
            }
            QStringList printed;
            QList<GreekNewTestament::TaggedWord> tokens;
            for (; i < book.words.size() && book.words[i].first == place; ++i) {
                const MorphGntWord &word = *book.words[i].second;
                // The reading text keeps the punctuation, while the token built below splits it
                // off.
                printed.append(sblgntReadingWord(word.text));
                const GreekLemmaStrongs::Answer answer = strongs.numberFor(word.lemmaKey, word.lemma);
                tokens.append(sblgntTaggedWord(word, answer));
                ++nt.tokens;
                if (answer.outcome == GreekLemmaStrongs::Outcome::Numbered) {
                    ++nt.numbered;
                } else {
                    // The first use of a pair creates its entry with count 0.
                    Unnumbered &entry = unnumbered[{word.lemma, word.lemmaKey}];
                    entry.lemma = word.lemma;
                    entry.key = word.lemmaKey;
                    entry.ambiguous = answer.outcome == GreekLemmaStrongs::Outcome::Ambiguous;
                    ++entry.count;
                }
            }
            // The words are sorted by place, so a look at the last chapter is enough to tell
            // whether a new one begins.
            if (reading.chapters.isEmpty() || reading.chapters.last().number != place.chapter) {
                reading.chapters.append(GeneratedChapter{place.chapter, {}});
            }
            GeneratedVerse verse;
            verse.number = place.verse;
            // Composed as a whole verse after joining; the tokens keep the form they have in the
            // source.
            verse.text = printed.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_C);
            reading.chapters.last().verses.append(std::move(verse));
            tagged.chapters[place.chapter][place.verse] = std::move(tokens);
            present.insert({place.chapter, place.verse});
            ++verses;
        }
        // Counted before the book is moved into the result below.
        chapters += int(reading.chapters.size());

        // Runs on the new numbering, so a verse filled by a move, such as Acts 19:41, is not
        // listed as omitted.
        for (int c = 1; c <= kjv.size(); ++c) {
            for (int v = 1; v <= kjv[c - 1]; ++v) {
                if (!present.contains({c, v})) {
                    omitted.append(reference(book.book->id, {c, v}));
                }
            }
        }
        nt.reading.books.append(std::move(reading));
        nt.tagged.append(std::move(tagged));
    }

    // From here on the notes are fixed text that describes rules of the conversion, added after
    // the moves found in the books.
    decisions.append(QStringLiteral("sblgnt: the apparatus signs of the edition (⸀ ⸁ ⸂ ⸃ ⸄ ⸅) are left out of the text and the tokens"));
    decisions.append(QStringLiteral("tagnt: a lemma key naming several Strong's numbers is numbered only where the accented "
                                    "lemma equals the headword of exactly one of them"));
    decisions.append(QStringLiteral("tagnt: MorphGNT's part of speech and parsing are written as TAGNT codes by the generator's table: "
                                    "RA T, RR R, RD D, RP P (ἐγώ, κἀγώ 1st and σύ 2nd person: P-1NS), RI I (τις X), C CONJ (εἰ, ἐάν, "
                                    "εἴπερ, ἐάνπερ, κἄν COND), D ADV, P PREP, X PRT, I INJ; οὐ, οὐχί and μή as adverbs or particles "
                                    "PRT-N; tense X R and Y L, mood D M; an adjective's degree as -C or -S; a noun whose lemma is "
                                    "capitalised -P, the titles and names of parties and peoples -T"));
    decisions.append(QStringLiteral("tagnt: the raw word is the form, a backslash and the edition's punctuation after it (, . · ;); "
                                    "the gloss is the KJV's word in that verse where the verse has the number once and the KJV "
                                    "tags it with one word, else the number's most frequent KJV rendering (the first of Strong's "
                                    "KJV renderings where the KJV tags the number in under a quarter of its places, or none); "
                                    "a form Strong numbers apart from its lemma (ἡμῶν G2257 beside ἐγώ) is glossed from its own "
                                    "number; words take the lexicon's spelling (God, I); "
                                    "the fifth value Strong's transliteration; the edition mask 511 (one edition, no distinction)"));
    // The pack's notes get the decisions and the omitted verses in one list; the report below
    // keeps the two apart.
    nt.reading.notes = decisions;
    for (const QString &verse : omitted) {
        nt.reading.notes.append(QStringLiteral("sblgnt: %1 is not in the edition; omitted").arg(verse));
    }

    std::vector<Unnumbered> missing;
    for (const auto &[key, entry] : unnumbered) {
        missing.push_back(entry);
    }
    // Stable, so that lemmas with equal counts stay in the map's order and the report is the same
    // from run to run.
    std::stable_sort(missing.begin(), missing.end(), [](const Unnumbered &a, const Unnumbered &b) { return a.count > b.count; });
    Json unmapped = Json::array();
    for (const Unnumbered &entry : missing) {
        unmapped.push_back(Json{{"lemma", ss(entry.lemma)}, {"key", ss(entry.key)},
            {"reason", entry.ambiguous ? "several numbers" : "no entry"}, {"tokens", entry.count}});
    }

    nt.report = Json{
        {"tagged", "TAGNT"},
        {"reading", "sblgnt"},
        {"source", ss(source)},
        {"books", nt.reading.books.size()},
        {"chapters", chapters},
        {"verses", verses},
        {"tokens", nt.tokens},
        {"numbered", nt.numbered},
        {"numberedShare", rounded(nt.tokens > 0 ? double(nt.numbered) / nt.tokens : 0.0, 4)},
        {"decisions", jsonStringList(decisions)},
        {"omitted", jsonStringList(omitted)},
        {"unmapped", std::move(unmapped)},
        {"titleLemmas", jsonStringList(TagntCodes::titleLemmas())},
    };
    return nt;
}

// Uses two sources for a numbered word: the transliteration comes from `glosses`, and the gloss
// too unless verseGlosses is given, which then replaces it.
QByteArray greekTaggedBookJson(const GreekNewTestament::TaggedBook &book, const LemmaGlosses &glosses, const KjvVerseGlosses *verseGlosses)
{
    Json out = Json::object();
    for (const auto &[chapter, verses] : book.chapters) {
        Json chapterJson = Json::object();
        for (const auto &[verse, words] : verses) {
            Json rows = Json::array();
            // Asked with the whole verse at once and read by position below, so the answer needs
            // an entry for each word, also for those without a number.
            const QList<KjvVerseGlosses::Word> read
                = verseGlosses ? verseGlosses->verse(book.bookId, chapter, verse, words) : QList<KjvVerseGlosses::Word>();
            for (qsizetype i = 0; i < words.size(); ++i) {
                const GreekNewTestament::TaggedWord &word = words.at(i);
                // The escaped character is a single backslash: the form "κόσμον" with "," gives
                // κόσμον\, and a word without punctuation gets no backslash.
                const QString raw = word.punctuation.isEmpty() ? word.form : word.form + QLatin1Char('\\') + word.punctuation;
                LemmaGlosses::Gloss gloss = word.strong.isEmpty() ? LemmaGlosses::Gloss{} : glosses.of(word.strong);
                if (verseGlosses && !word.strong.isEmpty()) {
                    gloss.gloss = read.at(i).gloss;
                }
                // A word without a number gets null in second place and empty strings for gloss
                // and transliteration.
                rows.push_back(Json::array({ss(raw), word.strong.isEmpty() ? Json() : Json(ss(word.strong)), ss(word.code), ss(gloss.gloss),
                    ss(gloss.translit), 511}));
            }
            chapterJson[std::to_string(verse)] = std::move(rows);
        }
        out[std::to_string(chapter)] = std::move(chapterJson);
    }
    return toJsonBytes(out);
}
