/*
 * Turns the tagged King James markup into a Greek New Testament and writes it as a reading pack.
 * convert() streams the XML once and files each Greek word under its source position in its verse,
 * while words marked for a neighbouring verse wait in a list until the whole input has been read.
 * It then walks the books in canon order, joins each verse's words by position and gathers a
 * report of gaps and mismatches. write() stages the resulting books and index, and after the
 * commit records the files and the report.
 */
#include "tr_pack.h"

#include "book_codes.h"
#include "staged_output.h"

#include <QXmlStreamReader>

#include <map>
#include <stdexcept>

namespace TrPack {

namespace {

// The words sit in an ordered map because the English order of the markup differs from the Greek
// one: reading the map from its start gives the Greek order directly.
struct TrVerse
{
    int chapter = 0;
    int verse = 0;
    // Source position -> Greek word; a position given twice keeps its first word.
    std::map<int, QString> words;
    bool countMismatch = false;
};

// Verses of all chapters stand in one flat list, so the neighbour of a verse is simply the index
// before or after it, also across a chapter boundary. The SourceBook is pointed to and not owned.
struct TrBook
{
    const SourceBook *book = nullptr;
    QList<TrVerse> verses; // in the book's order
};

QString verseName(const SourceBook *book, const TrVerse &verse)
{
    return QStringLiteral("%1 %2:%3").arg(book->id).arg(verse.chapter).arg(verse.verse);
}

} // namespace

Output convert(const QByteArray &kjvOsis, const QString &source)
{
    QList<TrBook> books;
    QHash<QString, qsizetype> bookAt;
    // Points into `books`, whose storage may move when a book is appended. It is taken anew at
    // each New Testament verse, after a possible append, and so is not used across one.
    TrBook *currentBook = nullptr;
    // -1 means outside a verse; a <w> met then, such as one between two verses, is passed over
    // without being counted.
    qsizetype currentVerse = -1;
    int skipped = 0;
    int moved = 0;
    // Words rendered in a neighbouring verse, placed once every verse of the book is known:
    // (book index, verse index, step -1 or +1, position, word).
    struct Shifted
    {
        // Indices and not pointers, since both lists go on growing while these records wait.
        qsizetype book;
        qsizetype verse;
        int step;
        int position;
        QString word;
    };
    QList<Shifted> shifted;

    QXmlStreamReader xml(kjvOsis);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("verse")) {
            // An element with eID marks the end of a verse and has no words of its own.
            if (attributes.hasAttribute(QLatin1String("eID"))) {
                currentVerse = -1;
                continue;
            }
            // An id has to split into exactly three parts, as "Matt.5.3" does. An id naming two
            // verses splits into more and is passed over like an unknown or Old Testament book.
            // The state is cleared in that case, or the words that follow would be added to the
            // verse read before.
            const QStringList parts = attributes.value(QLatin1String("osisID")).toString().split(QLatin1Char('.'));
            const SourceBook *book = parts.size() == 3 ? BookCodes::byOsis(parts[0]) : nullptr;
            if (!book || book->testament != QLatin1String("NT")) {
                currentBook = nullptr;
                currentVerse = -1;
                continue;
            }
            if (!bookAt.contains(book->id)) {
                bookAt.insert(book->id, books.size());
                books.append(TrBook{book, {}});
            }
            currentBook = &books[bookAt.value(book->id)];
            currentBook->verses.append(TrVerse{parts[1].toInt(), parts[2].toInt(), {}, false});
            currentVerse = currentBook->verses.size() - 1;
        } else if (name == QLatin1String("w") && currentBook && currentVerse >= 0) {
            // `src` is read only here, as an attribute of a word: the notes quote it as text.
            const QStringList positions = attributes.value(QLatin1String("src")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QStringList greek;
            for (const QString &part : attributes.value(QLatin1String("lemma")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // The attribute can list several entries; those with this prefix are the Greek
                // words, and 9 is the prefix's length.
                if (part.startsWith(QLatin1String("lemma.TR:"))) {
                    greek.append(part.mid(9));
                }
            }
            // Counts the whole element once, however many entries its other attribute had.
            if (positions.isEmpty() || greek.isEmpty()) {
                ++skipped;
                continue;
            }
            TrVerse &verse = currentBook->verses[currentVerse];
            // Words and positions are paired by their place in the two lists. When the lengths
            // differ, the shorter one sets how many pairs are kept, and the verse being read is
            // flagged, even if the words then move to a neighbour.
            if (positions.size() != greek.size()) {
                verse.countMismatch = true;
            }
            for (qsizetype i = 0; i < std::min(positions.size(), greek.size()); ++i) {
                QString position = positions[i];
                int step = 0;
                // "29p" becomes step -1 and position 29, "13n" step 1 and position 13. The letter
                // has to go before the number is read, or toInt() would fail.
                if (position.endsWith(QLatin1Char('p'))) {
                    step = -1;
                } else if (position.endsWith(QLatin1Char('n'))) {
                    step = 1;
                }
                if (step != 0) {
                    position.chop(1);
                }
                bool ok = false;
                const int number = position.toInt(&ok);
                // Positions count from 1, and the gap sum further down relies on that. Here one
                // position is counted as skipped, not the whole element.
                if (!ok || number < 1) {
                    ++skipped;
                    continue;
                }
                if (step != 0) {
                    // Placing it at once would not work for step 1, because the next verse has not
                    // been read yet.
                    shifted.append({bookAt.value(currentBook->book->id), currentVerse, step, number, greek[i]});
                } else {
                    verse.words.emplace(number, greek[i]);
                }
            }
        }
    }
    // The reader's loop also ends on malformed or cut-off XML; without this check the part read so
    // far would pass for the whole text.
    if (xml.hasError()) {
        throw std::runtime_error("kjv.xml: " + xml.errorString().toStdString());
    }
    // Runs after all direct words are in, so where a position is already taken the word found in
    // the verse itself stays and the moved one is dropped, though still counted as moved.
    for (const Shifted &word : shifted) {
        TrBook &book = books[word.book];
        const qsizetype target = word.verse + word.step;
        // A step before a book's first verse or past its last has no target, and words do not
        // cross into another book.
        if (target < 0 || target >= book.verses.size()) {
            ++skipped;
            continue;
        }
        book.verses[target].words.emplace(word.position, word.word);
        ++moved;
    }

    Output out;
    out.reading.id = QStringLiteral("tr");
    out.reading.name = QStringLiteral("Textus Receptus");
    out.reading.source = source;
    out.reading.hasLayoutMarks = false;
    Json gaps = Json::array();
    Json mismatched = Json::array();
    int verses = 0;
    int missingWords = 0;
    // Canon order, whatever order the file gives.
    std::map<int, const TrBook *> ordered;
    for (const TrBook &book : books) {
        // Stores addresses inside `books`, so that list must not change from here on.
        ordered.emplace(book.book->order, &book);
    }
    for (const auto &[order, book] : ordered) {
        GeneratedBook generated{book->book->id, book->book->name, book->book->abbreviation, book->book->testament, order, {}};
        for (const TrVerse &verse : book->verses) {
            // Compares with the last chapter only, so the verses of a chapter must follow one
            // another in the source; a chapter taken up again later would be added a second time.
            if (generated.chapters.isEmpty() || generated.chapters.last().number != verse.chapter) {
                generated.chapters.append(GeneratedChapter{verse.chapter, {}});
            }
            QStringList words;
            for (const auto &[position, word] : verse.words) {
                words.append(word);
            }
            // Positions 1, 2 and 4 give a highest of 4 with 3 words, so 1 is missing. Words absent
            // after the highest known position can't be noticed this way, and a verse without
            // words gives 0 and is not listed as a gap.
            const int highest = verse.words.empty() ? 0 : verse.words.rbegin()->first;
            const int missing = highest - int(verse.words.size());
            if (missing > 0) {
                gaps.push_back(ss(verseName(book->book, verse)));
                missingWords += missing;
            }
            if (verse.countMismatch) {
                mismatched.push_back(ss(verseName(book->book, verse)));
            }
            // A verse without words is still added, with empty text, so the verse numbering has no
            // holes.
            GeneratedVerse generatedVerse;
            generatedVerse.number = verse.verse;
            generatedVerse.text = words.join(QLatin1Char(' '));
            generated.chapters.last().verses.append(std::move(generatedVerse));
            ++verses;
        }
        out.reading.books.append(std::move(generated));
    }
    out.reading.notes.append(QStringLiteral("tr: each verse is the lemma.TR words of its <w> elements in src order, joined by spaces"));
    out.reading.notes.append(QStringLiteral("tr: %1 words the KJV renders in a neighbouring verse (src \"p\", \"n\") put back").arg(moved));
    out.report = Json{{"books", int(out.reading.books.size())}, {"verses", verses}, {"moved_words", moved}, {"skipped_words", skipped},
        {"verses_with_gaps", std::move(gaps)}, {"missing_words", missingWords}, {"verses_with_count_mismatch", std::move(mismatched)},
        {"rule",
            "lemma.TR words in src order; p/n positions moved to the previous/next verse of the book; gaps kept, never "
            "filled from another edition"}};
    return out;
}

// The book files and the index come from the same reading, and the pack's folder is handed to the
// commit as a whole.
qint64 write(AssetWriter &writer, const QString &root, const Output &pack)
{
    const QString folder = QString::fromLatin1(kPackFolder);
    StagedOutput staged(root, QStringLiteral("tr"));
    for (const GeneratedBook &book : pack.reading.books) {
        staged.add(folder + QStringLiteral("/books/") + book.id + QStringLiteral(".json"), AssetWriter::bookJson(pack.reading, book));
    }
    // Last, as the download writes it: a pack counts as present once its index is there.
    staged.add(folder + QStringLiteral("/index.json"), AssetWriter::indexJson(pack.reading));
    qint64 bytes = 0;
    // Files are recorded from what commit() returns, so the manifest gets its entries, and the sum
    // its bytes, only after the commit has gone through.
    for (const StagedOutput::File &file : staged.commit({folder})) {
        writer.record(file.path, file.bytes);
        bytes += file.bytes.size();
    }
    writer.addManifestSection("textusReceptus", pack.report);
    return bytes;
}

} // namespace TrPack
