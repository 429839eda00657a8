#pragma once

#include "generated_bible.h"
#include "lexeme_index.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The Voice measures of every book, counted from the generated tagged text (TAGNT for the
// New Testament, TAHOT for the Old): "assets/insights/style/<book>.json" and the style
// index "assets/insights/style/index.json" that the voices map reads. The app computes
// none of these figures; every choice made here is written into the manifest section
// "style". The same tagged text and poetry flags give the same bytes.
namespace BookStyleAssets {

inline const QString kFolder = QStringLiteral("assets/insights/style");
inline const QString kIndexPath = QStringLiteral("assets/insights/style/index.json");
// The words a book needs before it is compared with the others.
constexpr int kMinTokens = 1000;
// How many of a testament's most frequent lemmas join the word classes as features.
constexpr int kLemmaFeatures = 50;
// Nearest books written per eligible book.
constexpr int kNearest = 5;
// Power iterations per principal axis of the map.
constexpr int kAxisIterations = 500;

struct WordClass
{
    QString id;
    QString label;
};
// In display order: noun, name, verb, adjective, adverb, pronoun, article, preposition,
// conjunction, particle.
const QList<WordClass> &wordClasses();

// The classes (indexes into wordClasses) one tagged word counts in: a Greek word in one,
// a Hebrew word once per morpheme ("HR/Ncfsc": preposition and noun). A code or morpheme
// the table does not know counts in no class and is named in `unknown`.
struct CodeClasses
{
    QList<int> classes;
    QStringList unknown;
};
CodeClasses greekClasses(const QString &code);
CodeClasses hebrewClasses(const QString &code);

// The table from codes to classes, as the manifest lists it.
Json classTable();

// Whether a verse (book id, chapter, verse, in the common English numbering) is set as
// poetry.
using PoetryFlag = std::function<bool(const QString &, int, int)>;
// The poetry flags of a generated translation.
PoetryFlag poetryOf(const GeneratedTranslation &translation);

struct Output
{
    // Asset path -> bytes: the books in canon order, then the index.
    QList<QPair<QString, QByteArray>> files;
    // The manifest section's figures (class table, unknown codes, lemma lists, per book).
    Json manifest = Json::object();
};

// `books` as LexemeIndexBuilder reads them (any order; a book of the canon absent from
// them gets a file with no profile, not eligible). Every file is read back through the
// app's decoders; one that fails or reads back other than it was meant stops the run
// (failGeneration), as does a book that is not tagged text.
Output build(const QList<LexemeIndexBuilder::TaggedBook> &books, const PoetryFlag &poetry);

// Reads the tagged text below the writer's root, takes the poetry flags of the run's BSB
// (the KJV's without it), writes the files and the manifest section; answers the lines
// for what was skipped.
QStringList generate(
    const QList<GeneratedTranslation> &translations, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace BookStyleAssets
