/*
 * Gathers what the word-study sheet can show for one word, starting from a result already at hand
 * and adding to it as slower answers arrive. start() launches the source stream and two existence
 * checks, which finish in any order; each useful answer updates the state and emits changed(),
 * after which the view reads the queries again. Tabs are numbered over the lexicon entries first
 * and the extra pills after them, and the queries derive from that numbering. A closed flag and a
 * generation counter keep late answers from touching the state.
 */
#include "features/bible/application/word_study/word_study_sources_model.h"

#include "constants/bible_translations.h"
#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/bible/domain/word_study/word_study_texts.h"
#include "services/word_study/lexicon_service.h"
#include "utils/async.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Wraps a single lookup as a stream of one value, so Latin words take the same path as staged
// sources. A failed lookup still sends an empty list, which lets the model settle, and closing the
// sink ends the listener's loop.
Task<> feedLatinEntries(StreamSink<LexiconSources> sink, WordStudyReferenceIndex *references, QString word)
{
    QList<LexiconEntryRecord> entries;
    try {
        entries = co_await references->latinEntriesForForm(word);
    } catch (...) { }
    sink.add(LexiconSources{entries, OnlineLexiconState::none, {}});
    sink.close();
}

} // namespace

// m_selection is built from m_deps.clock, so m_deps has to be declared before it in the class. The
// defaults filled in below let the other methods use these dependencies without testing them.
WordStudySourcesModel::WordStudySourcesModel(WordStudyResult fast, QString translationId, WordStudySourcesDeps deps, QObject *parent)
    : QObject(parent)
    , m_fast(std::move(fast))
    , m_translationId(std::move(translationId))
    , m_deps(std::move(deps))
    , m_selection(m_deps.clock)
{
    if (!m_deps.references) {
        m_deps.references = &WordStudyReferenceIndex::none();
    }
    if (!m_deps.stagedSources) {
        m_deps.stagedSources = [](QString number, QStringList preferred) {
            return LexiconService::instance().lookupSourcesStaged(std::move(number), std::move(preferred));
        };
    }
    if (!m_deps.preferredSourceIds) {
        m_deps.preferredSourceIds = [] {
            QStringList ids;
            for (const LexiconSourceConfig &source : LexiconService::availableSources()) {
                ids.append(source.id);
            }
            return ids;
        };
    }
}

WordStudySourcesModel::~WordStudySourcesModel()
{
    close();
}

void WordStudySourcesModel::start()
{
    loadSources();
    fireAndForget(checkEncyclopedia(), QStringLiteral("WordStudy"));
    fireAndForget(checkDictionary(), QStringLiteral("WordStudy"));
}

// Final: m_closed is never reset, so a later loadSources() does nothing. The destructor calls this
// too, so it must bear being run twice.
void WordStudySourcesModel::close()
{
    m_closed = true;
    ++m_generation;
    if (m_stream) {
        m_stream->cancel();
        m_stream.reset();
    }
}

QString WordStudySourcesModel::language() const
{
    const BibleTranslation *translation = translationById(m_translationId.toLower());
    // An unknown translation, or one without a language, counts as English, so the dictionary
    // check always has a code to ask with.
    return translation && !translation->language.isEmpty() ? translation->language : QStringLiteral("en");
}

std::optional<ValueStream<LexiconSources>> WordStudySourcesModel::sourcesStream()
{
    // A Strong's number takes precedence over a Latin entry. With neither, there is nothing to
    // stream and the fast result stands alone.
    if (m_fast.strongNumber && !m_fast.strongNumber->isEmpty()) {
        return m_deps.stagedSources(*m_fast.strongNumber, m_deps.preferredSourceIds());
    }
    if (m_fast.lexiconEntry && m_fast.lexiconEntry->sourceId.startsWith(QLatin1String("latin-"))) {
        StreamSink<LexiconSources> sink;
        ValueStream<LexiconSources> stream = sink.stream();
        fireAndForget(feedLatinEntries(sink, m_deps.references, m_fast.word), QStringLiteral("WordStudy"));
        return stream;
    }
    return std::nullopt;
}

void WordStudySourcesModel::loadSources()
{
    if (m_closed) {
        return;
    }
    // Raising the generation makes a listener of an earlier load stop at its next value, even if
    // that value was already on its way when the stream was cancelled.
    const quint64 generation = ++m_generation;
    if (m_stream) {
        m_stream->cancel();
        m_stream.reset();
    }
    m_stream = sourcesStream();
    if (!m_stream) {
        QPointer<WordStudySourcesModel> self(this);
        // The zero timer settles from the event loop, so changed() is not emitted while start() is
        // still running. The generation test drops it if another load began in between.
        QTimer::singleShot(0, this, [self, generation] {
            if (self && !self->m_closed && self->m_generation == generation) {
                self->settleWithoutStream();
            }
        });
        return;
    }
    fireAndForget(listen(*m_stream, generation), QStringLiteral("WordStudy"));
}

Task<> WordStudySourcesModel::listen(ValueStream<LexiconSources> stream, quint64 generation)
{
    QPointer<WordStudySourcesModel> self(this);
    while (true) {
        std::optional<LexiconSources> value;
        try {
            value = co_await stream.next();
        } catch (...) {
            co_return;
        }
        // An empty value marks the end of the stream. `self` has to be tested before the members,
        // because the model may have been destroyed during the wait.
        if (!value || !self || self->m_closed || self->m_generation != generation) {
            co_return;
        }
        self->applySources(*value);
    }
}

void WordStudySourcesModel::settleWithoutStream()
{
    m_settled = true;
    Q_EMIT changed();
}

void WordStudySourcesModel::applySources(const LexiconSources &sources)
{
    if (m_closed) {
        return;
    }
    m_sources = sources;
    m_settled = true;
    // An empty update keeps the entries already shown, though it still replaces m_sources and
    // settles the model. `first` stays true until a list with entries arrives, and the source of
    // the fast result is passed along as the initial choice.
    if (!sources.entries.isEmpty()) {
        const bool first = !m_entries || m_entries->isEmpty();
        m_entries = sources.entries;
        std::optional<QString> initial;
        if (m_fast.lexiconEntry) {
            initial = m_fast.lexiconEntry->sourceId;
        }
        m_selection.apply(*m_entries, first, initial);
    }
    Q_EMIT changed();
}

Task<> WordStudySourcesModel::checkEncyclopedia()
{
    QPointer<WordStudySourcesModel> self(this);
    bool has = false;
    try {
        has = co_await m_deps.references->hasArticle(m_fast.word);
    } catch (...) { }
    // Only a positive answer changes anything; a "no" and a failure both leave the pill out
    // without a signal.
    if (has && self && !self->m_closed) {
        self->m_hasEncyclopedia = true;
        Q_EMIT self->changed();
    }
}

Task<> WordStudySourcesModel::checkDictionary()
{
    QPointer<WordStudySourcesModel> self(this);
    bool has = false;
    try {
        has = co_await m_deps.references->hasEntry(language(), m_fast.word);
    } catch (...) { }
    if (has && self && !self->m_closed) {
        self->m_hasDictionary = true;
        Q_EMIT self->changed();
    }
}

void WordStudySourcesModel::selectSource(int index)
{
    m_selection.selectIndex(index, entryList(), extraPills());
    Q_EMIT changed();
}

// The order is fixed, whichever check finishes first. With two entries, the dictionary alone has
// index 2 and moves to 3 once the encyclopedia appears, so an index should not be kept across
// changed().
QStringList WordStudySourcesModel::extraPills() const
{
    QStringList labels;
    if (m_hasEncyclopedia) {
        labels.append(kEncyclopedia);
    }
    if (m_hasDictionary) {
        labels.append(kDictionary);
    }
    return labels;
}

int WordStudySourcesModel::selected() const
{
    return m_selection.indexIn(entryList(), extraPills());
}

std::optional<LexiconEntryRecord> WordStudySourcesModel::currentEntry() const
{
    if (m_entries && !m_entries->isEmpty()) {
        // An extra pill lies past the entries, so the clamp gives the last entry: with three
        // entries and index 3, entry 2 is returned. Before any entries arrive, the fast result's
        // entry is used.
        return m_entries->at(std::clamp(selected(), 0, int(m_entries->size()) - 1));
    }
    return m_fast.lexiconEntry;
}

std::optional<QString> WordStudySourcesModel::extraSelected() const
{
    // While the entry list is empty, index 0 would fall on the first extra, so none is reported
    // until the sources have settled.
    if (!m_settled) {
        return std::nullopt;
    }
    const QStringList extras = extraPills();
    // With three entries and both extras, index 4 gives 1, the dictionary; index 2 gives -1, a
    // lexicon entry.
    const int i = selected() - int(entryList().size());
    if (i >= 0 && i < extras.size()) {
        return extras.at(i);
    }
    return std::nullopt;
}

bool WordStudySourcesModel::multiSource() const
{
    return entryList().size() + extraPills().size() > 1;
}

bool WordStudySourcesModel::hasDefinition() const
{
    const std::optional<LexiconEntryRecord> entry = currentEntry();
    return entry && entry->definition && !entry->definition->isEmpty();
}

bool WordStudySourcesModel::latin() const
{
    const std::optional<LexiconEntryRecord> entry = currentEntry();
    return entry && entry->sourceId.startsWith(QLatin1String("latin-"));
}

std::optional<QString> WordStudySourcesModel::pageKey() const
{
    return LexiconExplorerService::routeForWordStudy(latin(), m_fast.strongNumber);
}

// The order of the appends is the order of the returned list. Everything is worked out from
// current state, so call it again after each changed().
QList<WordStudySection> WordStudySourcesModel::sections(bool split) const
{
    QList<WordStudySection> list;
    // The header depends on the fast result and not on the selected entry, so switching tabs does
    // not swap it.
    const bool lexiconHeader = m_fast.lexiconEntry && m_fast.lexiconEntry->lemma && !m_fast.lexiconEntry->lemma->trimmed().isEmpty();
    list.append(lexiconHeader ? WordStudySection::lexiconHeader : WordStudySection::resultHeader);
    if (wordStudyAnchorCalloutNeeded(m_fast.sourceId, m_fast.xSrc, m_fast.alignmentOutcome, m_translationId)) {
        list.append(WordStudySection::anchorCallout);
    }
    const bool multi = multiSource();
    const std::optional<QString> key = pageKey();
    if (multi || hasDefinition() || key) {
        list.append(WordStudySection::divider);
    }
    if (multi && !split) {
        list.append(WordStudySection::pills);
    }
    // Both conditions are needed: sources named as unavailable, and an online state that says the
    // lookup was skipped offline or failed.
    if (!m_sources.unavailableSources.isEmpty()
        && (m_sources.onlineState == OnlineLexiconState::skippedOffline || m_sources.onlineState == OnlineLexiconState::failed)) {
        list.append(WordStudySection::onlineNotice);
    }
    // At most one of these three is added; a selected extra takes the place of the definition.
    if (isbeSelected()) {
        list.append(WordStudySection::encyclopedia);
    } else if (dictionarySelected()) {
        list.append(WordStudySection::dictionary);
    } else if (hasDefinition()) {
        list.append(WordStudySection::definition);
    }
    if (key) {
        list.append(WordStudySection::history);
    }
    if (m_fast.strongNumber && !m_fast.strongNumber->isEmpty()) {
        list.append(WordStudySection::renderings);
    } else if (latin()) {
        list.append(WordStudySection::latinForms);
    }
    // Because currentEntry() clamps, these two sections also appear while an extra pill is
    // selected, and then belong to the last entry.
    if (currentEntry()) {
        list.append(WordStudySection::usageEtymology);
        list.append(WordStudySection::footer);
    }
    return list;
}
