/*
 * Reads the Greek XML and the Hebrew script into the same StrongsEntry map, so that lexiconJson()
 * can write either one without knowing its source. Both parsers pass their keys through
 * StrongsNumber::normalized() and leave out entries whose number cannot be read. The Greek path
 * also moves split parentheses back into the derivation before an entry is stored. shortGloss()
 * and kjvDefinitionWords() work on the finished texts.
 */
#include "strongs_dictionary.h"

#include "lexicon_markup.h"
#include "source_files.h"
#include "strongs_number.h"

#include "utils/json.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <stdexcept>

namespace StrongsDictionaryReader {

namespace {

// The text of a Greek dictionary element, its inline Greek words and cross references
// written out ("from <greek unicode="ἄγαν"/>" gives "from ἄγαν"; a reference gives
// "G5689").
QString readGreekText(QXmlStreamReader &xml)
{
    QString out;
    // The reader must stand on the start tag of the element. Depth counts the elements nested in
    // it, so the end tag met at depth 0 is its own, and the reader is left standing there.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto attributes = xml.attributes();
            if (xml.name() == QLatin1String("greek")) {
                out += attributes.value(QLatin1String("unicode"));
            } else if (xml.name() == QLatin1String("strongsref")) {
                // A language other than "HEBREW" counts as Greek. A reference whose number cannot
                // be read adds nothing to the text.
                const QChar prefix
                    = attributes.value(QLatin1String("language")) == QLatin1String("HEBREW") ? QLatin1Char('H') : QLatin1Char('G');
                out += StrongsNumber::normalized(attributes.value(QLatin1String("strongs")), prefix).value_or(QString());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            out += xml.text();
        }
    }
    return out.simplified();
}

QString withoutBraces(QString text)
{
    text.remove(QLatin1Char('{'));
    text.remove(QLatin1Char('}'));
    return text.simplified();
}

QString definitionMarkup(const StrongsEntry &entry)
{
    // Each part is escaped by itself before joining, so that the line break between them stays
    // markup.
    QString out = LexiconMarkup::escape(withoutBraces(entry.definition));
    if (!entry.derivation.isEmpty()) {
        if (!out.isEmpty()) {
            out += QStringLiteral("<br/>");
        }
        out += LexiconMarkup::escape(entry.derivation);
    }
    return out;
}

// Some entries close a parenthesis of the derivation inside the definition ("from ἄγνυμι
// (to break;" and "compare G4486); an axe"): the derivation runs on through that closing
// parenthesis and the clause it ends, so the definition starts at its own first sense.
void mendSplitStrongsDefinition(StrongsEntry &entry)
{
    // The surplus of opening parentheses in the derivation. "from ἄγνυμι (to break;" gives 1, and
    // the scan of "and compare G4486); an axe" starts from there, reaches 0 at the parenthesis
    // after G4486 and sets the cut behind it.
    int depth = int(entry.derivation.count(QLatin1Char('('))) - int(entry.derivation.count(QLatin1Char(')')));
    if (depth <= 0) {
        return;
    }
    const QString &definition = entry.definition;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < definition.size() && cut < 0; ++i) {
        if (definition[i] == QLatin1Char('(')) {
            ++depth;
        } else if (definition[i] == QLatin1Char(')') && --depth == 0) {
            cut = i + 1;
        }
    }
    // The definition does not close the parenthesis either, so both texts stay as they are.
    if (cut < 0) {
        return;
    }
    // Carries the cut on to the end of the clause: in the example the semicolon follows at once,
    // which leaves "an axe" as the definition. A semicolon inside a further parenthesis does not
    // count, and without a fitting one the cut stays right behind the closing parenthesis.
    int inner = 0;
    for (qsizetype i = cut; i < definition.size(); ++i) {
        if (definition[i] == QLatin1Char('(')) {
            ++inner;
        } else if (definition[i] == QLatin1Char(')')) {
            --inner;
        } else if (definition[i] == QLatin1Char(';') && inner == 0) {
            cut = i + 1;
            break;
        }
    }
    // The derivation must be built first: `definition` refers to entry.definition, which the next
    // line replaces.
    entry.derivation = (entry.derivation + QLatin1Char(' ') + definition.left(cut)).simplified();
    entry.definition = definition.mid(cut).simplified();
}

} // namespace

StrongsDictionary parseGreekXml(const QByteArray &bytes)
{
    StrongsDictionary dictionary;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("entry")) {
            continue;
        }
        StrongsEntry entry;
        // Read before the reader moves on, since attributes() belongs to the current start tag.
        const auto number = StrongsNumber::normalized(xml.attributes().value(QLatin1String("strongs")), QLatin1Char('G'));
        // Counts the open child elements whose end tags this loop will still meet. Elements handed
        // to readGreekText() are not counted, because it consumes their end tags; counting them
        // would make the loop miss the entry's own end and run on into the next entry.
        int depth = 0;
        bool hasGreek = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth == 0) {
                    break;
                }
                --depth;
                continue;
            }
            if (token != QXmlStreamReader::StartElement) {
                continue;
            }
            const auto name = xml.name();
            const auto attributes = xml.attributes();
            // The first Greek word is the headword; a later one falls through to the last branch,
            // which just tracks its depth.
            if (name == QLatin1String("greek") && !hasGreek) {
                hasGreek = true;
                entry.lemma = attributes.value(QLatin1String("unicode")).toString();
                entry.translit = attributes.value(QLatin1String("translit")).toString();
                ++depth;
            } else if (name == QLatin1String("pronunciation") && entry.pron.isEmpty()) {
                entry.pron = attributes.value(QLatin1String("strongs")).toString();
                ++depth;
            } else if (name == QLatin1String("strongs_derivation")) {
                entry.derivation = readGreekText(xml);
            } else if (name == QLatin1String("strongs_def")) {
                entry.definition = readGreekText(xml);
            } else if (name == QLatin1String("kjv_def")) {
                QString kjv = readGreekText(xml);
                // Drops the mark that leads the list: ":--axe" becomes "axe".
                static const QRegularExpression lead(QStringLiteral("^:--\\s*"));
                kjv.remove(lead);
                entry.kjvDef = kjv;
            } else {
                ++depth;
            }
        }
        // An entry needs both a readable number and a Greek headword to be stored. If a number
        // occurs twice, the later entry replaces the earlier.
        if (number && hasGreek) {
            mendSplitStrongsDefinition(entry);
            entry.number = *number;
            dictionary[*number] = entry;
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass as
    // a shorter dictionary.
    if (xml.hasError()) {
        throw std::runtime_error("Strong's Greek XML: " + xml.errorString().toStdString());
    }
    return dictionary;
}

StrongsDictionary parseHebrewJson(const QByteArray &script)
{
    // The file is a script assigning one object literal that is valid JSON.
    const qsizetype open = script.indexOf('{');
    // The span from the first "{" to the last "}" cuts off the assignment before the object and
    // whatever closes the statement after it. This holds as long as the text around the object
    // contains no braces.
    const qsizetype close = script.lastIndexOf('}');
    if (open < 0 || close < open) {
        throw std::runtime_error("Strong's Hebrew: no dictionary object found");
    }
    const Json object = parseJsonObject(script.mid(open, close - open + 1));
    StrongsDictionary dictionary;
    for (const auto &[key, value] : object.items()) {
        const auto number = StrongsNumber::normalized(QString::fromStdString(key), QLatin1Char('H'));
        if (!number || !value.is_object()) {
            continue;
        }
        // A field that is absent or no string becomes an empty text, so an incomplete entry is
        // still kept.
        auto text = [&](const char *field) {
            const auto it = value.find(field);
            return it != value.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).simplified() : QString();
        };
        StrongsEntry entry;
        entry.number = *number;
        entry.lemma = text("lemma");
        entry.translit = text("xlit");
        entry.pron = text("pron");
        entry.derivation = text("derivation");
        entry.definition = text("strongs_def");
        entry.kjvDef = text("kjv_def");
        dictionary[*number] = entry;
    }
    return dictionary;
}

StrongsDictionary readGreekXml(const QString &path)
{
    return parseGreekXml(SourceFiles::read(path));
}

StrongsDictionary readHebrewJson(const QString &path)
{
    return parseHebrewJson(SourceFiles::read(path));
}

// Splits the definition at commas, semicolons and colons outside brackets and takes the first part
// that is not a marker. "properly, to go to market" splits into "properly", which is remembered,
// and "to go to market", which is returned.
QString shortGloss(const QString &definition)
{
    // Words Strong sets before a sense to say how it is meant ("properly, to go to
    // market"); alone they are no gloss.
    static const QSet<QString> markers = {QStringLiteral("properly"), QStringLiteral("figuratively"), QStringLiteral("literally"),
        QStringLiteral("actively"), QStringLiteral("passively"), QStringLiteral("objectively"), QStringLiteral("subjectively"),
        QStringLiteral("impersonally"), QStringLiteral("causatively"), QStringLiteral("intensively"), QStringLiteral("reflexively"),
        QStringLiteral("abstractly"), QStringLiteral("concretely"), QStringLiteral("generally"), QStringLiteral("specially"),
        QStringLiteral("especially"), QStringLiteral("by implication"), QStringLiteral("by extension"), QStringLiteral("by analogy")};
    const QString text = withoutBraces(definition);
    QStringList senses;
    QString sense;
    int depth = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            // Held at 0, so that a stray closing bracket does not cancel the next opening one and
            // let its aside into the gloss.
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0) {
            continue;
        }
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':')) {
            senses.append(sense);
            sense.clear();
            continue;
        }
        sense += c;
    }
    // The last sense has no separator after it to append it.
    senses.append(sense);
    QString marker;
    for (QString &candidate : senses) {
        candidate = candidate.simplified();
        while (candidate.endsWith(QLatin1Char('.'))) {
            candidate.chop(1);
            candidate = candidate.trimmed();
        }
        // An empty part ends the search, for instance when the text opens with a bracketed aside
        // and a comma. The marker found so far, or else the start of the text, is then the answer.
        if (candidate.isEmpty()) {
            break;
        }
        if (!markers.contains(candidate.toLower())) {
            return candidate;
        }
        // The first marker is kept for a definition that holds nothing else: "properly;
        // figuratively" gives "properly".
        if (marker.isEmpty()) {
            marker = candidate;
        }
    }
    return marker.isEmpty() ? text.left(80).simplified() : marker;
}

QSet<QString> kjvDefinitionWords(const StrongsEntry &entry)
{
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]+"));
    QSet<QString> words;
    for (auto it = letters.globalMatch(entry.kjvDef); it.hasNext();) {
        words.insert(it.next().captured(0).toLower());
    }
    return words;
}

QByteArray lexiconJson(const StrongsDictionary &dictionary)
{
    // The derivation goes out twice, escaped within "definition" and as plain text within
    // "metadata". A consumer that shows metadata as markup has to escape it itself.
    Json rows = Json::object();
    for (const auto &[number, entry] : dictionary) {
        rows[ss(number)] = Json{{"strong_number", ss(number)}, {"lemma", ss(entry.lemma)}, {"gloss", ss(shortGloss(entry.definition))},
            {"definition", ss(definitionMarkup(entry))},
            {"metadata",
                Json{{"translit", ss(entry.translit)}, {"pron", ss(entry.pron)}, {"kjv_def", ss(entry.kjvDef)},
                    {"derivation", ss(entry.derivation)}}}};
    }
    return toJsonBytes(rows);
}

} // namespace StrongsDictionaryReader
