/*
 * Reads a folder of USFM files into a GeneratedTranslation laid out on the common chapter and
 * verse numbering. BookParser turns each file into a map of chapters and verses, working line by
 * line: paragraph markers set up pending state, and inline text consumes it once a verse is open.
 * readUsfmFolder first parses all files, then walks the canonical books and expected verse counts,
 * filling gaps with empty verses that carry a neighbour's footnote where one explains the
 * omission. Whatever falls outside the numbering is noted and left out, and a book without any
 * verses stops the run.
 */
#include "usfm_reader.h"

#include "book_codes.h"
#include "source_files.h"
#include "sword_reader.h"
#include "verse_text_builder.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// A verse with the notes found inside it. The notes stay outside GeneratedVerse because they serve
// only to explain omitted neighbours.
struct ParsedVerse
{
    GeneratedVerse verse;
    QStringList footnotes;
};

// Paragraph-level markers whose line is a heading or book title, not verse text.
bool isHeadingMarker(const QString &marker)
{
    static const QStringList headings = {
        QStringLiteral("id"),
        QStringLiteral("h"),
        QStringLiteral("toc1"),
        QStringLiteral("toc2"),
        QStringLiteral("toc3"),
        QStringLiteral("mt"),
        QStringLiteral("mt1"),
        QStringLiteral("mt2"),
        QStringLiteral("mt3"),
        QStringLiteral("ms"),
        QStringLiteral("ms1"),
        QStringLiteral("ms2"),
        QStringLiteral("mr"),
        QStringLiteral("s"),
        QStringLiteral("s1"),
        QStringLiteral("s2"),
        QStringLiteral("s3"),
        QStringLiteral("sr"),
        QStringLiteral("r"),
        QStringLiteral("qa"),
        QStringLiteral("rem"),
        QStringLiteral("ide"),
        QStringLiteral("sp"),
        QStringLiteral("cl"),
        QStringLiteral("cp"),
    };
    return headings.contains(marker);
}

// Markers that begin a paragraph, poetic line, heading or chapter (as opposed to the
// verse and character markers that run inside one).
bool isParagraphMarker(const QString &marker)
{
    static const QRegularExpression pattern(QStringLiteral("^(c|d|b|m|p|pmo|pm|pmc|pmr|nb|pc|pr|cls|pi[0-9]?|q[0-9rcam]?|li[0-9]?|mi)$"));
    return isHeadingMarker(marker) || pattern.match(marker).hasMatch();
}

// State machine over one book's lines. Use one object per book: chapter, style and pending marks
// are not reset by parse.
class BookParser
{
public:
    explicit BookParser(bool psalms)
        : m_psalms(psalms)
    { }

    void parse(const QString &content)
    {
        const QStringList lines = content.split(QLatin1Char('\n'));
        for (QString line : lines) {
            line = line.trimmed();
            if (line.isEmpty()) {
                continue;
            }
            if (!line.startsWith(QLatin1Char('\\'))) {
                inline_(line);
                continue;
            }
            // For "\q1 Sing" the space is at 3, giving marker "q1" and rest "Sing". A bare "\p"
            // has no space, so the whole tail is the marker and the rest is empty.
            qsizetype space = line.indexOf(QLatin1Char(' '));
            const QString marker = line.mid(1, space < 0 ? -1 : space - 1);
            const QString rest = space < 0 ? QString() : line.mid(space + 1);
            if (isParagraphMarker(marker)) {
                paragraph(marker, rest);
            } else {
                inline_(line); // "\v 3 ..." and character markers at a line start
            }
        }
        // Verses are closed by the next "\v" or "\c"; the last one has neither after it.
        finishVerse();
    }

    // Chapter number to verse number to verse. m_currentVerse points into this map while a verse
    // is open, so it is taken only after parse has closed the last one.
    QMap<int, QMap<int, ParsedVerse>> chapters;

private:
    void paragraph(const QString &marker, const QString &rest)
    {
        // The open verse is closed before the number changes. Text between here and the next "\v"
        // has no verse to go to and is dropped, apart from a psalm title.
        if (marker == QLatin1String("c")) {
            finishVerse();
            m_chapter = rest.section(QLatin1Char(' '), 0, 0).toInt();
            m_style = Style::prose;
            return;
        }
        // The open verse stays open and the style is untouched, so a verse interrupted by a
        // heading goes on after it. This test must precede the "q" branch below, which would
        // otherwise take "qa" for a poetic line.
        if (isHeadingMarker(marker)) {
            return;
        }
        if (marker == QLatin1String("d")) {
            if (m_psalms) {
                // While m_title is set, appendText sends words to the title builder instead of a
                // verse. The title comes before "\v 1", so it is kept until startVerse can attach
                // it.
                m_title = true;
                m_titleBuilder = VerseTextBuilder();
                inline_(rest);
                m_pendingTitle = m_titleBuilder.text();
                m_title = false;
            }
            return;
        }
        // Keeps the words on either side of a break inside one verse from running together.
        if (m_current) {
            m_current->separate();
        }
        if (marker == QLatin1String("b") || marker == QLatin1String("m") || marker == QLatin1String("p") || marker == QLatin1String("pmo")
            || marker == QLatin1String("nb") || marker == QLatin1String("pi") || marker == QLatin1String("pi1")) {
            if (marker != QLatin1String("nb")) {
                // Held until words arrive, since "\p" usually stands before the "\v" it applies
                // to. It also survives a following poetry marker: "\b" then "\q1" starts a
                // paragraph with a poetic first line.
                m_pendingParagraph = true;
            }
            m_style = Style::prose;
            m_pendingLine.reset();
        } else if (marker.startsWith(QLatin1Char('q'))) {
            // q1, q2, qr ("Selah"), qc: one poetic line each.
            const int level = (marker == QLatin1String("q2") || marker == QLatin1String("q3")) ? marker.mid(1).toInt() - 1 : 0;
            m_style = Style::poetry;
            // "q2" gives level 1, "q3" level 2, every other q marker 0. The line is marked only
            // when its first words arrive, so "\q1" followed by "\v 5" marks it in verse 5 and not
            // in verse 4.
            m_pendingLine = level;
        } else {
            // li1, li2, pc and the like: text continues in prose.
            m_style = Style::prose;
            m_pendingLine.reset();
        }
        inline_(rest);
    }

    // Splits text at its markers. The words before a marker are passed on before the marker is
    // handled, so they still fall under the old state. Notes and cross references can span several
    // calls, because their flags are members.
    void inline_(const QString &text)
    {
        static const QRegularExpression token(QStringLiteral("\\\\(\\+?[a-z]+[0-9]*\\*?)"));
        qsizetype at = 0;
        auto it = token.globalMatch(text);
        while (it.hasNext()) {
            const auto match = it.next();
            appendText(QStringView(text).mid(at, match.capturedStart() - at));
            at = match.capturedEnd();
            QString marker = match.captured(1);
            // "\+nd", the nested form, is handled like "\nd".
            if (marker.startsWith(QLatin1Char('+'))) {
                marker.remove(0, 1);
            }
            if (marker == QLatin1String("v")) {
                // "\v 12 text": the number is the next word.
                static const QRegularExpression number(QStringLiteral("^\\s*([0-9]+)[a-z]?(?:-[0-9]+)?\\s?"));
                // After "\v", the text " 12-13 And" matches " 12-13 ": verse 12 opens, and the
                // range and one space are skipped, as a letter in "12a" would be. Without a number
                // the verse becomes 0, which does not reach the output.
                const auto num = number.match(QStringView(text).mid(at));
                startVerse(num.captured(1).toInt());
                at += num.capturedLength();
            } else if (marker == QLatin1String("f") || marker == QLatin1String("fe")) {
                // The caller ("+", "-" or a letter) is not part of the note.
                static const QRegularExpression caller(QStringLiteral("^\\s*\\S+\\s"));
                at += caller.match(QStringView(text).mid(at)).capturedLength();
                m_inFootnote = true;
                m_footnoteText.clear();
                m_inFootnoteReference = false;
            } else if (marker == QLatin1String("f*") || marker == QLatin1String("fe*")) {
                // A note outside any verse, such as one in a title right after "\c", has nothing
                // to belong to and is dropped.
                if (m_inFootnote && m_currentVerse) {
                    m_currentVerse->footnotes.append(VerseWords::simplified(m_footnoteText));
                }
                m_inFootnote = false;
            } else if (m_inFootnote
                && (marker == QLatin1String("fr") || marker == QLatin1String("fk") || marker == QLatin1String("fq")
                    || marker == QLatin1String("fqa"))) {
                // The words after "\fr" are the note's own reference and are kept out of its text;
                // the other note markers turn collecting back on. The added space keeps
                // neighbouring parts apart.
                m_inFootnoteReference = marker == QLatin1String("fr");
                if (!m_inFootnoteReference) {
                    m_footnoteText += QLatin1Char(' ');
                }
            } else if (m_inFootnote && marker == QLatin1String("ft")) {
                m_inFootnoteReference = false;
                m_footnoteText += QLatin1Char(' ');
            } else if (marker == QLatin1String("x")) {
                m_inCrossReference = true;
            } else if (marker == QLatin1String("x*")) {
                m_inCrossReference = false;
            } else if (marker == QLatin1String("nd")) {
                if (m_current && !m_title) {
                    m_current->beginSmallCaps();
                }
            } else if (marker == QLatin1String("nd*")) {
                if (m_current && !m_title) {
                    m_current->endSmallCaps();
                }
            }
            // it, add, bd, wj, ...: the words stay, the marker goes.
        }
        // The words after the last marker, or the whole text when it holds no marker.
        appendText(QStringView(text).mid(at));
    }

    void appendText(QStringView text)
    {
        // The order of these tests decides where words go: cross references are discarded first,
        // then notes are collected, then titles, and only what remains is verse text.
        if (text.isEmpty() || m_inCrossReference) {
            return;
        }
        if (m_inFootnote) {
            if (!m_inFootnoteReference) {
                m_footnoteText += text;
            }
            return;
        }
        if (m_title) {
            m_titleBuilder.appendText(text);
            return;
        }
        // Blank text reaches the builder but leaves the pending paragraph and line alone;
        // otherwise the space between "\q1" and "\v" could use them up on the verse before.
        if (!m_current || text.trimmed().isEmpty()) {
            if (m_current) {
                m_current->appendText(text);
            }
            return;
        }
        if (m_pendingParagraph) {
            // Only a break before the verse's first words is recorded. One in mid-verse is cleared
            // here, so it does not slip to the next verse.
            if (!m_current->hasText()) {
                m_currentVerse->verse.paragraphStart = true;
            }
            m_pendingParagraph = false;
        }
        if (m_pendingLine) {
            // Must come before the words are appended, as the mark applies to what follows it.
            m_current->markLineStart(*m_pendingLine);
            m_pendingLine.reset();
        }
        if (m_style == Style::poetry) {
            m_currentVerse->verse.poetry = true;
        }
        m_current->appendText(text);
    }

    void startVerse(int number)
    {
        // The builder is shared by all verses, so the previous verse has to be written out before
        // it is replaced.
        finishVerse();
        // A number repeated in a chapter reopens the same entry: the later text replaces the
        // earlier, while the footnotes add up.
        ParsedVerse &verse = chapters[m_chapter][number];
        verse.verse.number = number;
        m_currentVerse = &verse;
        m_builder = VerseTextBuilder();
        m_current = &m_builder;
        // Only verse 1 takes the title. Any other first verse discards it, so that it cannot drift
        // into a later chapter.
        if (!m_pendingTitle.isEmpty() && number == 1) {
            m_verseTitle = m_pendingTitle;
        }
        m_pendingTitle.clear();
    }

    // Copies the builder's result into the map and closes the verse. With no verse open it does
    // nothing, so each "\c", "\v" and the end of the file can call it freely.
    void finishVerse()
    {
        if (!m_currentVerse) {
            return;
        }
        const auto result = m_builder.finish(m_verseTitle);
        m_currentVerse->verse.text = result.text;
        m_currentVerse->verse.lines = result.lines;
        m_currentVerse->verse.smallCaps = result.smallCaps;
        if (!result.lines.isEmpty()) {
            m_currentVerse->verse.poetry = true;
        }
        m_currentVerse = nullptr;
        m_current = nullptr;
        m_verseTitle.clear();
    }

    enum class Style { prose, poetry };

    bool m_psalms = false;
    int m_chapter = 0;
    Style m_style = Style::prose;
    bool m_pendingParagraph = false;
    std::optional<int> m_pendingLine;
    QString m_pendingTitle;
    // The title of the verse now open, whereas m_pendingTitle still waits for its verse.
    // finishVerse needs it when it builds the text.
    QString m_verseTitle;
    bool m_title = false;
    VerseTextBuilder m_titleBuilder;
    VerseTextBuilder m_builder;
    // Points at m_builder while a verse is open and is null otherwise; set and cleared together
    // with m_currentVerse.
    VerseTextBuilder *m_current = nullptr;
    ParsedVerse *m_currentVerse = nullptr;
    bool m_inFootnote = false;
    bool m_inFootnoteReference = false;
    QString m_footnoteText;
    bool m_inCrossReference = false;
};

// The footnote of a neighbouring verse that gives the text of an omitted verse
// ("BYZ and TR include 21 But this kind ...").
std::optional<QString> footnoteForOmittedVerse(const QMap<int, ParsedVerse> &verses, int number)
{
    static const QRegularExpression adds(QStringLiteral("\\b(?:include|includes|add|adds)\\b"));
    // The number must stand between spaces or at an end of the note: for 21, "include 21 But"
    // matches, "17:21" and "21," do not.
    const QRegularExpression mention(QStringLiteral("(?:^|\\s)(?:verses?\\s+)?%1(?:\\s|$)").arg(number));
    // Nearest neighbours first, the earlier one before the later: for verse 21 the order is 20,
    // 22, 19, 23, 18, 24.
    for (int distance = 1; distance <= 3; ++distance) {
        for (int candidate : {number - distance, number + distance}) {
            const auto it = verses.constFind(candidate);
            if (it == verses.constEnd()) {
                continue;
            }
            for (const QString &footnote : it->footnotes) {
                if (adds.match(footnote).hasMatch() && mention.match(footnote).hasMatch()) {
                    return footnote;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

GeneratedTranslation readUsfmFolder(const UsfmSpec &spec)
{
    GeneratedTranslation translation;
    translation.id = spec.translationId;
    translation.name = spec.name;
    translation.source = spec.source;
    const QDir dir(spec.folder);
    const QStringList filters = {QStringLiteral("*.SFM"), QStringLiteral("*.sfm"), QStringLiteral("*.usfm")};
    translation.inputs = SourceFiles::describe(dir, filters);

    QHash<QString, QMap<int, QMap<int, ParsedVerse>>> books;
    for (const QString &name : dir.entryList(filters, QDir::Files, QDir::Name)) {
        const QString content = QString::fromUtf8(SourceFiles::read(dir.filePath(name)));
        static const QRegularExpression id(QStringLiteral("\\\\id\\s+([A-Z0-9]{3})"));
        // The book comes from the "\id" line, not the file name. If two files name the same book,
        // the later in name order replaces the earlier.
        const SourceBook *book = BookCodes::byUsfm(id.match(content).captured(1));
        if (!book || book->deuterocanonical) {
            translation.notes.append(QStringLiteral("%1: %2 names no book of the 66; skipped").arg(spec.translationId, name));
            continue;
        }
        BookParser parser(book->id == QLatin1String("psalms"));
        parser.parse(content);
        books.insert(book->id, parser.chapters);
    }

    for (const SourceBook &book : BookCodes::canonBooks()) {
        GeneratedBook out;
        out.id = book.id;
        out.name = book.name;
        out.abbreviation = book.abbreviation;
        out.testament = book.testament;
        out.order = book.order;
        const auto parsed = books.value(book.id);
        // Empty when no file named the book or its file held no verse; either way the run stops
        // rather than write a partial Bible.
        if (parsed.isEmpty()) {
            throw std::runtime_error(spec.translationId.toStdString() + ": no file for " + book.id.toStdString());
        }
        const QList<int> counts = commonVerseCounts(book.id);
        for (int c = 1; c <= counts.size(); ++c) {
            GeneratedChapter chapter;
            chapter.number = c;
            const auto verses = parsed.value(c);
            // Every number from 1 to the count gets an entry, so verse v stands at index v - 1. A
            // chapter missing from the file becomes all empty verses.
            for (int v = 1; v <= counts[c - 1]; ++v) {
                const auto it = verses.constFind(v);
                if (it != verses.constEnd()) {
                    chapter.verses.append(it->verse);
                    continue;
                }
                GeneratedVerse omitted;
                omitted.number = v;
                omitted.note = footnoteForOmittedVerse(verses, v);
                // The footnote is filled in last, so a "%" and digit inside it are not taken for a
                // placeholder.
                translation.notes.append(QStringLiteral("%1: %2 %3:%4 is not in the text; note: %5")
                                             .arg(spec.translationId, book.id)
                                             .arg(c)
                                             .arg(v)
                                             .arg(omitted.note.value_or(QStringLiteral("(none found)"))));
                chapter.verses.append(omitted);
            }
            // The loop above has already passed these verses over; this one only reports them.
            // With a count of 25, verses 0 and 26 would each get a note.
            for (auto extra = verses.constBegin(); extra != verses.constEnd(); ++extra) {
                if (extra.key() > counts[c - 1] || extra.key() < 1) {
                    translation.notes.append(QStringLiteral("%1: %2 %3:%4 lies beyond the common numbering; left out")
                                                 .arg(spec.translationId, book.id)
                                                 .arg(c)
                                                 .arg(extra.key()));
                }
            }
            out.chapters.append(chapter);
        }
        for (auto extra = parsed.constBegin(); extra != parsed.constEnd(); ++extra) {
            if (extra.key() > counts.size()) {
                translation.notes.append(QStringLiteral("%1: chapter %2 %3 lies beyond the common numbering; left out")
                                             .arg(spec.translationId, book.id)
                                             .arg(extra.key()));
            }
        }
        translation.books.append(out);
    }
    return translation;
}
