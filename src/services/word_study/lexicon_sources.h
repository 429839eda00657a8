#pragma once

#include <QList>
#include <QString>

#include <optional>

// The values the lexicon service hands out (its sources, entries and staged answers) and
// the credit of each source. All are plain immutable values.

// One lexicon the word study consults: where its rows live at the backend and which
// Strong's prefix letters ("G", "H") it serves.
struct LexiconSourceConfig
{
    QString id;
    // Display name; the short label views show is the part before " (".
    QString name;
    QString table;
    // Lower comes first where no preferred order decides.
    int rank = 0;
    // Every letter it serves, e.g. "G".
    QString prefixes;

    bool serves(QChar prefix) const { return prefixes.contains(prefix); }
    bool operator==(const LexiconSourceConfig &) const = default;
};

// One entry of one source. Every optional field is either absent or a trimmed text with
// at least one non-blank character.
struct LexiconEntryRecord
{
    // The source's id ("greek-primary"; "latin-<work>" for Latin entries).
    QString sourceId;
    QString sourceLabel;
    // The number as the row names it, else the key it was looked up by (empty for Latin).
    QString strongNumber;
    std::optional<QString> lemma;
    std::optional<QString> gloss;
    // May hold the lexicon markup (<b>, <i>, <br/>, entities) that views render or clean.
    std::optional<QString> definition;
    std::optional<QString> morphology;
    std::optional<QString> transliteration;
    std::optional<QString> pronunciation;
    // The renderings of the word (Strong's "KJV usage").
    std::optional<QString> usage;
    // A body text, or the derivation and etymology.
    std::optional<QString> etymology;

    bool operator==(const LexiconEntryRecord &) const = default;
};

// How the online sources of a staged read stand.
enum class OnlineLexiconState {
    // No online source takes part: empty number, no backend, or no online-only candidate.
    none,
    // The built-in entries are in; the online sources are about to be asked.
    pending,
    // Every online source replied, with a row or without one.
    answered,
    // Offline: the online sources were not asked; they are the unavailable ones.
    skippedOffline,
    // At least one online source failed or ran out of time; those are the unavailable ones.
    failed,
};

// One value of the staged read.
struct LexiconSources
{
    // One entry per source that has one, in candidate (preferred) order.
    QList<LexiconEntryRecord> entries;
    OnlineLexiconState onlineState = OnlineLexiconState::none;
    // Not empty only for skippedOffline and failed.
    QList<LexiconSourceConfig> unavailableSources;

    bool operator==(const LexiconSources &) const = default;
};

// Who made a lexicon and under which licence, for the credit under an entry.
struct LexiconAttribution
{
    QString work;
    QString provider;
    QString licence;
    // The licence's public deed (for the public domain, an explanation page).
    QString licenceUrl;
    // The provider's public repository of the data.
    QString sourceUrl;

    // "<work> via <provider> (<licence>)".
    QString inlineCredit() const;

    bool operator==(const LexiconAttribution &) const = default;
};

// The credit of a lexicon source id, or none for a source without one.
std::optional<LexiconAttribution> lexiconAttributionForSourceId(const QString &sourceId);
