/*
 * Reads confession documents from YAML into a ConfessionConversion. read() goes through the
 * chapters, turns each text into plain paragraphs and collects the proof marks it carries;
 * compendiumReadProofs then checks these marks against the proof groups of the same node.
 * joinQuestionProofs works on a document that already holds its sections and adds proofs from a
 * second file by question number. Structural errors stop the run with their place in the file,
 * while lesser differences are kept as notes in the conversion.
 */
#include "confession_compendium.h"

#include "generator_failure.h"

#include <QRegularExpression>
#include <QSet>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a node stands in its file, as a message names it: "path:12".
QString compendiumPlace(const ConfessionInputFile &file, const YAML::Node &node)
{
    // yaml-cpp counts lines from 0, hence the + 1. A node without a position has a negative line
    // and is named by its file alone.
    const YAML::Mark mark = node.Mark();
    return mark.line >= 0 ? QStringLiteral("%1:%2").arg(file.path).arg(mark.line + 1) : file.path;
}

YAML::Node compendiumLoad(const ConfessionInputFile &file)
{
    try {
        // The length is passed along, so the text does not depend on a terminating zero byte.
        return YAML::Load(std::string(file.bytes.constData(), size_t(file.bytes.size())));
    } catch (const YAML::Exception &error) {
        failGeneration(QStringLiteral("%1:%2: %3").arg(file.path).arg(error.mark.line + 1).arg(QString::fromStdString(error.msg)));
    }
}

// A scalar as text; a missing or empty value is the empty text, any other kind stops the run.
QString compendiumText(const ConfessionInputFile &file, const YAML::Node &node, const char *key)
{
    // The node has to be a map here; callers test IsMap() first where the file could hold
    // something else.
    const YAML::Node value = node[key];
    if (!value.IsDefined() || value.IsNull()) {
        return {};
    }
    if (!value.IsScalar()) {
        failGeneration(QStringLiteral("%1: \"%2\" is not a text").arg(compendiumPlace(file, value), QLatin1String(key)));
    }
    return QString::fromStdString(value.Scalar());
}

// The whole number under the key, or 0 when there is none; anything else stops the run.
int compendiumNumber(const ConfessionInputFile &file, const YAML::Node &node, const char *key)
{
    const QString text = compendiumText(file, node, key);
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    // Zero and negative numbers are refused, so the 0 returned above can only mean that the number
    // is missing. Callers rely on that.
    if (!ok || number < 1) {
        failGeneration(QStringLiteral("%1: \"%2\" is not a number").arg(compendiumPlace(file, node[key]), text));
    }
    return number;
}

// "a" is 1, "z" 26, "aa" 27: the order of the letters.
int compendiumLetterIndex(const QString &letter)
{
    int index = 0;
    for (const QChar c : letter) {
        // Counts in base 26 with digits from 1 to 26, so there is no zero digit: "z" is 26, "aa"
        // is 1 * 26 + 1 = 27 and "az" is 52. Holds for lower-case a to z only.
        index = index * 26 + (c.unicode() - u'a' + 1);
    }
    return index;
}

// One lower-case letter, the same form as the marks plainText looks for, so that a proof key and
// its mark can be compared as strings.
bool compendiumIsLetter(const QString &key)
{
    static const QRegularExpression letters(QStringLiteral("^[a-z]$"));
    return letters.match(key).hasMatch();
}

// Whether the holder's proofs are groups under letters, whose marks its text carries.
bool compendiumLettered(const YAML::Node &holder)
{
    // "verses" has two shapes: a map from letter to references, or a plain list for the whole
    // section. plainText gets this answer too, so bracketed letters are taken out of the text only
    // where they are marks; in a section with a plain list "[a]" stays as written.
    const YAML::Node verses = holder["verses"];
    return verses.IsDefined() && verses.IsMap();
}

// The section's proof texts from the holder's "verses", checked against the marks its text
// carries. `what` names the section in notes.
void compendiumReadProofs(const ConfessionInputFile &file, const YAML::Node &holder, const QStringList &marks,
    const ConfessionVerseCounts &verseCounts, const QString &what, ConfessionSection &section, ConfessionConversion &conversion)
{
    const YAML::Node verses = holder["verses"];
    // Reads one group. Each entry of the list becomes one ConfessionProofText, in file order, and
    // an empty or nested entry stops the run. The caller passes the group's name for the messages.
    const auto references = [&](const YAML::Node &list, const QString &group) {
        if (!list.IsSequence()) {
            failGeneration(QStringLiteral("%1: the proofs of %2 are not a list").arg(compendiumPlace(file, list), group));
        }
        QList<ConfessionProofText> proofs;
        for (const YAML::Node &reference : list) {
            if (!reference.IsScalar() || reference.Scalar().empty()) {
                failGeneration(QStringLiteral("%1: a proof of %2 is not a reference").arg(compendiumPlace(file, reference), group));
            }
            proofs.append(ConfessionDocuments::readReferences(QString::fromStdString(reference.Scalar()), verseCounts, conversion.unparsed));
        }
        return proofs;
    };
    const bool lettered = compendiumLettered(holder);
    // Without proofs there is nothing to compare: such a holder is not lettered, so plainText has
    // collected no marks for it.
    if (!verses.IsDefined() || verses.IsNull()) {
        return;
    }
    // An unlettered list becomes a single group, without an entry in proofNoteIds.
    if (!lettered) {
        section.proofTexts.append(references(verses, what));
        return;
    }
    // By position, never by assignment: assigning one YAML node to another writes through.
    std::vector<YAML::Node> lists;
    // Each letter is paired with the position of its list, so the sort below moves the pairs while
    // the nodes stay where they are.
    std::vector<std::pair<QString, size_t>> groups;
    for (auto it = verses.begin(); it != verses.end(); ++it) {
        const QString letter = QString::fromStdString(it->first.as<std::string>());
        if (!compendiumIsLetter(letter)) {
            failGeneration(QStringLiteral("%1: \"%2\" is not a proof letter").arg(compendiumPlace(file, it->first), letter));
        }
        if (!it->second.IsSequence() || it->second.size() == 0) {
            failGeneration(QStringLiteral("%1: proof %2 of %3 names no reference").arg(compendiumPlace(file, it->first), letter, what));
        }
        groups.emplace_back(letter, lists.size());
        lists.push_back(it->second);
    }
    // The file may give the letters in any order. Groups written as b, a come out as a, b with the
    // note ids 1, 2.
    std::stable_sort(groups.begin(), groups.end(),
        [](const auto &a, const auto &b) { return compendiumLetterIndex(a.first) < compendiumLetterIndex(b.first); });
    QSet<QString> given;
    for (const auto &[letter, at] : groups) {
        given.insert(letter);
        // The two directions are treated differently. A proof whose letter the text lacks is noted
        // and kept, as the reference is still of use; a mark that leads to no proof stops the run
        // in the loop below.
        if (!marks.contains(letter)) {
            conversion.notes.append(QStringLiteral("%1: proof %2 has no mark in the text; kept").arg(what, letter));
        }
        // Ids and groups are appended in step: the id at one position belongs to the group at the
        // same position in proofTexts. Skipping one of the two would shift the groups after it.
        section.proofNoteIds.append(compendiumLetterIndex(letter));
        section.proofTexts.append(references(lists[at], what + QLatin1Char(' ') + letter));
    }
    for (const QString &mark : marks) {
        if (!given.contains(mark)) {
            failGeneration(QStringLiteral("%1: the mark [%2] of %3 names no proof").arg(compendiumPlace(file, holder), mark, what));
        }
    }
}

// A heading as the compendium writes it, without the full stop some names end with.
QString compendiumTitle(const QString &name)
{
    QString title = name.trimmed();
    // One full stop is taken off, no more: "Of God." becomes "Of God".
    if (title.endsWith(QLatin1Char('.'))) {
        title.chop(1);
    }
    return title;
}

// The result of plainText for one section. roles has one character per line of text, or is empty
// when the text has no heading; marks lists each letter once, in the order of its first
// appearance.
struct CompendiumSectionText
{
    QString text;
    QString roles;
    QStringList marks;
};

CompendiumSectionText compendiumSectionText(
    const ConfessionInputFile &file, const YAML::Node &holder, bool markdown, const QString &what)
{
    const YAML::Node text = holder["text"];
    // A missing or null text stops the run, but an empty string is let through. Callers note the
    // empty section and leave it out.
    if (!text.IsDefined() || !text.IsScalar()) {
        failGeneration(QStringLiteral("%1: %2 has no text").arg(compendiumPlace(file, holder), what));
    }
    CompendiumSectionText section;
    section.text = ConfessionCompendium::plainText(
        QString::fromStdString(text.Scalar()), markdown, compendiumLettered(holder), section.roles, section.marks);
    return section;
}

// An unnamed chapter is headed by its first paragraph when that is as short as a heading
// (the Scottish Assembly's act at the head of the Form of Government), which then leaves the
// body.
QString compendiumTakeHeading(CompendiumSectionText &section)
{
    constexpr qsizetype kLongestHeading = 100;
    // Has to match how plainText joined the paragraphs: by a single line feed when there are
    // roles, by a blank line otherwise.
    const QString separator = section.roles.isEmpty() ? QStringLiteral("\n\n") : QStringLiteral("\n");
    const qsizetype end = section.text.indexOf(separator);
    // A text of one paragraph has no separator, so indexOf gives -1 and the text stays the body.
    // Taking a heading thus never empties the section.
    if (end < 1 || end > kLongestHeading) {
        return {};
    }
    const QString heading = section.text.left(end);
    // Cuts the separator along with the heading: in "Act\n\nBody" the end is 3, and the body
    // starts at 3 + 2 = 5.
    section.text = section.text.mid(end + separator.size());
    if (!section.roles.isEmpty()) {
        // The heading's role goes with its line, or each later line would carry the role of the
        // one before it: "htt" becomes "tt".
        section.roles = section.roles.mid(1);
    }
    return compendiumTitle(heading);
}

} // namespace

// Works in three steps: take out the proof marks, split the text into paragraphs and headings,
// then clean each piece. roles and marks are overwritten in any case, so nothing from an earlier
// call remains in them.
QString ConfessionCompendium::plainText(const QString &text, bool markdown, bool lettered, QString &roles, QStringList &marks)
{
    static const QRegularExpression mark(QStringLiteral(R"(\[([a-z])\])"));
    static const QRegularExpression markBeforeStop(QStringLiteral(R"(\s*\[[a-z]\](?=[.,;:!?)]))"));
    static const QRegularExpression blankLine(QStringLiteral(R"(\n[ \t]*\n)"));
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));
    static const QRegularExpression strong(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    static const QRegularExpression emphasis(QStringLiteral(R"(\*([^*\s][^*]*)\*)"));
    static const QRegularExpression heading(QStringLiteral(R"(^#{1,6}\s+(.*)$)"));

    marks.clear();
    QString unmarked = text;
    if (lettered) {
        for (const QRegularExpressionMatch &found : mark.globalMatch(text)) {
            if (!marks.contains(found.captured(1))) {
                marks.append(found.captured(1));
            }
        }
        // Marks before punctuation go first, together with the blank in front of them; a plain
        // removal would leave "grace , and". So "grace [a], and [b] peace" becomes "grace, and
        // peace", and the double blank is collapsed further down.
        unmarked.replace(markBeforeStop, QString()).replace(mark, QString());
    }

    QStringList paragraphs;
    QString lineRoles;
    bool anyHeading = false;
    for (const QString &block : unmarked.split(blankLine)) {
        // A heading may open a block whose paragraph follows on the next line.
        QStringList pieces;
        QString paragraph;
        for (const QString &line : block.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch isHeading = markdown ? heading.match(line.trimmed()) : QRegularExpressionMatch();
            if (isHeading.hasMatch()) {
                // A heading line ends the paragraph collected so far, which has to be stored first
                // to keep the order of the text.
                if (!paragraph.trimmed().isEmpty()) {
                    pieces.append(paragraph);
                }
                // The "#" in front is an inner sign that tells headings from paragraphs in the
                // loop below. A paragraph cannot be mistaken for one, even when its text begins
                // with "#", because each of its lines is added after a blank.
                pieces.append(QStringLiteral("#") + isHeading.captured(1));
                paragraph.clear();
            } else {
                paragraph += QLatin1Char(' ') + line;
            }
        }
        if (!paragraph.trimmed().isEmpty()) {
            pieces.append(paragraph);
        }
        for (QString piece : pieces) {
            const bool isHeading = piece.startsWith(QLatin1Char('#'));
            if (isHeading) {
                piece.remove(0, 1);
            }
            if (markdown) {
                // Strong before emphasis: on "**a**" the emphasis pattern would match the inner
                // "*a*" first and leave "*a*" behind.
                piece.replace(strong, QStringLiteral("\\1")).replace(emphasis, QStringLiteral("\\1"));
            }
            // Also joins the lines of a paragraph, so a piece holds no line feed. That is what
            // lets the separators of the joined text be counted and cut reliably.
            piece = piece.replace(spaces, QStringLiteral(" ")).trimmed();
            // Skipped before both lists grow, so paragraphs and lineRoles keep the same length.
            if (piece.isEmpty()) {
                continue;
            }
            anyHeading = anyHeading || isHeading;
            paragraphs.append(piece);
            lineRoles.append(isHeading ? QLatin1Char('h') : QLatin1Char('t'));
        }
    }
    // Without a heading the roles would all be "t" and are dropped. The separator depends on the
    // same flag: "# A" followed by the paragraph b gives "A\nb" with the roles "ht" in markdown,
    // while two plain paragraphs are parted by a blank line and have no roles.
    roles = anyHeading ? lineRoles : QString();
    return paragraphs.join(anyHeading ? QStringLiteral("\n") : QStringLiteral("\n\n"));
}

// Appends the file's chapters to the conversion. A chapter either holds numbered articles, each a
// section, or its own text, which becomes its single section.
void ConfessionCompendium::read(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file,
    const ConfessionVerseCounts &verseCounts, ConfessionConversion &conversion)
{
    const YAML::Node root = compendiumLoad(file);
    // A root that is no map is replaced by a null node, which is no sequence, so it ends in the
    // same message as a missing list.
    const YAML::Node chapters = root.IsMap() ? root["chapters"] : YAML::Node();
    if (!chapters.IsDefined() || !chapters.IsSequence()) {
        failGeneration(QStringLiteral("%1: no \"chapters\" list").arg(file.path));
    }
    // Off when the key is missing, and also when its value cannot be read as a boolean, through
    // the fallback given to as<bool>.
    const bool markdown = root["markdown"].IsDefined() && root["markdown"].IsScalar() && root["markdown"].as<bool>(false);
    // One chapter with a number makes the whole document numbered, and each chapter then needs
    // one. This takes a pass of its own, because the first chapter already depends on the answer.
    bool numbered = false;
    for (const YAML::Node &chapter : chapters) {
        numbered = numbered || (chapter.IsMap() && chapter["number"].IsDefined());
    }
    int lastNumber = 0;
    for (const YAML::Node &item : chapters) {
        if (!item.IsMap()) {
            failGeneration(QStringLiteral("%1: a chapter is not a map").arg(compendiumPlace(file, item)));
        }
        ConfessionChapter chapter;
        // The position among the chapters so far, which stands when the document has no numbers of
        // its own.
        chapter.number = int(conversion.document.chapters.size()) + 1;
        if (numbered) {
            const int number = compendiumNumber(file, item, "number");
            if (number == 0) {
                failGeneration(QStringLiteral("%1: a chapter without a number").arg(compendiumPlace(file, item)));
            }
            // Numbers have to rise but may leave gaps: 1, 3 is accepted, while 3, 3 and 3, 2 stop
            // the run. This also keeps the section ids built from them distinct.
            if (number <= lastNumber) {
                failGeneration(QStringLiteral("%1: chapter %2 after chapter %3").arg(compendiumPlace(file, item)).arg(number).arg(lastNumber));
            }
            chapter.number = lastNumber = number;
            chapter.roman = ConfessionDocuments::romanNumeral(number);
        }
        chapter.title = compendiumTitle(compendiumText(file, item, "name"));
        const YAML::Node articles = item["articles"];
        if (articles.IsDefined() && !articles.IsNull()) {
            if (!articles.IsSequence()) {
                failGeneration(QStringLiteral("%1: \"articles\" is not a list").arg(compendiumPlace(file, articles)));
            }
            chapter.label = QStringLiteral("Chapter %1").arg(chapter.number);
            int lastSection = 0;
            for (const YAML::Node &article : articles) {
                // An entry that is no map counts as 0, so it gets the same message as one without
                // a number.
                const int number = article.IsMap() ? compendiumNumber(file, article, "number") : 0;
                if (number == 0) {
                    failGeneration(QStringLiteral("%1: a section of chapter %2 without a number")
                                       .arg(compendiumPlace(file, article))
                                       .arg(chapter.number));
                }
                if (number <= lastSection) {
                    failGeneration(QStringLiteral("%1: section %2.%3 after %2.%4")
                                       .arg(compendiumPlace(file, article))
                                       .arg(chapter.number)
                                       .arg(number)
                                       .arg(lastSection));
                }
                lastSection = number;
                ConfessionSection section;
                section.chapter = chapter.number;
                section.section = number;
                // Section 3 of chapter 2 has the label "2.3", and its id is the prefix, a hyphen
                // and that label.
                section.label = QStringLiteral("%1.%2").arg(chapter.number).arg(number);
                section.id = spec.sectionPrefix + QLatin1Char('-') + section.label;
                const QString what = spec.id + QLatin1Char(' ') + section.label;
                const CompendiumSectionText text = compendiumSectionText(file, article, markdown, what);
                section.text = text.text;
                section.lineRoles = text.roles;
                // Read before the check for an empty text, so errors in the proofs stop the run
                // even for a section that is then left out.
                compendiumReadProofs(file, article, text.marks, verseCounts, what, section, conversion);
                if (section.text.isEmpty()) {
                    conversion.notes.append(what + QStringLiteral(": no text; left out"));
                    continue;
                }
                chapter.sections.append(section);
            }
        } else {
            ConfessionSection section;
            section.chapter = chapter.number;
            section.section = 1;
            // The chapter is the section here, so the id has no section part: the prefix, a hyphen
            // and the chapter number. joinQuestionProofs looks sections up by ids of this form.
            section.id = QStringLiteral("%1-%2").arg(spec.sectionPrefix).arg(chapter.number);
            // In a document without numbers the position serves for the id alone, and both labels
            // stay empty.
            if (numbered) {
                chapter.label = QStringLiteral("Article %1").arg(chapter.number);
                section.label = chapter.label;
            }
            const QString what = QStringLiteral("%1 part %2").arg(spec.id).arg(chapter.number);
            CompendiumSectionText text = compendiumSectionText(file, item, markdown, what);
            // Has to happen before the text and roles are copied into the section, since taking
            // the heading shortens both. A chapter with a name keeps its first paragraph.
            if (chapter.title.isEmpty()) {
                chapter.title = compendiumTakeHeading(text);
                if (chapter.title.isEmpty()) {
                    conversion.notes.append(what + QStringLiteral(": no name and no heading line; untitled"));
                }
            }
            section.text = text.text;
            section.lineRoles = text.roles;
            compendiumReadProofs(file, item, text.marks, verseCounts, what, section, conversion);
            if (section.text.isEmpty()) {
                conversion.notes.append(what + QStringLiteral(": no text; left out"));
            } else {
                chapter.sections.append(section);
            }
        }
        // Added even when it has no sections, so the positions used as numbers above go on
        // counting it.
        conversion.document.chapters.append(chapter);
    }
}

// Adds proofs to sections that are already in the conversion, so the document has to be read
// first. A question is matched by its number alone, through the section id.
void ConfessionCompendium::joinQuestionProofs(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file,
    const ConfessionVerseCounts &verseCounts, ConfessionConversion &conversion)
{
    static const QRegularExpression notLetters(QStringLiteral("[^a-z]"));
    // Compares the letters a to z and nothing else, so case, blanks and punctuation make no
    // difference: "What is God?" and "what is GOD" both become "whatisgod".
    const auto wording = [](const QString &text) { return text.toLower().remove(notLetters); };
    const YAML::Node root = compendiumLoad(file);
    const YAML::Node questions = root.IsMap() ? root["questions"] : YAML::Node();
    if (!questions.IsDefined() || !questions.IsSequence()) {
        failGeneration(QStringLiteral("%1: no \"questions\" list").arg(file.path));
    }
    int joined = 0;
    for (const YAML::Node &question : questions) {
        const int number = question.IsMap() ? compendiumNumber(file, question, "number") : 0;
        if (number == 0) {
            failGeneration(QStringLiteral("%1: a question without a number").arg(compendiumPlace(file, question)));
        }
        const QString id = QStringLiteral("%1-%2").arg(spec.sectionPrefix).arg(number);
        // Points into the conversion itself, so the proofs land in the document and not in a copy.
        // It stays valid because no chapter or section is added while it is in use.
        ConfessionSection *section = nullptr;
        for (ConfessionChapter &chapter : conversion.document.chapters) {
            for (ConfessionSection &candidate : chapter.sections) {
                if (candidate.id == id) {
                    section = &candidate;
                }
            }
        }
        if (!section) {
            failGeneration(QStringLiteral("%1: question %2 is not in %3").arg(compendiumPlace(file, question)).arg(number).arg(spec.id));
        }
        // Keeps proofs from being appended to existing ones, whether the document brought its own
        // or the file names a question twice after the first gave proofs.
        if (!section->proofTexts.isEmpty()) {
            failGeneration(QStringLiteral("%1: question %2 of %3 has proofs already").arg(compendiumPlace(file, question)).arg(number).arg(spec.id));
        }
        const QString what = QStringLiteral("%1 Q. %2").arg(spec.id).arg(number);
        // A different wording is noted and does not stop the join, as the number decides.
        if (wording(compendiumText(file, question, "question")) != wording(section->title)) {
            conversion.notes.append(what + QStringLiteral(": the proofs' copy words the question otherwise"));
        }
        // The answer is run through plainText just for its marks, which the proof letters are
        // checked against. Its plain text and roles are discarded, and the section keeps the text
        // it has.
        QString roles;
        QStringList marks;
        (void)plainText(compendiumText(file, question, "answer"), false, compendiumLettered(question), roles, marks);
        compendiumReadProofs(file, question, marks, verseCounts, what, *section, conversion);
        // Counts the questions that received proofs; one whose entry has no "verses" is passed
        // over without a note.
        joined += section->proofTexts.isEmpty() ? 0 : 1;
    }
    conversion.notes.append(QStringLiteral("proofs of %1 questions joined from %2").arg(joined).arg(file.path));
}
