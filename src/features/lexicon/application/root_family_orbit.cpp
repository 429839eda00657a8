/*
 * Turns a word family into a graph of nodes and edges and lays it out. buildRootFamilyOrbitGraph()
 * first fixes the centre, then has familyOrbitShownWords() pick the words that get nodes, makes a
 * card and an edge for the picked words, and folds the remaining members into one extra node.
 * FamilyOrbitWords carries the pick through these steps: its ids decide which parent an edge may
 * start from and which members are left over, so the pick must be complete before the first edge
 * is made.
 */
#include "features/lexicon/application/root_family_orbit.h"

#include "features/lexicon/application/lexeme_orbit.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "utils/count_label.h"

#include <QHash>
#include <QSet>

namespace {

const QString kFamilyOrbitDot = QStringLiteral(" · ");
const QString kFamilyOrbitDash = QStringLiteral(" — ");
const QChar kFamilyOrbitTimes(0x00D7);

bool familyOrbitIsHebrew(const QString &id)
{
    return id.startsWith(QLatin1Char('H'));
}

// Leaves out empty parts, so a missing one leaves no stray separator: {"a", "", "b"} with " · "
// gives "a · b", and {"", "b"} gives "b".
QString familyOrbitJoin(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(separator);
}

QString familyOrbitName(const RootFamilyMember &word)
{
    return word.transliteration.isEmpty() ? word.lemma : word.transliteration;
}

// The words that become nodes, each id once (a node met again would replace the first in
// the graph's index).
class FamilyOrbitWords
{
public:
    bool has(const QString &id) const { return m_placed.contains(id); }

    void add(const RootFamilyMember &word)
    {
        if (!m_placed.contains(word.id)) {
            // The size is read before the append, so it is the index the word is about to get.
            m_placed.insert(word.id, m_words.size());
            m_words.append(word);
        }
    }

    const QList<RootFamilyMember> &words() const { return m_words; }
    // Null for an id that was not added. The pointer goes into m_words, so it holds only until the
    // next add().
    const RootFamilyMember *byId(const QString &id) const
    {
        const auto found = m_placed.constFind(id);
        return found == m_placed.constEnd() ? nullptr : &m_words.at(*found);
    }

private:
    QList<RootFamilyMember> m_words;
    QHash<QString, qsizetype> m_placed;
};

FamilyOrbitWords familyOrbitShownWords(const QString &focusId, const RootFamily &family)
{
    FamilyOrbitWords shown;
    for (qsizetype i = 0; i < family.members.size() && i < RootFamilyOrbit::kShownWords; ++i) {
        shown.add(family.members[i]);
    }
    // Without a root id value_or() gives an empty one, which is skipped. add() ignores words
    // already placed, so a family of 40 has at most 26 words picked after this loop: 24 from the
    // list, the focus word and the root.
    for (const QString &id : {focusId, family.rootId.value_or(QString())}) {
        if (id.isEmpty()) {
            continue;
        }
        for (const RootFamilyMember &member : family.members) {
            if (member.id == id) {
                shown.add(member);
                break;
            }
        }
    }
    const QList<RootFamilyMember> chain = family.chainFor(focusId);
    if (!chain.isEmpty()) {
        // The last link may hang from a listed member beyond the first 24. That member is brought
        // in too, since otherwise the chain would be tied to the centre instead of to its real
        // parent.
        const std::optional<QString> &top = chain.last().parent;
        if (top && family.contains(*top) && !shown.has(*top)) {
            shown.add(*family.memberFor(*top));
        }
        for (auto link = chain.crbegin(); link != chain.crend(); ++link) {
            shown.add(*link);
        }
    }
    return shown;
}

// The first match wins: a word flagged both as borrowed and as a name is tagged as borrowed, and
// the root is "root" whatever flags it has. familyOrbitNote() tests in the same order, which keeps
// the tag and the sentence on the card in agreement.
QString familyOrbitRole(const RootFamilyMember &word, bool isRoot)
{
    if (isRoot) {
        return QStringLiteral("root");
    }
    if (word.has(RootFamilyMember::kBorrowed)) {
        return word.borrowedLabel();
    }
    if (word.has(RootFamilyMember::kName)) {
        return QStringLiteral("name");
    }
    if (word.has(RootFamilyMember::kCompound)) {
        return QStringLiteral("compound");
    }
    if (word.has(RootFamilyMember::kAramaic)) {
        return QStringLiteral("Aramaic");
    }
    return {};
}

QString familyOrbitNote(const RootFamilyMember &word, bool isRoot)
{
    if (isRoot) {
        return QStringLiteral("The root the family is built on.");
    }
    if (word.has(RootFamilyMember::kBorrowed)) {
        return QStringLiteral("Borrowed across the language line: the ") + word.borrowedLabel()
            + QStringLiteral(" of a word in this family.");
    }
    if (word.has(RootFamilyMember::kName)) {
        return QStringLiteral("A name built on this root, not counted among its words.");
    }
    if (word.has(RootFamilyMember::kCompound)) {
        return QStringLiteral("A compound: two parts, filed under its head.");
    }
    if (word.has(RootFamilyMember::kAramaic)) {
        return QStringLiteral("The Aramaic word Strong's ties to this Hebrew root.");
    }
    return {};
}

// The focus word alone takes the accent and has no route on its card. If it is also the root and
// occurs 12 times, its tags read "this word · root · 12×"; the empty role of a plain word is
// dropped by familyOrbitJoin().
OrbitNode familyOrbitWordNode(const RootFamilyMember &word, bool isFocus, bool isRoot, const std::optional<Color> &accent)
{
    QStringList tags;
    if (isFocus) {
        tags.append(QStringLiteral("this word"));
    }
    tags.append(familyOrbitRole(word, isRoot));
    if (word.occurrences > 0) {
        tags.append(QString::number(word.occurrences) + kFamilyOrbitTimes);
    }

    OrbitInfoPayload info;
    info.title = word.lemma;
    info.lines.append(familyOrbitJoin({word.transliteration, LexiconExplorerService::displayStrong(word.id)}, kFamilyOrbitDot));
    if (!word.gloss.isEmpty()) {
        info.lines.append(word.gloss);
    }
    if (word.occurrences >= 1) {
        info.lines.append(QStringLiteral("Occurs ") + lexemeTimes(word.occurrences) + QLatin1Char('.'));
    }
    if (const QString note = familyOrbitNote(word, isRoot); !note.isEmpty()) {
        info.lines.append(note);
    }
    if (!isFocus) {
        info.route = QStringLiteral("/lexicon/") + word.id;
    }
    info.actionLabel = QStringLiteral("Open in Lexicon");
    info.rightToLeft = familyOrbitIsHebrew(word.id);

    return OrbitNode(word.id, familyOrbitIsHebrew(word.id) ? OrbitNodeKind::hebrew : OrbitNodeKind::greek, familyOrbitName(word),
        familyOrbitJoin(tags, kFamilyOrbitDot), info, isFocus ? accent : std::nullopt);
}

// A null parent means the edge starts at the unused root, which is not a member and so is unknown
// to byId(); the label then says "the root".
QString familyOrbitEdgeLabel(const RootFamilyMember &word, const RootFamilyMember *parent)
{
    const QString parentLabel = parent ? familyOrbitName(*parent) : QStringLiteral("the root");
    const bool crossLanguage = parent && familyOrbitIsHebrew(parent->id) != familyOrbitIsHebrew(word.id);
    // Borrowing is named only across languages. A borrowed word that hangs from one in its own
    // language goes on to the tests below and, with no other flag, ends as "Derived from".
    if (word.has(RootFamilyMember::kBorrowed) && crossLanguage) {
        return word.borrowedLabel() + QStringLiteral(" of ") + parentLabel;
    }
    if (word.has(RootFamilyMember::kName)) {
        return QStringLiteral("Name built on ") + parentLabel;
    }
    if (word.has(RootFamilyMember::kCompound)) {
        return QStringLiteral("Built on ") + parentLabel;
    }
    if (word.has(RootFamilyMember::kAramaic)) {
        return QStringLiteral("Aramaic twin of ") + parentLabel;
    }
    return QStringLiteral("Derived from ") + parentLabel;
}

// With 16 words left over the node reads "+16 more" and its card has 12 words, "and 4 more." and
// the closing line; with 12 or fewer the middle line is absent.
OrbitNode familyOrbitMoreNode(const QList<RootFamilyMember> &rest, OrbitNodeKind kind)
{
    const qsizetype count = rest.size();
    OrbitInfoPayload info;
    info.title = countLabel(count, QStringLiteral("more word"), QStringLiteral("more words")) + QStringLiteral(" on this root");
    for (qsizetype i = 0; i < count && i < RootFamilyOrbit::kMoreLines; ++i) {
        info.lines.append(familyOrbitJoin({rest[i].lemma, rest[i].gloss}, kFamilyOrbitDash));
    }
    if (count > RootFamilyOrbit::kMoreLines) {
        info.lines.append(QStringLiteral("and ") + QString::number(count - RootFamilyOrbit::kMoreLines) + QStringLiteral(" more."));
    }
    info.lines.append(QStringLiteral("The list view has every one of them."));
    return OrbitNode(RootFamilyOrbit::kMoreId, kind, QStringLiteral("+") + QString::number(count) + QStringLiteral(" more"),
        QStringLiteral("words"), info);
}

} // namespace

OrbitGraph buildRootFamilyOrbitGraph(const QString &focusId, const std::optional<Color> &accent, const RootFamily &family)
{
    const OrbitNodeKind familyKind = family.isHebrew() ? OrbitNodeKind::hebrew : OrbitNodeKind::greek;
    const RootFamilyMember *rootWord = family.root();
    // Without a root word a reserved id takes its place, and the node added below carries it, so
    // that edges from the centre still have a start.
    const QString centre = rootWord ? rootWord->id : RootFamilyOrbit::kUnusedRootId;
    std::vector<OrbitNode> nodes;
    std::vector<OrbitEdge> edges;

    if (!rootWord) {
        const QString count = QString::number(family.members.size());
        OrbitInfoPayload info;
        info.title = QStringLiteral("An unused root");
        info.lines.append(QStringLiteral("Scripture never uses this root as a word of its own; these ") + count
            + QStringLiteral(" words are built on it."));
        nodes.emplace_back(centre, familyKind, QStringLiteral("unused root"), count + QStringLiteral(" words"), info);
    }

    const FamilyOrbitWords shown = familyOrbitShownWords(focusId, family);
    for (const RootFamilyMember &word : shown.words()) {
        const bool isRoot = family.rootId && word.id == *family.rootId;
        nodes.push_back(familyOrbitWordNode(word, word.id == focusId, isRoot, accent));
        if (isRoot) {
            continue;
        }
        const QString source = word.parent && shown.has(*word.parent) ? *word.parent : centre;
        edges.emplace_back(source, word.id, false, familyOrbitEdgeLabel(word, shown.byId(source)));
    }

    QList<RootFamilyMember> rest;
    for (const RootFamilyMember &member : family.members) {
        // Tests by id and not by position, since the focus word, the root or a chain's parent may
        // have been picked from beyond the first 24.
        if (!shown.has(member.id)) {
            rest.append(member);
        }
    }
    if (!rest.isEmpty()) {
        nodes.push_back(familyOrbitMoreNode(rest, familyKind));
        edges.emplace_back(centre, RootFamilyOrbit::kMoreId, false,
            countLabel(rest.size(), QStringLiteral("more word"), QStringLiteral("more words")) + QStringLiteral(" on the same root"));
    }

    OrbitGraph graph(centre, std::move(nodes), std::move(edges));
    // Families without a root word share one centre id, so the root label is what tells their
    // seeds apart.
    layoutOrbitGraph(graph, stableSeed(centre + QLatin1Char(':') + family.rootLabel()));
    return graph;
}
