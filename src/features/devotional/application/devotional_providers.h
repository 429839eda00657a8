#pragma once

#include "constants/study_language.h"
#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/data/collect_library.h"
#include "features/devotional/domain/devotional_profile.h"
#include "features/devotional/domain/devotional_step.h"
#include "models/letters/letter_library.h"
#include "utils/async.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <utility>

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
    QCoro::Task<QList<DevotionalStep>> compute(QString dayKey, int level, Inputs inputs);
    QCoro::Task<> warmHymns();
    QCoro::Task<> warmLetters();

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
    static QCoro::Task<std::optional<DevotionalCollect>> collectFor(CollectLibrary *library, QString dayKey);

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
