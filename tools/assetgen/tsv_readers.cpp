/*
 * Turns two tab-separated Bible tables into GeneratedTranslation values, one verse per row. Both
 * readers tell readRows which columns to use, get back the checked rows and hand each verse to
 * place, which opens books and chapters as they turn up. The Vulgate reader also runs each text
 * through one VulgateMarkup object, whose state carries over from verse to verse, so rows must be
 * converted in table order and the state cleared when the book changes. Malformed rows throw; rows
 * of unknown books are left out with a note.
 */
#include "tsv_readers.h"

#include "book_codes.h"
#include "source_files.h"
#include "verse_text_builder.h"

#include <QHash>
#include <QMap>

#include <stdexcept>

namespace {

struct Row
{
    // Not null in any row readRows returns, as rows without a known book are dropped before a Row
    // is made.
    const SourceBook *book;
    int chapter;
    int verse;
    QString text;
};

// Rows of a tab-separated table after its header; the columns that hold the book code,
// chapter, verse and text are given.
QList<Row> readRows(const QString &path, int bookColumn, int chapterColumn, int verseColumn, int textColumn, QStringList &notes,
    const QString &translationId)
{
    const QString content = QString::fromUtf8(SourceFiles::read(path));
    const QStringList lines = content.split(QLatin1Char('\n'));
    QList<Row> rows;
    QSet<QString> unknown;
    // Starts at 1 to pass over the header; index i is therefore line i + 1 of the file in the
    // error messages.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (line.isEmpty()) {
            continue;
        }
        const QStringList columns = line.split(QLatin1Char('\t'));
        // The rightmost column asked for decides: the Vulgate's 1, 4, 5 and 7 need 8 columns,
        // Geneva's 0, 2, 3 and 4 need 5, so Geneva's sixth may be absent.
        const int needed = std::max({bookColumn, chapterColumn, verseColumn, textColumn}) + 1;
        if (columns.size() < needed) {
            throw std::runtime_error(path.toStdString() + ": line " + std::to_string(i + 1) + " has too few columns");
        }
        const SourceBook *book = BookCodes::byUsfm(columns[bookColumn]);
        if (!book) {
            // One note per unknown code, however many rows carry it. The skip comes before the
            // numbers are parsed, so these rows cannot fail on them.
            if (!unknown.contains(columns[bookColumn])) {
                unknown.insert(columns[bookColumn]);
                notes.append(QStringLiteral("%1: book %2 has no id; left out").arg(translationId, columns[bookColumn]));
            }
            continue;
        }
        bool chapterOk = false;
        bool verseOk = false;
        Row row{book, columns[chapterColumn].toInt(&chapterOk), columns[verseColumn].toInt(&verseOk), columns[textColumn]};
        if (!chapterOk || !verseOk) {
            throw std::runtime_error(path.toStdString() + ": line " + std::to_string(i + 1) + " has no chapter and verse");
        }
        rows.append(row);
    }
    return rows;
}

GeneratedBook bookFrom(const SourceBook &book)
{
    GeneratedBook out;
    out.id = book.id;
    out.name = book.name;
    out.abbreviation = book.abbreviation;
    out.testament = book.testament;
    out.order = book.order;
    return out;
}

// Appends a verse to its book, in the order of the table.
void place(QList<GeneratedBook> &books, QHash<QString, qsizetype> &bookIndex, const SourceBook &book, int chapter, GeneratedVerse verse)
{
    // The index holds positions rather than pointers, because appending a book can move the others
    // in memory.
    auto it = bookIndex.find(book.id);
    if (it == bookIndex.end()) {
        books.append(bookFrom(book));
        it = bookIndex.insert(book.id, books.size() - 1);
    }
    GeneratedBook &target = books[*it];
    // Only the last chapter is compared, so a chapter's rows must stand together: coming back to
    // an earlier number opens a second entry for it.
    if (target.chapters.isEmpty() || target.chapters.last().number != chapter) {
        target.chapters.append(GeneratedChapter{chapter, {}});
    }
    target.chapters.last().verses.append(std::move(verse));
}

// Converts the Vulgate's light markup of one verse.
class VulgateMarkup
{
public:
    GeneratedVerse convert(const QString &marked, int number)
    {
        GeneratedVerse verse;
        verse.number = number;
        VerseTextBuilder body(VerseTextBuilder::Punctuation::asWritten);
        bool paragraphAfterText = false;
        // A paragraph mark that closed the previous verse takes effect here.
        if (m_paragraphPending) {
            verse.paragraphStart = true;
            m_paragraphPending = false;
        }
        // The previous verse ended with "/" and the block is still open, so this verse begins a
        // new poetic line.
        if (m_inPoetry && m_lineAtNextWord) {
            body.markLineStart(0);
        }
        m_lineAtNextWord = false;
        bool poetry = false;
        qsizetype i = 0;
        const qsizetype n = marked.size();
        while (i < n) {
            const QChar c = marked[i];
            if (c == QLatin1Char('<')) {
                const qsizetype end = marked.indexOf(QLatin1Char('>'), i);
                // A label without its ">" swallows the rest of the verse. The continue below skips
                // the increment, since i already stands past the label.
                i = end < 0 ? n : end + 1;
                body.separate();
                continue;
            }
            if (c == QLatin1Char('\\')) {
                if (!body.hasText()) {
                    verse.paragraphStart = true;
                } else {
                    paragraphAfterText = true;
                }
                body.separate();
            } else if (c == QLatin1Char('[')) {
                m_inPoetry = true;
                body.markLineStart(0);
                body.separate();
            } else if (c == QLatin1Char(']')) {
                m_inPoetry = false;
                body.separate();
            } else if (c == QLatin1Char('/')) {
                if (m_inPoetry) {
                    body.markLineStart(0);
                    m_lineAtNextWord = true;
                }
                body.separate();
            } else {
                if (!c.isSpace()) {
                    paragraphAfterText = false;
                    m_lineAtNextWord = false;
                    if (m_inPoetry) {
                        poetry = true;
                    }
                }
                body.appendText(QStringView(&c, 1));
            }
            ++i;
        }
        m_paragraphPending = paragraphAfterText;
        const auto result = body.finish();
        verse.text = result.text;
        verse.lines = result.lines;
        verse.poetry = poetry || !result.lines.isEmpty();
        return verse;
    }

    // Must run before a book's first verse; otherwise a block or paragraph mark left open at the
    // end of one book would shape the start of the next.
    void startBook()
    {
        m_inPoetry = false;
        m_paragraphPending = false;
        m_lineAtNextWord = false;
    }

private:
    bool m_inPoetry = false;
    bool m_paragraphPending = false;
    bool m_lineAtNextWord = false;
};

} // namespace

GeneratedTranslation readVulgateTsv(const QString &path, const QString &source)
{
    GeneratedTranslation translation;
    translation.id = QStringLiteral("vulgate");
    translation.name = QStringLiteral("Latin Vulgate (Clementine)");
    translation.source = source;
    translation.inputs.append(SourceFiles::describeFile(path));
    const QList<Row> rows = readRows(path, 1, 4, 5, 7, translation.notes, translation.id);
    QHash<QString, qsizetype> bookIndex;
    VulgateMarkup markup;
    const SourceBook *current = nullptr;
    for (const Row &row : rows) {
        // Compares pointers, not ids. As current begins as null, the first row resets the state
        // too.
        if (row.book != current) {
            current = row.book;
            markup.startBook();
        }
        place(translation.books, bookIndex, *row.book, row.chapter, markup.convert(row.text, row.verse));
    }
    return translation;
}

GeneratedTranslation readGenevaTsv(const QString &path, const QString &source)
{
    GeneratedTranslation translation;
    translation.id = QStringLiteral("geneva");
    translation.name = QStringLiteral("Geneva Bible (1599)");
    translation.source = source;
    translation.hasLayoutMarks = false;
    translation.inputs.append(SourceFiles::describeFile(path));
    const QList<Row> rows = readRows(path, 0, 2, 3, 4, translation.notes, translation.id);
    QHash<QString, qsizetype> bookIndex;
    for (const Row &row : rows) {
        GeneratedVerse verse;
        verse.number = row.verse;
        verse.text = VerseWords::simplified(row.text);
        place(translation.books, bookIndex, *row.book, row.chapter, verse);
    }
    return translation;
}
