#pragma once

#include "services/backend/bounded_select.h"
#include "services/word_study/lexicon_sources.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

class Scheduler;
class SupabaseClient;

struct LatinLexiconDeps
{
    // The backend. Default: the process's client once SupabaseService has one. Without a
    // client, or with one whose build has no backend, every answer is empty at once.
    SupabaseClient *client = nullptr;
    // Times the backend reads. Default: the client's scheduler.
    Scheduler *scheduler = nullptr;
};

// One of the Latin works the lexicon table holds entries of.
struct LatinWork
{
    QString label;
    // The "source_work" value of its rows.
    QString work;
};

struct LatinLemmaForm
{
    int count = 0;
    QString form;

    bool operator==(const LatinLemmaForm &) const = default;
};

struct LatinLemmaBook
{
    QString bookId;
    int count = 0;
    QString name;

    bool operator==(const LatinLemmaBook &) const = default;
};

// How a lemma is spread over the Vulgate.
struct LatinLemmaStats
{
    int total = 0;
    int verseCount = 0;
    int ot = 0;
    int nt = 0;
    QList<LatinLemmaForm> forms;
    QList<LatinLemmaBook> books;
    // "<book>:<chapter>:<verse>" of every verse the lemma occurs in, in the row's order.
    QStringList refs;

    bool operator==(const LatinLemmaStats &) const = default;
};

// The Latin lexicon of Vulgate words, read from three backend tables: inflected forms to
// lemmas ("latin_lemma_map"), the entries of three Latin works ("lexicon_latin") and
// per-lemma statistics over the Vulgate ("latin_lemma_stats"). Forms and lemmas are
// compared in their normalizeLatin form.
//
// Nothing here fails outward: an unconfigured backend answers empty (or null) without a
// read and without remembering it; backend errors and time-outs become empty answers.
// Every read gives up after kReadLimit. Entries of a form and statistics of a lemma are
// remembered for the process, but only answers every read of which came back: a read that
// failed is tried again on the next call. All calls run on the UI loop.
class LatinLexiconService : public QObject
{
    Q_OBJECT

public:
    // The longest wait for one backend read.
    static constexpr std::chrono::seconds kReadLimit{15};
    // The most mapped lemmas read per form.
    static constexpr int kLemmaLimit = 6;

    static LatinLexiconService &instance();
    LatinLexiconService();
    explicit LatinLexiconService(LatinLexiconDeps deps);
    ~LatinLexiconService() override;

    // Whitaker's Words, Lewis & Short, Wiktionary: the order entries are asked and listed in.
    static const QList<LatinWork> &works();
    // "latin-" and the work lower-cased ("latin-whitakers").
    static QString sourceIdFor(const QString &work);
    // Trimmed, lower-cased, long vowels and ligatures folded (ā → a, æ → ae, j → i,
    // v → u), then only the letters a to z kept: "Iēsūs" → "iesus", "Dóminus," → "dominus".
    static QString normalizeLatin(QStringView form);

    // The entries of a printed form, at most one per work, in work order. The candidates are
    // the form itself, then up to kLemmaLimit lemmas it maps to, by rank descending; each
    // work takes the entry of its first candidate that has one.
    Task<QList<LexiconEntryRecord>> lookupByForm(QString form);
    // The statistics of a lemma, or null when it has none (remembered) or a read failed
    // (not remembered). An absent or blank lemma gives null.
    Task<std::optional<LatinLemmaStats>> lookupStats(std::optional<QString> lemma);
    // Which of the forms, normalised, have an entry themselves or through a lemma they map
    // to: each once, in the order first given. Two reads for the whole list; any error gives
    // an empty list.
    Task<QStringList> formsWithEntries(QStringList forms);

    // A lexicon row as the entry of a work; `candidate` stands in for a missing lemma.
    static LexiconEntryRecord rowToEntry(const Json &row, const LatinWork &work, const QString &candidate);
    // A statistics row; throws FormatError for a book whose "b" is neither text nor absent
    // (or a list column that is no list).
    static LatinLemmaStats statsFromRow(const Json &row);

private:
    struct Lemmas
    {
        QStringList candidates;
        // False when the read failed: the list holds the form alone.
        bool answered = true;
    };
    struct WorkAnswer
    {
        std::optional<LexiconEntryRecord> entry;
        bool answered = true;
    };

    Task<Lemmas> lemmasFor(QString normalized);
    Task<WorkAnswer> lookupLemma(QStringList candidates, LatinWork work);

    BackendReader m_backend;
    QHash<QString, QList<LexiconEntryRecord>> m_entries;
    QHash<QString, std::optional<LatinLemmaStats>> m_stats;
};
