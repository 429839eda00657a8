#pragma once

#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

// Sentence-structure facts of one verse, derived from syntax trees of the source text.
// Every position is a `GrammarWord.position`: an index into the verse's full tagged token
// list.
struct ParticipleLink
{
    int participle = 0;
    // Where the main verb stands, possibly another verse.
    int mainChapter = 0;
    int mainVerse = 0;
    int mainVerb = 0;
    QString mainForm;
    QString mainGloss;
    // Confirmed by hand for text the syntax trees do not cover.
    bool handChecked = false;

    bool operator==(const ParticipleLink &) const = default;
};

struct CopulaClause
{
    int copula = 0;
    QList<int> subject;
    QList<int> predicate;

    bool operator==(const CopulaClause &) const = default;
};

struct NeuterPluralSubject
{
    int verb = 0;
    QList<int> subject;

    bool operator==(const NeuterPluralSubject &) const = default;
};

struct NominalClause
{
    QList<int> subject;
    QList<int> predicate;
    bool subjectFirst = false;

    bool operator==(const NominalClause &) const = default;
};

struct FrontedPhrase
{
    int verb = 0;
    QList<int> words;
    // "s" subject, "o" object, anything else a phrase.
    QString role;

    bool operator==(const FrontedPhrase &) const = default;
};

struct CognateObject
{
    int verb = 0;
    int noun = 0;

    bool operator==(const CognateObject &) const = default;
};

struct VerseStructure
{
    QList<ParticipleLink> participleLinks;
    QList<CopulaClause> copulaClauses;
    QList<NeuterPluralSubject> neuterPluralSubjects;
    QList<NominalClause> nominalClauses;
    QList<FrontedPhrase> frontedPhrases;
    QList<CognateObject> cognateObjects;

    bool operator==(const VerseStructure &) const = default;
};

// Book id -> "<chapter>:<verse>" -> the verse's structure.
using GrammarStructureMap = QHash<QString, QHash<QString, VerseStructure>>;

// The sentence-structure asset: {"books": {<book id>: {"<chapter>:<verse>": <verse>}}}.
// Book and verse values that are not objects are skipped. Any failure (text that is not
// JSON, a document or "books" that is not an object, an element of the wrong type where an
// integer or a list is required) gives the empty map for the whole asset. Runs on a worker.
GrammarStructureMap parseGrammarStructure(const QByteArray &utf8);

// One verse object: lists under "p", "c", "n", "z", "f" and "o" (and "k", the participle
// links confirmed by hand), each entry an array; entries too short, and "f" and "o" entries
// without their integers, are skipped. Throws FormatError where the whole asset must be
// dropped: a list key that holds no list, or a "p", "c" or "n" entry whose integer is not.
VerseStructure parseGrammarStructureVerse(const nlohmann::json &verse);

template<typename Value>
class GrammarAssetLoader;

// The sentence structure of the tagged verses, by book id, chapter and verse, from
// "assets/lexicons/grammar_structure.json": loaded once, shared by every caller, and read
// again after an asset-pack change while what it holds is empty.
class GrammarStructureStore
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/grammar_structure.json");

    static GrammarStructureStore &instance();
    GrammarStructureStore();
    explicit GrammarStructureStore(GrammarAssetDeps deps);
    ~GrammarStructureStore();
    GrammarStructureStore(const GrammarStructureStore &) = delete;
    GrammarStructureStore &operator=(const GrammarStructureStore &) = delete;

    // The verse's structure; none when the book or the verse is not in the data.
    Task<std::optional<VerseStructure>> forVerse(QString bookId, int chapter, int verse);
    // Whether the loaded data holds any verse.
    Task<bool> onDevice();
    // Whether the loaded data holds a book of the testament of `bookId`, so that the verse
    // could be in it.
    Task<bool> onDeviceFor(QString bookId);
    // The same for the Hebrew (Old Testament) or the Greek (New Testament) text: whether the
    // rules of that language that read the sentence structure can find anything.
    Task<bool> onDeviceForLanguage(bool hebrew);

private:
    std::unique_ptr<GrammarAssetLoader<GrammarStructureMap>> m_loader;
};
