/*
 * Turns two XML dictionaries, Abbott-Smith for Greek and Brown-Driver-Briggs for Hebrew, into JSON
 * objects keyed by Strong's number, with counts of what was left out. Both converters stream their
 * XML, let LexiconMarkup reduce the entries to simple markup and collect one row per number in a
 * sorted map. The Hebrew side also needs the lexical index, which ties numbers to BDB entries, and
 * the homograph counts, which must be gathered from the Hebrew books before it runs.
 */
#include "bibledit_lexicons.h"

#include "lexicon_markup.h"
#include "strongs_number.h"

#include "utils/json.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace BibledItLexicons {

namespace {

// Gives a numbered sense its bold label, so n="2" becomes "<b>2</b> " with the space that parts it
// from the text. It is both called directly and handed to the markup rules as their prefix, hence
// the check of the element's name.
QString senseNumber(const QXmlStreamReader &xml)
{
    if (xml.name() != QLatin1String("sense")) {
        return QString();
    }
    const QString n = xml.attributes().value(QLatin1String("n")).toString().trimmed();
    return n.isEmpty() ? QString() : QStringLiteral("<b>") + LexiconMarkup::escape(n) + QStringLiteral("</b> ");
}

// The headword the entry begins with, in Hebrew script: without the brackets of an
// unattested form or the parentheses of an optional letter, and without what follows it
// (a comma and the variants, a sense number, the part of speech).
QString headwordOf(const QString &definition)
{
    QString headword;
    for (const QChar ch : definition) {
        const char16_t c = ch.unicode();
        // The ranges take in vowel points and accents as well as letters, and the precomposed
        // presentation forms, so a pointed word stays whole. Brackets are passed over wherever
        // they stand in the word; the first other character ends it.
        if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) {
            headword.append(ch);
        } else if (c != u'[' && c != u']' && c != u'(' && c != u')') {
            break;
        }
    }
    // A definition that does not begin with Hebrew script gives its text up to the first space
    // instead.
    return headword.isEmpty() ? definition.section(QLatin1Char(' '), 0, 0) : headword;
}

// QXmlStreamReader reports atEnd() after an error too, so a reading loop ends the same way on
// broken XML as on a full read. Without this call after the loop a truncated dictionary would pass
// for a complete one.
void throwOnError(const QXmlStreamReader &xml, const char *what)
{
    if (xml.hasError()) {
        throw std::runtime_error(
            std::string(what) + ": " + xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber()));
    }
}

} // namespace

// Reads the TEI in one pass, taking the senses and the etymology from anywhere inside an entry.
// Transliteration and pronunciation come from the Strong's dictionary, and a number it lacks still
// gets its row without them.
LexiconBuild abbottSmith(const QByteArray &teiXml, const StrongsDictionary &greek)
{
    LexiconMarkup::Rules senseRules;
    senseRules.wrap = {{QStringLiteral("gloss"), QStringLiteral("b")}, {QStringLiteral("emph"), QStringLiteral("i")},
        {QStringLiteral("hi"), QStringLiteral("i")}};
    senseRules.drop = {QStringLiteral("pb"), QStringLiteral("note")};
    senseRules.lineBefore = {QStringLiteral("sense")};
    senseRules.prefix = senseNumber;

    // Keyed by the normalized number, the map both reveals a repeated number and fixes the order
    // in which the rows are handed on.
    std::map<QString, Json> rows;
    LexiconBuild build;
    int duplicates = 0;
    int withoutNumber = 0;
    QXmlStreamReader xml(teiXml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("entry")) {
            continue;
        }
        // The attributes are copied out here because the loop below moves the reader past the
        // start tag.
        const QString lemma = xml.attributes().value(QLatin1String("lemma")).toString();
        const QString rawNumber = xml.attributes().value(QLatin1String("strong")).toString();
        const auto number = rawNumber.isEmpty() ? std::nullopt : StrongsNumber::normalized(rawNumber, QLatin1Char('G'));
        QStringList senses;
        QString etymology;
        // Counts the open elements inside the entry, leaving out sense and etym, whose readers
        // must consume their own end tags. With a form holding an orth it goes 1, 2, 1, 0, and the
        // next end tag is the entry's own.
        int depth = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth == 0) {
                    break;
                }
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("sense")) {
                    // Taken before the read, which moves the reader off this element and its
                    // attributes.
                    const QString prefix = senseNumber(xml);
                    senses.append(prefix + LexiconMarkup::read(xml, senseRules));
                } else if (xml.name() == QLatin1String("etym")) {
                    // Where an entry has several etymologies, the last one read stands.
                    etymology = LexiconMarkup::readText(xml);
                } else {
                    ++depth;
                }
            }
        }
        if (!number) {
            ++withoutNumber;
            continue;
        }
        if (rows.count(*number)) {
            ++duplicates;
            continue;
        }
        const QString definition = senses.join(QStringLiteral("<br/>"));
        const QString gloss = LexiconMarkup::firstBold(definition);
        Json metadata = Json::object();
        const auto strongs = greek.find(*number);
        if (strongs != greek.end()) {
            metadata["translit"] = ss(strongs->second.translit);
            metadata["pron"] = ss(strongs->second.pron);
        }
        if (!etymology.isEmpty()) {
            metadata["etymology"] = ss(etymology);
        }
        Json row{{"strong_number", ss(*number)}, {"lemma", ss(lemma)}};
        if (!gloss.isEmpty()) {
            row["gloss"] = ss(gloss);
        }
        row["definition"] = ss(definition);
        row["metadata"] = std::move(metadata);
        rows.emplace(*number, std::move(row));
    }
    throwOnError(xml, "Abbott-Smith");
    Json object = Json::object();
    // The values are moved out but the keys stay, so rows.size() below still gives the number of
    // entries.
    for (auto &[number, row] : rows) {
        object[ss(number)] = std::move(row);
    }
    build.json = toJsonBytes(object);
    build.entries = int(rows.size());
    build.notes.append(QStringLiteral("%1 entries without a Strong's number left out").arg(withoutNumber));
    build.notes.append(QStringLiteral("%1 further entries for a number already taken left out (the first one stands)").arg(duplicates));
    return build;
}

// Adds to the counts already in the table, so one table can be passed through all the books in
// turn. The key is the normalized number followed by the homograph letter, the same key
// brownDriverBriggs looks up; words without a letter are not counted.
void countHomographUse(const QByteArray &oshbBookXml, HomographUse &use)
{
    QXmlStreamReader xml(oshbBookXml);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("w")) {
            continue;
        }
        const auto lemma = xml.attributes().value(QLatin1String("lemma"));
        const QChar letter = StrongsNumber::homographLetter(lemma);
        if (letter.isNull()) {
            continue;
        }
        if (const auto number = StrongsNumber::normalized(lemma, QLatin1Char('H'))) {
            ++use[*number + letter];
        }
    }
    throwOnError(xml, "OSHB book");
}

// Works in three passes: the index gives the candidates for a number, the BDB text gives the
// definitions by entry id, and the last pass picks one candidate with text for each number.
LexiconBuild brownDriverBriggs(const QByteArray &bdbXml, const QByteArray &lexicalIndexXml, const HomographUse &use)
{
    // Strong's number -> every BDB entry the index lists under it, in index order, with
    // the index's transliteration and part of speech of that entry.
    struct Candidate
    {
        QString bdb;
        QChar letter;
        QString translit;
        QString pos;
    };
    QHash<QString, QList<Candidate>> byNumber;
    // A QHash has no dependable order, so the numbers are also kept as the index first names them,
    // each once.
    QStringList order;
    {
        QXmlStreamReader xml(lexicalIndexXml);
        // These hold what the current index entry has said so far and are cleared at the next one,
        // so that no value carries over. An xref takes them as they stand, so the w and pos
        // elements have to come before it.
        QString translit;
        QString pos;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            const auto name = xml.name();
            if (name == QLatin1String("entry")) {
                translit.clear();
                pos.clear();
            } else if (name == QLatin1String("w")) {
                translit = xml.attributes().value(QLatin1String("xlit")).toString();
            } else if (name == QLatin1String("pos")) {
                // readElementText raises a reader error if the element has children, which
                // throwOnError then reports.
                pos = xml.readElementText().trimmed();
            } else if (name == QLatin1String("xref")) {
                const auto attributes = xml.attributes();
                const auto number = StrongsNumber::normalized(attributes.value(QLatin1String("strong")), QLatin1Char('H'));
                const QString bdb = attributes.value(QLatin1String("bdb")).toString();
                if (!number || bdb.isEmpty()) {
                    continue;
                }
                const auto aug = attributes.value(QLatin1String("aug")).trimmed();
                // Only a single lowercase letter marks a homograph; an absent, longer or capital
                // value leaves the letter null.
                const QChar letter = aug.size() == 1 && aug[0].isLower() ? aug[0] : QChar();
                auto &candidates = byNumber[*number];
                if (candidates.isEmpty()) {
                    order.append(*number);
                }
                candidates.append({bdb, letter, translit, pos});
            }
        }
        throwOnError(xml, "BDB lexical index");
    }

    LexiconMarkup::Rules rules;
    rules.wrap = {{QStringLiteral("def"), QStringLiteral("b")}, {QStringLiteral("em"), QStringLiteral("i")},
        {QStringLiteral("stem"), QStringLiteral("i")}, {QStringLiteral("asp"), QStringLiteral("i")}};
    rules.drop = {QStringLiteral("status"), QStringLiteral("page")};
    rules.lineBefore = {QStringLiteral("sense")};
    rules.prefix = senseNumber;

    struct Entry
    {
        QString definition;
        QString headword;
        QString gloss;
    };
    QHash<QString, Entry> entries;
    {
        QXmlStreamReader xml(bdbXml);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("entry")) {
                continue;
            }
            const QString id = xml.attributes().value(QLatin1String("id")).toString();
            Entry entry;
            entry.definition = LexiconMarkup::read(xml, rules);
            entries.insert(id, entry);
        }
        throwOnError(xml, "BDB");
    }
    // The homograph a number stands for: the one the Hebrew text names most under it. The
    // index's letters alone only follow BDB's order, which puts "between" before "house"
    // under 1004 and Leb Qamay before "arise" under 6965.
    auto rank = [](const Candidate &c) { return c.letter.isNull() ? 0 : int(c.letter.unicode()); };
    std::map<QString, Json> rows;
    int missing = 0;
    int empty = 0;
    int homographs = 0;
    int byUse = 0;
    for (const QString &number : order) {
        const QList<Candidate> &candidates = byNumber[number];
        // Both pointers lead into the candidate list of this number, which must not change while
        // they are in use.
        const Candidate *chosen = nullptr;
        const Candidate *first = nullptr;
        int chosenUse = -1;
        bool found = false;
        for (const Candidate &candidate : candidates) {
            const auto entry = entries.constFind(candidate.bdb);
            if (entry == entries.constEnd()) {
                continue;
            }
            // Set before the check for text, to tell a number whose entries are all absent from
            // one whose entries exist but are empty.
            found = true;
            if (entry->definition.isEmpty()) {
                continue;
            }
            const int count = candidate.letter.isNull() ? 0 : use.value(number + candidate.letter);
            // The higher count wins, then the lower letter, then the earlier place in the index.
            // With "a" used 3 times and "b" 40 times, "b" replaces "a" here while first stays on
            // "a", and byUse goes up by one.
            if (!chosen || count > chosenUse || (count == chosenUse && rank(candidate) < rank(*chosen))) {
                chosen = &candidate;
                chosenUse = count;
            }
            if (!first || rank(candidate) < rank(*first)) {
                first = &candidate;
            }
        }
        if (!chosen) {
            ++(found ? empty : missing);
            continue;
        }
        // Compares entry ids over all candidates, including those passed over for want of text;
        // two references to the same entry do not make a homograph.
        if (std::any_of(candidates.begin(), candidates.end(), [&](const Candidate &c) { return c.bdb != chosen->bdb; })) {
            ++homographs;
            // The first candidate with text sets both pointers, so first is never null once chosen
            // is set. The comparison adds 0 or 1.
            byUse += first->bdb != chosen->bdb;
        }
        const auto it = entries.constFind(chosen->bdb);
        const QString headword = headwordOf(it->definition);
        Json metadata = Json::object();
        if (!chosen->translit.isEmpty()) {
            metadata["translit"] = ss(chosen->translit);
        }
        Json row{{"strong_number", ss(number)}, {"lemma", ss(headword)}};
        const QString gloss = LexiconMarkup::firstBold(it->definition);
        if (!gloss.isEmpty()) {
            row["gloss"] = ss(gloss);
        }
        row["definition"] = ss(it->definition);
        if (!chosen->pos.isEmpty()) {
            row["morphology"] = ss(chosen->pos);
        }
        row["metadata"] = std::move(metadata);
        rows.emplace(number, std::move(row));
    }
    Json object = Json::object();
    for (auto &[number, row] : rows) {
        object[ss(number)] = std::move(row);
    }
    LexiconBuild build;
    build.json = toJsonBytes(object);
    build.entries = int(rows.size());
    build.notes.append(QStringLiteral("%1 indexed numbers whose BDB entry is missing left out").arg(missing));
    build.notes.append(QStringLiteral("%1 indexed numbers whose BDB entry is empty left out").arg(empty));
    build.notes.append(
        QStringLiteral("%1 numbers with several BDB entries take the one the Hebrew text names most (%2 of them not the first homograph)")
            .arg(homographs)
            .arg(byUse));
    return build;
}

} // namespace BibledItLexicons
