/*
 * Joins a lemma index, Strong's dictionaries, lexicons and English aggregates by Strong's number
 * into one JSON document. The steps of the build depend on their order: the lemma rows are
 * gathered and sorted first, the fold table is drawn from their transliterations, the search keys
 * need that table, and renderings are kept only for numbers found among the rows. The keys hold
 * pointers into the row list, so the list must not grow or be reordered once they are built.
 * Ordered maps and stable sorts make the order of ids and hits repeatable.
 */
#include "finder_index.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_search_normalize.h"
#include "utils/errors.h"
#include "utils/json_table.h"

#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace FinderIndexBuilder {

namespace {

struct LexiconRow
{
    QString lemma;
    QString gloss;
    QString translit;
};

std::map<QString, LexiconRow> lexiconRows(const QByteArray &json)
{
    std::map<QString, LexiconRow> rows;
    // A lexicon may be left out. Empty bytes are not a JSON document, so they must not reach the
    // parser.
    if (json.isEmpty()) {
        return rows;
    }
    const JsonTable table = parseJsonTable(json);
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (!it->is_object()) {
            continue;
        }
        LexiconRow row;
        // A missing field reads as empty text, which the build takes as "not given" when it
        // chooses between sources.
        row.lemma = qs(it->value("lemma", std::string()));
        row.gloss = qs(it->value("gloss", std::string()));
        if (const auto metadata = it->find("metadata"); metadata != it->end() && metadata->is_object()) {
            row.translit = qs(metadata->value("translit", std::string()));
        }
        rows.emplace(qs(it.key()), std::move(row));
    }
    return rows;
}

struct Rendering
{
    QString word;
    int count = 0;
};

// Number -> its renderings, most frequent first, as the aggregates list them.
std::map<QString, std::vector<Rendering>> renderingsOf(const QByteArray &aggregates)
{
    std::map<QString, std::vector<Rendering>> out;
    const JsonTable table = parseJsonTable(aggregates);
    const auto strongs = table.find("strongs");
    if (strongs == table.end() || !strongs->is_object()) {
        return out;
    }
    for (auto it = strongs->begin(); it != strongs->end(); ++it) {
        const auto r = it->find("r");
        if (r == it->end() || !r->is_array()) {
            continue;
        }
        // The entry is created before its pairs are checked, so a number whose pairs are all
        // malformed keeps an empty list. The build has to test for that before it takes the first
        // rendering.
        std::vector<Rendering> &list = out[qs(it.key())];
        for (const JsonTable &pair : *r) {
            if (pair.is_array() && pair.size() >= 2 && pair[0].is_string() && pair[1].is_number_integer()) {
                list.push_back(Rendering{qs(pair[0].get<std::string>()), pair[1].get<int>()});
            }
        }
    }
    return out;
}

// One lemma merged from the index, the dictionary and the lexicon. The second transliteration
// stays empty unless the lexicon spells the word differently from the dictionary.
struct FinderRow
{
    QString id;
    QString lemma;
    QString translit;
    QString altTranslit;
    QString gloss;
    QString pronunciation;
    int count = 0;
};

} // namespace

QString foldOf(char32_t c)
{
    // Neither ß nor æ has a canonical decomposition, so the loop below would find no base letter
    // in them. They are matched in lower case only; the build lowers its text before calling.
    if (c == U'ß') {
        return QStringLiteral("ss");
    }
    if (c == U'æ') {
        return QStringLiteral("ae");
    }
    QString out;
    // Decomposing splits a letter from its marks, and the a-z test then drops the marks: "ḗ"
    // becomes e, macron and acute, and gives "e". A lone combining mark gives an empty text.
    for (const char32_t part : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toLower().toUcs4()) {
        if (part >= U'a' && part <= U'z') {
            out.append(QChar(char16_t(part)));
        }
    }
    return out;
}

Output build(const Inputs &inputs)
{
    const LexemeIndex index = LexemeIndex::parse(inputs.lemmaIndex);
    const std::map<QString, LexiconRow> greekLexicon = lexiconRows(inputs.greekLexicon);
    const std::map<QString, LexiconRow> hebrewLexicon = lexiconRows(inputs.hebrewLexicon);

    std::vector<FinderRow> lemmas;
    for (const LexemeCorpus &corpus : index.corpora()) {
        const std::vector<std::string> ids = corpus.lemmas ? corpus.lemmas->keys() : std::vector<std::string>();
        for (const std::string &id : ids) {
            const std::optional<LexemeRecord> found = corpus.record(qs(id));
            if (!found) {
                continue;
            }
            const LexemeRecord &record = *found;
            // The prefix alone picks the language: a number that does not start with H is looked
            // up in the Greek sources.
            const bool hebrew = record.strong.startsWith(QLatin1Char('H'));
            const StrongsDictionary *strongs = hebrew ? inputs.hebrewStrongs : inputs.greekStrongs;
            const std::map<QString, LexiconRow> &lexicon = hebrew ? hebrewLexicon : greekLexicon;
            FinderRow lemma;
            lemma.id = record.strong;
            lemma.count = record.count;
            const StrongsEntry *entry = nullptr;
            if (strongs) {
                if (const auto it = strongs->find(record.strong); it != strongs->end()) {
                    entry = &it->second;
                }
            }
            // The sources rank differently by field. The lexicon's lemma wins over the
            // dictionary's, while for gloss and transliteration the dictionary comes first and the
            // lexicon fills what is empty. Either source may lack the number, and the row is still
            // kept with the fields it has.
            const auto row = lexicon.find(record.strong);
            if (row != lexicon.end()) {
                lemma.lemma = row->second.lemma;
            }
            if (entry) {
                lemma.lemma = lemma.lemma.isEmpty() ? entry->lemma : lemma.lemma;
                lemma.translit = entry->translit;
                lemma.gloss = StrongsDictionaryReader::shortGloss(entry->definition);
                lemma.pronunciation = entry->pron;
            }
            if (row != lexicon.end()) {
                if (lemma.gloss.isEmpty()) {
                    lemma.gloss = row->second.gloss;
                }
                // The lexicon's own transliteration, where it spells the word otherwise.
                const QString own = row->second.translit;
                // With "agápē" from the dictionary and "agapē" from the lexicon, the first stays
                // the main form and the second becomes the alternative. Both sides are composed
                // before comparing, so the same spelling stored with combining marks does not
                // count as another one.
                if (lemma.translit.isEmpty()) {
                    lemma.translit = own;
                } else if (!own.isEmpty()
                    && own.normalized(QString::NormalizationForm_C) != lemma.translit.normalized(QString::NormalizationForm_C)) {
                    lemma.altTranslit = own;
                }
            }
            lemmas.push_back(std::move(lemma));
        }
    }
    // The index's maps hash their keys; the output must not depend on that order.
    std::sort(lemmas.begin(), lemmas.end(), [](const FinderRow &a, const FinderRow &b) { return a.id < b.id; });

    // The fold table: every character of the transliterations beyond a-z that has base
    // letters, so that typing "agápē" or "agape" finds the same key.
    std::map<QString, QString> fold;
    for (const FinderRow &lemma : lemmas) {
        for (const QString &text : {lemma.translit, lemma.altTranslit}) {
            // Whole code points are walked, not UTF-16 units, so a character outside the basic
            // plane is not cut in two.
            for (const char32_t c : text.toLower().toUcs4()) {
                if (c < 0x80) {
                    continue;
                }
                const QString base = foldOf(c);
                // Characters without a base letter stay out of the table. A repeated character has
                // the same base each time, so it does not matter that emplace keeps the first.
                if (!base.isEmpty()) {
                    fold.emplace(QString::fromUcs4(&c, 1), base);
                }
            }
        }
    }
    // The same entries in the type the normaliser takes; the ordered map is kept for the output
    // and the count.
    LexiconSearchNormalize::FoldTable foldTable;
    for (const auto &[c, base] : fold) {
        foldTable.insert(c, base);
    }

    // Keys: the lemma's script form and its transliterations; the ids of a key most
    // frequent first.
    std::map<QString, std::vector<const FinderRow *>> keys;
    for (const FinderRow &lemma : lemmas) {
        // Two forms of one lemma can normalise to the same key, and without this set the lemma
        // would be listed twice under it.
        QSet<QString> own;
        for (const QString &key : {LexiconSearchNormalize::script(lemma.lemma), LexiconSearchNormalize::translit(lemma.translit, foldTable),
                 LexiconSearchNormalize::translit(lemma.altTranslit, foldTable)}) {
            if (!key.isEmpty() && !own.contains(key)) {
                own.insert(key);
                keys[key].push_back(&lemma);
            }
        }
    }
    for (auto &[key, ids] : keys) {
        // Rows were added in id order and the sort is stable, so equal counts stay in id order:
        // counts 5, 9, 5 for the first, second and third id give second, first, third.
        std::stable_sort(ids.begin(), ids.end(), [](const FinderRow *a, const FinderRow *b) { return a->count > b->count; });
    }

    // English: per source the renderings of each lemma; the top one goes on the lemma.
    std::map<QString, std::map<QString, QString>> tops; // id -> source -> rendering
    JsonTable english = JsonTable::object();
    int englishWords = 0;
    std::set<QString> known;
    for (const FinderRow &lemma : lemmas) {
        known.insert(lemma.id);
    }
    for (const auto &[source, document] : inputs.aggregates) {
        std::map<QString, std::vector<std::pair<QString, int>>> byWord;
        for (const auto &[number, renderings] : renderingsOf(document)) {
            // Numbers without a lemma row are dropped, so the English lists do not point to an id
            // the lemma section lacks. The empty test protects the call to front() below.
            if (!known.count(number) || renderings.empty()) {
                continue;
            }
            // Nothing is sorted here: the first rendering is the top one only because the
            // aggregates list them by falling frequency.
            tops[number][source] = renderings.front().word;
            for (const Rendering &rendering : renderings) {
                // This turns number -> words into word -> numbers. Numbers arrive in map order,
                // which the stable sort below keeps for equal counts.
                byWord[rendering.word].emplace_back(number, rendering.count);
            }
        }
        JsonTable words = JsonTable::object();
        for (auto &[word, hits] : byWord) {
            std::stable_sort(hits.begin(), hits.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
            JsonTable list = JsonTable::array();
            for (const auto &[number, count] : hits) {
                list.push_back(JsonTable::array({ss(number), count}));
            }
            words[ss(word)] = std::move(list);
        }
        // Summed per source, so a word found in two sources counts twice.
        englishWords += int(byWord.size());
        english[ss(source)] = std::move(words);
    }

    JsonTable lemmasOut = JsonTable::object();
    for (const FinderRow &lemma : lemmas) {
        JsonTable out = JsonTable::object();
        out["l"] = ss(lemma.lemma);
        out["t"] = ss(lemma.translit);
        // The alternative is written only when there is one; the other fields are present even
        // when empty.
        if (!lemma.altTranslit.isEmpty()) {
            out["a"] = ss(lemma.altTranslit);
        }
        out["g"] = ss(lemma.gloss);
        out["p"] = ss(lemma.pronunciation);
        out["n"] = lemma.count;
        JsonTable renderings = JsonTable::object();
        // A lemma that no source renders gets an empty object here.
        if (const auto it = tops.find(lemma.id); it != tops.end()) {
            for (const auto &[source, word] : it->second) {
                renderings[ss(source)] = ss(word);
            }
        }
        out["e"] = std::move(renderings);
        lemmasOut[ss(lemma.id)] = std::move(out);
    }
    JsonTable keysOut = JsonTable::object();
    // The ids are already in order of frequency, and the array keeps that order.
    for (const auto &[key, ids] : keys) {
        JsonTable list = JsonTable::array();
        for (const FinderRow *lemma : ids) {
            list.push_back(ss(lemma->id));
        }
        keysOut[ss(key)] = std::move(list);
    }
    JsonTable foldOut = JsonTable::object();
    for (const auto &[c, base] : fold) {
        foldOut[ss(c)] = ss(base);
    }
    // A braced list of pairs that each start with a string becomes a JSON object. The sections are
    // moved into it, so they must not be read afterwards.
    const JsonTable document{
        {"fold", std::move(foldOut)}, {"lemmas", std::move(lemmasOut)}, {"keys", std::move(keysOut)}, {"english", std::move(english)}};

    Output output;
    output.json = QByteArray::fromStdString(document.dump());
    // The counts come from the containers and not from the JSON sections, which have been moved
    // from by now.
    output.details
        = Json{{"lemmas", int(lemmas.size())}, {"keys", int(keys.size())}, {"fold", int(fold.size())}, {"english_words", englishWords}};
    return output;
}

} // namespace FinderIndexBuilder
