/*
 * Turns the parallel passages listed under section headings into cross reference rows.
 * readUsfmBook collects each book's sections and chapter lengths; build gathers the lengths of all
 * books, has readRange split each listed range into one target per chapter, and writes one row for
 * each pair of section verse and target. The books must all be read before build runs, since a
 * range may need the chapter lengths of another book. Ranges that cannot be read are reported in
 * the output and do not stop the run.
 */
#include "bsb_cross_references.h"

#include "book_codes.h"

#include "constants/bible_books.h"

#include <QRegularExpression>
#include <QSet>

namespace BsbCrossReferences {

namespace {

// The book named at the start of a listed range: the longest citation name that the text
// starts with and a blank follows. The BSB writes the Song of Solomon as "Song".
std::optional<std::pair<QString, QString>> xrefBookAndRest(const QString &text)
{
    const BookCitationName *found = nullptr;
    for (const BookCitationName &candidate : englishCitationNames()) {
        if (text.startsWith(candidate.name + QLatin1Char(' ')) && (!found || candidate.name.size() > found->name.size())) {
            found = &candidate;
        }
    }
    if (found) {
        return std::make_pair(found->bookId, text.mid(found->name.size() + 1).trimmed());
    }
    // Tried only after the table, so a full citation name wins. "Song 2:1" gives "song-of-solomon"
    // and "2:1".
    if (text.startsWith(QStringLiteral("Song "))) {
        return std::make_pair(QStringLiteral("song-of-solomon"), text.mid(5).trimmed());
    }
    return std::nullopt;
}

// Compares chapter and verse only. The caller has to match the book first, or Genesis 3:5 and
// Exodus 3:5 would count as the same.
bool xrefSameSpan(const Target &a, int chapter, int verse)
{
    return a.chapter == chapter && a.first <= verse && verse <= a.last;
}

} // namespace

Book readUsfmBook(const QByteArray &usfm)
{
    static const QRegularExpression idLine(QStringLiteral("^\\\\id\\s+(\\S+)"));
    static const QRegularExpression chapterLine(QStringLiteral("^\\\\c\\s+(\\d+)"));
    static const QRegularExpression verseMark(QStringLiteral("\\\\v\\s+(\\d+)"));
    static const QRegularExpression headingLine(QStringLiteral("^\\\\s[12](\\s|$)"));
    static const QRegularExpression parallelLine(QStringLiteral("^\\\\r\\s+\\((.*)\\)\\s*$"));

    Book book;
    int chapter = 0;
    // Turns true at the first heading and stays so: a chapter line does not end a section, so its
    // verses may run over several chapters. Verses before the first heading count towards the
    // chapter lengths but belong to no section.
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(usfm).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (const auto id = idLine.match(line); id.hasMatch()) {
            const SourceBook *source = BookCodes::byUsfm(id.captured(1).toUpper());
            book.bookId = source ? source->id : QString();
            continue;
        }
        if (const auto c = chapterLine.match(line); c.hasMatch()) {
            chapter = c.captured(1).toInt();
            // Pads with zeros up to this chapter, so that chapter - 1 is a valid index when verses
            // arrive. A chapter number that was skipped keeps length 0, which readRange treats as
            // unknown.
            while (book.verseCounts.size() < chapter) {
                book.verseCounts.append(0);
            }
            continue;
        }
        if (headingLine.match(line).hasMatch()) {
            // Each heading of either level opens a new section. One followed directly by another
            // heading is left with no verses, and build passes over it.
            book.sections.append(Section());
            book.sections.last().heading = line.mid(3).trimmed();
            book.sections.last().level = line.at(2) == QLatin1Char('2') ? 2 : 1;
            inSection = true;
            continue;
        }
        if (const auto r = parallelLine.match(line); r.hasMatch() && inSection) {
            for (const QString &piece : r.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString listed = piece.trimmed();
                if (!listed.isEmpty()) {
                    book.sections.last().listed.append(listed);
                }
            }
            continue;
        }
        auto verses = verseMark.globalMatch(line);
        while (verses.hasNext()) {
            const int verse = verses.next().captured(1).toInt();
            // Before the first chapter line chapter is 0 and the index below would be -1.
            if (chapter >= 1) {
                book.verseCounts[chapter - 1] = std::max(book.verseCounts[chapter - 1], verse);
                if (inSection) {
                    book.sections.last().verses.append({chapter, verse});
                }
            }
        }
    }
    return book;
}

QList<Target> readRange(const QString &text, const VerseCounts &counts)
{
    // chapter[:verse] [dash chapter-or-verse[:verse]], with an en or em dash or a hyphen.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?::(\\d+))?(?:\\s*[\\x{2013}\\x{2014}-]\\s*(\\d+)(?::(\\d+))?)?$"));
    const auto split = xrefBookAndRest(text.trimmed());
    if (!split) {
        return {};
    }
    const auto match = numbers.match(split->second);
    if (!match.hasMatch()) {
        return {};
    }
    const QString bookId = split->first;
    const QList<int> chapters = counts.value(bookId);
    // Answers 0 for a chapter the counts do not have, including every chapter of a book that was
    // not read. The checks below turn that 0 into an empty result.
    const auto lengthOf = [&chapters](int chapter) { return chapter >= 1 && chapter <= chapters.size() ? chapters[chapter - 1] : 0; };
    const int startChapter = match.captured(1).toInt();
    const bool startVerse = !match.captured(2).isEmpty();
    const bool hasEnd = !match.captured(3).isEmpty();
    const bool endVerse = !match.captured(4).isEmpty();

    int firstVerse = startVerse ? match.captured(2).toInt() : 1;
    int endChapter = startChapter;
    int lastVerse = 0;
    // The order of the cases matters: "15:29—16:3" has both a start and an end verse, so endVerse
    // must be asked before startVerse. Otherwise the 16 would be taken for a verse of chapter 15.
    if (!hasEnd) {
        lastVerse = startVerse ? firstVerse : lengthOf(startChapter);
    } else if (endVerse) {
        // "15:29—16:3"
        endChapter = match.captured(3).toInt();
        lastVerse = match.captured(4).toInt();
    } else if (startVerse) {
        // "22:1–10"
        lastVerse = match.captured(3).toInt();
    } else {
        // "4—9": whole chapters.
        endChapter = match.captured(3).toInt();
        lastVerse = lengthOf(endChapter);
    }
    if (endChapter < startChapter || firstVerse < 1 || lastVerse < 1) {
        return {};
    }
    QList<Target> targets;
    for (int chapter = startChapter; chapter <= endChapter; ++chapter) {
        const int from = chapter == startChapter ? firstVerse : 1;
        // Only the last chapter stops at lastVerse; earlier ones run to their full length.
        // "15:29—16:3" gives 15:29 to the end of 15, then 16:1 to 3. If one chapter's length is
        // unknown, or the range runs backwards as in "22:10–5", the whole range is dropped, not
        // just that piece.
        const int to = chapter == endChapter ? lastVerse : lengthOf(chapter);
        if (to < from) {
            return {};
        }
        targets.append(Target{bookId, chapter, from, to});
    }
    return targets;
}

Output build(const QList<Book> &books)
{
    // Filled in a pass of its own, because a section in an early book may list whole chapters of a
    // later one.
    VerseCounts counts;
    for (const Book &book : books) {
        if (!book.bookId.isEmpty()) {
            counts.insert(book.bookId, book.verseCounts);
        }
    }
    // Canonical book order, whatever order the files came in.
    QList<const Book *> ordered;
    for (const SourceBook &canon : BookCodes::canonBooks()) {
        for (const Book &book : books) {
            if (book.bookId == canon.id) {
                ordered.append(&book);
            }
        }
    }

    Output output;
    int nextId = 1;
    for (const Book *book : ordered) {
        for (const Section &section : book->sections) {
            if (section.listed.isEmpty() || section.verses.isEmpty()) {
                continue;
            }
            ++output.sections;
            QList<Target> targets;
            for (const QString &listed : section.listed) {
                const QList<Target> pieces = readRange(listed, counts);
                if (pieces.isEmpty()) {
                    output.unread.append(book->bookId + QStringLiteral(": ") + listed);
                    continue;
                }
                // A range that covers the section's own verses is the section itself.
                bool own = false;
                // One shared verse in any piece is enough to leave out the listed range with all
                // its pieces. For a section on Genesis 22:1–10, "Genesis 22:1–10" matches at verse
                // 1, while "Genesis 12:1–9" stays.
                for (const Target &piece : pieces) {
                    for (const auto &[chapter, verse] : section.verses) {
                        own = own || (piece.bookId == book->bookId && xrefSameSpan(piece, chapter, verse));
                    }
                }
                if (own) {
                    ++output.ownRangesLeftOut;
                    continue;
                }
                for (const Target &piece : pieces) {
                    // Only identical pieces are merged; overlapping ones such as verses 1 to 5 and
                    // 3 to 8 both stay.
                    if (!targets.contains(piece)) {
                        targets.append(piece);
                    }
                }
            }
            // A verse number marked twice in a section would otherwise repeat its rows under new
            // ids.
            QSet<std::pair<int, int>> seen;
            for (const auto &[chapter, verse] : section.verses) {
                if (seen.contains({chapter, verse})) {
                    continue;
                }
                seen.insert({chapter, verse});
                for (const Target &target : targets) {
                    // nextId runs on across sections and books and advances only when a row is
                    // written, so the ids have no gaps. A section of 10 verses with 2 targets
                    // takes 20 of them.
                    output.rows.push_back(Json{{"id", nextId++}, {"source_book", book->bookId.toStdString()}, {"source_chapter", chapter},
                        {"source_verse", verse}, {"target_book", target.bookId.toStdString()}, {"target_chapter", target.chapter},
                        {"target_verse_start", target.first}, {"target_verse_end", target.last}, {"votes", 0}});
                }
            }
        }
    }
    return output;
}

Json seed(const Output &output)
{
    return Json{{"tables", Json{{"cross_references", output.rows}}}};
}

} // namespace BsbCrossReferences
