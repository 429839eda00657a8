/*
 * Loads the clause asset and parses one verse's compact clause text on request. The loaded map
 * keeps each verse as its raw string, and forVerse waits for the loader, looks the verse up and
 * parses it anew on each call. The text splits at ";" into clauses and at "|" into items, which
 * are told apart by their first character or by a role code before "=". An item that cannot be
 * read is dropped without failing the rest of the verse.
 */
#include "features/lexicon/application/grammar/grammar_clauses.h"

#include "features/lexicon/application/grammar/grammar_asset_loader.h"

namespace {

// The widest range a position list may write: a verse has far fewer words, and a wider one
// can only come from a broken or hostile pack.
constexpr qint64 kClauseRangeLimit = 400;

// clauseRoleOfCode searches this table, so a role left out here could be written as a code but not
// read back.
constexpr ClauseRole kClauseRoles[] = {ClauseRole::subject, ClauseRole::verb, ClauseRole::linkingVerb, ClauseRole::object,
    ClauseRole::secondObject, ClauseRole::indirectObject, ClauseRole::predicate, ClauseRole::adverbial, ClauseRole::phrase,
    ClauseRole::apart, ClauseRole::none};

// These codes are also what the asset's text is matched against, so changing one makes parts
// already written with it unreadable.
const char *clauseRoleCodeText(ClauseRole role)
{
    switch (role) {
    case ClauseRole::subject:
        return "s";
    case ClauseRole::verb:
        return "v";
    case ClauseRole::linkingVerb:
        return "vc";
    case ClauseRole::object:
        return "o";
    case ClauseRole::secondObject:
        return "o2";
    case ClauseRole::indirectObject:
        return "io";
    case ClauseRole::predicate:
        return "p";
    case ClauseRole::adverbial:
        return "adv";
    case ClauseRole::phrase:
        return "pp";
    case ClauseRole::apart:
        return "aux";
    case ClauseRole::none:
        return "_";
    }
    return "_";
}

// Matches the whole code, so "o2" is not taken for "o". "_" reads as ClauseRole::none, which is a
// role, while an unknown code gives no value.
std::optional<ClauseRole> clauseRoleOfCode(QStringView code)
{
    for (const ClauseRole role : kClauseRoles) {
        if (code == QLatin1String(clauseRoleCodeText(role))) {
            return role;
        }
    }
    return std::nullopt;
}

// Empty, non-numeric or overflowing text gives no value, so a failed read is not mistaken for 0.
std::optional<int> clauseInt(QStringView text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// "chapter:verse", exactly two integers.
std::optional<ChapterVerse> clausePlace(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    // The missing colon is tested first because first(colon) below needs a non-negative length.
    if (colon < 0 || text.indexOf(u':', colon + 1) >= 0) {
        return std::nullopt;
    }
    const std::optional<int> chapter = clauseInt(text.first(colon));
    const std::optional<int> verse = clauseInt(text.sliced(colon + 1));
    if (!chapter || !verse) {
        return std::nullopt;
    }
    return ChapterVerse{*chapter, *verse};
}

// The item must not be empty, since front() reads its first character; parseVerseClauses skips
// empty ones. A repeated marker replaces the earlier value, while role items add up: "s=1-2"
// appends a subject part with words 1 and 2.
void readClauseItem(VerseClause &clause, QStringView item)
{
    const QChar kind = item.front();
    const QStringView rest = item.sliced(1);
    if (kind == u'^') {
        // Another verse's clause ("3:16"), else one of this verse's; nothing when neither reads.
        clause.leansOnVerse = clausePlace(rest);
        // "^2" has no colon and so sets leansOn to 2, while "^3:16" sets only leansOnVerse.
        clause.leansOn = clause.leansOnVerse ? std::nullopt : clauseInt(rest);
        return;
    }
    if (kind == u'&') {
        clause.otherWords = clausePositions(rest);
        return;
    }
    if (kind == u'<') {
        clause.beginsIn = clausePlace(rest);
        return;
    }
    if (kind == u'>') {
        clause.runsInto = clausePlace(rest);
        return;
    }
    const qsizetype equals = item.indexOf(u'=');
    if (equals < 0) {
        return;
    }
    const std::optional<ClauseRole> role = clauseRoleOfCode(item.first(equals));
    if (!role) {
        return;
    }
    QList<int> words = clausePositions(item.sliced(equals + 1));
    // Keeps the rule that a parsed part has at least one word.
    if (!words.isEmpty()) {
        clause.parts.append(ClausePart{*role, std::move(words)});
    }
}

} // namespace

QString clauseRoleCode(ClauseRole role)
{
    return QLatin1String(clauseRoleCodeText(role));
}

// Keeps positions as written, unsorted and with duplicates: "3,5-7" gives 3, 5, 6, 7. An
// unreadable piece is skipped alone, so "4,x,9" gives 4 and 9, and "-3" is dropped as a range
// without a start.
QList<int> clausePositions(QStringView text)
{
    QList<int> positions;
    for (const QStringView piece : text.tokenize(u',')) {
        const qsizetype dash = piece.indexOf(u'-');
        if (dash < 0) {
            if (const std::optional<int> single = clauseInt(piece)) {
                positions.append(*single);
            }
            continue;
        }
        const std::optional<int> start = clauseInt(piece.first(dash));
        const std::optional<int> end = clauseInt(piece.sliced(dash + 1));
        // The limit applies to the difference within one range: "1-401" passes and "1-402" is
        // dropped whole.
        if (!start || !end || *end < *start || qint64(*end) - qint64(*start) > kClauseRangeLimit) {
            continue;
        }
        // Stops before stepping past the end, as an increment beyond the largest int would
        // overflow.
        for (int position = *start;; ++position) {
            positions.append(position);
            if (position == *end) {
                break;
            }
        }
    }
    return positions;
}

// Empty items are skipped but empty clauses are kept, so later clauses hold their place in the
// list.
QList<VerseClause> parseVerseClauses(QStringView text)
{
    QList<VerseClause> clauses;
    for (const QStringView written : text.tokenize(u';')) {
        VerseClause clause;
        for (const QStringView item : written.tokenize(u'|', Qt::SkipEmptyParts)) {
            readClauseItem(clause, item);
        }
        clauses.append(std::move(clause));
    }
    return clauses;
}

GrammarClausesMap parseGrammarClauses(const QByteArray &utf8)
{
    return parseGrammarBooks<QString>(utf8, [](const JsonTable &verse) {
        // The type is tested first because get_ref throws on a mismatch, and parseGrammarBooks
        // answers a throw by dropping the whole map.
        return verse.is_string() ? std::optional<QString>(QString::fromStdString(verse.get_ref<const std::string &>())) : std::nullopt;
    });
}

GrammarClausesStore &GrammarClausesStore::instance()
{
    static GrammarClausesStore store;
    return store;
}

GrammarClausesStore::GrammarClausesStore()
    : GrammarClausesStore(GrammarAssetDeps{})
{ }

GrammarClausesStore::GrammarClausesStore(GrammarAssetDeps deps)
    : m_loader(std::make_unique<GrammarAssetLoader<GrammarClausesMap>>(kAssetPath, &parseGrammarClauses, std::move(deps)))
{ }

// Defaulted where the loader's full type is included, as unique_ptr needs it to delete the loader.
GrammarClausesStore::~GrammarClausesStore() = default;

// No value means the verse has no entry. bookId is taken by value so that it outlives a suspension
// of the coroutine.
Task<std::optional<QList<VerseClause>>> GrammarClausesStore::forVerse(QString bookId, int chapter, int verse)
{
    auto loading = m_loader->value();
    // This shared pointer keeps the map alive while text points into it.
    const std::shared_ptr<const GrammarClausesMap> books = co_await loading;
    const QString *text = grammarVerseEntry(*books, bookId, chapter, verse);
    co_return text ? std::optional<QList<VerseClause>>(parseVerseClauses(*text)) : std::nullopt;
}

// A failed load counts as an empty map and gives false; a later request can differ once the asset
// has been read again.
Task<bool> GrammarClausesStore::onDevice()
{
    auto loading = m_loader->value();
    const std::shared_ptr<const GrammarClausesMap> books = co_await loading;
    co_return !books->isEmpty();
}

// True says only that some book of the same testament is held, not that this book or a given verse
// has an entry.
Task<bool> GrammarClausesStore::onDeviceFor(QString bookId)
{
    auto loading = m_loader->value();
    const std::shared_ptr<const GrammarClausesMap> books = co_await loading;
    co_return grammarBooksCoverTestamentOf(*books, bookId);
}
