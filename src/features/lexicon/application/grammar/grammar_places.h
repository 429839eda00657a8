#pragma once

#include "features/lexicon/application/grammar/grammar_asset_deps.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// One verse in which a rule holds. A value: equal when book, chapter and verse are.
struct GrammarPlace
{
    // The canon's book id ("genesis", "song-of-solomon").
    QString book;
    int chapter = 0;
    int verse = 0;

    bool operator==(const GrammarPlace &) const = default;
};

size_t qHash(const GrammarPlace &place, size_t seed = 0) noexcept;

// Where every rule holds, per lens (the text the rules were run over: 0 the Hebrew Bible,
// 1, 64 and 128 the Greek editions). Built once by `parseGrammarPlaces` and never changed.
// A verse stands once for each place of the rule in it. The places are kept as their
// coded integers and a book number, as the asset writes them, so an index of every rule
// over four lenses stays a few bytes a place; the lists are made when asked for.
class GrammarPlaces
{
public:
    // The rule's places under the lens in the asset's order; empty when either is absent.
    QList<GrammarPlace> placesOf(const QString &ruleId, int lens) const;
    // The same without repeats, each where it first stands.
    QList<GrammarPlace> versesOf(const QString &ruleId, int lens) const;
    // No lens at all: the asset is missing, broken or empty.
    bool isEmpty() const { return m_lenses.isEmpty(); }

private:
    friend class GrammarPlacesParser;

    struct Coded
    {
        // Index into m_books.
        std::uint32_t book;
        // Chapter × 1000 + verse.
        std::uint32_t code;
    };
    using Rules = QHash<QString, std::vector<Coded>>;

    const std::vector<Coded> *codedOf(const QString &ruleId, int lens) const;
    GrammarPlace placeOf(const Coded &coded) const;

    QStringList m_books;
    QHash<int, Rules> m_lenses;
};

// The places asset, {"lenses": {"<lens>": {<rule id>: {<book id>: [chapter × 1000 + verse,
// ...]}}}}, to its index. Never fails: text that is not JSON, a document or "lenses" that
// is not an object gives the empty index. What is of the wrong kind is skipped one by one
// and the rest loads: a lens key that is no decimal integer, a lens or rule that is not an
// object, a book that is not an array, an element that is not a positive integer with a
// verse part. A book id that is not a plain path segment is skipped too: the asset may come
// from a pack, and the id names the tagged-text file a place is read from. Runs on a worker.
GrammarPlaces parseGrammarPlaces(const QByteArray &utf8);

template<typename Value>
class GrammarAssetLoader;

// The places of every rule, from "assets/lexicons/grammar_places.json": loaded once,
// shared by every caller, and read again after an asset-pack change while what it holds
// is empty; an index with places is kept for the process.
class GrammarPlacesStore
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/grammar_places.json");

    static GrammarPlacesStore &instance();
    GrammarPlacesStore();
    explicit GrammarPlacesStore(GrammarAssetDeps deps);
    ~GrammarPlacesStore();
    GrammarPlacesStore(const GrammarPlacesStore &) = delete;
    GrammarPlacesStore &operator=(const GrammarPlacesStore &) = delete;

    // The index; the empty one when the asset is missing or broken. Never fails.
    Task<std::shared_ptr<const GrammarPlaces>> load();

private:
    std::unique_ptr<GrammarAssetLoader<GrammarPlaces>> m_loader;
};
