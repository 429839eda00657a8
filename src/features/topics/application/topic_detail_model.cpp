/*
 * Gathers what a topic's page shows and announces each change through changed. start begins
 * watching the storages and launches separate loads for letters, hymns and scripture. Each load is
 * a static coroutine that remembers the topic it was started for, checks after waiting that the
 * page still shows it, and only then writes to the shared state and raises a revision. Scan
 * results take their own path, from syncScan to runHydration. The merged scripture is worked out
 * on demand and kept until the scripture revision moves.
 */
#include "features/topics/application/topic_detail_model.h"

#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/application/topic_scan_scripture_merge.h"
#include "features/topics/domain/topic_scripture_rules.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_data_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_scan_hydration.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/async.h"
#include "utils/log.h"

namespace {

const QString kTopicDetailTag = QStringLiteral("TopicDetailModel");

// The services a page reads keep running after the page went, so they live for the process.
TopicScriptureQueries &topicDetailScriptureQueries()
{
    static TopicScriptureQueries queries;
    return queries;
}

TopicScanHydration &topicDetailScanHydration()
{
    static TopicScanHydration hydration;
    return hydration;
}

// Fills in only what the caller left out. The study store and the scan results get no default, so
// the model has to test both for null wherever it uses them.
TopicDetailModelDeps topicDetailModelDeps(TopicDetailModelDeps deps)
{
    if (!deps.letterStorage) {
        deps.letterStorage = &LetterStorageService::instance();
    }
    if (!deps.hymnStorage) {
        deps.hymnStorage = &HymnStorageService::instance();
    }
    if (!deps.letters) {
        deps.letters = [](QString id) { return TopicAssociationsService::instance().lettersForTopic(std::move(id)); };
    }
    if (!deps.hymns) {
        deps.hymns = [](QString id) { return TopicAssociationsService::instance().hymnsForTopic(std::move(id)); };
    }
    if (!deps.scripture) {
        deps.scripture = [](QString id) { return topicDetailScriptureQueries().scriptureSourcesForTopic(std::move(id)); };
    }
    if (!deps.letterLibrary) {
        deps.letterLibrary = [] { return LetterDataService::instance().loadCatalogFull(); };
    }
    if (!deps.hymnCatalogue) {
        deps.hymnCatalogue = [] { return HymnDataService::instance().loadCatalog(); };
    }
    if (!deps.scanLetters) {
        deps.scanLetters = [](QList<TopicScanContentMatch> matches) { return topicDetailScanHydration().letters(std::move(matches)); };
    }
    if (!deps.scanHymns) {
        deps.scanHymns = [](QList<TopicScanContentMatch> matches) { return topicDetailScanHydration().hymns(std::move(matches)); };
    }
    return deps;
}

QSet<QString> topicDetailMatchIds(const QList<TopicScanContentMatch> &matches)
{
    QSet<QString> ids;
    ids.reserve(matches.size());
    for (const TopicScanContentMatch &match : matches) {
        ids.insert(match.id);
    }
    return ids;
}

} // namespace

// Turns the edit's result into a navigation step: "deleted" leaves the page, and "new:t7" opens
// the page of t7, the text after the four characters of the prefix. No result, or any other text,
// gives the default step.
TopicPageStep topicPageStepAfterEdit(const std::optional<QString> &result)
{
    if (!result) {
        return {};
    }
    if (*result == QLatin1String("deleted")) {
        return {TopicPageStep::Kind::pop, QString()};
    }
    if (result->startsWith(QLatin1String("new:"))) {
        return {TopicPageStep::Kind::push, topicPageLocation(result->mid(4))};
    }
    return {};
}

TopicPageStep topicPageStepAfterScan(const std::optional<QString> &savedTopicId, const QString &thisTopicId)
{
    // A scan saved to the topic already on screen needs no navigation; its result arrives through
    // the scan store's signal.
    if (!savedTopicId || *savedTopicId == thisTopicId) {
        return {};
    }
    return {TopicPageStep::Kind::push, topicPageLocation(*savedTopicId)};
}

TopicDetailModel::TopicDetailModel(QString topicId, TopicDetailModelDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(topicDetailModelDeps(std::move(deps)))
    , m_state(new TopicDetailState(std::move(topicId), this))
{
    // Forwarding the signal is enough, because topic and passages read the store at each call and
    // keep no copy.
    if (m_deps.study) {
        connect(m_deps.study, &BibleStudyStore::changed, this, [this] { Q_EMIT changed(); });
    }
    if (m_deps.scanResults) {
        connect(m_deps.scanResults, &TopicScanResultsStore::changed, this, [this] {
            runGuarded(
                [this] {
                    syncScan();
                    Q_EMIT changed();
                },
                kTopicDetailTag);
        });
    }
    // Runs before start, so a scan result already in the store is present from the beginning, and
    // the fetch of its letters and hymns may begin here.
    syncScan();
}

TopicDetailModel::~TopicDetailModel() = default;

void TopicDetailModel::start()
{
    // A second call would register the watchers again and repeat the loads.
    if (m_started) {
        return;
    }
    m_started = true;
    QPointer<TopicDetailModel> self(this);
    // The callbacks hold a QPointer because they may fire after the model is gone. They ask for
    // topicId when they fire, so after a change of topic they reload the one now shown.
    m_state->watch(m_deps.letterStorage, m_deps.hymnStorage,
        {[self] {
             if (self) {
                 fireAndForget(runLetters(self, self->topicId()), kTopicDetailTag);
             }
         },
            [self] {
                if (self) {
                    fireAndForget(runHymns(self, self->topicId()), kTopicDetailTag);
                }
            }});
    loadAll();
}

// The three loads do not wait for each other. Each announces its own result, so the page fills in
// whatever order they finish.
void TopicDetailModel::loadAll()
{
    QPointer<TopicDetailModel> self(this);
    fireAndForget(runLetters(self, topicId()), kTopicDetailTag);
    fireAndForget(runHymns(self, topicId()), kTopicDetailTag);
    fireAndForget(runScripture(self, topicId()), kTopicDetailTag);
}

void TopicDetailModel::setTopicId(const QString &topicId)
{
    if (topicId == this->topicId()) {
        return;
    }
    // The id changes first, since syncScan and loadAll read it from the state. Loads still running
    // for the former topic fail their check from here on.
    m_state->setTopicId(topicId);
    // Both revisions are raised here because syncScan returns early when the stamps match, as when
    // neither topic has a scan; the merge cached for the former topic would then be served for the
    // new one.
    touchMaterial();
    touchScripture();
    syncScan();
    Q_EMIT changed();
    if (m_started) {
        loadAll();
    }
}

// The test a coroutine makes after a wait, before it touches the model: the model must still exist
// and still show the topic the load was started for. The null check comes first because the second
// half dereferences the pointer.
bool TopicDetailModel::current(const QPointer<TopicDetailModel> &self, const QString &topicId)
{
    return self && self->topicId() == topicId;
}

// 0 stands for no scan result, so the stamp also changes when a result appears or is removed.
qint64 TopicDetailModel::shownScanStamp() const
{
    return m_state->scanResult ? m_state->scanResult->scannedAt : 0;
}

// Takes over the stored scan result for the topic and fetches its letters and hymns only when the
// scan's time differs from the last one seen.
void TopicDetailModel::syncScan()
{
    m_state->scanResult = m_deps.scanResults ? m_deps.scanResults->resultFor(topicId()) : std::nullopt;
    const qint64 stamp = shownScanStamp();
    // The store's signal can arrive without a new scan for this topic. Stopping here keeps the
    // letters and hymns already fetched and avoids another fetch.
    if (stamp == m_state->scanStamp) {
        return;
    }
    m_state->scanStamp = stamp;
    // The former scan's cards go before the new fetch starts, so they are never combined with the
    // new result. They stay empty until runHydration lands.
    m_state->scanLetters.clear();
    m_state->scanHymns.clear();
    touchMaterial();
    touchScripture();
    const auto &result = m_state->scanResult;
    if (!result || (result->letters.isEmpty() && result->hymns.isEmpty())) {
        return;
    }
    fireAndForget(runHydration(QPointer<TopicDetailModel>(this), *result), kTopicDetailTag);
}

// Works in two stages: the tagged letters are stored and announced at once, then the letter
// library adds portraits and scripture references. The caller must pass a live model, since self
// is used before the first check.
Task<> TopicDetailModel::runLetters(QPointer<TopicDetailModel> self, QString topicId)
{
    // The function is copied into the coroutine so that it outlives the wait even if the model,
    // and m_deps with it, is destroyed meanwhile.
    auto lettersFor = self->m_deps.letters;
    auto lettersTask = lettersFor(topicId);
    QList<TopicLetterSummary> letters = co_await lettersTask;
    if (!current(self, topicId)) {
        co_return;
    }
    self->m_state->letters = std::move(letters);
    self->touchMaterial();
    Q_EMIT self->changed();

    auto library = self->m_deps.letterLibrary;
    auto libraryTask = library();
    // A failure leaves the portraits and references as they were and reaches the log of
    // uncaught errors through the caller's fireAndForget.
    const LetterLibrary loaded = co_await libraryTask;
    // Each wait needs its own check, because the topic may have changed while the library loaded.
    if (!current(self, topicId)) {
        co_return;
    }
    // applyChartRefs replaces the whole list of references, so the ids must cover the scanned
    // letters as well as the tagged ones. The letters are read from the state again, as they may
    // have been replaced during the wait.
    QSet<QString> ids = self->scanLetterIds();
    for (const TopicLetterSummary &letter : self->m_state->letters) {
        ids.insert(letter.id);
    }
    self->applyChartRefs(loaded, ids);
}

Task<> TopicDetailModel::runHymns(QPointer<TopicDetailModel> self, QString topicId)
{
    auto hymnsFor = self->m_deps.hymns;
    auto hymnsTask = hymnsFor(topicId);
    QList<TopicHymnSummary> hymns = co_await hymnsTask;
    if (!current(self, topicId)) {
        co_return;
    }
    // Read before the move, which gives the list away.
    const bool any = !hymns.isEmpty();
    self->m_state->hymns = std::move(hymns);
    self->touchMaterial();
    Q_EMIT self->changed();
    // The catalogue is fetched only when there are tagged hymns, and in a task of its own so that
    // the hymns show without waiting for it.
    if (any) {
        fireAndForget(runHymnCatalogue(self), kTopicDetailTag);
    }
}

// Unlike the library step in runLetters, this catches its own failure.
Task<> TopicDetailModel::runHymnCatalogue(QPointer<TopicDetailModel> self)
{
    auto catalogue = self->m_deps.hymnCatalogue;
    auto catalogueTask = catalogue();
    std::optional<HymnLibrary> library;
    try {
        library = co_await catalogueTask;
    } catch (const std::exception &error) {
        // The hymn cards keep their navigation form.
        debugPrint(QStringLiteral("[TopicDetailModel] hymn catalogue failed: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // The catalogue belongs to no particular topic, so it is kept even if the page has moved to
    // another one; only the model's existence matters.
    if (!self) {
        co_return;
    }
    self->m_state->hymnCatalogue = std::move(library);
    self->touchMaterial();
    Q_EMIT self->changed();
}

Task<> TopicDetailModel::runScripture(QPointer<TopicDetailModel> self, QString topicId)
{
    auto scripture = self->m_deps.scripture;
    auto scriptureTask = scripture(topicId);
    TopicScriptureSources sources = co_await scriptureTask;
    if (!current(self, topicId)) {
        co_return;
    }
    self->m_state->scripture = std::move(sources);
    self->touchScripture();
    Q_EMIT self->changed();
}

// Fetches the letters and hymns a scan matched and stores them together once both are in, so the
// page never shows one half of a scan. Portraits and references follow when there are letters.
Task<> TopicDetailModel::runHydration(QPointer<TopicDetailModel> self, TopicScanResult result)
{
    const QString topicId = self->topicId();
    auto lettersOf = self->m_deps.scanLetters;
    auto hymnsOf = self->m_deps.scanHymns;
    auto lettersTask = lettersOf(result.letters);
    QList<TopicLetterSummary> letters = co_await lettersTask;
    auto hymnsTask = hymnsOf(result.hymns);
    QList<TopicHymnSummary> hymns = co_await hymnsTask;
    // A newer scan (or another topic) took over meanwhile: its own fetch lands instead.
    const auto overtaken = [&] { return !current(self, topicId) || self->shownScanStamp() != result.scannedAt; };
    if (overtaken()) {
        co_return;
    }
    const bool anyLetters = !letters.isEmpty();
    self->m_state->scanLetters = std::move(letters);
    self->m_state->scanHymns = std::move(hymns);
    self->touchMaterial();
    self->touchScripture();
    Q_EMIT self->changed();
    if (!anyLetters) {
        co_return;
    }
    auto library = self->m_deps.letterLibrary;
    auto libraryTask = library();
    const LetterLibrary loaded = co_await libraryTask;
    if (overtaken()) {
        co_return;
    }
    QSet<QString> ids;
    // Takes the tagged letters along with the scanned ones, as applyChartRefs would otherwise drop
    // the references runLetters had stored.
    for (const TopicLetterSummary &letter : self->allLetters()) {
        ids.insert(letter.id);
    }
    self->applyChartRefs(loaded, ids);
}

// Replaces the stored references with those of the given letters, in the library's order, and
// takes the portraits of the whole library. It adds nothing to the earlier list: passing only
// newly found ids would lose the references of the others.
void TopicDetailModel::applyChartRefs(const LetterLibrary &library, const QSet<QString> &letterIds)
{
    QList<LetterScriptureRef> refs;
    for (const LetterScriptureRef &ref : library.scriptureRefs) {
        if (letterIds.contains(ref.letterId)) {
            refs.append(ref);
        }
    }
    m_state->portraits = library.portraitsByLetter;
    m_state->letterScriptureRefs = std::move(refs);
    // Both revisions move, as the references are also an input of mergedScripture.
    touchMaterial();
    touchScripture();
    Q_EMIT changed();
}

void TopicDetailModel::touchMaterial()
{
    ++m_materialRevision;
}

// mergedScripture compares this counter with the one its cache was made for. Code that changes the
// scripture, the letter references or the scan's letters has to call this, or the old merge stays
// in use.
void TopicDetailModel::touchScripture()
{
    ++m_scriptureRevision;
}

// Looks the topic up afresh and returns a copy, so an edit in the store shows at the next call.
// None means that there is no store or that it holds no topic with this id.
std::optional<Topic> TopicDetailModel::topic() const
{
    if (!m_deps.study) {
        return std::nullopt;
    }
    for (const Topic &topic : m_deps.study->currentSnapshot().topics) {
        if (topic.id == topicId()) {
            return topic;
        }
    }
    return std::nullopt;
}

QList<BiblePassage> TopicDetailModel::passages() const
{
    return m_deps.study ? m_deps.study->getPassagesForTopic(topicId()) : QList<BiblePassage>();
}

// Comes from the scan's raw matches, so the ids are known before runHydration has fetched the
// letters themselves.
QSet<QString> TopicDetailModel::scanLetterIds() const
{
    return m_state->scanResult ? topicDetailMatchIds(m_state->scanResult->letters) : QSet<QString>();
}

QSet<QString> TopicDetailModel::scanHymnIds() const
{
    return m_state->scanResult ? topicDetailMatchIds(m_state->scanResult->hymns) : QSet<QString>();
}

// Combined again at each call; a caller that needs the list more than once should keep it.
QList<TopicLetterSummary> TopicDetailModel::allLetters() const
{
    return topicMaterialWithScan(m_state->letters, m_state->scanLetters);
}

QList<TopicHymnSummary> TopicDetailModel::allHymns() const
{
    return topicMaterialWithScan(m_state->hymns, m_state->scanHymns);
}

// Merges only when the scripture revision has moved since the last merge. The reference points at
// the model's own cache, whose contents a later call may replace.
const TopicScriptureSources &TopicDetailModel::mergedScripture() const
{
    if (m_mergedFor != m_scriptureRevision) {
        m_merged = mergeScanScripture(m_state->scripture, m_state->letterScriptureRefs, m_state->scanResult, m_state->scanLetters);
        m_mergedFor = m_scriptureRevision;
        ++m_merges;
    }
    return m_merged;
}

int TopicDetailModel::scriptureCount() const
{
    return topicScriptureVerseCount(mergedScripture());
}

int TopicDetailModel::currentTabTotal() const
{
    switch (m_state->selectedTab) {
    case TopicRelatedTab::letters:
        return int(allLetters().size());
    case TopicRelatedTab::hymns:
        return int(allHymns().size());
    case TopicRelatedTab::notes:
        return int(passages().size());
    case TopicRelatedTab::scripture:
    case TopicRelatedTab::connections:
        // These tabs are not paged by cards; a total of 0 makes onScroll add nothing to them.
        return 0;
    }
    return 0;
}

int TopicDetailModel::shownCardCount() const
{
    // shownCards grows by whole pages and can pass the number of cards there are.
    return std::min(m_state->shownCards, currentTabTotal());
}

bool TopicDetailModel::scanStale() const
{
    const auto shown = topic();
    // A topic that is not in the store is never reported as stale.
    return shown && topicScanStale(*shown, m_state->scanResult);
}

// Starts the tab at its first page and arms paging, also when the tab was already selected.
void TopicDetailModel::selectTab(TopicRelatedTab tab)
{
    m_state->selectedTab = tab;
    m_state->shownCards = kPageSize;
    m_state->pagingArmed = true;
    Q_EMIT changed();
}

// Adds one page of cards when a scroll comes to rest near the end. Moving farther from the end
// than kRearmDistance arms it again. Were that distance 200 and the extent 1000, 799 would arm it,
// while a scroll ending at 800 could add a page.
void TopicDetailModel::onScroll(const TopicDetailScroll &scroll)
{
    if (scroll.pixels < scroll.maxExtent - kRearmDistance) {
        m_state->pagingArmed = true;
        return;
    }
    if (!scroll.ended || !m_state->pagingArmed || m_state->shownCards >= currentTabTotal()) {
        return;
    }
    // Disarmed before the list grows, so further scroll ends near the same spot do not add page
    // after page.
    m_state->pagingArmed = false;
    m_state->shownCards += kPageSize;
    Q_EMIT changed();
}
