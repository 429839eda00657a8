/*
 * Turns the OSIS XML of the Hebrew Bible and its verse map into two results: a token file in the
 * KJV numbering and a plain reading text in the codex's own numbering. parseBook streams one book
 * into verses and words, and parseVerseMap turns the map into a lookup by codex verse. kjvLayout
 * joins the two, giving each word a KJV verse and a position in it, and taggedBookJson writes the
 * tokens by that layout, so both must walk verses and words in the same order. verseText and
 * readingText work from the parsed books alone. Malformed XML ends a parser with a
 * std::runtime_error.
 */
#include "oshb_text.h"

#include "book_codes.h"
#include "strongs_number.h"

#include "utils/json.h"

#include <QXmlStreamReader>

#include <map>
#include <stdexcept>

namespace OshbText {

namespace {

constexpr char16_t kMaqaf = 0x05BE;
constexpr char16_t kAtnach = 0x0591;

// An empty book marks an id without exactly three dotted fields or with an unknown book code;
// callers test for it before they use the numbers.
struct Reference
{
    QString book;
    int chapter = 0;
    int verse = 0;
    QString part;
};

// "Gen.32.1" or "1Kgs.18.34!a".
Reference parseReference(const QString &osisId)
{
    Reference ref;
    // "1Kgs.18.34!a" is cut at the "!" into "1Kgs.18.34", which gives chapter 18 and verse 34, and
    // the part "a". Without a "!" the part stays empty.
    const QString main = osisId.section(QLatin1Char('!'), 0, 0);
    ref.part = osisId.section(QLatin1Char('!'), 1);
    const QStringList parts = main.split(QLatin1Char('.'));
    if (parts.size() == 3) {
        const SourceBook *book = BookCodes::byOsis(parts[0]);
        ref.book = book ? book->id : QString();
        // toInt gives 0 for a field that is no number, which parseBook turns away with its test
        // for values below 1.
        ref.chapter = parts[1].toInt();
        ref.verse = parts[2].toInt();
    }
    return ref;
}

// Reads on to the matching end tag, so the end tags inside a skipped element never reach the
// caller's loop.
void skipElement(QXmlStreamReader &xml)
{
    xml.skipCurrentElement();
}

// The text of a <w> or <catchWord> without its morpheme marks.
QString plainWord(QXmlStreamReader &xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).remove(QLatin1Char('/'));
}

// The rest of a <note type="variant">, the reader on its start tag: its catch word and
// its Qere reading. A note without an "x-qere" reading (an accent alternative) is none.
std::optional<OshbVariantNote> readVariantNote(QXmlStreamReader &xml, int afterWord)
{
    OshbVariantNote note;
    note.afterWord = afterWord;
    bool qere = false;
    bool inQere = false;
    // Counts the open elements whose end tags this loop sees itself: the note and its rdg
    // elements. The other branches consume their element up to its end tag, so they must leave the
    // depth alone; at 0 the note is closed.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("rdg")) {
                inQere = false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("catchWord")) {
            note.written = plainWord(xml);
        } else if (name == QLatin1String("rdg")) {
            ++depth;
            inQere = xml.attributes().value(QLatin1String("type")) == QLatin1String("x-qere");
            // Stays true once a Qere reading was seen, while inQere falls back at the end of each
            // rdg.
            qere = qere || inQere;
        } else if (name == QLatin1String("w") && inQere) {
            // The blank goes before a word, not after it, so that a maqaf already added can
            // suppress it: two words give "A B", or "A", maqaf, "B" when a maqaf seg stands
            // between them.
            if (!note.read.isEmpty() && !note.read.endsWith(QChar(kMaqaf))) {
                note.read += QLatin1Char(' ');
            }
            note.read += plainWord(xml);
        } else if (name == QLatin1String("seg") && inQere) {
            const bool maqaf = xml.attributes().value(QLatin1String("type")) == QLatin1String("x-maqqef");
            xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (maqaf) {
                note.read += QChar(kMaqaf);
            }
        } else {
            skipElement(xml);
        }
    }
    // The flag decides, not the text: a Qere reading without words is still a variant, with an
    // empty read.
    if (!qere) {
        return std::nullopt;
    }
    return note;
}

} // namespace

OshbBook parseBook(const QByteArray &osisXml)
{
    OshbBook book;
    QXmlStreamReader xml(osisXml);
    // Points into book.verses and is null between verses. An append may move the list's elements,
    // so the pointer is taken anew after each one.
    OshbVerse *verse = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("verse")) {
            verse = nullptr;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("verse")) {
            const Reference ref = parseReference(xml.attributes().value(QLatin1String("osisID")).toString());
            if (ref.book.isEmpty() || ref.chapter < 1 || ref.verse < 1) {
                throw std::runtime_error(
                    "OSHB: unreadable verse id " + xml.attributes().value(QLatin1String("osisID")).toString().toStdString());
            }
            // Set again by each verse, so the input must hold a single book; without verses the id
            // stays empty.
            book.bookId = ref.book;
            book.verses.append({ref.chapter, ref.verse, {}, false, {}});
            verse = &book.verses.last();
        } else if (!verse) {
            // Elements outside a verse are entered rather than skipped, because the verses lie
            // inside them.
            continue;
        } else if (name == QLatin1String("note")) {
            // Editorial notes and accent alternatives are no words of the verse; a Ketiv/Qere
            // note is kept with the word it follows (its reading holds words of its own).
            if (xml.attributes().value(QLatin1String("type")) == QLatin1String("variant")) {
                // Before the first word the size is 0 and the index becomes -1. The reader has
                // consumed the whole note even when no variant comes back, so the words inside it
                // are not taken for words of the verse.
                if (std::optional<OshbVariantNote> note = readVariantNote(xml, int(verse->words.size()) - 1)) {
                    verse->variants.append(std::move(*note));
                }
            } else {
                skipElement(xml);
            }
        } else if (name == QLatin1String("w")) {
            // Copied before the text is read, since readElementText moves the reader on to the end
            // tag, where these attributes are gone.
            const auto attributes = xml.attributes();
            OshbWord word;
            word.strong = StrongsNumber::normalized(attributes.value(QLatin1String("lemma")), QLatin1Char('H')).value_or(QString());
            word.morph = attributes.value(QLatin1String("morph")).toString();
            // The "/" marks stay in the text: the tagged form keeps them, and verseText removes
            // them.
            word.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            word.atnach = word.text.contains(QChar(kAtnach));
            verse->words.append(word);
        } else if (name == QLatin1String("seg")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // The maqaf is kept as a flag on the word before it, so one without a preceding word
            // is dropped. Other seg types leave no trace.
            if (type == QLatin1String("x-maqqef") && !verse->words.isEmpty()) {
                verse->words.last().maqafAfter = true;
            } else if (type == QLatin1String("x-sof-pasuq")) {
                verse->sofPasuq = true;
            }
        }
    }
    // atEnd is also true after an error, so only this test tells a broken or cut-off file from a
    // finished one.
    if (xml.hasError()) {
        throw std::runtime_error("OSHB: " + xml.errorString().toStdString());
    }
    return book;
}

// Several lines may name the same codex verse; they gather in one entry. The part letter on the
// KJV side is not kept here, only in parseVerseMapLines.
OshbVerseMap parseVerseMap(const QByteArray &bytes)
{
    OshbVerseMap map;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("verse")) {
            continue;
        }
        const auto attributes = xml.attributes();
        const Reference wlc = parseReference(attributes.value(QLatin1String("wlc")).toString());
        const Reference kjv = parseReference(attributes.value(QLatin1String("kjv")).toString());
        if (wlc.book.isEmpty() || kjv.book.isEmpty()) {
            continue;
        }
        // kjvLayout builds its lookup key in the same format; the two must change together.
        const QString key = QStringLiteral("%1:%2:%3").arg(wlc.book).arg(wlc.chapter).arg(wlc.verse);
        VerseMapEntry &entry = map[key];
        const KjvPlace place{kjv.chapter, kjv.verse};
        if (wlc.part.isEmpty()) {
            entry.whole = place;
            // A whole-verse line that follows a part line must not overwrite the places of the
            // parts.
            if (!entry.partial) {
                entry.first = entry.second = place;
            }
        } else {
            if (!entry.partial) {
                // The other part keeps the codex number unless the map says otherwise.
                entry.first = entry.second = {wlc.chapter, wlc.verse};
            }
            // If part "a" of 18:34 moves to 18:33 and no line names "b", first becomes 18:33 and
            // second stays 18:34. An entry with part lines only keeps whole at 0:0, which
            // kjvLayout does not use once partial is set.
            entry.partial = true;
            (wlc.part == QLatin1String("a") ? entry.first : entry.second) = place;
        }
    }
    if (xml.hasError()) {
        throw std::runtime_error("OSHB verse map: " + xml.errorString().toStdString());
    }
    return map;
}

QList<VerseMapLine> parseVerseMapLines(const QByteArray &bytes)
{
    QList<VerseMapLine> lines;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("verse")) {
            continue;
        }
        const auto attributes = xml.attributes();
        const Reference wlc = parseReference(attributes.value(QLatin1String("wlc")).toString());
        const Reference kjv = parseReference(attributes.value(QLatin1String("kjv")).toString());
        if (wlc.book.isEmpty() || kjv.book.isEmpty()) {
            continue;
        }
        lines.append({wlc.book, wlc.chapter, wlc.verse, wlc.part, kjv.chapter, kjv.verse, kjv.part});
    }
    if (xml.hasError()) {
        throw std::runtime_error("OSHB verse map: " + xml.errorString().toStdString());
    }
    return lines;
}

KjvLayout kjvLayout(const OshbBook &book, const OshbVerseMap &map)
{
    // Words placed so far in each KJV verse, counted over the whole book because codex verses can
    // share one. If verses of 3 and 2 words meet, the second one's words get positions 3 and 4.
    std::map<std::pair<int, int>, int> counts;
    KjvLayout layout;
    for (const OshbVerse &verse : book.verses) {
        const auto it = map.constFind(QStringLiteral("%1:%2:%3").arg(book.bookId).arg(verse.chapter).arg(verse.verse));
        const bool partial = it != map.constEnd() && it->partial;
        const KjvPlace whole = it == map.constEnd() ? KjvPlace{verse.chapter, verse.verse} : it->whole;
        QList<KjvToken> tokens;
        bool second = false;
        for (const OshbWord &word : verse.words) {
            // A verse the KJV divides: the words up to the atnach form the first part.
            const KjvPlace place = !partial ? whole : second ? it->second : it->first;
            tokens.append(KjvToken{place, counts[{place.chapter, place.verse}]++});
            // Set after the word is placed, so the word with the atnach still belongs to the first
            // part. Without an atnach all words of a divided verse stay there.
            second = second || word.atnach;
        }
        // A verse without words adds an empty list too, which keeps the layout's indexes equal to
        // those of book.verses.
        layout.append(tokens);
    }
    return layout;
}

// Appends tokens in the order kjvLayout counted them, so a token's index in its array equals its
// KjvToken position. KJV verses that receive no word are absent from the result.
QByteArray taggedBookJson(const OshbBook &book, const OshbVerseMap &map, const LemmaGlosses &glosses, const OshbWordGlosses &wordGlosses)
{
    std::map<int, std::map<int, Json>> chapters;
    const KjvLayout layout = kjvLayout(book, map);
    for (int v = 0; v < book.verses.size(); ++v) {
        const OshbVerse &verse = book.verses[v];
        const QStringList own = v < wordGlosses.size() ? wordGlosses[v] : QStringList();
        for (int w = 0; w < verse.words.size(); ++w) {
            const OshbWord &word = verse.words[w];
            const KjvPlace &place = layout[v][w].place;
            Json &tokens = chapters[place.chapter][place.verse];
            if (tokens.is_null()) {
                tokens = Json::array();
            }
            QString form = word.text;
            if (word.maqafAfter) {
                form += QStringLiteral("\\") + QChar(kMaqaf);
            }
            LemmaGlosses::Gloss gloss = word.strong.isEmpty() ? LemmaGlosses::Gloss{} : glosses.of(word.strong);
            // Replaces the gloss alone; the transliteration still comes from the lemma. The bounds
            // test lets a list be shorter than the verse.
            if (w < own.size() && !own[w].isEmpty()) {
                gloss.gloss = own[w];
            }
            tokens.push_back(Json::array({ss(form), ss(word.strong), ss(word.morph), ss(gloss.gloss), ss(gloss.translit), 511}));
        }
    }
    Json out = Json::object();
    for (auto &[chapter, verses] : chapters) {
        Json chapterJson = Json::object();
        for (auto &[number, tokens] : verses) {
            chapterJson[std::to_string(number)] = std::move(tokens);
        }
        out[std::to_string(chapter)] = std::move(chapterJson);
    }
    return toJsonBytes(out);
}

// A first word "A/B" with a maqaf, followed by "C", gives "AB", the maqaf and "C" without a blank.
// The sof pasuq is attached directly to the last word.
QString verseText(const OshbVerse &verse)
{
    QString text;
    for (const OshbWord &word : verse.words) {
        if (!text.isEmpty() && !text.endsWith(QChar(kMaqaf))) {
            text += QLatin1Char(' ');
        }
        QString plain = word.text;
        plain.remove(QLatin1Char('/'));
        text += plain;
        if (word.maqafAfter) {
            text += QChar(kMaqaf);
        }
    }
    if (verse.sofPasuq) {
        text += QChar(0x05C3);
    }
    return text;
}

GeneratedTranslation readingText(const QList<OshbBook> &books, const QString &source)
{
    GeneratedTranslation translation;
    translation.id = QStringLiteral("wlc");
    translation.name = QStringLiteral("Westminster Leningrad Codex");
    translation.source = source;
    translation.hasLayoutMarks = false;
    // Holds pointers into books, which stays unchanged during the call. If two books share an id,
    // the later one wins.
    QHash<QString, const OshbBook *> byId;
    for (const OshbBook &book : books) {
        byId.insert(book.bookId, &book);
    }
    // The canon list sets the order of the output, whatever the order of books; canon books that
    // were not passed in are left out.
    for (const SourceBook &meta : BookCodes::canonBooks()) {
        const OshbBook *book = byId.value(meta.id);
        if (!book) {
            continue;
        }
        GeneratedBook out{meta.id, meta.name, meta.abbreviation, meta.testament, meta.order, {}};
        for (const OshbVerse &verse : book->verses) {
            // A new chapter starts whenever the number differs from the last one, so the verses of
            // a chapter must stand together, or it would appear twice.
            if (out.chapters.isEmpty() || out.chapters.last().number != verse.chapter) {
                out.chapters.append(GeneratedChapter{verse.chapter, {}});
            }
            GeneratedVerse generated;
            generated.number = verse.verse;
            generated.text = verseText(verse);
            out.chapters.last().verses.append(generated);
        }
        translation.books.append(out);
    }
    return translation;
}

} // namespace OshbText
