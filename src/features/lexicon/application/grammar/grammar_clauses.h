#pragma once

#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "services/versification.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// What a part plays in its clause.
enum class ClauseRole { subject, verb, linkingVerb, object, secondObject, indirectObject, predicate, adverbial, phrase, apart, none };

// The code that names the role in the clause text: "s", "v", "vc", "o", "o2", "io", "p",
// "adv", "pp", "aux", "_".
QString clauseRoleCode(ClauseRole role);

struct ClausePart
{
    ClauseRole role = ClauseRole::none;
    // Positions in the tagged verse, in the order written (repeats kept); never empty.
    QList<int> words;

    bool operator==(const ClausePart &) const = default;
};

// One clause of a verse. Positions are `GrammarWord.position` numbers, as in the
// sentence-structure data.
struct VerseClause
{
    QList<ClausePart> parts;
    // Positions that belong to no part (conjunctions, particles).
    QList<int> otherWords;
    // The index, in this verse's clauses, of the clause this one leans on.
    std::optional<int> leansOn;
    // A clause of another verse this one leans on.
    std::optional<ChapterVerse> leansOnVerse;
    // Where the clause began, when it began in an earlier verse.
    std::optional<ChapterVerse> beginsIn;
    // The verse the clause runs on into.
    std::optional<ChapterVerse> runsInto;

    bool operator==(const VerseClause &) const = default;
};

// Book id -> "<chapter>:<verse>" -> the verse's clause text.
using GrammarClausesMap = QHash<QString, QHash<QString, QString>>;

// The clause asset: {"books": {<book id>: {"<chapter>:<verse>": <clause text>}}}. Books that
// are not objects and verses that are not strings are skipped; text that is not a JSON
// object, or a "books" that is not one, gives the empty map. Runs on a worker.
GrammarClausesMap parseGrammarClauses(const QByteArray &utf8);

// One verse's clause text: clauses split at ";", items at "|". An item is "^" and a clause
// index or "chapter:verse" (what the clause leans on), "&" and positions (its other words),
// "<" or ">" and "chapter:verse" (where it began, where it runs on), or a role code, "="
// and positions (a part). A kind written twice keeps the last, parts add up; what does not
// fit is skipped item by item. An empty text is one empty clause.
QList<VerseClause> parseVerseClauses(QStringView text);

// A comma-separated list of positions and inclusive ranges ("4,6-8"). A range runs forward
// over at most 400 steps, else it is dropped, so a hostile pack cannot make one verse
// expand into millions of positions; pieces that are not integers are dropped, and so is a
// leading "-" with what follows it.
QList<int> clausePositions(QStringView text);

template<typename Value>
class GrammarAssetLoader;

// The clauses of the tagged verses, by book id, chapter and verse, from
// "assets/lexicons/grammar_clauses.json": loaded once, shared by every caller, and read
// again after an asset-pack change while what it holds is empty.
class GrammarClausesStore
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/grammar_clauses.json");

    static GrammarClausesStore &instance();
    GrammarClausesStore();
    explicit GrammarClausesStore(GrammarAssetDeps deps);
    ~GrammarClausesStore();
    GrammarClausesStore(const GrammarClausesStore &) = delete;
    GrammarClausesStore &operator=(const GrammarClausesStore &) = delete;

    // The verse's clauses, parsed from its text on every call; none when the book or the
    // verse is not in the data.
    Task<std::optional<QList<VerseClause>>> forVerse(QString bookId, int chapter, int verse);
    // Whether the loaded data holds any book.
    Task<bool> onDevice();
    // Whether the loaded data holds a book of the testament of `bookId`, so that the verse
    // could be in it.
    Task<bool> onDeviceFor(QString bookId);

private:
    std::unique_ptr<GrammarAssetLoader<GrammarClausesMap>> m_loader;
};
