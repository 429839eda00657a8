/*
 * Counts the words of tagged books per corpus and writes the result as one compact JSON document.
 * Files are read into memory first, each book is then added to its corpus's tallies, and only
 * after the last book are totals, book order and form order worked out. The tallies sit in sorted
 * maps, except the surface forms, which are hashed and sorted just before writing.
 */
#include "lexeme_index.h"

#include "book_codes.h"

#include "utils/errors.h"
#include "utils/json.h"
#include "utils/json_table.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

namespace LexemeIndexBuilder {

namespace {

// A lemma standing twice in one verse adds 2 to the count but one entry to the verse set. The
// counts by book and by form each add up to the same total count.
struct Lemma
{
    int count = 0;
    QSet<QString> verses;
    std::map<QString, int> byBook;
    QHash<QString, int> forms;
};

// The word counts by book include words without a Strong's number, so the lemma counts of a corpus
// can add up to less than its total.
struct Corpus
{
    std::map<QString, int> books;
    std::map<QString, Lemma> lemmas;
};

int canonOrder(const QString &bookId)
{
    // An id the book table does not know gets 1000, which places it after books with a lower
    // order.
    const SourceBook *book = BookCodes::byId(bookId);
    return book ? book->order : 1000;
}

void addBook(Corpus &corpus, const TaggedBook &book)
{
    const JsonTable chapters = parseJsonTable(book.json);
    int words = 0;
    for (auto chapter = chapters.begin(); chapter != chapters.end(); ++chapter) {
        if (!chapter->is_object()) {
            throw FormatError(QStringLiteral("tagged book %1: chapter %2 is not an object").arg(book.bookId, qs(chapter.key())));
        }
        for (auto verse = chapter->begin(); verse != chapter->end(); ++verse) {
            const QString verseKey = qs(chapter.key()) + QLatin1Char(':') + qs(verse.key());
            for (const auto &row : *verse) {
                // A row of another shape is skipped without being counted, while a chapter of the
                // wrong type stops the run.
                if (!row.is_array() || row.size() < 2 || !row[0].is_string()) {
                    continue;
                }
                // Counted ahead of the Strong's check, so that a word without a number still
                // enters the book's total.
                ++words;
                const QString strong = row[1].is_string() ? qs(row[1].get<std::string>()).trimmed() : QString();
                if (strong.isEmpty()) {
                    continue;
                }
                Lemma &lemma = corpus.lemmas[strong];
                ++lemma.count;
                // The book id is part of the key; without it, 1:1 of two books would count as one
                // verse.
                lemma.verses.insert(book.bookId + QLatin1Char(' ') + verseKey);
                ++lemma.byBook[book.bookId];
                // The surface form: without the punctuation or maqaf after a backslash and
                // without the "/" between Hebrew morphemes.
                QString form = qs(row[0].get<std::string>());
                // The cut comes first, then the slashes go: "ab/cd\x" becomes "ab/cd" and then
                // "abcd".
                if (const qsizetype slash = form.indexOf(QLatin1Char('\\')); slash >= 0) {
                    form.truncate(slash);
                }
                ++lemma.forms[form.remove(QLatin1Char('/'))];
            }
        }
    }
    // Adding instead of assigning lets a book supplied in several pieces sum up. A book without
    // countable words still gets an entry of 0.
    corpus.books[book.bookId] += words;
}

} // namespace

QByteArray build(const QList<TaggedBook> &books)
{
    std::map<QString, Corpus> corpora;
    for (const TaggedBook &book : books) {
        addBook(corpora[book.corpus], book);
    }
    JsonTable out = JsonTable::object();
    JsonTable &corporaOut = out["corpora"] = JsonTable::object();
    for (const auto &[id, corpus] : corpora) {
        std::vector<QString> order;
        JsonTable booksOut = JsonTable::object();
        int total = 0;
        for (const auto &[bookId, words] : corpus.books) {
            order.push_back(bookId);
            booksOut[ss(bookId)] = words;
            total += words;
        }
        // The list arrives sorted by id, and the stable sort keeps that sequence for books of
        // equal order, such as several unknown ones.
        std::stable_sort(order.begin(), order.end(), [](const QString &a, const QString &b) { return canonOrder(a) < canonOrder(b); });
        JsonTable orderOut = JsonTable::array();
        for (const QString &bookId : order) {
            orderOut.push_back(ss(bookId));
        }
        JsonTable lemmasOut = JsonTable::object();
        for (const auto &[strong, lemma] : corpus.lemmas) {
            JsonTable byBook = JsonTable::object();
            for (const auto &[bookId, count] : lemma.byBook) {
                byBook[ss(bookId)] = count;
            }
            std::vector<std::pair<QString, int>> forms;
            for (auto it = lemma.forms.cbegin(); it != lemma.forms.cend(); ++it) {
                forms.emplace_back(it.key(), it.value());
            }
            // Hash order can differ between runs, so equal counts are settled by the form itself:
            // a 3, b 3, c 5 comes out as c, a, b.
            std::sort(forms.begin(), forms.end(),
                [](const auto &a, const auto &b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
            JsonTable formsOut = JsonTable::array();
            for (const auto &[form, count] : forms) {
                formsOut.push_back(JsonTable::array({ss(form), count}));
            }
            lemmasOut[ss(strong)]
                = JsonTable{{"n", lemma.count}, {"v", int(lemma.verses.size())}, {"b", std::move(byBook)}, {"f", std::move(formsOut)}};
        }
        corporaOut[ss(id)] = JsonTable{
            {"totalWords", total}, {"books", std::move(booksOut)}, {"order", std::move(orderOut)}, {"lemmas", std::move(lemmasOut)}};
    }
    return QByteArray::fromStdString(out.dump());
}

QList<TaggedBook> readTaggedBooks(const QString &root)
{
    QList<TaggedBook> books;
    const QDir folder(QDir(root).filePath(QStringLiteral("assets/tagged_text")));
    // Sorting by name fixes the reading order. A missing folder gives an empty list, not an error.
    const QStringList names = folder.entryList({QStringLiteral("TAGNT_*.json"), QStringLiteral("TAHOT_*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw FormatError(QStringLiteral("cannot read ") + file.fileName());
        }
        // Dropping ".json" and splitting at the first underscore turns "TAGNT_john.json" into
        // "TAGNT" and "john"; further underscores stay in the book id.
        const QString stem = name.chopped(5);
        books.append(TaggedBook{stem.section(QLatin1Char('_'), 0, 0), stem.section(QLatin1Char('_'), 1), file.readAll()});
    }
    return books;
}

} // namespace LexemeIndexBuilder
