#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;

// One word of a root family as the asset lists it.
struct RootFamilyMember
{
    // Flag bits of the asset's sixth value.
    static constexpr qint64 kCompound = 1;
    static constexpr qint64 kAramaic = 2;
    static constexpr qint64 kName = 4;
    static constexpr qint64 kBorrowed = 8;

    QString id;
    QString lemma;
    QString transliteration;
    QString gloss;
    qint64 occurrences = 0;
    qint64 flags = 0;
    // The word this one derives from; none for a word straight from the root.
    std::optional<QString> parent;

    bool has(qint64 flag) const { return (flags & flag) != 0; }
    // "Hebrew form" for a Hebrew id, else "Greek form".
    QString borrowedLabel() const;
    bool operator==(const RootFamilyMember &) const = default;
};

// The words that grow from one root, as Strong's derivation notes (and for Hebrew a
// lexicon's root numbers) group them.
struct RootFamily
{
    // The root word's id, when Scripture uses the root as a word of its own.
    std::optional<QString> rootId;
    std::optional<QString> rootKey;
    // The family's words, in file order.
    QList<RootFamilyMember> members;
    // Names built on the root that the family does not count among its words.
    QList<RootFamilyMember> unlisted;

    // The listed member that is the root word; null without one.
    const RootFamilyMember *root() const;
    // The trimmed root key, else the root word's trimmed lemma, else "".
    QString rootLabel() const;
    // Whether a listed member has the id (unlisted names do not count).
    bool contains(const QString &id) const;
    // The first listed member with the id, else the first unlisted one; null without one.
    const RootFamilyMember *memberFor(const QString &id) const;
    // The unlisted links from the word up towards the listed family, nearest first; empty
    // for a listed word or one the family does not hold. Stops at a repeated id and after
    // kMaxChainDepth links, so a loop in a pack's asset cannot run forever.
    QList<RootFamilyMember> chainFor(const QString &id) const;
    // Decided by the first listed word that is not a borrowed form.
    bool isHebrew() const;
    qint64 maxOccurrences() const;
    bool hasBorrowed() const;
    // One or two sentences placing the word in its family.
    QString describe(const QString &id) const;

    static constexpr int kMaxChainDepth = 64;
    bool operator==(const RootFamily &) const = default;

private:
    const RootFamilyMember *listed(const QString &id) const;
    std::optional<QString> lead(const RootFamilyMember &member) const;
};

// Every root family of the asset and where each Strong's id is filed. Immutable once
// parsed; the empty index has neither families nor ids.
struct RootFamilyIndex
{
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/root_families.json");

    QList<RootFamily> families;
    // Strong's id -> position in `families`.
    QHash<QString, qint64> index;

    bool isEmpty() const { return families.isEmpty() && index.isEmpty(); }
    // The family filed under exactly that id (no normalising); null when there is none or
    // the stored position is outside the list.
    const RootFamily *familyFor(const QString &id) const;

    using Shared = std::shared_ptr<const RootFamilyIndex>;
    // The process's index: one read and parse on a worker shared by every caller. A
    // missing, unreadable or non-JSON asset gives the empty index and is read again on the
    // next call; JSON of the wrong shape is the empty index for the rest of the run.
    static Task<Shared> load();
};

// The index of the asset's text: the empty index for text that is not JSON or not of the
// asset's shape; malformed families and rows are skipped one by one. Pure.
RootFamilyIndex parseRootFamilies(const QByteArray &utf8);

// The shared load behind RootFamilyIndex::load, on its own for tests.
class RootFamilyIndexStore
{
public:
    // `assets` null: the process's asset source.
    explicit RootFamilyIndexStore(const AssetSource *assets = nullptr);
    ~RootFamilyIndexStore();
    RootFamilyIndexStore(const RootFamilyIndexStore &) = delete;
    RootFamilyIndexStore &operator=(const RootFamilyIndexStore &) = delete;

    static RootFamilyIndexStore &instance();
    Task<RootFamilyIndex::Shared> load();

private:
    struct State;
    static Task<RootFamilyIndex::Shared> read(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
};
