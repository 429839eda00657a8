/*
 * Turns the WordNet noun, verb, adjective and adverb texts into dictionary rows and a sorted list
 * of words, both held in memory. For each part of speech, parseData() makes a table of synsets by
 * offset, parseIndex() lists the lemmas with their offsets, and build() joins the two under the
 * key that normalize() gives. Sense rows are numbered only after the parts of speech have been
 * merged for a key. The irregular forms come last because they point at the row ids made in that
 * step.
 */
#include "wordnet_dictionary.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <algorithm>
#include <set>

namespace WordNetDictionary {

namespace {

// Indexed by the same pos number that build() uses for the three arrays in Files, so this order
// and theirs have to change together.
const char *const kPosNames[4] = {"noun", "verb", "adjective", "adverb"};

struct Synset
{
    QString gloss;
    QHash<QString, QString> words; // lower-case lemma -> the word as the synset writes it
};

// "long(a)" and "galore(ip)": the syntactic marker is no part of the word.
QString withoutMarker(QString word)
{
    // An opening parenthesis at position 0 is left alone, since cutting there would leave an empty
    // word. In "galore(ip)" it stands at 6, which leaves "galore".
    const qsizetype open = word.indexOf(QLatin1Char('('));
    if (open > 0 && word.endsWith(QLatin1Char(')'))) {
        word.truncate(open);
    }
    return word;
}

// The result is keyed by the offset as text, exactly as it is written in the file, because
// parseIndex() hands offsets on as text too and build() looks them up unconverted.
QHash<QString, Synset> parseData(const QByteArray &data)
{
    QHash<QString, Synset> synsets;
    for (const QByteArray &rawLine : data.split('\n')) {
        if (rawLine.isEmpty() || rawLine.startsWith("  ")) {
            continue; // the licence header
        }
        const QString line = QString::fromUtf8(rawLine);
        // The fields end at the first " | " and everything after it is the gloss, so a later bar
        // stays part of the gloss. A line without a bar gets an empty gloss, and build() then
        // skips the synset.
        const qsizetype bar = line.indexOf(QLatin1String(" | "));
        const QStringList fields = line.left(bar < 0 ? line.size() : bar).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 4) {
            continue;
        }
        Synset synset;
        synset.gloss = bar < 0 ? QString() : line.mid(bar + 3).trimmed();
        bool ok = false;
        // The word count is hexadecimal, so "0a" means ten words. Each word is followed by a
        // second field that is passed over: the words of a synset with count "02" are fields 4 and
        // 6.
        const int count = fields[3].toInt(&ok, 16);
        for (int i = 0; ok && i < count && 4 + 2 * i < fields.size(); ++i) {
            const QString word = withoutMarker(fields[4 + 2 * i]);
            synset.words.insert(word.toLower(), word);
        }
        synsets.insert(fields[0], synset);
    }
    return synsets;
}

struct IndexEntry
{
    QString lemma;
    int tagSenses = 0;
    QStringList offsets;
};

// The lines have a variable middle part: field 3 says how many pointer symbols follow, and the
// sense counts and offsets come after those. With 5 pointers the sense count is field 9, the
// tagged count field 10, and the offsets start at field 11.
QList<IndexEntry> parseIndex(const QByteArray &index)
{
    QList<IndexEntry> entries;
    for (const QByteArray &rawLine : index.split('\n')) {
        if (rawLine.isEmpty() || rawLine.startsWith("  ")) {
            continue;
        }
        const QStringList fields = QString::fromUtf8(rawLine).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 6) {
            continue;
        }
        IndexEntry entry;
        entry.lemma = fields[0];
        const int pointers = fields[3].toInt();
        const int senseField = 4 + pointers;
        if (senseField + 1 >= fields.size()) {
            continue;
        }
        const int senses = fields[senseField].toInt();
        entry.tagSenses = fields[senseField + 1].toInt();
        entry.offsets = fields.mid(senseField + 2, senses);
        entries.append(entry);
    }
    return entries;
}

} // namespace

// Only the edges are stripped, so an apostrophe inside a word survives: "’Don’t!" becomes "don't".
// Text made of punctuation alone gives an empty string, which build() drops by its length check.
QString normalize(const QString &word)
{
    QString text = word.trimmed().toLower();
    text.replace(QChar(0x2019), QLatin1Char('\''));
    text.replace(QChar(0x2018), QLatin1Char('\''));
    text.replace(QLatin1Char('`'), QLatin1Char('\''));
    auto keeps = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && !keeps(text[start])) {
        ++start;
    }
    while (end > start && !keeps(text[end - 1])) {
        --end;
    }
    return text.mid(start, end - start);
}

Output build(const Files &files)
{
    struct Sense
    {
        int pos;
        QString headword;
        QString gloss;
    };
    struct Block
    {
        int pos;
        int tagSenses;
        QList<Sense> senses;
    };
    // Lemmas that normalise to the same key share one list, within a part of speech as well as
    // across them, so their senses are later numbered as one run.
    QMap<QString, QList<Block>> byKey; // sorted: rows come out in key order
    for (int pos = 0; pos < 4; ++pos) {
        const QHash<QString, Synset> synsets = parseData(files.data[pos]);
        for (const IndexEntry &entry : parseIndex(files.index[pos])) {
            if (entry.lemma.contains(QLatin1Char('_'))) {
                continue; // several words: a tap never selects them
            }
            const QString key = normalize(entry.lemma);
            if (key.size() < 2) {
                continue;
            }
            Block block{pos, entry.tagSenses, {}};
            for (const QString &offset : entry.offsets) {
                const auto synset = synsets.constFind(offset);
                if (synset == synsets.constEnd() || synset->gloss.isEmpty()) {
                    continue;
                }
                // The index lemma finds the spelling the synset uses, which brings capitals back,
                // as in "paris" to "Paris". If the synset has no such word, the lemma itself is
                // the headword.
                block.senses.append({pos, synset->words.value(entry.lemma, entry.lemma), synset->gloss});
            }
            // A key enters the map only with at least one usable sense, so no headword is listed
            // without a row.
            if (!block.senses.isEmpty()) {
                byKey[key].append(block);
            }
        }
    }

    Output out;
    QHash<QString, QStringList> senseIds; // key -> its sense row ids in order
    std::set<QString> words;
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        QList<Block> &blocks = it.value();
        // The part of speech whose senses are met most often in text comes first.
        std::stable_sort(blocks.begin(), blocks.end(),
            [](const Block &a, const Block &b) { return a.tagSenses != b.tagSenses ? a.tagSenses > b.tagSenses : a.pos < b.pos; });
        int number = 0;
        QStringList &ids = senseIds[it.key()];
        for (const Block &block : blocks) {
            for (const Sense &sense : block.senses) {
                // The number runs on across the blocks of a key and is padded to three digits, so
                // that sorting ids as text keeps the sense order: "en:dog:002" comes before
                // "en:dog:010".
                const QString id = QStringLiteral("en:%1:%2").arg(it.key()).arg(++number, 3, 10, QLatin1Char('0'));
                ids.append(id);
                out.rows.push_back(Json{{"id", ss(id)}, {"lang", "en"}, {"lookup_key", ss(it.key())}, {"headword", ss(sense.headword)},
                    {"pos", kPosNames[sense.pos]}, {"syllables", nullptr}, {"pronunciation", nullptr}, {"body", ss(sense.gloss)},
                    {"alias_of", nullptr}, {"source", "WordNet 3.0"}});
                ++out.senses;
            }
        }
        words.insert(it.key());
        ++out.lemmas;
    }

    // Irregular forms: "went go" points "went" at the first senses of "go".
    QMap<QString, QStringList> aliases; // form key -> target ids
    for (int pos = 0; pos < 4; ++pos) {
        for (const QByteArray &rawLine : files.exceptions[pos].split('\n')) {
            const QStringList fields = QString::fromUtf8(rawLine).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 2 || fields[0].contains(QLatin1Char('_'))) {
                continue;
            }
            const QString form = normalize(fields[0]);
            if (form.size() < 2) {
                continue;
            }
            // This creates the entry even when none of the lemmas is known, which is why the loop
            // over the aliases checks for an empty list before adding the form to the words.
            QStringList &targets = aliases[form];
            for (const QString &lemma : fields.mid(1)) {
                for (const QString &id : senseIds.value(normalize(lemma))) {
                    // The limit of six is shared by all lemmas of a form and by all four lists. If
                    // the first lemma already gives six ids, a second one adds nothing.
                    if (targets.size() < 6 && !targets.contains(id)) {
                        targets.append(id);
                    }
                }
            }
        }
    }
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it) {
        int number = 0;
        for (const QString &target : it.value()) {
            const QString id = QStringLiteral("en:%1:alias:%2").arg(it.key()).arg(++number, 2, 10, QLatin1Char('0'));
            out.rows.push_back(
                Json{{"id", ss(id)}, {"lang", "en"}, {"lookup_key", ss(it.key())}, {"headword", ss(it.key())}, {"pos", nullptr},
                    {"syllables", nullptr}, {"pronunciation", nullptr}, {"body", ""}, {"alias_of", ss(target)}, {"source", "WordNet 3.0"}});
            ++out.aliases;
        }
        if (!it.value().isEmpty()) {
            // A form may also be a headword of its own, as "left" is; the set keeps it once and in
            // sorted order.
            words.insert(it.key());
        }
    }
    Json list = Json::array();
    for (const QString &word : words) {
        list.push_back(ss(word));
    }
    out.headwordIndex = toJsonBytes(Json{{"words", std::move(list)}});
    return out;
}

} // namespace WordNetDictionary
