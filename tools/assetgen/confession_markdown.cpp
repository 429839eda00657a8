/*
 * Turns captured markdown into the chapters and sections of a ConfessionConversion, by one reader
 * for a Concord page and one for the prayer book's services. Both go through their input a line at
 * a time, gather text under the latest heading and close it when the next heading or the end of
 * the input comes, so the closing step has to run once more after the loop. Chapter numbers are
 * taken from how many chapters the conversion already holds, which is why a chapter is appended
 * before the next one is numbered. What was dropped or repaired is counted on the way and ends up
 * in the conversion's notes.
 */
#include "confession_markdown.h"

#include "generator_failure.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// A UTF-8 text read once as Latin-1 and written again as UTF-8 ("â" and two control
// characters for a dash): each such run read back as the character it was.
QString markdownRepairedText(const QString &text, int &repaired)
{
    // Matches by the shape of UTF-8: a character in the range of a lead byte, then one to three in
    // the range of continuation bytes. Since Latin-1 maps a character to the byte of the same
    // value, toLatin1 gives back the first bytes: U+00E2 U+0080 U+0094 becomes E2 80 94, which
    // reads as U+2014, a dash.
    static const QRegularExpression doubled(QStringLiteral("[\\x{00C2}-\\x{00F4}][\\x{0080}-\\x{00BF}]{1,3}"));
    QString result;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &match : doubled.globalMatch(text)) {
        const QString run = match.captured(0);
        const QString decoded = QString::fromUtf8(run.toLatin1());
        // A run counts as doubly encoded only if it decodes to exactly one UTF-16 unit. For other
        // runs "at" stays where it is, so they are copied unchanged with the next piece of text.
        if (decoded.size() != 1 || decoded.at(0) == QChar::ReplacementCharacter) {
            continue;
        }
        result += text.mid(at, match.capturedStart() - at) + decoded;
        at = match.capturedEnd();
        ++repaired;
    }
    return result + text.mid(at);
}

// Adds the letters from left to right, taking a letter off when a larger one follows: XIV is 10 -
// 1 + 5 = 14. A letter outside the table counts as 0; the article pattern in readConcordPage lets
// through just these five.
int markdownRomanValue(const QString &roman)
{
    static const QHash<QChar, int> values = {{QLatin1Char('I'), 1}, {QLatin1Char('V'), 5}, {QLatin1Char('X'), 10},
        {QLatin1Char('L'), 50}, {QLatin1Char('C'), 100}};
    int total = 0;
    for (qsizetype i = 0; i < roman.size(); ++i) {
        const int value = values.value(roman.at(i));
        const int next = i + 1 < roman.size() ? values.value(roman.at(i + 1)) : 0;
        total += value < next ? -value : value;
    }
    return total;
}

QString markdownPlace(const ConfessionInputFile &file, int line)
{
    return QStringLiteral("%1:%2").arg(file.path).arg(line);
}

// A heading's words, without the full stop that closes it.
QString markdownTitle(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

// Collects a chapter's paragraphs: lines up to a blank line form one.
struct ConcordChapter
{
    ConfessionChapter chapter;
    QString id;
    int line = 0;
    QList<QStringList> paragraphs;
};

// Closes the open chapter and moves it into the conversion. The margin numbers are counted anew
// for each chapter because withoutMarginNumbers is called once per chapter and starts from 1. A
// paragraph's lines are joined by line breaks here, not spaces, since a number at the start of a
// line is recognised by the break before it.
void concordFinish(const ConfessionDocumentSpec &spec, ConcordChapter &open, ConfessionConversion &conversion, int &removedNumbers)
{
    QStringList paragraphs;
    for (const QStringList &lines : open.paragraphs) {
        paragraphs.append(lines.join(QLatin1Char('\n')));
    }
    int removed = 0;
    const QStringList text = ConfessionMarkdown::withoutMarginNumbers(paragraphs, removed);
    removedNumbers += removed;
    ConfessionSection section;
    section.id = spec.sectionPrefix + QLatin1Char('-') + open.id;
    section.label = open.chapter.label;
    section.chapter = open.chapter.number;
    section.section = 1;
    section.text = text.join(QStringLiteral("\n\n"));
    if (section.text.isEmpty()) {
        conversion.notes.append(QStringLiteral("%1 (\"%2\"): no text; left out").arg(section.id, open.chapter.title));
    } else {
        open.chapter.sections.append(section);
    }
    // The chapter is appended even when its section was left out, so the numbers of the chapters
    // after it don't depend on whether it had text.
    conversion.document.chapters.append(open.chapter);
}

// The role of a said line of the prayer book and its text as the reader shows it.
struct PrayerBookLine
{
    QChar role;
    QString text;
};

// Picks one role letter for the line: "r" for a rubric, "n" for a bare citation, "t" for the rest.
// The rubric mark is tested first, so a rubric that happens to look like a citation stays a
// rubric. The text can come back empty, as for a line holding just ">", and the caller has to
// leave such a line out.
PrayerBookLine prayerBookLine(const QString &line)
{
    static const QRegularExpression strong(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    // Takes lines such as "St. Luke 1.46" or "Psalm 95". The tail after a comma or semicolon
    // matches whatever follows, so the length limit is what keeps a long sentence with such a
    // beginning from becoming a note.
    static const QRegularExpression citation(QStringLiteral(
        R"(^(?:[1-3] )?(?:St\. )?[A-Z][a-z]+(?: [A-Z][a-z]+)?(?: of [A-Z][a-z]+)? \d+(?:\.\d+)?(?:[-\x{2013}]\d+)?(?:[;,] .*)?$)"));
    constexpr qsizetype kLongestCitation = 60;
    QString text = line.trimmed();
    QChar role = QLatin1Char('t');
    if (text.startsWith(QLatin1Char('>'))) {
        role = QLatin1Char('r');
        text = text.mid(1).trimmed();
    } else if (text.size() <= kLongestCitation && citation.match(text).hasMatch()) {
        role = QLatin1Char('n');
    }
    // "**Priest.** O Lord": the reader styles the speaker of a said line itself.
    text.replace(strong, QStringLiteral("\\1"));
    return {role, text.simplified()};
}

// The name a service's sections are known by: its file's name, with its folder's where an
// earlier service has that name already ("ordinal-preface").
QString prayerBookSlug(const QString &path, QSet<QString> &taken)
{
    const QFileInfo info(path);
    QString slug = info.completeBaseName();
    if (taken.contains(slug)) {
        // The first file with a name gets the short form, so section ids depend on the order of
        // the files: of two files called "preface", the later one, in the folder "ordinal",
        // becomes "ordinal-preface".
        slug = QFileInfo(info.path()).fileName() + QLatin1Char('-') + slug;
    }
    taken.insert(slug);
    return slug;
}

} // namespace

QStringList ConfessionMarkdown::withoutMarginNumbers(const QStringList &paragraphs, int &removed)
{
    // The capture runs a number into the next word at times ("good  6pertains"), but never
    // into a citation's colon or comma.
    static const QRegularExpression candidate(QStringLiteral(R"((?:^|\n[ \t]*|[ \t]{2,})(\d{1,3})(?=[^\d:,.]|$))"));
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));
    // The capture lost a margin number here and there: the count may skip as many.
    constexpr int kSkipped = 3;
    // The next number the count waits for. It is kept across the paragraphs of one call and moves
    // only when a number is taken out.
    int expected = 1;
    QStringList result;
    for (const QString &paragraph : paragraphs) {
        QString text;
        qsizetype at = 0;
        for (const QRegularExpressionMatch &match : candidate.globalMatch(paragraph)) {
            const int number = match.captured(1).toInt();
            // With 4 expected, 4 to 7 are taken as margin numbers; 3 or 8 stays in the text. In
            // "good  6pertains" the 6 is taken, the text becomes "good pertains" and the count
            // goes on from 7.
            if (number < expected || number > expected + kSkipped) {
                continue;
            }
            // A space goes in where the number stood so that the words on both sides don't run
            // together; surplus spaces are collapsed below.
            text += paragraph.mid(at, match.capturedStart() - at) + QLatin1Char(' ');
            at = match.capturedEnd();
            expected = number + 1;
            ++removed;
        }
        text += paragraph.mid(at);
        text = text.replace(spaces, QStringLiteral(" ")).trimmed();
        // A paragraph that held nothing but a margin number is empty by now and is dropped.
        if (!text.isEmpty()) {
            result.append(text);
        }
    }
    return result;
}

// Runs through three stretches of the page: lines before the first "### " heading are passed over,
// the document is collected chapter by chapter, and the first link line or heading of another
// level after it ends the reading. The encoding is repaired on the whole text before it is split,
// so headings and their dashes are matched in repaired form.
void ConfessionMarkdown::readConcordPage(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file, ConfessionConversion &conversion)
{
    static const QRegularExpression article(QStringLiteral(u"^Article ([IVXLC]+)\\s*[.\\-\u2013\u2014]\\s*(.*)$"));
    static const QRegularExpression navigation(QStringLiteral(R"(^\[[^\]]*\]\()"));
    int repaired = 0;
    const QStringList lines = markdownRepairedText(QString::fromUtf8(file.bytes), repaired).split(QLatin1Char('\n'));
    std::optional<ConcordChapter> open;
    int lastArticle = 0;
    int removedNumbers = 0;
    bool paragraphOpen = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines.at(index);
        const int lineNumber = int(index) + 1;
        if (line.startsWith(QStringLiteral("### "))) {
            if (open) {
                // The chapter before must be appended first: the new chapter's number below is the
                // count of chapters held plus one.
                concordFinish(spec, *open, conversion, removedNumbers);
            }
            open = ConcordChapter();
            open->line = lineNumber;
            ConfessionChapter &chapter = open->chapter;
            chapter.number = int(conversion.document.chapters.size()) + 1;
            const QString heading = line.mid(4).trimmed();
            if (const QRegularExpressionMatch match = article.match(heading); match.hasMatch()) {
                const int number = markdownRomanValue(match.captured(1));
                // The count starts at 0, so the first article has to be I. Headings without an
                // article number leave it alone, and a conclusion after the last article doesn't
                // disturb the order.
                if (number != lastArticle + 1) {
                    failGeneration(QStringLiteral("%1: article %2 follows article %3").arg(markdownPlace(file, lineNumber), match.captured(1)).arg(lastArticle));
                }
                lastArticle = number;
                chapter.roman = match.captured(1);
                chapter.label = QStringLiteral("Article ") + chapter.roman;
                chapter.title = markdownTitle(match.captured(2));
                open->id = QString::number(number);
            } else {
                // The preface keeps its heading as written ("Charles V."); "Conclusion." is one word.
                chapter.title = heading.startsWith(QStringLiteral("Preface")) ? heading : markdownTitle(heading);
                // The first word without its stop serves as id, so "Conclusion." gives
                // "conclusion".
                open->id = markdownTitle(heading).section(QLatin1Char(' '), 0, 0).toLower();
            }
            paragraphOpen = false;
            continue;
        }
        if (!open) {
            // The site's navigation before the document.
            continue;
        }
        // Headings with "### " were handled above, so a "#" here means another level.
        if (navigation.match(line).hasMatch() || line.startsWith(QLatin1Char('#'))) {
            // The site's navigation after it.
            break;
        }
        if (line.trimmed().isEmpty()) {
            paragraphOpen = false;
            continue;
        }
        if (!paragraphOpen) {
            open->paragraphs.append(QStringList());
            paragraphOpen = true;
        }
        // The line is kept with its spacing as captured, because two spaces before a number are
        // one of the signs withoutMarginNumbers looks for.
        open->paragraphs.last().append(line);
    }
    if (!open) {
        // The lines after this one read the open chapter, so failGeneration must not return here.
        failGeneration(file.path + QStringLiteral(": no \"### \" heading"));
    }
    concordFinish(spec, *open, conversion, removedNumbers);
    conversion.notes.append(QStringLiteral("%1 margin numbers taken out of the text; %2 doubly encoded characters read back")
                                .arg(removedNumbers)
                                .arg(repaired));
}

// Makes a chapter of each file and a section of each part with text. The names in "taken" are
// shared by the whole call, so that no two services with the same file name but different folders
// get the same ids.
void ConfessionMarkdown::readPrayerBookServices(
    const ConfessionDocumentSpec &spec, const QList<ConfessionInputFile> &files, ConfessionConversion &conversion)
{
    QSet<QString> taken;
    int comments = 0;
    for (const ConfessionInputFile &file : files) {
        const QString slug = prayerBookSlug(file.path, taken);
        ConfessionChapter chapter;
        chapter.number = int(conversion.document.chapters.size()) + 1;
        chapter.roman = ConfessionDocuments::romanNumeral(chapter.number);
        QStringList lines;
        QString roles;
        QString title;
        int part = 0;
        // Ends the part being read. The id carries the part number, which counts headings, while
        // section.section counts the sections kept: if the first "## " has no text and the second
        // has, the section kept is number 1 but its id ends in "-2". Lines and roles are cleared
        // together since they belong together one to one.
        const auto close = [&] {
            if (!lines.isEmpty()) {
                ConfessionSection section;
                section.chapter = chapter.number;
                section.section = int(chapter.sections.size()) + 1;
                section.id = QStringLiteral("%1-%2-%3").arg(spec.sectionPrefix, slug).arg(part);
                section.title = title;
                section.text = lines.join(QLatin1Char('\n'));
                section.lineRoles = roles;
                chapter.sections.append(section);
            } else if (!title.isEmpty()) {
                conversion.notes.append(QStringLiteral("%1: \"%2\" has no text; left out").arg(file.path, title));
            }
            lines.clear();
            roles.clear();
        };
        bool inComment = false;
        const QStringList source = QString::fromUtf8(file.bytes).split(QLatin1Char('\n'));
        for (qsizetype index = 0; index < source.size(); ++index) {
            QString line = source.at(index);
            // The editors' notes: an HTML comment, on one line or several.
            if (inComment || line.trimmed().startsWith(QStringLiteral("<!--"))) {
                inComment = !line.contains(QStringLiteral("-->"));
                comments += inComment ? 0 : 1;
                continue;
            }
            if (line.startsWith(QStringLiteral("# "))) {
                if (!chapter.title.isEmpty()) {
                    failGeneration(QStringLiteral("%1: a second \"# \" title").arg(markdownPlace(file, int(index) + 1)));
                }
                chapter.title = markdownTitle(line.mid(2));
                continue;
            }
            if (line.startsWith(QStringLiteral("## "))) {
                if (chapter.title.isEmpty()) {
                    failGeneration(QStringLiteral("%1: a part before the service's \"# \" title").arg(markdownPlace(file, int(index) + 1)));
                }
                close();
                title = markdownTitle(line.mid(3));
                ++part;
                continue;
            }
            if (line.trimmed().isEmpty()) {
                continue;
            }
            // Text before the first "## " takes part number 1, and that heading then becomes part
            // 2. Without such text the heading itself is part 1.
            if (part == 0 && lines.isEmpty()) {
                part = 1;
            }
            const PrayerBookLine read = prayerBookLine(line);
            // One role letter is added for one line of text. Skipping one without the other would
            // shift the roles of the lines after it.
            if (!read.text.isEmpty()) {
                lines.append(read.text);
                roles.append(read.role);
            }
        }
        close();
        if (chapter.title.isEmpty()) {
            failGeneration(file.path + QStringLiteral(": no \"# \" title"));
        }
        conversion.document.chapters.append(chapter);
    }
    conversion.notes.append(QStringLiteral("%1 editors' notes (HTML comments) left out of the services").arg(comments));
}
