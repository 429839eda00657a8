#pragma once

#include "constants/study_language.h"
#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/application/devotional_value_family.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/domain/devotional_walk_text.h"
#include "features/devotional/domain/devotional_walk_values.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_body.h"
#include "models/letters/letter_library.h"
#include "utils/async.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

class BibleStudyStore;
class BibleTextSource;
class DevotionalPlanBuilder;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class HymnDataService;
class LetterDataService;
class TranslationStore;
class WidgetPreferencesStore;

// The devotional's shared values: what each screen of it reads and watches, made once for
// the process by the provider container (AppStores).

// The translation the devotional reads Scripture in: the reader's, when the translation
// table knows it and it holds the whole canon, else "kjv" (a New Testament alone or a
// targum never feeds the devotional). It notifies only when that id changes.
class DevotionalTranslationIdProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalTranslationIdProvider(TranslationStore &translations, QObject *parent = nullptr);

    QString translationId() const { return m_translationId; }

    // The rule above for one reader translation.
    static QString devotionalTranslationFor(const QString &readerTranslationId);

Q_SIGNALS:
    void changed();

private:
    TranslationStore &m_translations;
    QString m_translationId;
};

// The devotional's study language: Spanish for the profile's "es", English otherwise. It
// notifies only when the profile's language changes, not on every profile change.
class DevotionalLanguageProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalLanguageProvider(DevotionalProfileStore &profiles, QObject *parent = nullptr);

    StudyLanguage language() const { return m_language; }

Q_SIGNALS:
    void changed();

private:
    DevotionalProfileStore &m_profiles;
    StudyLanguage m_language;
};

// The full letter catalogue, loaded once for the process on the first `value()`; what has
// arrived can be read at any time without waiting.
class LetterFullCatalogProvider : public QObject
{
    Q_OBJECT

public:
    explicit LetterFullCatalogProvider(LetterDataService &letters, QObject *parent = nullptr);

    // Starts the one load on the first call.
    SharedFuture<LetterLibrary> value();
    // The loaded catalogue; none before the first value(), while it loads and after a
    // failed load.
    std::optional<LetterLibrary> current() const;
    bool hasValue() const;

Q_SIGNALS:
    // The load has settled, with the catalogue or a failure.
    void changed();

private:
    LetterDataService &m_letters;
    std::optional<SharedFuture<LetterLibrary>> m_load;
};

// A key's plan as it stands. While a build runs, the result of the one before stays: the
// steps, or its failure (the home then shows nothing).
struct DevotionalPlanValue
{
    std::optional<QList<DevotionalStep>> steps;
    std::optional<QString> failure;
    bool loading = false;
};

struct DevotionalPlanProviderDeps
{
    // Watched; each is the container's own value in the app.
    DevotionalTranslationIdProvider *translation = nullptr;
    DevotionalLanguageProvider *language = nullptr;
    WidgetPreferencesStore *widgets = nullptr;
    LetterFullCatalogProvider *fullLetters = nullptr;
    DevotionalProfileStore *profiles = nullptr; // default: the process's
    DevotionalReadingPlanStore *readingPlan = nullptr; // default: the process's
    // Warmed for the walk before the plan is built; defaults are the process's.
    HymnDataService *hymns = nullptr;
    LetterDataService *letters = nullptr;
    DevotionalPlanBuilder *builder = nullptr; // default: DevotionalPlanBuilder::instance()
    // The reading mode's chapter of a day; defaults are the process's plans.
    DevotionalReadingSources sources;
};

// The steps of a day and level, per (day key, level), kept for the process. The first read
// of a key builds it; any change of what the plan is made from (the devotional translation,
// the widget's catechism and confession sources, the profile, the devotional language, the
// active book in the book-by-book mode, the full letter catalogue arriving) builds every
// kept key again, once per burst of changes, the earlier value staying meanwhile. A change
// of anything else builds nothing.
class DevotionalPlanProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalPlanProvider(DevotionalPlanProviderDeps deps, QObject *parent = nullptr);

    // The key's value; the first read starts its build (and the full letter catalogue's
    // load).
    DevotionalPlanValue value(const QString &dayKey, int level);
    // The key's latest build, to await; starts it as `value` does.
    SharedFuture<QList<DevotionalStep>> steps(const QString &dayKey, int level);

Q_SIGNALS:
    // A build of the key has ended and its value is new.
    void changed(const QString &dayKey, int level);

private:
    using Key = std::pair<QString, int>;

    // What one build reads.
    struct Inputs
    {
        QString translationId;
        QString catechismSourceId;
        QString confessionSourceId;
        DevotionalProfile profile;
        StudyLanguage language;
        // The active book in the book-by-book mode, else empty.
        QString activeBookId;
        bool fullLetters = false;

        bool operator==(const Inputs &other) const;
    };

    struct Entry
    {
        DevotionalPlanValue value;
        SharedFuture<QList<DevotionalStep>> latest;
        int generation = 0;
    };

    Entry &entryFor(const QString &dayKey, int level);
    Inputs currentInputs() const;
    void watchInputs();
    void inputsMayHaveChanged();
    void rebuildAll();
    void start(const Key &key);
    void settle(const Key &key, int generation);
    Task<QList<DevotionalStep>> compute(QString dayKey, int level, Inputs inputs);
    Task<> warmHymns();
    Task<> warmLetters();

    DevotionalTranslationIdProvider &m_translation;
    DevotionalLanguageProvider &m_language;
    WidgetPreferencesStore &m_widgets;
    LetterFullCatalogProvider &m_fullLetters;
    DevotionalProfileStore &m_profiles;
    DevotionalReadingPlanStore &m_readingPlan;
    HymnDataService &m_hymns;
    LetterDataService &m_letters;
    DevotionalPlanBuilder &m_builder;
    DevotionalReadingSources m_sources;

    std::map<Key, Entry> m_entries;
    std::optional<Inputs> m_inputs;
    bool m_rebuildQueued = false;
};

// The collect of one day as the walk closes it: the collect itself and, beside it, the
// label of its modern wording (empty without one) and the name of the source work.
struct DevotionalCollect
{
    Collect collect;
    QString modernLabel;
    QString work;

    bool operator==(const DevotionalCollect &) const = default;
};

// A key's collect as it stands; while a read runs, the one before stays.
struct DevotionalCollectValue
{
    std::optional<DevotionalCollect> collect;
    bool loading = false;
};

// The day's collect per day key, kept for the process. The first read of a key starts its
// read; `refresh` reads every kept key again, the earlier value staying meanwhile. A day
// whose collect the book lacks, a day key that is no date and any failure of the library
// give none, never an error.
class DevotionalCollectProvider : public QObject
{
    Q_OBJECT

public:
    // `library` defaults to CollectLibrary::instance().
    explicit DevotionalCollectProvider(CollectLibrary *library = nullptr, QObject *parent = nullptr);

    DevotionalCollectValue value(const QString &dayKey);
    // The key's latest read, to await; starts it as `value` does.
    SharedFuture<std::optional<DevotionalCollect>> collect(const QString &dayKey);
    void refresh();

    // The day key's collect out of `library`; none on any failure.
    static Task<std::optional<DevotionalCollect>> collectFor(CollectLibrary *library, QString dayKey);

Q_SIGNALS:
    // A read of the key has ended.
    void changed(const QString &dayKey);

private:
    struct Entry
    {
        DevotionalCollectValue value;
        SharedFuture<std::optional<DevotionalCollect>> latest;
        int generation = 0;
    };

    Entry &entryFor(const QString &dayKey);
    void start(const QString &dayKey);
    void settle(const QString &dayKey, int generation);

    CollectLibrary &m_library;
    std::map<QString, Entry> m_entries;
};

// ---- The walk's stops ----

using DevotionalCommentaryValue = DevotionalStopValue<DevotionalWalkCommentary>;
using DevotionalQuoteValue = DevotionalStopValue<DevotionalWalkQuote>;
using DevotionalDayHymnValue = DevotionalStopValue<DevotionalWalkHymn>;

struct DevotionalCommentaryProviderDeps
{
    // Watched; the container's own values in the app.
    DevotionalTranslationIdProvider *translation = nullptr;
    BibleStudyStore *study = nullptr;
    // The translation's book list; default: the app's Bible text.
    const BibleTextSource *text = nullptr;
    // The hosted commentaries on a verse; default: the commentary catalogue service.
    std::function<Task<QList<CommentaryEntry>>(QString bookName, QString bookId, int chapter, int verse)> catalog = {};
};

// The first commentary on a verse, per anchor, kept for the process. The book is the
// devotional translation's entry of the anchor's id (else the list's first) and names the
// citation "Psalms 23:1"; the entry is the first installed one on the verse, else, once the
// installed commentaries have loaded, the catalogue's first. Without installed commentaries
// loaded the answer is none, and the key is worked out again when the study store's pair
// (loaded, installed entries on the verse) changes; a change of the devotional translation
// works every key out again. A translation whose index is not loaded fails the key; a
// catalogue that fails or has nothing answers none.
class DevotionalCommentaryProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalCommentaryProvider(DevotionalCommentaryProviderDeps deps, QObject *parent = nullptr);

    // The key's value; the first read starts its work.
    const DevotionalCommentaryValue &value(const DevotionalWalkAnchor &anchor);
    // The key's latest try, to await; starts it as `value` does.
    SharedFuture<std::optional<DevotionalWalkCommentary>> commentary(const DevotionalWalkAnchor &anchor);

Q_SIGNALS:
    // A try of the key has ended.
    void changed(const DevotionalWalkAnchor &anchor);

private:
    using Key = std::tuple<QString, int, int>;
    // What the study store holds for a key: whether installed commentaries have loaded,
    // and how many entries they have on its verse.
    using StudyPair = std::pair<bool, qsizetype>;

    static DevotionalWalkAnchor anchorOf(const Key &key);
    std::optional<StudyPair> studyPairOf(const Key &key) const;
    void studyChanged();
    Task<std::optional<DevotionalWalkCommentary>> compute(Key key);

    DevotionalCommentaryProviderDeps m_deps;
    std::map<Key, StudyPair> m_pairs;
    DevotionalValueFamily<Key, DevotionalWalkCommentary> m_family;
};

struct DevotionalQuoteProviderDeps
{
    // Its current value is read first; the container's in the app.
    LetterFullCatalogProvider *fullLetters = nullptr;
    // The installed letters and a letter's body; defaults: the letter data service.
    std::function<Task<LetterLibrary>()> loadCatalog = {};
    std::function<Task<std::optional<LetterBody>>(Letter letter)> loadBody = {};
};

// The day's pull quote per day key, kept for the process: the letter of that day among the
// full catalogue's letters as they stand (else the installed ones), and the first quotable
// paragraph of its body (devotionalPullQuote), with the catalogue's portrait of the letter.
// No letter, no body or no quotable paragraph answers none. `refresh` works every kept key
// out again.
class DevotionalQuoteProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalQuoteProvider(DevotionalQuoteProviderDeps deps, QObject *parent = nullptr);

    const DevotionalQuoteValue &value(const QString &dayKey);
    SharedFuture<std::optional<DevotionalWalkQuote>> quote(const QString &dayKey);
    void refresh();

Q_SIGNALS:
    void changed(const QString &dayKey);

private:
    Task<std::optional<DevotionalWalkQuote>> compute(QString dayKey);

    DevotionalQuoteProviderDeps m_deps;
    DevotionalValueFamily<QString, DevotionalWalkQuote> m_family;
};

struct DevotionalDayHymnProviderDeps
{
    // The installed library and the catalogue one; defaults: the hymn data service.
    std::function<Task<HymnLibrary>()> load = {};
    std::function<Task<HymnLibrary>()> loadCatalog = {};
};

// The hymn of the day per day key, kept for the process: the day's pick among the
// installed hymns, else among the catalogue's, with the traditions the library that gave
// it knows for it. Neither giving one answers none; a library that cannot be read fails
// the key. `refresh` works every kept key out again.
class DevotionalDayHymnProvider : public QObject
{
    Q_OBJECT

public:
    explicit DevotionalDayHymnProvider(DevotionalDayHymnProviderDeps deps = {}, QObject *parent = nullptr);

    const DevotionalDayHymnValue &value(const QString &dayKey);
    SharedFuture<std::optional<DevotionalWalkHymn>> hymn(const QString &dayKey);
    void refresh();

Q_SIGNALS:
    void changed(const QString &dayKey);

private:
    Task<std::optional<DevotionalWalkHymn>> compute(QString dayKey);

    DevotionalDayHymnProviderDeps m_deps;
    DevotionalValueFamily<QString, DevotionalWalkHymn> m_family;
};
