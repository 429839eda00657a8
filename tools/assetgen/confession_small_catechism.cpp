/*
 * Reads a catechism from TOML and appends its parts as chapters and its items as sections to the
 * conversion. The helpers fetch values and stop the run with the file and line if a needed one is
 * missing or of the wrong kind, so the reading code can use what they return without further
 * checks. A section's text is built as lines with one role letter each, "h" for a question and "t"
 * for an answer. Verse references go through ConfessionDocuments::readReferences, and the editors'
 * remarks on them become notes of the conversion.
 */
#include "confession_small_catechism.h"

#include "generator_failure.h"

#include <QRegularExpression>
#include <QStringList>

#include <toml++/toml.h>

#include <string>
#include <string_view>

namespace {

// The question Luther sets over an explanation unless the item poses its own.
const QString kCatechismMeaning = QStringLiteral("What does this mean?");
// The question over the words of Scripture an item cites.
const QString kCatechismWritten = QStringLiteral("Where is this written?");

QString catechismPlace(const ConfessionInputFile &file, const toml::node &node)
{
    const toml::source_region &region = node.source();
    return region.begin.line > 0 ? QStringLiteral("%1:%2").arg(file.path).arg(region.begin.line) : file.path;
}

// The text under the key, trimmed; empty when absent. A value that is not a text stops the run.
QString catechismText(const ConfessionInputFile &file, const toml::table &table, std::string_view key)
{
    const toml::node *node = table.get(key);
    if (!node) {
        return {};
    }
    const std::optional<std::string> text = node->value<std::string>();
    // An absent key has returned already, so an empty optional here means that the key is there
    // with a value of another type.
    if (!text) {
        failGeneration(QStringLiteral("%1: \"%2\" is not a text").arg(catechismPlace(file, *node), QString::fromUtf8(key.data(), qsizetype(key.size()))));
    }
    return QString::fromStdString(*text).trimmed();
}

// A key that is absent and one that holds just white space fail alike, because catechismText trims
// before the test. The place named is that of the table, as there may be no node for the key.
QString catechismRequired(const ConfessionInputFile &file, const toml::table &table, std::string_view key, const QString &what)
{
    const QString text = catechismText(file, table, key);
    if (text.isEmpty()) {
        failGeneration(QStringLiteral("%1: %2 has no \"%3\"").arg(catechismPlace(file, table), what, QString::fromUtf8(key.data(), qsizetype(key.size()))));
    }
    return text;
}

// The list returned has at least one entry and holds nothing but tables, which is what lets the
// callers dereference as_table() without a test. It is a reference into the parsed document, so
// the root table has to outlive it.
const toml::array &catechismTables(const ConfessionInputFile &file, const toml::table &table, std::string_view key, const QString &what)
{
    const toml::array *list = table[key].as_array();
    if (!list || list->empty() || !list->is_array_of_tables()) {
        failGeneration(QStringLiteral("%1: %2 has no [[%3]] tables").arg(catechismPlace(file, table), what, QString::fromUtf8(key.data(), qsizetype(key.size()))));
    }
    return *list;
}

// The paragraphs of a text, one line each.
QStringList catechismParagraphs(const QString &text)
{
    // Splits first and collapses white space afterwards; the other way round the blank lines would
    // be gone before they could separate anything. "a\nb\n\nc" gives the two lines "a b" and "c".
    // As no line break is left inside a line, one role letter per line is enough.
    static const QRegularExpression blankLine(QStringLiteral(R"(\n\s*\n)"));
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));
    QStringList lines;
    for (QString paragraph : text.split(blankLine)) {
        paragraph = paragraph.replace(spaces, QStringLiteral(" ")).trimmed();
        if (!paragraph.isEmpty()) {
            lines.append(paragraph);
        }
    }
    return lines;
}

} // namespace

// Goes through the parts and their items in the order of the file. Chapter and section numbers
// come from that order, not from a key in the TOML, so moving an item changes its id and the ids
// of the items after it in the same part.
void ConfessionSmallCatechism::read(const ConfessionDocumentSpec &spec, const ConfessionInputFile &file,
    const ConfessionVerseCounts &verseCounts, ConfessionConversion &conversion)
{
    // Declared outside the try block because the loops below hold references into it.
    toml::table root;
    try {
        // The view carries its own length, so the bytes are parsed without a copy. The path is
        // handed over as the name of the source.
        root = toml::parse(std::string_view(file.bytes.constData(), size_t(file.bytes.size())), file.path.toStdString());
    } catch (const toml::parse_error &error) {
        failGeneration(QStringLiteral("%1:%2: %3").arg(file.path).arg(error.source().begin.line).arg(QString::fromUtf8(error.description().data(), qsizetype(error.description().size()))));
    }
    for (const toml::node &partNode : catechismTables(file, root, "part", spec.id)) {
        const toml::table &part = *partNode.as_table();
        ConfessionChapter chapter;
        chapter.number = int(conversion.document.chapters.size()) + 1;
        chapter.roman = ConfessionDocuments::romanNumeral(chapter.number);
        const QString partWhat = QStringLiteral("%1 part %2").arg(spec.id).arg(chapter.number);
        chapter.title = catechismRequired(file, part, "title", partWhat);
        for (const toml::node &itemNode : catechismTables(file, part, "item", partWhat)) {
            const toml::table &item = *itemNode.as_table();
            ConfessionSection section;
            section.chapter = chapter.number;
            section.section = int(chapter.sections.size()) + 1;
            section.id = QStringLiteral("%1-%2-%3").arg(spec.sectionPrefix).arg(chapter.number).arg(section.section);
            // The words that name the item in messages, by position: the third item of the second
            // part is "2.3" after the document's id. They are made before the name is read, since
            // the name may be what is missing.
            const QString what = QStringLiteral("%1 item %2.%3").arg(spec.id).arg(chapter.number).arg(section.section);
            section.label = catechismRequired(file, item, "name", what);
            const QString words = catechismText(file, item, "text");
            const QString question = catechismText(file, item, "explanation_heading");
            const QStringList explanation = catechismParagraphs(catechismRequired(file, item, "explanation", what));
            QStringList lines;
            QString roles;
            // Lines and roles grow through this one lambda so that the letter at a position
            // belongs to the line at the same position.
            const auto add = [&lines, &roles](const QStringList &added, QChar role) {
                for (const QString &line : added) {
                    lines.append(line);
                    roles.append(role);
                }
            };
            // The commandment, article or petition heads its item, Luther's question and answer
            // following; an item without one is headed by its own question.
            if (!words.isEmpty()) {
                section.title = words;
                add({question.isEmpty() ? kCatechismMeaning : question}, QLatin1Char('h'));
            } else {
                section.title = question.isEmpty() ? section.label : question;
            }
            add(explanation, QLatin1Char('t'));
            // The question about Scripture is added together with its answer, so an item without
            // "where_written" doesn't end in an open question.
            if (const QString written = catechismText(file, item, "where_written"); !written.isEmpty()) {
                add({kCatechismWritten}, QLatin1Char('h'));
                add(catechismParagraphs(written), QLatin1Char('t'));
            }
            section.text = lines.join(QLatin1Char('\n'));
            section.lineRoles = roles;
            // An item may lack "verses" and then has no proof texts. If the key is there it must
            // be a list, and each entry a text that isn't empty.
            if (const toml::node *verses = item.get("verses")) {
                const toml::array *list = verses->as_array();
                if (!list) {
                    failGeneration(QStringLiteral("%1: \"verses\" is not a list").arg(catechismPlace(file, *verses)));
                }
                for (const toml::node &reference : *list) {
                    const std::optional<std::string> text = reference.value<std::string>();
                    if (!text || text->empty()) {
                        failGeneration(QStringLiteral("%1: a verse of %2 is not a reference").arg(catechismPlace(file, reference), what));
                    }
                    section.proofTexts.append(ConfessionDocuments::readReferences(QString::fromStdString(*text), verseCounts, conversion.unparsed));
                }
            }
            // The remark goes to the conversion's notes under the section's id and name, and not
            // into the text that is shown.
            if (const QString note = catechismText(file, item, "ref_note"); !note.isEmpty()) {
                conversion.notes.append(QStringLiteral("%1 (%2): the verses as the source's editors read them: %3").arg(section.id, section.label, note));
            }
            chapter.sections.append(section);
        }
        conversion.document.chapters.append(chapter);
    }
}
