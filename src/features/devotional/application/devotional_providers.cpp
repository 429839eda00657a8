#include "features/devotional/application/devotional_providers.h"

#include "constants/bible_translations.h"
#include "features/bible/application/translation_store.h"
#include "features/devotional/application/devotional_plan_builder.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/settings/application/widget_preferences_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QMetaObject>

DevotionalTranslationIdProvider::DevotionalTranslationIdProvider(TranslationStore &translations, QObject *parent)
    : QObject(parent)
    , m_translations(translations)
    , m_translationId(devotionalTranslationFor(translations.translationId()))
{
    connect(&m_translations, &TranslationStore::changed, this, [this] {
        const QString id = devotionalTranslationFor(m_translations.translationId());
        if (id != m_translationId) {
            m_translationId = id;
            Q_EMIT changed();
        }
    });
}

QString DevotionalTranslationIdProvider::devotionalTranslationFor(const QString &readerTranslationId)
{
    const BibleTranslation *translation = translationById(readerTranslationId);
    return translation && translation->wholeCanon ? readerTranslationId : QStringLiteral("kjv");
}

DevotionalLanguageProvider::DevotionalLanguageProvider(DevotionalProfileStore &profiles, QObject *parent)
    : QObject(parent)
    , m_profiles(profiles)
    , m_language(StudyLanguage::fromCode(profiles.profile().language))
{
    connect(&m_profiles, &DevotionalProfileStore::changed, this, [this] {
        const StudyLanguage language = StudyLanguage::fromCode(m_profiles.profile().language);
        if (language != m_language) {
            m_language = language;
            Q_EMIT changed();
        }
    });
}

LetterFullCatalogProvider::LetterFullCatalogProvider(LetterDataService &letters, QObject *parent)
    : QObject(parent)
    , m_letters(letters)
{ }

SharedFuture<LetterLibrary> LetterFullCatalogProvider::value()
{
    if (!m_load) {
        m_load = share(m_letters.loadCatalogFull());
        whenSettled(this, *m_load, [this] { Q_EMIT changed(); });
    }
    return *m_load;
}

std::optional<LetterLibrary> LetterFullCatalogProvider::current() const
{
    return m_load ? settledValue(*m_load) : std::nullopt;
}

bool LetterFullCatalogProvider::hasValue() const
{
    return m_load && m_load->isReady() && !m_load->hasError();
}

bool DevotionalPlanProvider::Inputs::operator==(const Inputs &other) const
{
    return translationId == other.translationId && catechismSourceId == other.catechismSourceId
        && confessionSourceId == other.confessionSourceId && profile == other.profile && language == other.language
        && activeBookId == other.activeBookId && fullLetters == other.fullLetters;
}

DevotionalPlanProvider::DevotionalPlanProvider(DevotionalPlanProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_translation(*deps.translation)
    , m_language(*deps.language)
    , m_widgets(*deps.widgets)
    , m_fullLetters(*deps.fullLetters)
    , m_profiles(deps.profiles ? *deps.profiles : DevotionalProfileStore::instance())
    , m_readingPlan(deps.readingPlan ? *deps.readingPlan : DevotionalReadingPlanStore::instance())
    , m_hymns(deps.hymns ? *deps.hymns : HymnDataService::instance())
    , m_letters(deps.letters ? *deps.letters : LetterDataService::instance())
    , m_builder(deps.builder ? *deps.builder : DevotionalPlanBuilder::instance())
    , m_sources(deps.sources)
{
    // The chapter of the book-by-book mode comes from the same stores the provider watches.
    m_sources.readingPlan = &m_readingPlan;
    m_sources.profiles = &m_profiles;
}

DevotionalPlanValue DevotionalPlanProvider::value(const QString &dayKey, int level)
{
    return entryFor(dayKey, level).value;
}

SharedFuture<QList<DevotionalStep>> DevotionalPlanProvider::steps(const QString &dayKey, int level)
{
    return entryFor(dayKey, level).latest;
}

DevotionalPlanProvider::Entry &DevotionalPlanProvider::entryFor(const QString &dayKey, int level)
{
    if (!m_inputs) {
        watchInputs();
    }
    const Key key{dayKey, level};
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        found = m_entries.emplace(key, Entry{}).first;
        start(key);
    }
    return found->second;
}

DevotionalPlanProvider::Inputs DevotionalPlanProvider::currentInputs() const
{
    Inputs inputs;
    inputs.translationId = m_translation.translationId();
    inputs.catechismSourceId = m_widgets.catechismSourceId();
    inputs.confessionSourceId = m_widgets.confessionSourceId();
    inputs.profile = m_profiles.profile();
    inputs.language = m_language.language();
    if (inputs.profile.readingMode == ScriptureReadingMode::canonical) {
        inputs.activeBookId = m_readingPlan.activeBookId().value_or(QString());
    }
    inputs.fullLetters = m_fullLetters.hasValue();
    return inputs;
}

void DevotionalPlanProvider::watchInputs()
{
    m_inputs = currentInputs();
    const auto mayHaveChanged = [this] { runGuarded([this] { inputsMayHaveChanged(); }, QStringLiteral("DevotionalPlanProvider")); };
    connect(&m_translation, &DevotionalTranslationIdProvider::changed, this, mayHaveChanged);
    connect(&m_language, &DevotionalLanguageProvider::changed, this, mayHaveChanged);
    connect(&m_widgets, &WidgetPreferencesStore::changed, this, mayHaveChanged);
    connect(&m_profiles, &DevotionalProfileStore::changed, this, mayHaveChanged);
    connect(&m_readingPlan, &DevotionalReadingPlanStore::changed, this, mayHaveChanged);
    connect(&m_fullLetters, &LetterFullCatalogProvider::changed, this, mayHaveChanged);
    // Watching the full catalogue starts its load; a plan built before it arrives warms the
    // installed letters instead and is built again once it is there.
    m_fullLetters.value();
}

void DevotionalPlanProvider::inputsMayHaveChanged()
{
    Inputs inputs = currentInputs();
    if (m_inputs && inputs == *m_inputs) {
        return;
    }
    m_inputs = std::move(inputs);
    // Several stores tell of one change in turn (the profile, then its language): the keys
    // are built again once, after all of them.
    if (m_rebuildQueued || m_entries.empty()) {
        return;
    }
    m_rebuildQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rebuildQueued = false;
            runGuarded([this] { rebuildAll(); }, QStringLiteral("DevotionalPlanProvider"));
        },
        Qt::QueuedConnection);
}

void DevotionalPlanProvider::rebuildAll()
{
    for (const auto &[key, entry] : m_entries) {
        start(key);
    }
}

void DevotionalPlanProvider::start(const Key &key)
{
    Entry &entry = m_entries.at(key);
    const int generation = ++entry.generation;
    entry.value.loading = true;
    entry.latest = share(compute(key.first, key.second, *m_inputs));
    whenSettled(this, entry.latest, [this, key, generation] { settle(key, generation); });
}

void DevotionalPlanProvider::settle(const Key &key, int generation)
{
    Entry &entry = m_entries.at(key);
    // A build overtaken by a newer one is dropped; the newer one settles the key.
    if (generation != entry.generation) {
        return;
    }
    entry.value.loading = false;
    if (const std::optional<QList<DevotionalStep>> steps = settledValue(entry.latest)) {
        entry.value.steps = *steps;
        entry.value.failure.reset();
    } else {
        QString failure = QStringLiteral("The devotional plan could not be built");
        try {
            std::rethrow_exception(entry.latest.state()->error);
        } catch (const std::exception &error) {
            failure = errorMessage(error);
        } catch (...) { }
        debugPrint(QStringLiteral("[Devotional] plan of %1 level %2 failed: %3").arg(key.first).arg(key.second).arg(failure));
        entry.value.steps.reset();
        entry.value.failure = failure;
    }
    Q_EMIT changed(key.first, key.second);
}

QCoro::Task<QList<DevotionalStep>> DevotionalPlanProvider::compute(QString dayKey, int level, Inputs inputs)
{
    // The three start together; the hymns and letters are only warmed for the walk.
    auto chapter = share(resolveCanonicalChapter(
        dayKey, level, inputs.profile.rovoderPlanStartDate(), inputs.profile.readingMode, inputs.profile.weeklyPlanStartDate(), m_sources));
    auto hymns = share(warmHymns());
    auto letters = share(warmLetters());
    const std::optional<PlanReading> resolved = co_await chapter;
    co_await hymns;
    co_await letters;
    const std::optional<QDate> date = parseDevotionalDateKey(dayKey);
    if (!date) {
        throw ArgumentError(QStringLiteral("Invalid day key: ") + dayKey);
    }
    auto building = m_builder.build(
        resolved, inputs.catechismSourceId, level, QDateTime(*date, QTime(0, 0)), inputs.profile, inputs.translationId, inputs.language);
    co_return co_await building;
}

QCoro::Task<> DevotionalPlanProvider::warmHymns()
{
    // A damaged installed hymnal must not cost the day its steps.
    try {
        auto loading = m_hymns.load();
        co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Devotional] plan warm-up failed: ") + errorMessage(error));
    }
}

QCoro::Task<> DevotionalPlanProvider::warmLetters()
{
    if (m_fullLetters.hasValue()) {
        co_return;
    }
    try {
        auto loading = m_letters.loadCatalog();
        co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Devotional] plan warm-up failed: ") + errorMessage(error));
    }
}

DevotionalCollectProvider::DevotionalCollectProvider(CollectLibrary *library, QObject *parent)
    : QObject(parent)
    , m_library(library ? *library : CollectLibrary::instance())
{ }

DevotionalCollectValue DevotionalCollectProvider::value(const QString &dayKey)
{
    return entryFor(dayKey).value;
}

SharedFuture<std::optional<DevotionalCollect>> DevotionalCollectProvider::collect(const QString &dayKey)
{
    return entryFor(dayKey).latest;
}

void DevotionalCollectProvider::refresh()
{
    for (const auto &[dayKey, entry] : m_entries) {
        start(dayKey);
    }
}

DevotionalCollectProvider::Entry &DevotionalCollectProvider::entryFor(const QString &dayKey)
{
    const auto found = m_entries.find(dayKey);
    if (found != m_entries.end()) {
        return found->second;
    }
    m_entries.emplace(dayKey, Entry{});
    start(dayKey);
    return m_entries.at(dayKey);
}

void DevotionalCollectProvider::start(const QString &dayKey)
{
    Entry &entry = m_entries.at(dayKey);
    const int generation = ++entry.generation;
    entry.value.loading = true;
    entry.latest = share(collectFor(&m_library, dayKey));
    whenSettled(this, entry.latest, [this, dayKey, generation] { settle(dayKey, generation); });
}

void DevotionalCollectProvider::settle(const QString &dayKey, int generation)
{
    Entry &entry = m_entries.at(dayKey);
    if (generation != entry.generation) {
        return;
    }
    entry.value.loading = false;
    // collectFor never fails; an empty settled value is a day without a collect.
    entry.value.collect = settledValue(entry.latest).value_or(std::nullopt);
    Q_EMIT changed(dayKey);
}

QCoro::Task<std::optional<DevotionalCollect>> DevotionalCollectProvider::collectFor(CollectLibrary *library, QString dayKey)
{
    const QDate date = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        co_return std::nullopt;
    }
    std::shared_ptr<const CollectBook> book;
    try {
        auto loading = library->load();
        book = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Devotional] collects not loaded: %1").arg(errorMessage(error)));
        co_return std::nullopt;
    }
    std::optional<Collect> collect = book->forDay(date);
    if (!collect) {
        co_return std::nullopt;
    }
    co_return DevotionalCollect{std::move(*collect), book->label, book->work};
}
