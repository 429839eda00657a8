/*
 * Builds the list of Greek New Testament words from a database and completes it from a folder of
 * text files. The database gives each word its place, grammar, text and lemma key; the text files
 * add the accented lemma. The two are joined by position alone, word n to line n across all files,
 * so each pair is also compared by verse and text, and a mismatch ends the run. The sources read
 * are returned beside the words as a list of inputs.
 */
#include "morphgnt_reader.h"

#include "generator_failure.h"

#include "bibledit_database.h"
#include "source_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace {

// Matthew is book 40 and Revelation 66. The range also sets the number of text files expected: 66
// - 40 + 1 = 27.
constexpr int kFirstBook = 40;
constexpr int kLastBook = 66;

// A whole positive number, stored as an integer or as text of digits only.
std::optional<int> wholeNumber(const QVariant &value)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    // Four digits at most, so toInt cannot overflow. "0" passes the pattern but is refused below,
    // which leaves 1 to 9999.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    const QString text = value.toString();
    if (!digits.match(text).hasMatch()) {
        return std::nullopt;
    }
    const int number = text.toInt();
    return number > 0 ? std::optional<int>(number) : std::nullopt;
}

QList<MorphGntWord> readDatabase(const QString &path)
{
    BibleditDatabase database(path);
    // The word table holds indexes into one table per column, 1-based by row id.
    QSqlQuery query = database.query(QStringLiteral("SELECT m.rowid, m.book, m.chapter, m.verse, p.pos, a.parsing, w.word, l.lemma "
                                                    "FROM morphgnt m "
                                                    "LEFT JOIN pos p ON p.rowid = m.pos "
                                                    "LEFT JOIN parsing a ON a.rowid = m.parsing "
                                                    "LEFT JOIN word w ON w.rowid = m.word "
                                                    "LEFT JOIN lemma l ON l.rowid = m.lemma "
                                                    "ORDER BY m.rowid"));
    QList<MorphGntWord> words;
    // A size hint to save reallocations, not a limit.
    words.reserve(140000);
    while (query.next()) {
        const QString row = QStringLiteral("%1 row %2 (book %3, chapter %4, verse %5)")
                                .arg(QFileInfo(path).fileName(), query.value(0).toString(), query.value(1).toString(),
                                    query.value(2).toString(), query.value(3).toString());
        const std::optional<int> book = wholeNumber(query.value(1));
        if (!book || *book < kFirstBook || *book > kLastBook) {
            // failGeneration does not return, so the optionals are known to hold a value once they
            // are dereferenced.
            failGeneration(row + QStringLiteral(": unknown book code"));
        }
        const std::optional<int> chapter = wholeNumber(query.value(2));
        const std::optional<int> verse = wholeNumber(query.value(3));
        if (!chapter || !verse) {
            failGeneration(row + QStringLiteral(": chapter and verse must be numbers"));
        }
        MorphGntWord word;
        word.book = *book;
        word.chapter = *chapter;
        word.verse = *verse;
        word.partOfSpeech = query.value(4).toString();
        word.parsing = query.value(5).toString();
        // Composed form, because an accented Greek letter can be one code point or a letter with
        // combining marks. The text files get the same treatment before the comparison.
        word.text = query.value(6).toString().normalized(QString::NormalizationForm_C);
        word.lemmaKey = query.value(7).toString();
        // Part of speech and parsing may be empty strings but not null; word and lemma must have
        // text.
        if (query.value(4).isNull() || query.value(5).isNull() || word.text.isEmpty() || word.lemmaKey.isEmpty()) {
            failGeneration(row + QStringLiteral(": part of speech, parsing, word or lemma missing"));
        }
        words.append(std::move(word));
    }
    if (words.isEmpty()) {
        failGeneration(path + QStringLiteral(": no words"));
    }
    return words;
}

// Fills in the accented lemmas from the text files, which list the same words in the same
// order: "040101 N- ----DSF- ἀρχῇ ἀρχῇ ἀρχῇ ἀρχή" (book 04 is John: MorphGNT counts from
// Matthew as 01), columns reference, part of speech, parsing, text, word, normalised, lemma.
QList<SourceInput> addLemmas(const QDir &folder, QList<MorphGntWord> &words)
{
    // Sorted by name, since `next` runs on from one file to the next: the name order has to be the
    // book order of the database.
    const QStringList names = folder.entryList({QStringLiteral("*-morphgnt.txt")}, QDir::Files, QDir::Name);
    if (names.size() != kLastBook - kFirstBook + 1) {
        failGeneration(QStringLiteral("%1: expected 27 MorphGNT book files, found %2").arg(folder.path()).arg(names.size()));
    }
    QList<SourceInput> inputs;
    qsizetype next = 0;
    for (const QString &name : names) {
        const QByteArray bytes = SourceFiles::read(folder.filePath(name));
        // The hash is taken from the very bytes that are parsed, not from a second read.
        inputs.append({QStringLiteral("morphgnt/") + name, SourceFiles::sha256(bytes)});
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString where = QStringLiteral("morphgnt/%1 line %2").arg(name).arg(i + 1);
            const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (columns.size() != 7 || columns[0].size() != 6) {
                failGeneration(where + QStringLiteral(": expected 7 columns"));
            }
            // Checked before the access, because `next` may already stand one past the last word.
            if (next >= words.size()) {
                failGeneration(where + QStringLiteral(": more words than the database holds"));
            }
            // A reference, so the lemma lands in the caller's list.
            MorphGntWord &word = words[next++];
            bool ok = false;
            // Shifts the file's book number to the database's: "040101" gives 4 + 40 - 1 = 43,
            // chapter 1, verse 1.
            const int book = columns[0].left(2).toInt(&ok) + kFirstBook - 1;
            // `ok` covers the book only. A chapter or verse that is no number becomes 0 and
            // matches nothing, as readDatabase accepts only positive ones.
            const bool sameVerse
                = ok && book == word.book && columns[0].mid(2, 2).toInt() == word.chapter && columns[0].mid(4, 2).toInt() == word.verse;
            if (!sameVerse || columns[3].normalized(QString::NormalizationForm_C) != word.text) {
                failGeneration(where
                    + QStringLiteral(": does not match the database word %1 %2:%3 %4")
                          .arg(word.book)
                          .arg(word.chapter)
                          .arg(word.verse)
                          .arg(word.text));
            }
            word.lemma = columns[6].normalized(QString::NormalizationForm_C);
        }
    }
    // Too many lines were caught in the loop; this catches too few, which would leave the last
    // words without a lemma.
    if (next != words.size()) {
        failGeneration(QStringLiteral("%1: the text files hold %2 words, the database %3").arg(folder.path()).arg(next).arg(words.size()));
    }
    return inputs;
}

} // namespace

MorphGntText readMorphGnt(const QString &root)
{
    const QDir dir(root);
    const QString database = dir.filePath(QStringLiteral("databases/morphgnt.sqlite"));
    MorphGntText text;
    // Has to come before addLemmas, which fills in these words and cannot create any.
    text.words = readDatabase(database);
    text.inputs.append(SourceFiles::describeFile(database, QStringLiteral("databases/morphgnt.sqlite")));
    text.inputs.append(addLemmas(QDir(dir.filePath(QStringLiteral("sources/morphgnt"))), text.words));
    return text;
}
