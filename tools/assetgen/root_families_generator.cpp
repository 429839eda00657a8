/*
 * Sorts the entries of two Strong's dictionaries into word families and writes them as one JSON
 * asset. Each word's derivation note yields at most one parent, and a union-find joins word and
 * parent; Hebrew words are joined further through the roots of a lexical index. Groups of two or
 * more become families, ordered with the root word first and then by how often a word occurs.
 * Greek and Hebrew families share one array, and the index beside it maps each word's id to its
 * family's position there. Words left alone are only counted.
 */
#include "root_families_generator.h"

#include "strongs_number.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Bits of one number, so a word that is both carries 3.
constexpr qint64 kCompoundFlag = 1;
constexpr qint64 kAramaicFlag = 2;

// Union-find over the words of one language.
class WordGroups
{
public:
    // Answers the existing number for an id already added, so later calls also serve as a lookup.
    int add(const QString &id)
    {
        const auto found = m_index.constFind(id);
        if (found != m_index.constEnd()) {
            return *found;
        }
        const int at = int(m_parent.size());
        m_index.insert(id, at);
        m_parent.push_back(at);
        return at;
    }
    // Shortens the path while walking it by pointing each visited entry at its grandparent. In the
    // chain 3→2→1→0, find(3) links 3 to 1 and then stops at 0.
    int find(int at)
    {
        while (m_parent[size_t(at)] != at) {
            m_parent[size_t(at)] = m_parent[size_t(m_parent[size_t(at)])];
            at = m_parent[size_t(at)];
        }
        return at;
    }
    // The smaller number always becomes the representative. A group is thus known by its earliest
    // added word, which makes the order of the families follow the order of the dictionary.
    void join(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a != b) {
            m_parent[size_t(std::max(a, b))] = std::min(a, b);
        }
    }

private:
    QHash<QString, int> m_index;
    std::vector<int> m_parent;
};

// `entry` points into the dictionary passed in, which must outlive the word. `parent` ends up
// empty unless it names another word of the same dictionary.
struct FamilyWord
{
    QString id;
    const StrongsEntry *entry = nullptr;
    QString parent;
    qint64 flags = 0;
    qint64 occurrences = 0;
};

// A missing lemma, or a count that is not an integer, answers 0, which places the word after the
// counted ones in its family.
qint64 familyOccurrencesOf(const Json &lemmas, const QString &id)
{
    if (!lemmas.is_object()) {
        return 0;
    }
    const auto found = lemmas.find(id.toStdString());
    if (found == lemmas.end() || !found->is_object()) {
        return 0;
    }
    const auto count = found->find("n");
    return count != found->end() && count->is_number_integer() ? count->get<qint64>() : 0;
}

// The text before the first "compare" or "see": the numbers after it are cross references,
// not sources.
QString derivationSources(const QString &derivation)
{
    static const QRegularExpression cut(QStringLiteral("\\b(compare|see)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cut.match(derivation);
    return match.hasMatch() ? derivation.left(match.capturedStart()) : derivation;
}

const QRegularExpression &strongReference()
{
    static const QRegularExpression reference(QStringLiteral("\\b([GH])(\\d{1,5})\\b"));
    return reference;
}

// Whether the note names a second number of its language after the first, joined by
// "and": a compound, which this asset files under its first part only.
bool namesSecondPart(const QString &derivation, QChar language)
{
    // Only the first clause counts: "from G1 and G2; akin to G3" is cut to "from G1 and G2", which
    // has two Greek numbers and an "and", so it is a compound. "from G1; akin to G3" is not.
    const QString sources = derivationSources(derivation).section(QLatin1Char(';'), 0, 0);
    int same = 0;
    auto it = strongReference().globalMatch(sources);
    while (it.hasNext()) {
        if (it.next().captured(1).at(0) == language) {
            ++same;
        }
    }
    return same >= 2 && sources.contains(QStringLiteral(" and "));
}

// `families` and `rootKeys` run in parallel: the key at a position belongs to the family at that
// position and may be empty. `alone` counts the groups of one word.
struct LanguageFamilies
{
    std::vector<std::vector<FamilyWord>> families;
    std::vector<QString> rootKeys;
    int alone = 0;
};

// The steps depend on their order: all words are numbered, then all joins are made, and only then
// are group numbers read, since a later join can change a group's representative.
LanguageFamilies groupLanguage(const StrongsDictionary &dictionary, QChar language, const HebrewRoots *roots, const Json &lemmas)
{
    WordGroups groups;
    std::vector<FamilyWord> words;
    words.reserve(dictionary.size());
    for (const auto &[id, entry] : dictionary) {
        groups.add(id);
        FamilyWord word{id, &entry, RootFamiliesGenerator::parentOf(entry.derivation, language), 0, familyOccurrencesOf(lemmas, id)};
        // Clearing a parent that is the word itself or is not in the dictionary keeps the joins
        // below from adding ids that have no word behind them.
        if (word.parent == id || !dictionary.count(word.parent)) {
            word.parent.clear();
        }
        if (namesSecondPart(entry.derivation, language)) {
            word.flags |= kCompoundFlag;
        }
        if (language == QLatin1Char('H') && entry.derivation.contains(QStringLiteral("Aramaic"), Qt::CaseInsensitive)) {
            word.flags |= kAramaicFlag;
        }
        words.push_back(std::move(word));
    }
    for (const FamilyWord &word : words) {
        if (!word.parent.isEmpty()) {
            groups.join(groups.add(word.id), groups.add(word.parent));
        }
    }
    // Hebrew words of one lexical-index root belong together even where Strong's notes do
    // not link them; a number the index gives several roots (homographs) joins none.
    QHash<int, QString> keyOfGroup;
    if (roots) {
        QHash<QString, int> firstWithRoot;
        for (const FamilyWord &word : words) {
            // A word with no root in the index is passed over here as well as one with several.
            const QSet<QString> of = roots->of(word.id);
            if (of.size() != 1) {
                continue;
            }
            const QString root = *of.constBegin();
            const auto seen = firstWithRoot.constFind(root);
            // The first word met with a root stands for it, and each later one is joined to that
            // word, bringing along whatever its derivation note already linked.
            if (seen == firstWithRoot.constEnd()) {
                firstWithRoot.insert(root, groups.add(word.id));
            } else {
                groups.join(*seen, groups.add(word.id));
            }
        }
        // Runs after the last join so that `find` gives final group numbers. Once a group has been
        // seen its entry remains, even with an empty key, so a third root in the same group cannot
        // set a key again and the hash's iteration order does not matter.
        for (auto it = firstWithRoot.constBegin(); it != firstWithRoot.constEnd(); ++it) {
            const int group = groups.find(it.value());
            // Two roots merged by a derivation note: the key is left out rather than guessed.
            keyOfGroup[group] = keyOfGroup.contains(group) ? QString() : it.key();
        }
    }
    std::map<int, std::vector<FamilyWord>> byGroup;
    for (FamilyWord &word : words) {
        byGroup[groups.find(groups.add(word.id))].push_back(std::move(word));
    }
    LanguageFamilies out;
    for (auto &[group, members] : byGroup) {
        if (members.size() < 2) {
            ++out.alone;
            continue;
        }
        out.families.push_back(std::move(members));
        // The key is empty for Greek, for groups without a usable index root and for those where
        // several roots met.
        out.rootKeys.push_back(keyOfGroup.value(group));
    }
    return out;
}

// The family's root word: the one word without a parent for a Greek family; for a Hebrew
// family the first word Strong's calls "a primitive root" and derives from nothing. None
// when there is no such word.
QString familyRootOf(const std::vector<FamilyWord> &members, QChar language)
{
    // Greek groups are held together by parent links alone, at most one per word, so they have one
    // head, or none when the links form a circle. Hebrew groups can have several heads because
    // index roots join them too; the first in dictionary order is taken.
    QStringList heads;
    for (const FamilyWord &word : members) {
        if (!word.parent.isEmpty()) {
            continue;
        }
        if (language == QLatin1Char('G') || word.entry->derivation.contains(QStringLiteral("primitive root"), Qt::CaseInsensitive)) {
            heads.append(word.id);
        }
    }
    return language == QLatin1Char('G') ? (heads.size() == 1 ? heads.first() : QString()) : heads.value(0);
}

} // namespace

namespace RootFamiliesGenerator {

// The first number of the wanted language decides, and numbers of the other language are passed
// over: for Greek, "of Hebrew origin (H1); from G2" gives G2. If that number cannot be normalized
// the answer is empty, and later ones are not tried.
QString parentOf(const QString &derivation, QChar language)
{
    auto it = strongReference().globalMatch(derivationSources(derivation));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).at(0) == language) {
            return StrongsNumber::normalized(match.captured(0), language).value_or(QString());
        }
    }
    return QString();
}

Output build(const StrongsDictionary &greek, const StrongsDictionary &hebrew, const HebrewRoots &roots, const QByteArray &lemmaIndex)
{
    // A corpus or lemma list missing from the index does not stop the build; the counts affected
    // are simply 0.
    const Json index = parseJsonObject(lemmaIndex);
    const Json corpora = index.value("corpora", Json::object());
    const Json greekLemmas = corpora.contains("TAGNT") ? corpora["TAGNT"].value("lemmas", Json::object()) : Json::object();
    const Json hebrewLemmas = corpora.contains("TAHOT") ? corpora["TAHOT"].value("lemmas", Json::object()) : Json::object();

    Json families = Json::array();
    Json positions = Json::object();
    Json details = Json::object();
    QString largestRoot;
    size_t largest = 0;
    int compounds = 0;
    // The null roots switch off the lexical-index joins for Greek.
    for (const auto &[language, dictionary, lemmas, lexicalRoots] :
         {std::tuple{QChar(u'G'), &greek, &greekLemmas, static_cast<const HebrewRoots *>(nullptr)},
          std::tuple{QChar(u'H'), &hebrew, &hebrewLemmas, &roots}}) {
        LanguageFamilies grouped = groupLanguage(*dictionary, language, lexicalRoots, *lemmas);
        for (size_t i = 0; i < grouped.families.size(); ++i) {
            std::vector<FamilyWord> &members = grouped.families[i];
            const QString root = familyRootOf(members, language);
            // Words with equal counts keep their dictionary order because the sort is stable.
            // Counts 5, 40 and 2 with the last as root give 2, 40, 5; without a root the counts
            // alone decide.
            std::stable_sort(members.begin(), members.end(), [&root](const FamilyWord &a, const FamilyWord &b) {
                if ((a.id == root) != (b.id == root)) {
                    return a.id == root;
                }
                return a.occurrences > b.occurrences;
            });
            Json rows = Json::array();
            for (const FamilyWord &word : members) {
                Json row = Json::array({word.id.toStdString(), word.entry->lemma.toStdString(), word.entry->translit.toStdString(),
                                        StrongsDictionaryReader::shortGloss(word.entry->definition).toStdString(), word.occurrences,
                                        word.flags});
                // The seventh cell exists only for a word with a parent, so rows have six or seven
                // cells.
                if (!word.parent.isEmpty()) {
                    row.push_back(word.parent.toStdString());
                }
                rows.push_back(std::move(row));
                // The family is appended only after this loop, so the current size is the position
                // it will get. Appending it earlier would shift every index entry by one.
                positions[word.id.toStdString()] = families.size();
                compounds += (word.flags & kCompoundFlag) ? 1 : 0;
            }
            Json family = Json::object();
            if (!root.isEmpty()) {
                family["r"] = root.toStdString();
            }
            if (!grouped.rootKeys[i].isEmpty()) {
                family["k"] = grouped.rootKeys[i].toStdString();
            }
            family["m"] = std::move(rows);
            family["u"] = Json::array();
            // Of several families of the same size the first one is kept. A family without a root
            // is named by its most frequent word.
            if (members.size() > largest) {
                largest = members.size();
                largestRoot = root.isEmpty() ? members.front().id : root;
            }
            families.push_back(std::move(family));
        }
        const std::string prefix = language == QLatin1Char('G') ? "greek" : "hebrew";
        details[prefix + "_families"] = int(grouped.families.size());
        details[prefix + "_words_without_family"] = grouped.alone;
    }
    details["compounds_filed_under_first_part"] = compounds;
    details["families"] = int(families.size());
    details["largest_family"] = largestRoot.toStdString();
    details["largest_family_words"] = int(largest);
    return Output{toJsonBytes(Json{{"families", std::move(families)}, {"index", std::move(positions)}}), std::move(details)};
}

} // namespace RootFamiliesGenerator
