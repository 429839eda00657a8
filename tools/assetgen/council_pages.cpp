/*
 * Reads the two source forms of the council set: HTML pages into a heading with text blocks, and
 * numbered Markdown sentences into chapters of lines. Both readers test the structure as they go
 * and end the run with the file's path when it breaks. Pieces of a page pass through one cleaning
 * routine, which also adds to the Greek counts of the page being built, so cleaning a piece twice
 * would count its Greek twice. Two helpers convert between canon headings, numbers and Roman
 * numerals.
 */
#include "council_pages.h"

#include "generator_failure.h"
#include "spionic_greek.h"

#include "features/commentaries/domain/modernize_references.h"

#include <QRegularExpression>

namespace {

// Stands in square brackets, so the later removal of tags in angle brackets leaves it in the text.
const QString kCouncilGreekLeftOut = QStringLiteral("[Greek]");

QString councilCollapsed(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(text).replace(blanks, QStringLiteral(" ")).trimmed();
}

// The few entities the pages use, and numeric ones; anything else stays as it stands.
QString councilEntitiesDecoded(const QString &text)
{
    // Takes decimal numbers only and needs the closing semicolon, so "&gt" without one is left as
    // it is.
    static const QRegularExpression entity(QStringLiteral("&(#\\d+|amp|lt|gt|quot|nbsp);"));
    QString out;
    qsizetype from = 0;
    // One pass over the source, with the output never scanned again: "&amp;lt;" becomes "&lt;" and
    // not "<".
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        if (name.startsWith(QLatin1Char('#'))) {
            out += QChar(char16_t(name.mid(1).toUInt()));
        } else if (name == QLatin1String("amp")) {
            out += QLatin1Char('&');
        } else if (name == QLatin1String("lt")) {
            out += QLatin1Char('<');
        } else if (name == QLatin1String("gt")) {
            out += QLatin1Char('>');
        } else if (name == QLatin1String("quot")) {
            out += QLatin1Char('"');
        } else {
            // A non-breaking space becomes a plain one, so that it collapses with the white space
            // around it.
            out += QLatin1Char(' ');
        }
        from = match.capturedEnd();
    }
    return out + text.mid(from);
}

// The text of a piece of a page: footnote markers dropped, SPIonic Greek converted,
// other tags dropped, entities decoded, white space collapsed.
QString councilPageText(const QString &html, CouncilPage &page)
{
    // Marks go together with their content, unlike other tags, or the note numbers would stick to
    // the words. The lazy match ends at the first closing tag, which keeps the text between two
    // marks.
    static const QRegularExpression footnoteMark(
        QStringLiteral("<SUP>.*?</SUP>"), QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression greek(QStringLiteral("<FONT\\s+FACE='SPIonic'>(.*?)</FONT>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = QString(html).remove(footnoteMark);
    QString withGreek;
    qsizetype from = 0;
    // Greek has to be handled while the tags are still there, because the FONT tag is the only
    // sign that the letters are not Latin text.
    for (auto it = greek.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        withGreek += text.mid(from, match.capturedStart() - from);
        // The Greek is read before the entities are, so that an entity inside a run (the
        // pages have "&gt" typed there) marks the run as unreadable instead of becoming a
        // letter.
        const QString run = councilCollapsed(QString(match.captured(1)).remove(tag));
        if (const std::optional<QString> unicode = SpionicGreek::toUnicode(run)) {
            withGreek += *unicode;
            ++page.greekConverted;
        } else {
            withGreek += kCouncilGreekLeftOut;
            // Keeps the unread run itself, so the manifest can show what the placeholder stands
            // for.
            page.greekLeftOut.append(run);
        }
        from = match.capturedEnd();
    }
    withGreek += text.mid(from);
    // Tags go before entities are decoded. The other way round, a typed "&lt;b&gt;" would turn
    // into a tag and vanish from the text.
    return councilCollapsed(councilEntitiesDecoded(withGreek.remove(tag)));
}

} // namespace

CouncilPage CouncilPages::readPage(const QString &path, const QByteArray &html)
{
    const QString text = QString::fromUtf8(html);
    static const QRegularExpression mirrored(QStringLiteral("Mirrored from (\\S+)"));
    static const QRegularExpression title(QStringLiteral("<H2[^>]*>(.*?)</H2>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression block(QStringLiteral("<P\\b[^>]*>(.*?)</P>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression anchoredHeading(
        QStringLiteral("<A NAME=\"P\\d[^\"]*\"></A>\\s*<FONT\\s+SIZE=3>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression openParagraph(QStringLiteral("<P\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression footnote(QStringLiteral("<br><br><sup id="), QRegularExpression::CaseInsensitiveOption);

    CouncilPage page;
    const QRegularExpressionMatch source = mirrored.match(text);
    if (!source.hasMatch()) {
        failGeneration(path + QStringLiteral(": the page does not say which edition page it mirrors"));
    }
    page.editionPage = source.captured(1);
    const QRegularExpressionMatch heading = title.match(text);
    if (!heading.hasMatch()) {
        failGeneration(path + QStringLiteral(": the page has no title (H2)"));
    }
    page.heading = councilPageText(heading.captured(1), page);
    if (page.heading.isEmpty()) {
        failGeneration(path + QStringLiteral(": the page's title is empty"));
    }

    // The body runs from the title to the notes at the foot.
    qsizetype end = text.size();
    // The search starts behind the title, and the first note found ends the body. Without notes
    // the closing BODY tag does, and without that the end of the file.
    const QRegularExpressionMatch notes = footnote.match(text, heading.capturedEnd());
    if (notes.hasMatch()) {
        end = notes.capturedStart();
        // The cut lies at the start of the first note, so that note is counted too.
        page.footnotes = int(text.mid(end).count(footnote));
    } else if (const qsizetype close = text.indexOf(QLatin1String("</BODY>"), heading.capturedEnd(), Qt::CaseInsensitive); close >= 0) {
        end = close;
    }
    const QString body = text.mid(heading.capturedEnd(), end - heading.capturedEnd());

    int paragraphs = 0;
    for (auto it = block.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Counted before empty paragraphs are dropped, because the check after the loop compares
        // closed paragraphs with opened ones.
        ++paragraphs;
        const QString inner = match.captured(1);
        const QString content = councilPageText(inner, page);
        if (content.isEmpty()) {
            continue;
        }
        CouncilPageBlock item{CouncilPageBlock::Kind::paragraph, content};
        // Looks at the raw HTML, since the anchor and the font size that mark a heading are gone
        // from the cleaned text.
        if (anchoredHeading.match(inner).hasMatch()) {
            item.kind = CouncilPageBlock::Kind::heading;
        }
        page.blocks.append(item);
    }
    // A paragraph that does not close swallows the next one's opening.
    if (body.count(openParagraph) != paragraphs) {
        failGeneration(path + QStringLiteral(": a paragraph does not close (%1 open, %2 closed)").arg(body.count(openParagraph)).arg(paragraphs));
    }
    if (page.blocks.isEmpty()) {
        failGeneration(path + QStringLiteral(": the page has no text under its title"));
    }
    return page;
}

QList<CouncilPages::LineChapter> CouncilPages::readLineEdition(const QString &path, const QByteArray &markdown)
{
    static const QRegularExpression sentence(QStringLiteral("^\\*\\*\\[(\\d+):(\\d+)\\]\\*\\* (.*)$"));
    QList<LineChapter> chapters;
    const QStringList lines = QString::fromUtf8(markdown).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
        // Blank lines and the title are passed over; other lines must be numbered sentences.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("# "))) {
            continue;
        }
        const QRegularExpressionMatch match = sentence.match(line);
        const QString where = QStringLiteral("%1: line %2: ").arg(path).arg(i + 1);
        if (!match.hasMatch()) {
            failGeneration(where + QStringLiteral("not a numbered sentence"));
        }
        const int chapter = match.captured(1).toInt();
        const int number = match.captured(2).toInt();
        if (chapters.isEmpty() || chapters.last().number != chapter) {
            const int expected = chapters.isEmpty() ? 1 : chapters.last().number + 1;
            if (chapter != expected || number != 1) {
                failGeneration(where + QStringLiteral("chapter %1 line %2 where chapter %3 line 1 belongs").arg(chapter).arg(number).arg(expected));
            }
            chapters.append(LineChapter{chapter, {}});
        } else if (number != chapters.last().lines.size() + 1) {
            failGeneration(where + QStringLiteral("line %1 of chapter %2 where line %3 belongs")
                                       .arg(number)
                                       .arg(chapter)
                                       .arg(chapters.last().lines.size() + 1));
        }
        chapters.last().lines.append(councilCollapsed(match.captured(3)));
    }
    if (chapters.isEmpty()) {
        failGeneration(path + QStringLiteral(": no numbered sentence"));
    }
    return chapters;
}

// Answers 0 for anything that is not a bare canon heading: "Canon XIV." gives 14, but further
// words after the numeral give 0.
int CouncilPages::canonNumberOf(const QString &heading)
{
    static const QRegularExpression canon(QStringLiteral("^Canon ([IVXLC]+)\\.?$"));
    const QRegularExpressionMatch match = canon.match(heading.trimmed());
    if (!match.hasMatch()) {
        return 0;
    }
    return romanValue(match.captured(1)).value_or(0);
}

QString CouncilPages::romanNumeral(int number)
{
    // The order from large to small, with pairs such as IX in their place, makes the greedy loop
    // right: 19 takes X, then IX. Zero or less gives an empty text.
    static const std::pair<int, const char *> digits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    QString text;
    for (const auto &[value, letters] : digits) {
        while (number >= value) {
            text += QLatin1String(letters);
            number -= value;
        }
    }
    return text;
}
