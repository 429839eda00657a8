/*
 * Parses one JSON object per line into tagged words: text pieces and their normalised numbers go
 * through a TaggedTextRun, whose words are stored under a book, chapter and verse key. The
 * in-memory parser reports a bad line by throwing FormatError; the file variant catches that, puts
 * the path in front and ends generation.
 */
#include "bsb_strongs_words.h"

#include "book_codes.h"
#include "generator_failure.h"
#include "source_files.h"
#include "strongs_number.h"

#include "utils/errors.h"
#include "utils/json.h"

#include <QRegularExpression>

QHash<QString, QList<TaggedWord>> bsbTaggedWords(const QByteArray &jsonl)
{
    static const QRegularExpression placeholder(QStringLiteral("\\bvvv\\b"));
    QHash<QString, QList<TaggedWord>> verses;
    // Counts blank lines too, so the number in an error message matches the line in an editor.
    int number = 0;
    for (const QByteArray &line : jsonl.split('\n')) {
        ++number;
        if (line.trimmed().isEmpty()) {
            continue;
        }
        Json verse;
        try {
            verse = parseJsonObject(line);
        } catch (const FormatError &error) {
            throw FormatError(QStringLiteral("line %1: %2").arg(number).arg(error.message()));
        }
        const SourceBook *book = BookCodes::byUsfm(QString::fromStdString(verse.value("b", std::string())));
        const auto words = verse.find("w");
        // A verse with an unknown book code or no word list is left out without an error.
        if (!book || words == verse.end() || !words->is_array()) {
            continue;
        }
        TaggedTextRun run;
        // Runs on through the verse's numbered pieces: numbered, plain, numbered gives groups 0,
        // -1, 1.
        int group = 0;
        for (const Json &piece : *words) {
            if (!piece.is_array() || piece.empty() || !piece[0].is_string()) {
                continue;
            }
            QString text = QString::fromStdString(piece[0].get<std::string>());
            text.replace(placeholder, QStringLiteral(" "));
            // Only a piece that is nothing but a dash becomes a blank; a dash inside other text
            // stays.
            if (text.trimmed() == QLatin1String("-")) {
                text = QStringLiteral(" ");
            }
            QString strong;
            if (piece.size() > 1 && piece[1].is_string()) {
                strong = StrongsNumber::normalized(QString::fromStdString(piece[1].get<std::string>())).value_or(QString());
            }
            // Pieces follow each other without blanks where the text has none ("Word" ", ").
            run.append(text, strong, false, strong.isEmpty() ? -1 : group++);
        }
        verses.insert(QStringLiteral("%1:%2:%3").arg(book->id).arg(verse.value("c", 0)).arg(verse.value("v", 0)), run.words());
    }
    return verses;
}

QHash<QString, QList<TaggedWord>> bsbTaggedWordsFile(const QString &path)
{
    try {
        return bsbTaggedWords(SourceFiles::read(path));
    } catch (const FormatError &error) {
        failGeneration(path + QStringLiteral(": ") + error.message());
    }
}
