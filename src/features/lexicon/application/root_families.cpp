/*
 * Parses the root families asset into one shared index, finds a word's family in it and words
 * sentences that place the word there. `RootFamilyIndexStore` reads and parses on a worker and
 * keeps a good result for later callers. `familyFor` leads from an id to a family, whose lookups
 * distinguish listed members from unlisted names. `describe` builds on `lead`, which in turn needs
 * the root label, the family's language and the word's parent.
 */
#include "features/lexicon/application/root_families.h"

#include "services/asset_packs/asset_packs.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json_table.h"

#include <QDebug>
#include <QSet>

#include <cmath>

namespace {

const QString kRootFamiliesTag = QStringLiteral("[RootFamilies]");

// A string gives its content, any other value its JSON text: the number 12 reads as "12".
QString rootFamilyText(const JsonTable &value)
{
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

// Fractions are cut toward zero, 3.9 to 3 and -3.9 to -3; a value that is not a number counts as
// 0.
qint64 rootFamilyInteger(const JsonTable &value)
{
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? qint64(std::trunc(number)) : 0;
    }
    return 0;
}

// A missing key, a value that is not a string and an empty string all give none. Text of spaces
// alone still passes, which is why `rootLabel` trims and tests again.
std::optional<QString> rootFamilyOptionalText(const JsonTable &family, const char *key)
{
    const auto found = family.find(key);
    if (found == family.end() || !found->is_string() || found->get_ref<const std::string &>().empty()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

QList<RootFamilyMember> rootFamilyMemberRows(const JsonTable &family, const char *key)
{
    QList<RootFamilyMember> rows;
    const auto found = family.find(key);
    if (found == family.end() || !found->is_array()) {
        return rows;
    }
    for (const JsonTable &row : *found) {
        // Six values are required; the seventh, the parent, may be left out. Further values are
        // ignored.
        if (!row.is_array() || row.size() < 6) {
            continue;
        }
        RootFamilyMember member{rootFamilyText(row[0]), rootFamilyText(row[1]), rootFamilyText(row[2]), rootFamilyText(row[3]),
                                rootFamilyInteger(row[4]), rootFamilyInteger(row[5]), std::nullopt};
        if (row.size() >= 7) {
            const QString parent = rootFamilyText(row[6]);
            // Empty text means no parent, so later code need only test whether `parent` is set.
            if (!parent.isEmpty()) {
                member.parent = parent;
            }
        }
        rows.append(std::move(member));
    }
    return rows;
}

// None for text that is not JSON at all, which the loader reads again later; the empty
// index for JSON of another shape.
std::optional<RootFamilyIndex> rootFamilyParse(const QByteArray &utf8)
{
    JsonTable document;
    RootFamilyIndex parsed;
    try {
        document = parseJsonTable(utf8);
    } catch (...) {
        // The table parser refuses a top value that is not an object; that is still JSON,
        // of the wrong shape.
        if (JsonTable::accept(std::string_view(utf8.constData(), size_t(utf8.size())))) {
            return parsed;
        }
        return std::nullopt;
    }
    const auto families = document.find("families");
    const auto index = document.find("index");
    // Both parts must have the right shape before either is read, so the result is never families
    // without their index because one key was missing.
    if (families == document.end() || !families->is_array() || index == document.end() || !index->is_object()) {
        return parsed;
    }
    for (const JsonTable &family : *families) {
        if (!family.is_object()) {
            continue;
        }
        parsed.families.append(RootFamily{rootFamilyOptionalText(family, "r"), rootFamilyOptionalText(family, "k"),
                                          rootFamilyMemberRows(family, "m"), rootFamilyMemberRows(family, "u")});
    }
    for (auto entry = index->begin(); entry != index->end(); ++entry) {
        // Positions are not checked against the list here; `familyFor` does that at each lookup.
        if (entry.value().is_number()) {
            parsed.index.insert(QString::fromStdString(entry.key()), rootFamilyInteger(entry.value()));
        }
    }
    return parsed;
}

// Every id that does not start with a capital H counts as Greek, the empty id included.
bool rootFamilyIsHebrewId(const QString &id)
{
    return id.startsWith(QLatin1Char('H'));
}

} // namespace

QString RootFamilyMember::borrowedLabel() const
{
    return rootFamilyIsHebrewId(id) ? QStringLiteral("Hebrew form") : QStringLiteral("Greek form");
}

// The pointer leads into `members`, so it is good only while the family lives and that list is
// unchanged. With repeated ids the first wins.
const RootFamilyMember *RootFamily::listed(const QString &id) const
{
    for (const RootFamilyMember &member : members) {
        if (member.id == id) {
            return &member;
        }
    }
    return nullptr;
}

const RootFamilyMember *RootFamily::root() const
{
    // The root id may name a word that is not among the members; that gives null too.
    return rootId ? listed(*rootId) : nullptr;
}

QString RootFamily::rootLabel() const
{
    if (rootKey) {
        const QString key = rootKey->trimmed();
        // A key of spaces alone is passed over in favour of the root word's lemma.
        if (!key.isEmpty()) {
            return key;
        }
    }
    const RootFamilyMember *word = root();
    return word ? word->lemma.trimmed() : QString();
}

bool RootFamily::contains(const QString &id) const
{
    return listed(id) != nullptr;
}

const RootFamilyMember *RootFamily::memberFor(const QString &id) const
{
    if (const RootFamilyMember *member = listed(id)) {
        return member;
    }
    for (const RootFamilyMember &member : unlisted) {
        if (member.id == id) {
            return &member;
        }
    }
    return nullptr;
}

QList<RootFamilyMember> RootFamily::chainFor(const QString &id) const
{
    QList<RootFamilyMember> chain;
    QSet<QString> seen;
    QString current = id;
    while (chain.size() < kMaxChainDepth) {
        // Two unlisted words that name each other as parent end here: starting from A, the chain
        // is A, B, and the return to A stops it.
        if (seen.contains(current)) {
            break;
        }
        seen.insert(current);
        // The listed word that the chain reaches is not part of it: for X under Y under a listed Z
        // the result is X, Y.
        if (listed(current)) {
            break;
        }
        const RootFamilyMember *member = memberFor(current);
        if (!member) {
            break;
        }
        chain.append(*member);
        if (!member->parent) {
            break;
        }
        current = *member->parent;
    }
    return chain;
}

bool RootFamily::isHebrew() const
{
    for (const RootFamilyMember &member : members) {
        if (!member.has(RootFamilyMember::kBorrowed)) {
            return rootFamilyIsHebrewId(member.id);
        }
    }
    // Reached when every member is borrowed, or there is none: the first member then decides, and
    // an empty family is not Hebrew.
    return !members.isEmpty() && rootFamilyIsHebrewId(members.first().id);
}

qint64 RootFamily::maxOccurrences() const
{
    qint64 most = 0;
    for (const RootFamilyMember &member : members) {
        most = std::max(most, member.occurrences);
    }
    return most;
}

bool RootFamily::hasBorrowed() const
{
    for (const RootFamilyMember &member : members) {
        if (member.has(RootFamilyMember::kBorrowed)) {
            return true;
        }
    }
    return false;
}

// The opening sentence about a word, or none for the root word itself and for a word that is
// neither a name nor borrowed from elsewhere; `describe` then falls back to a general sentence.
std::optional<QString> RootFamily::lead(const RootFamilyMember &member) const
{
    if (rootId && member.id == *rootId) {
        return std::nullopt;
    }
    // The parent may be a listed or an unlisted word. An id the family does not hold gives null,
    // and the word is then treated like one without a parent.
    const RootFamilyMember *parent = member.parent ? memberFor(*member.parent) : nullptr;
    QString label = rootLabel();
    // The mark is added only to a label with text; added to an empty one, it would make the
    // `isEmpty` tests below take it for a real root name.
    if (isHebrew() && !label.isEmpty()) {
        // Keeps the Hebrew label from pulling the sentence's punctuation into its run.
        label += QChar(0x200E);
    }
    const bool parentIsRoot = parent && rootId && parent->id == *rootId;
    const bool crossLanguage
        = member.has(RootFamilyMember::kBorrowed) && parent && rootFamilyIsHebrewId(parent->id) != rootFamilyIsHebrewId(member.id);

    QString body;
    // This case comes first, so a borrowed name whose parent is in the other language is described
    // as a form of that parent rather than as a name.
    if (crossLanguage) {
        body = member.lemma + QStringLiteral(" is the ") + member.borrowedLabel() + QStringLiteral(" of ") + parent->lemma;
    } else if (member.has(RootFamilyMember::kName) && (!parent || parentIsRoot)) {
        body = label.isEmpty() ? member.lemma + QStringLiteral(" is a name built on this root")
                               : member.lemma + QStringLiteral(" is a name built on the root ") + label;
    } else if (member.has(RootFamilyMember::kName)) {
        body = member.lemma + QStringLiteral(" is a name built on ") + parent->lemma;
    } else if (member.has(RootFamilyMember::kBorrowed)) {
        body = label.isEmpty() ? member.lemma + QStringLiteral(" was borrowed into this family")
                               : member.lemma + QStringLiteral(" was borrowed from the root ") + label;
    } else {
        return std::nullopt;
    }
    // The tail is only for a word whose parent stands between it and the root. Without such a
    // parent, or without a label, there is no further link to tell.
    if (!parent || parentIsRoot || label.isEmpty()) {
        return body + QLatin1Char('.');
    }
    return body + QStringLiteral(", ")
        + (parent->has(RootFamilyMember::kName) ? QStringLiteral("a name Strong's traces to the root ")
                                                : QStringLiteral("which Strong's traces to the root "))
        + label + QLatin1Char('.');
}

QString RootFamily::describe(const QString &id) const
{
    // Unlisted names are not in this count, even when the sentence is about one of them.
    const QString count = QString::number(members.size());
    const QString label = rootLabel();
    const RootFamilyMember *member = memberFor(id);
    const std::optional<QString> sentence = member ? lead(*member) : std::nullopt;
    // Also taken for an id that the family does not hold.
    if (!sentence) {
        return (label.isEmpty() ? count + QStringLiteral(" words share a root Scripture never uses on its own.")
                                : count + QStringLiteral(" words share the root ") + label + QLatin1Char('.'))
            + QStringLiteral(" Strong's numbers each of them separately.");
    }
    if (members.size() < 2) {
        return *sentence + QStringLiteral(" Scripture has no other word on that root.");
    }
    // For an unlisted name N without a parent, in a family of three listed words with the root R,
    // the whole reads "N is a name built on the root R. 3 words share that root; Strong's numbers
    // each of them separately."
    return *sentence + QLatin1Char(' ') + count
        + (label.isEmpty() ? QStringLiteral(" words share that unused root") : QStringLiteral(" words share that root"))
        + QStringLiteral("; Strong's numbers each of them separately.");
}

const RootFamily *RootFamilyIndex::familyFor(const QString &id) const
{
    const auto found = index.constFind(id);
    // A negative position or one at or past the end counts as no family. The pointer returned
    // below leads into this index, so a caller must hold on to the shared index while using it.
    if (found == index.constEnd() || *found < 0 || *found >= families.size()) {
        return nullptr;
    }
    return &families.at(qsizetype(*found));
}

RootFamilyIndex parseRootFamilies(const QByteArray &utf8)
{
    // Text that is not JSON and JSON of another shape look the same from here on. The store has to
    // tell them apart, so it calls `rootFamilyParse` itself.
    return rootFamilyParse(utf8).value_or(RootFamilyIndex{});
}

// Held by shared pointer by the store and by a running `read`, so a read can finish after its
// store is gone. `assets` is not owned and must outlive the reads that use it.
struct RootFamilyIndexStore::State
{
    const AssetSource *assets = nullptr;
    RootFamilyIndex::Shared loaded;
    std::optional<SharedFuture<RootFamilyIndex::Shared>> inFlight;
};

RootFamilyIndexStore::RootFamilyIndexStore(const AssetSource *assets)
    : m_state(std::make_shared<State>())
{
    m_state->assets = assets;
}

RootFamilyIndexStore::~RootFamilyIndexStore() = default;

RootFamilyIndexStore &RootFamilyIndexStore::instance()
{
    static RootFamilyIndexStore store;
    return store;
}

// The read and parse on a worker; a read that failed, or text that is not JSON, is the
// empty index and is not kept.
Task<RootFamilyIndex::Shared> RootFamilyIndexStore::read(std::shared_ptr<State> state)
{
    std::optional<RootFamilyIndex> parsed;
    try {
        // The work captures a copy of the asset pointer and not the state, whose other fields are
        // written only after the wait.
        std::function<std::optional<RootFamilyIndex>()> work = [assets = state->assets]() {
            return rootFamilyParse(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, assets));
        };
        parsed = co_await runInBackground(std::move(work));
    } catch (const std::exception &error) {
        qWarning().noquote() << kRootFamiliesTag << "could not read the root families:" << error.what();
    } catch (...) {
        qWarning().noquote() << kRootFamiliesTag << "could not read the root families";
    }
    // Callers get an index even after a failure, so the pointer they receive is never null.
    auto index = std::make_shared<const RootFamilyIndex>(parsed.value_or(RootFamilyIndex{}));
    // A failed read is forgotten, so the next call reads again.
    state->loaded = parsed ? index : nullptr;
    state->inFlight.reset();
    co_return index;
}

Task<RootFamilyIndex::Shared> RootFamilyIndexStore::load()
{
    if (m_state->loaded) {
        co_return RootFamilyIndex::Shared(m_state->loaded);
    }
    if (m_state->inFlight) {
        // A copy, because `read` clears `inFlight` when it finishes, while this call is still
        // waiting.
        const SharedFuture<RootFamilyIndex::Shared> joined = *m_state->inFlight;
        co_return co_await joined;
    }
    const SharedFuture<RootFamilyIndex::Shared> started = share(read(m_state));
    // A read that is already finished has cleared `inFlight` before this point. Storing its future
    // now would leave it there for good, and after a failure every later call would get the empty
    // index instead of reading again.
    if (!started.isReady()) {
        m_state->inFlight = started;
    }
    co_return co_await started;
}

Task<RootFamilyIndex::Shared> RootFamilyIndex::load()
{
    return RootFamilyIndexStore::instance().load();
}
