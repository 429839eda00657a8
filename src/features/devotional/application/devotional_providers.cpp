/*
 * Turns stores and data services into values that screens can read at once and follow through
 * `changed` signals. The small providers narrow a broad store signal to the one value the
 * devotional needs, and the plan provider watches them together with the stores. Values per day or
 * verse start on the first read of their key, run as coroutines and are published when they
 * settle. The plan and collect providers keep their own entries with a generation number, so that
 * a late result cannot replace a newer one. The commentary, quote and hymn providers hand that
 * bookkeeping to `m_family` and supply only the computation.
 */
#include "features/devotional/application/devotional_providers.h"

#include "constants/bible_translations.h"
#include "features/devotional/application/devotional_commentary_rules.h"
#include "features/devotional/application/devotional_letter_hymn_rules.h"
#include "features/devotional/application/devotional_plan_builder.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_of_the_day_service.h"
#include "services/preferences/widget_preferences_store.h"
#include "services/study/bible_study_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QMetaObject>

// The id is worked out at construction, so it can be read before the first signal. Later signals
// compare the derived id, not the reader's own: going from one translation without the whole canon
// to another stays at "kjv" and emits nothing.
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
    // An id the table does not know gives a null pointer, which falls to "kjv" just as a partial
    // canon does.
    const BibleTranslation *translation = translationById(readerTranslationId);
    return translation && translation->wholeCanon ? readerTranslationId : QStringLiteral("kjv");
}

DevotionalLanguageProvider::DevotionalLanguageProvider(DevotionalProfileStore &profiles, QObject *parent)
    : QObject(parent)
    , m_profiles(profiles)
    , m_language(StudyLanguage::fromCode(profiles.profile().language))
{
    connect(&m_profiles, &DevotionalProfileStore::changed, this, [this] {
        // Compared after mapping, so two stored codes that stand for the same study language cause
        // no signal.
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
    // `m_load` is never cleared, so later calls share the same future. That includes a failed one:
    // the load is not tried again.
    if (!m_load) {
        m_load = share(m_letters.loadCatalogFull());
        whenSettled(this, *m_load, [this] { Q_EMIT changed(); });
    }
    return *m_load;
}

std::optional<LetterLibrary> LetterFullCatalogProvider::current() const
{
    // Does not start a load, unlike `value`, so callers can look without causing work.
    return m_load ? settledValue(*m_load) : std::nullopt;
}

bool LetterFullCatalogProvider::hasValue() const
{
    return m_load && m_load->isReady() && !m_load->hasError();
}

bool DevotionalPlanProvider::Inputs::operator==(const Inputs &other) const
{
    // Written out by hand: a field added to `Inputs` must be added here too, or a change in it
    // will not rebuild any plan.
    return translationId == other.translationId && catechismSourceId == other.catechismSourceId
        && confessionSourceId == other.confessionSourceId && profile == other.profile && language == other.language
        && activeBookId == other.activeBookId && fullLetters == other.fullLetters;
}

// The first four dependencies are dereferenced unchecked and must be set; the others fall back to
// the process's instances. All are held by reference and have to outlive the provider.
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
    // Together with the line above, this replaces whatever the caller put in those two fields of
    // `sources`. Otherwise a chapter could be read from a store whose changes do not reach this
    // provider.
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
    // Has to come before `start`, which dereferences `m_inputs`. It happens once, on the first
    // key, so a provider nobody reads connects to nothing and loads no letters.
    if (!m_inputs) {
        watchInputs();
    }
    const Key key{dayKey, level};
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        // Entries are added here and never erased, so the `at` lookups in `start` and `settle`
        // always find their key, and the returned reference stays valid as the map grows.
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
    // In other modes the book stays empty, so switching the active book compares as equal there
    // and builds nothing.
    if (inputs.profile.readingMode == ScriptureReadingMode::canonical) {
        inputs.activeBookId = m_readingPlan.activeBookId().value_or(QString());
    }
    // Only the fact of arrival counts. It turns from false to true at most once; a failed load
    // leaves it false and so causes no rebuild.
    inputs.fullLetters = m_fullLetters.hasValue();
    return inputs;
}

void DevotionalPlanProvider::watchInputs()
{
    // Taken before the connections are made, so that the first signal has a state to be compared
    // with.
    m_inputs = currentInputs();
    // One handler serves all six signals: it reads every input afresh, so it need not know who
    // sent the signal.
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
    // Stored even when a rebuild is already queued. If the profile changes and then the language,
    // the first call queues the rebuild and the second only updates `m_inputs`; the single rebuild
    // then reads both.
    m_inputs = std::move(inputs);
    // Several stores tell of one change in turn (the profile, then its language): the keys
    // are built again once, after all of them.
    if (m_rebuildQueued || m_entries.empty()) {
        return;
    }
    m_rebuildQueued = true;
    // Queued on this object, so it runs from the event loop after the current signal handlers, and
    // Qt drops it if the provider is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the rebuild, so a change that comes in while it runs can queue
            // another.
            m_rebuildQueued = false;
            runGuarded([this] { rebuildAll(); }, QStringLiteral("DevotionalPlanProvider"));
        },
        Qt::QueuedConnection);
}

void DevotionalPlanProvider::rebuildAll()
{
    // `start` changes entries in place and adds or removes no key, which keeps this iteration
    // valid.
    for (const auto &[key, entry] : m_entries) {
        start(key);
    }
}

void DevotionalPlanProvider::start(const Key &key)
{
    Entry &entry = m_entries.at(key);
    // Numbers the builds of one key. If build 3 is still running when an input changes, build 4
    // starts; when 3 ends, its number no longer matches the entry's and `settle` ignores it.
    const int generation = ++entry.generation;
    // Only the flag changes here; the earlier steps or failure stay readable until the new build
    // settles.
    entry.value.loading = true;
    // `compute` takes its arguments by value, so a later change of `m_inputs` does not reach into
    // a build that is already running.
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
    // A successful build that has no steps still holds an empty list, so it is told apart from a
    // failure, which holds no value.
    if (const std::optional<QList<DevotionalStep>> steps = settledValue(entry.latest)) {
        entry.value.steps = *steps;
        entry.value.failure.reset();
    } else {
        // Kept as the message when the stored exception is not a `std::exception` and so has no
        // text to read.
        QString failure = QStringLiteral("The devotional plan could not be built");
        try {
            std::rethrow_exception(entry.latest.state()->error);
        } catch (const std::exception &error) {
            failure = errorMessage(error);
        } catch (...) { }
        debugPrint(QStringLiteral("[Devotional] plan of %1 level %2 failed: %3").arg(key.first).arg(key.second).arg(failure));
        // A failed rebuild drops the earlier steps too, so after settling a value holds either
        // steps or a failure, not both.
        entry.value.steps.reset();
        entry.value.failure = failure;
    }
    Q_EMIT changed(key.first, key.second);
}

Task<QList<DevotionalStep>> DevotionalPlanProvider::compute(QString dayKey, int level, Inputs inputs)
{
    // The three start together; the hymns and letters are only warmed for the walk.
    auto chapter = share(resolveCanonicalChapter(
        dayKey, level, inputs.profile.rovoderPlanStartDate(), inputs.profile.readingMode, inputs.profile.weeklyPlanStartDate(), m_sources));
    auto hymns = share(warmHymns());
    auto letters = share(warmLetters());
    // An error in resolving the chapter comes out of this await and fails the build. The two
    // warm-ups catch standard exceptions themselves, so their awaits serve to hold the builder
    // back until they are done.
    const std::optional<PlanReading> resolved = co_await chapter;
    co_await hymns;
    co_await letters;
    // A key that is no date ends as the plan's failure, with the message below shown in its value.
    const std::optional<QDate> date = parseDevotionalDateKey(dayKey);
    if (!date) {
        throw ArgumentError(QStringLiteral("Invalid day key: ") + dayKey);
    }
    // The day is passed as local midnight, matching the builder, which reads the date in local
    // time.
    auto building = m_builder.build(
        resolved, inputs.catechismSourceId, level, QDateTime(*date, QTime(0, 0)), inputs.profile, inputs.translationId, inputs.language);
    co_return co_await building;
}

Task<> DevotionalPlanProvider::warmHymns()
{
    // A damaged installed hymnal must not cost the day its steps.
    try {
        auto loading = m_hymns.load();
        co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Devotional] plan warm-up failed: ") + errorMessage(error));
    }
}

Task<> DevotionalPlanProvider::warmLetters()
{
    // The full catalogue already in memory makes loading the installed letters needless.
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
    // Restarts the kept keys in place; a day nobody has asked for is not read.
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
    // The entry must exist before `start`, which looks it up with `at`.
    m_entries.emplace(dayKey, Entry{});
    start(dayKey);
    return m_entries.at(dayKey);
}

void DevotionalCollectProvider::start(const QString &dayKey)
{
    Entry &entry = m_entries.at(dayKey);
    // Two quick calls of `refresh` leave two reads running; only the one with the latest number
    // may publish.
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

Task<std::optional<DevotionalCollect>> DevotionalCollectProvider::collectFor(CollectLibrary *library, QString dayKey)
{
    // The format is strict and the date must exist: "2025-02-30" is invalid and gives no collect,
    // without touching the library.
    const QDate date = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        co_return std::nullopt;
    }
    // Shared ownership keeps the book alive while the collect, label and work name are taken from
    // it.
    std::shared_ptr<const CollectBook> book;
    try {
        auto loading = library->load();
        book = co_await loading;
    } catch (const std::exception &error) {
        // The failure is only logged. To the reader, such a day looks like one the book has no
        // collect for.
        debugPrint(QStringLiteral("[Devotional] collects not loaded: %1").arg(errorMessage(error)));
        co_return std::nullopt;
    }
    std::optional<Collect> collect = book->forDay(date);
    if (!collect) {
        co_return std::nullopt;
    }
    co_return DevotionalCollect{std::move(*collect), book->label, book->work};
}

namespace {

// The noon of a day key's date, which every day pick reads its local date from; none for
// a key that is no date.
std::optional<QDateTime> walkDayMoment(const QString &dayKey)
{
    const QDate date = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    // Some time zones skip midnight when the clocks go forward; noon keeps the moment well inside
    // the intended date.
    return QDateTime(date, QTime(12, 0));
}

} // namespace

// ---- DevotionalCommentaryProvider ----

DevotionalCommentaryProvider::DevotionalCommentaryProvider(DevotionalCommentaryProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_family(
          this, [this](Key key) { return compute(std::move(key)); }, [this](const Key &key) { Q_EMIT changed(anchorOf(key)); })
{
    // The lambdas given to `m_family` read `m_deps` only when a key is worked out, so filling in
    // the defaults after the family is constructed is early enough.
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.catalog) {
        // The service is looked up when the call is made, not when the provider is constructed.
        m_deps.catalog = [](QString bookName, QString bookId, int chapter, int verse) {
            return CommentaryCatalogService::instance().catalogCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
        };
    }
    if (m_deps.translation) {
        // Book names and the index belong to the translation, so every kept key depends on it.
        connect(m_deps.translation, &DevotionalTranslationIdProvider::changed, this, [this] { m_family.recomputeAll(); });
    }
    if (m_deps.study) {
        connect(m_deps.study, &BibleStudyStore::changed, this, &DevotionalCommentaryProvider::studyChanged);
    }
}

const DevotionalCommentaryValue &DevotionalCommentaryProvider::value(const DevotionalWalkAnchor &anchor)
{
    // The key is made of these three fields alone, and `anchorOf` builds the signal's anchor back
    // from them.
    return m_family.value(Key{anchor.bookId, anchor.chapter, anchor.verse});
}

SharedFuture<std::optional<DevotionalWalkCommentary>> DevotionalCommentaryProvider::commentary(const DevotionalWalkAnchor &anchor)
{
    return m_family.latest(Key{anchor.bookId, anchor.chapter, anchor.verse});
}

DevotionalWalkAnchor DevotionalCommentaryProvider::anchorOf(const Key &key)
{
    return DevotionalWalkAnchor{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
}

// Must find the book and count the entries as `compute` does. If the two differed, unchanged keys
// would look moved on every study signal. Without a study store, both use the pair (true, 0).
std::optional<DevotionalCommentaryProvider::StudyPair> DevotionalCommentaryProvider::studyPairOf(const Key &key) const
{
    if (!m_deps.study) {
        return StudyPair{true, 0};
    }
    std::optional<BibleBookMeta> book;
    try {
        book = devotionalCommentaryBook(m_deps.text->getBibleIndex(m_deps.translation->translationId()), std::get<0>(key));
    } catch (const std::exception &) {
        // The translation's index is not loaded: the key fails when it is worked out.
    }
    if (!book) {
        // No pair is unequal to any kept pair, so a key that once had its book is worked out
        // again.
        return std::nullopt;
    }
    return StudyPair{
        m_deps.study->commentariesHydrated(), m_deps.study->getCommentariesForVerse(book->name, std::get<1>(key), std::get<2>(key)).size()};
}

void DevotionalCommentaryProvider::studyChanged()
{
    // Only a key whose (loaded, count) pair moved is worked out again; the store notifies
    // on every change of the user's study data.
    QList<Key> moved;
    // The keys are collected first and recomputed afterwards, so the family is not changed while
    // it is being walked. A key without a kept pair has not got as far as reading the study store
    // and is passed over.
    m_family.forEachKey([&](const Key &key) {
        const auto kept = m_pairs.find(key);
        if (kept != m_pairs.end() && studyPairOf(key) != std::optional<StudyPair>(kept->second)) {
            moved.append(key);
        }
    });
    for (const Key &key : moved) {
        m_family.recompute(key);
    }
}

Task<std::optional<DevotionalWalkCommentary>> DevotionalCommentaryProvider::compute(Key key)
{
    const auto &[bookId, chapter, verse] = key;
    const QString translationId = m_deps.translation ? m_deps.translation->translationId() : QStringLiteral("kjv");
    // Throws while the translation's index is not loaded: the key fails.
    const BibleIndex &index = m_deps.text->getBibleIndex(translationId);
    const std::optional<BibleBookMeta> book = devotionalCommentaryBook(index, bookId);
    if (!book) {
        throw StateError(QStringLiteral("No books in the index of ") + translationId);
    }
    const QString citation = book->name + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
    // Without a study store there is nothing to wait for, so the key counts as loaded and goes on
    // to the catalogue.
    const bool hydrated = !m_deps.study || m_deps.study->commentariesHydrated();
    const QList<CommentaryEntry> installed
        = m_deps.study ? m_deps.study->getCommentariesForVerse(book->name, chapter, verse) : QList<CommentaryEntry>{};
    // Recorded before the catalogue is awaited, so a study change during the wait is compared with
    // what this try saw. A key kept as (false, 0) moves to (true, 0) once loading ends, even with
    // no entry on the verse, and that new try asks the catalogue.
    m_pairs[key] = StudyPair{hydrated, installed.size()};
    if (!installed.isEmpty()) {
        co_return DevotionalWalkCommentary{citation, installed.first()};
    }
    // An installed entry may still turn up and would take precedence, so the catalogue is not
    // asked yet.
    if (!hydrated) {
        co_return std::nullopt;
    }
    QList<CommentaryEntry> hosted;
    try {
        auto asking = m_deps.catalog(book->name, book->id, chapter, verse);
        hosted = co_await asking;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Devotional] walk commentary not fetched: ") + errorMessage(error));
        // A failed fetch settles as no commentary, not as an error, and stays so until the key is
        // worked out again.
        co_return std::nullopt;
    }
    if (hosted.isEmpty()) {
        co_return std::nullopt;
    }
    co_return DevotionalWalkCommentary{citation, hosted.first()};
}

// ---- DevotionalQuoteProvider ----

DevotionalQuoteProvider::DevotionalQuoteProvider(DevotionalQuoteProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_family(
          this, [this](QString dayKey) { return compute(std::move(dayKey)); }, [this](const QString &dayKey) { Q_EMIT changed(dayKey); })
{
    // Only loaders the caller left empty are replaced, so one can be supplied without the other.
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = [] { return LetterDataService::instance().loadCatalog(); };
    }
    if (!m_deps.loadBody) {
        m_deps.loadBody = [](Letter letter) { return LetterDataService::instance().loadBody(std::move(letter)); };
    }
}

const DevotionalQuoteValue &DevotionalQuoteProvider::value(const QString &dayKey)
{
    return m_family.value(dayKey);
}

SharedFuture<std::optional<DevotionalWalkQuote>> DevotionalQuoteProvider::quote(const QString &dayKey)
{
    return m_family.latest(dayKey);
}

void DevotionalQuoteProvider::refresh()
{
    m_family.recomputeAll();
}

Task<std::optional<DevotionalWalkQuote>> DevotionalQuoteProvider::compute(QString dayKey)
{
    // A key that is no date is answered before anything is loaded.
    const std::optional<QDateTime> moment = walkDayMoment(dayKey);
    if (!moment) {
        co_return std::nullopt;
    }
    // Takes the full catalogue only if it is already there and does not wait for it. Its later
    // arrival is not watched here: a quote picked from the installed letters stays until
    // `refresh`.
    std::optional<LetterLibrary> catalogue = m_deps.fullLetters ? m_deps.fullLetters->current() : std::nullopt;
    if (!catalogue) {
        auto loading = m_deps.loadCatalog();
        catalogue = co_await loading;
    }
    const std::optional<Letter> letter = LetterOfTheDayService::instance().letterForDay(catalogue->letters, *moment);
    if (!letter) {
        co_return std::nullopt;
    }
    // Errors from either loader are not caught here and fail the key; a body that is simply absent
    // gives no quote.
    auto reading = m_deps.loadBody(*letter);
    const std::optional<LetterBody> body = co_await reading;
    if (!body) {
        co_return std::nullopt;
    }
    std::optional<QString> text = devotionalPullQuote(devotionalLetterParagraphs(*body));
    if (!text) {
        co_return std::nullopt;
    }
    // The portrait comes from the same catalogue the letter was picked from, so the two belong
    // together.
    co_return DevotionalWalkQuote{*letter, catalogue->portraitPathForLetter(letter->id), std::move(*text)};
}

// ---- DevotionalDayHymnProvider ----

DevotionalDayHymnProvider::DevotionalDayHymnProvider(DevotionalDayHymnProviderDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_family(
          this, [this](QString dayKey) { return compute(std::move(dayKey)); }, [this](const QString &dayKey) { Q_EMIT changed(dayKey); })
{
    // Filled in after `m_family` is constructed, which works because `compute` reads the loaders
    // only when a key is asked for.
    if (!m_deps.load) {
        m_deps.load = [] { return HymnDataService::instance().load(); };
    }
    if (!m_deps.loadCatalog) {
        m_deps.loadCatalog = [] { return HymnDataService::instance().loadCatalog(); };
    }
}

const DevotionalDayHymnValue &DevotionalDayHymnProvider::value(const QString &dayKey)
{
    return m_family.value(dayKey);
}

SharedFuture<std::optional<DevotionalWalkHymn>> DevotionalDayHymnProvider::hymn(const QString &dayKey)
{
    return m_family.latest(dayKey);
}

void DevotionalDayHymnProvider::refresh()
{
    m_family.recomputeAll();
}

Task<std::optional<DevotionalWalkHymn>> DevotionalDayHymnProvider::compute(QString dayKey)
{
    const std::optional<QDateTime> moment = walkDayMoment(dayKey);
    if (!moment) {
        co_return std::nullopt;
    }
    const HymnOfTheDayService &picker = HymnOfTheDayService::instance();
    auto loading = m_deps.load();
    const HymnLibrary installed = co_await loading;
    // The catalogue is loaded only when the installed hymns give no pick. An error in loading the
    // installed library ends the try before that, so it does not lead to the catalogue.
    if (std::optional<Hymn> hymn = picker.hymnForDay(installed.hymns, *moment)) {
        co_return DevotionalWalkHymn{*hymn, installed.traditionsFor(hymn->id)};
    }
    auto cataloguing = m_deps.loadCatalog();
    const HymnLibrary catalogue = co_await cataloguing;
    // The same moment and picker are used on the catalogue's hymns, and the traditions are read
    // from the catalogue as well, since the installed library did not supply this hymn.
    if (std::optional<Hymn> hymn = picker.hymnForDay(catalogue.hymns, *moment)) {
        co_return DevotionalWalkHymn{*hymn, catalogue.traditionsFor(hymn->id)};
    }
    co_return std::nullopt;
}
