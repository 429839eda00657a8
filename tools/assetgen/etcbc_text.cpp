/*
 * Loads the word rows of the ETCBC database into verses per book, and maps such words onto the
 * words of another Hebrew text by comparing bare consonants. Reading first loads the lookup tables
 * into lists indexed by row id, then walks the data table once, opening a new book or verse when
 * the numbers change. Aligning puts both texts through the same letter filter, searches forward
 * for the offsets that can be reached, walks back from the end to pick one path, and turns that
 * path into word indexes. A row outside the expected range throws, whereas texts that cannot be
 * aligned give an empty optional.
 */
#include "etcbc_text.h"

#include "bibledit_database.h"
#include "book_codes.h"

#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace EtcbcText {

namespace {

// The lookup tables of the database: each feature value is stored once and named by its
// row id in "data".
QStringList lookup(const BibleditDatabase &database, const QString &table)
{
    // The position in the list is the row id, so ids without a row stay as null strings: rows 1
    // and 3 give four entries, of which 0 and 2 are null.
    QStringList values;
    QSqlQuery query = database.query(QStringLiteral("SELECT rowid, %1 FROM %1 ORDER BY rowid").arg(table));
    while (query.next()) {
        const qsizetype id = query.value(0).toLongLong();
        // The list is sized by the largest id and not by the number of rows, so this bound keeps
        // one stray id from forcing a huge allocation, and a negative id from being used as an
        // index.
        if (id < 0 || id > 1000000) {
            throw std::runtime_error(("etcb4.sqlite: table " + table + " has a row id out of range").toStdString());
        }
        if (values.size() <= id) {
            values.resize(id + 1);
        }
        values[id] = query.value(1).toString();
    }
    return values;
}

// A NULL id converts to 0 and so reads slot 0, which is a null string unless the table has a row
// 0. An id past the end gives a null string too and does not throw.
QString valueOf(const QStringList &table, const QVariant &id)
{
    const qsizetype index = id.toLongLong();
    return index >= 0 && index < table.size() ? table[index] : QString();
}

bool isLetter(QChar c)
{
    // Alef to tav, the five final forms included. Points, accents, maqaf and paseq have lower code
    // points and fall outside.
    return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA;
}

// The two texts can divide words differently, so a letter that ends a word in one may stand inside
// a word in the other; without this mapping the comparison would fail there.
QChar plainLetter(QChar c)
{
    switch (c.unicode()) {
    case 0x05DA:
        return QChar(0x05DB); // ך
    case 0x05DD:
        return QChar(0x05DE); // ם
    case 0x05DF:
        return QChar(0x05E0); // ן
    case 0x05E3:
        return QChar(0x05E4); // ף
    case 0x05E5:
        return QChar(0x05E6); // ץ
    default:
        return c;
    }
}

QString lettersOf(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        if (isLetter(c)) {
            out += plainLetter(c);
        }
    }
    return out;
}

} // namespace

QHash<QString, EtcbcBook> read(const QString &databasePath)
{
    const BibleditDatabase database(databasePath);
    const QStringList words = lookup(database, QStringLiteral("word"));
    const QStringList glosses = lookup(database, QStringLiteral("gloss"));
    const QStringList pos = lookup(database, QStringLiteral("pos"));
    const QStringList functions = lookup(database, QStringLiteral("phrase_function"));
    const QStringList phraseTypes = lookup(database, QStringLiteral("phrase_type"));
    const QStringList clauseTypes = lookup(database, QStringLiteral("clause_type"));
    const QStringList relations = lookup(database, QStringLiteral("clause_relation"));
    const QStringList textTypes = lookup(database, QStringLiteral("clause_text_type"));
    const QList<SourceBook> &canon = BookCodes::canonBooks();

    QHash<QString, EtcbcBook> books;
    QSqlQuery query = database.query(
        QStringLiteral("SELECT book, chapter, verse, word, gloss, pos, phrase_function, phrase_type, clause_type, clause_relation, "
                       "clause_text_type FROM data ORDER BY rowid"));
    EtcbcBook *book = nullptr;
    int bookNumber = 0;
    // Position in the result, counted from 1 for the error message; it equals the rowid only while
    // the table has no gaps.
    qint64 row = 0;
    while (query.next()) {
        ++row;
        const int number = query.value(0).toInt();
        const int chapter = query.value(1).toInt();
        const int verse = query.value(2).toInt();
        // This check must come before the lookup in the canon below, which uses number - 1 as an
        // index. NULL or non-numeric values convert to 0 and are refused here as well.
        if (number < 1 || number > 39 || chapter < 1 || verse < 1) {
            throw std::runtime_error(QStringLiteral("etcb4.sqlite row %1 (book %2, chapter %3, verse %4): no Old Testament verse")
                                         .arg(row)
                                         .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString())
                                         .toStdString());
        }
        // Inserting into the hash can move its values, so the pointer is fetched anew at each
        // change of book and the old one is not used again.
        if (number != bookNumber) {
            bookNumber = number;
            book = &books[canon[number - 1].id];
        }
        // Comparing with the last verse is enough because the rows come in text order.
        if (book->isEmpty() || book->last().chapter != chapter || book->last().verse != verse) {
            book->append(EtcbcVerse{chapter, verse, {}});
        }
        // The values follow the field order of EtcbcWord and the column order of the SELECT. All
        // are strings, so the compiler would not notice a swap.
        book->last().words.append(EtcbcWord{valueOf(words, query.value(3)), valueOf(glosses, query.value(4)), valueOf(pos, query.value(5)),
            valueOf(functions, query.value(6)), valueOf(phraseTypes, query.value(7)), valueOf(clauseTypes, query.value(8)),
            valueOf(relations, query.value(9)), valueOf(textTypes, query.value(10))});
    }
    return books;
}

QString consonants(const QString &text)
{
    // Blanks part a compound name ("תּ֫וּבַל קַ֔יִן") and set off the marks of an open or
    // closed paragraph ("׃ פ", "׃ ס") and the paseq ("׀").
    QString out;
    bool first = true;
    for (const QStringView part : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString letters = lettersOf(part);
        // The first part is kept even if it is a lone פ or ס, since a paragraph mark only follows
        // a word. "אֶחָֽד׃ פ" gives אחד.
        if (!first && (letters == QStringLiteral("פ") || letters == QStringLiteral("ס"))) {
            continue;
        }
        out += letters;
        first = false;
    }
    return out;
}

std::optional<QList<QList<int>>> align(const QList<OshbWord> &oshb, const QList<EtcbcWord> &etcbc)
{
    QString stream;
    QList<int> wordEnd; // end of each OSHB word's consonants in the stream
    for (const OshbWord &word : oshb) {
        stream += lettersOf(word.text);
        // An exclusive end: two words of three and two letters give 3 and 5.
        wordEnd.append(int(stream.size()));
    }
    QStringList letters;
    for (const EtcbcWord &word : etcbc) {
        letters.append(consonants(word.text));
    }

    // Forward: which stream offsets can stand after the first i ETCBC words, and how each
    // was reached (the offset before, and whether the word took no consonant). An article
    // is tried with its letter first, so that a spelled article wins a tie.
    const int n = int(etcbc.size());
    const int end = int(stream.size());
    struct Step
    {
        int offset;
        int from;
    };
    std::vector<std::vector<Step>> reached(n + 1);
    reached[0].push_back({0, -1});
    auto reach = [&](int i, int offset, int from) {
        // The first way to reach an offset is kept, which lets the order of the attempts below
        // settle ties and limits each layer to one entry per offset.
        for (const Step &step : reached[i]) {
            if (step.offset == offset) {
                return;
            }
        }
        reached[i].push_back({offset, from});
    };
    // For the codex word "בַּיּוֹם" and the ETCBC words ב, ה, יום the offsets run 0, 1, 1, 4: the
    // article finds no ה at offset 1 and passes without moving.
    for (int i = 0; i < n; ++i) {
        const QString &word = letters[i];
        const bool elidable = etcbc[i].pos == QLatin1String("art") && word == QStringLiteral("ה");
        for (const Step &step : reached[i]) {
            if (QStringView(stream).mid(step.offset).startsWith(word)) {
                reach(i + 1, step.offset + int(word.size()), step.offset);
            }
            if (elidable) {
                reach(i + 1, step.offset, step.offset);
            }
        }
        if (reached[i + 1].empty()) {
            return std::nullopt;
        }
    }
    QList<int> start(n);
    // Starting from the end of the stream demands that every consonant was used; if the last layer
    // lacks that offset, the codex has letters left over and there is no alignment.
    int offset = end;
    for (int i = n; i > 0; --i) {
        const Step *step = nullptr;
        for (const Step &candidate : reached[i]) {
            if (candidate.offset == offset) {
                step = &candidate;
                break;
            }
        }
        if (!step) {
            return std::nullopt;
        }
        offset = step->from;
        start[i - 1] = offset;
    }

    // An ETCBC word belongs to every OSHB word its consonants overlap; one without
    // consonants to the word that holds the next consonant.
    QList<QList<int>> covered(oshb.size());
    for (int i = 0; i < n; ++i) {
        const int from = start[i];
        const int to = i + 1 < n ? start[i + 1] : end;
        // Ends are exclusive, so a codex word ending exactly at the start offset is already past.
        int first = 0;
        while (first < wordEnd.size() && wordEnd[first] <= from) {
            ++first;
        }
        // No consonant follows, so the word goes to the last codex word.
        if (first == wordEnd.size()) {
            if (oshb.isEmpty()) {
                return std::nullopt;
            }
            first = int(oshb.size()) - 1;
        }
        covered[first].append(i);
        // With ends 3 and 6, an ETCBC word from 0 to 6 also enters the second codex word, while
        // one from 0 to 3 stops at the first.
        for (int w = first + 1; w < wordEnd.size() && wordEnd[w - 1] < to; ++w) {
            covered[w].append(i);
        }
    }
    for (const QList<int> &words : covered) {
        if (words.isEmpty()) {
            return std::nullopt;
        }
    }
    return covered;
}

} // namespace EtcbcText
