/*
 * Runs one multi-reference synthesis for a view: it reads the source and then each reference,
 * passes the texts to the service, and keeps previews, result or failure in m_state, announcing
 * changes through changed(). load and save do their first step on the object and then hand over to
 * static coroutines that own copies of the arguments and a QPointer, so awaited work can outlast
 * the object. The order of the deduplicated references ties everything together: the texts share
 * their index, and the numbers in a highlight's refs are that index plus one. The finished result
 * then feeds the spokes, the map, the activity entry and the saved blocks.
 */
#include "features/study/application/analysis/multi_reference_weight_load.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/analysis_orbit_graph.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "features/study/application/cross_reference_resolver.h"
#include "services/bible/bible_text_source.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/network/network_errors.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kMrLogTag = QStringLiteral("[MultiReferenceWeightView]");

// "1 John 4:8" → "1 John": the last run of blanks, digits and ":" with all after it gone.
QString mrActivityBookLabel(const QString &label)
{
    // The greedy first group reaches for the last blank-digits-colon run, and the colon is
    // required, so the "1" of "1 John 4:8" survives. A label without such a run, such as "Jude 5",
    // is kept whole.
    static const QRegularExpression lastTail(QStringLiteral(R"(^(.*)\s+\d+:.*$)"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = lastTail.match(label);
    return (match.hasMatch() ? match.captured(1) : label).trimmed();
}

// An id the resolver does not know is passed on unchanged, so the caller still has a book to ask
// for.
QString mrBookFor(const QString &bookId, const BibleTextSource *text)
{
    return resolveCrossRefBookId(bookId, text).value_or(bookId);
}

ReferenceHighlight mrSourcePhrase(const SourceMultiHighlight &highlight)
{
    return ReferenceHighlight{highlight.text, highlight.dimension};
}

// The strings and the input are taken by value because they must survive the suspension; `text`
// and `scheduler` are plain pointers and must outlive the task. Read errors end here in the
// fallback, so one unreadable reference does not stop the synthesis.
Task<QString> mrReadRefText(
    BibleTextSource *text, Scheduler *scheduler, QString requestedTranslation, MultiRefInput input, QString analysisTranslation)
{
    // The caller's text is in the requested translation, so it may stand in only when that
    // translation is AI-eligible; otherwise the reference goes on with an empty text.
    const QString fallback = isAiEligibleTranslation(requestedTranslation) ? input.text : QString();
    if (input.bookId.isEmpty()) {
        co_return fallback;
    }
    QString read;
    try {
        const QString book = mrBookFor(input.bookId, text);
        // The maximum turns a missing end into a single verse: verse 16 with end 0 reads 16 to 16.
        auto range = text->getVerseRange(book, input.chapter, input.verse, std::max(input.verse, input.verseEnd), analysisTranslation);
        const std::optional<QString> raw = co_await withTimeout(*scheduler, MultiReferenceWeightLoad::kTextLimit, std::move(range));
        if (raw) {
            read = WordStudyService::cleanUsfmVerseText(*raw);
        }
    } catch (const std::exception &error) {
        debugPrint(kMrLogTag + QStringLiteral(" reference text unread: ") + QString::fromUtf8(error.what()));
    }
    // A passage that was read but is empty after cleaning also takes the fallback.
    co_return read.isEmpty() ? fallback : read;
}

} // namespace

// "1_John", chapter 4, verse 8, end 8 gives "1-john|4|8|8". The end verse goes in as given, so the
// same verse with end 0 has another key.
std::optional<QString> multiRefLocationKey(const MultiRefInput &input)
{
    if (input.bookId.isEmpty()) {
        return std::nullopt;
    }
    static const QRegularExpression blanks(QStringLiteral(R"([\s_]+)"));
    QString book = input.bookId.toLower();
    book.replace(blanks, QStringLiteral("-"));
    return book + u'|' + QString::number(input.chapter) + u'|' + QString::number(input.verse) + u'|' + QString::number(input.verseEnd);
}

// Each input is compared with the kept ones only, and the first of a group wins along with its
// text and type. `keptKeys` grows in step with `kept`, so one index serves both.
QList<MultiRefInput> uniqueMultiRefInputs(const QList<MultiRefInput> &refs)
{
    QList<MultiRefInput> kept;
    QList<std::optional<QString>> keptKeys;
    for (const MultiRefInput &ref : refs) {
        const std::optional<QString> key = multiRefLocationKey(ref);
        bool repeat = false;
        for (qsizetype i = 0; i < kept.size() && !repeat; ++i) {
            // The test on `key` matters: two inputs without a book id both have no key, and
            // comparing those alone would call them equal and drop the second.
            repeat = sameRefLabel(kept[i].label, ref.label) || (key && keptKeys[i] == key);
        }
        if (!repeat) {
            kept.append(ref);
            keptKeys.append(key);
        }
    }
    return kept;
}

MrTab mrTabAt(int index)
{
    switch (index) {
    case 0:
        return MrTab::synthesis;
    case 1:
        return MrTab::references;
    case 3:
        return MrTab::map;
    case 4:
        return MrTab::voices;
    default:
        return MrTab::evidence;
    }
}

QStringList mrLoadingStages(int inputs)
{
    return {QStringLiteral("Reading the passages…"), QStringLiteral("Comparing all %1 references…").arg(inputs),
        QStringLiteral("Weighing the dimensions…"), QStringLiteral("Synthesizing the aggregate reading…")};
}

// The pointer leads into `weight` and is good only while that object lives and its references stay
// unchanged. Only sameRefLabel is used, so an entry "John 3:16" is not found for "John 3:16-18";
// the looser match by opening is not tried here.
const PerReference *mrEntryFor(const MultiReferenceWeight *weight, const QString &label)
{
    if (!weight) {
        return nullptr;
    }
    for (const PerReference &entry : weight->references) {
        if (sameRefLabel(entry.ref, label)) {
            return &entry;
        }
    }
    return nullptr;
}

QList<ReferenceHighlight> mrRefHighlights(const MultiReferenceWeight *weight, const QString &label)
{
    const PerReference *entry = mrEntryFor(weight, label);
    return entry ? entry->targetHighlights : QList<ReferenceHighlight>();
}

// The number counts from 1, as in the refs: with 2, a phrase with refs 1 and 2 stays and one with
// refs 1 and 3 goes.
QList<ReferenceHighlight> mrSourceHighlights(const MultiReferenceWeight &weight, std::optional<int> highlightBy)
{
    QList<ReferenceHighlight> out;
    for (const SourceMultiHighlight &highlight : weight.sourceHighlights) {
        if (!highlightBy || highlight.refs.contains(*highlightBy)) {
            out.append(mrSourcePhrase(highlight));
        }
    }
    return out;
}

// With three entries, 5 gives the last one and -1 the first. The empty case must leave first,
// since the upper bound would be -1, below the lower one, which std::clamp does not allow. The
// pointer leads into `weight`.
const PerReference *mrClampedEntry(const MultiReferenceWeight &weight, int focused)
{
    if (weight.references.isEmpty()) {
        return nullptr;
    }
    return &weight.references[std::clamp<qsizetype>(focused, 0, weight.references.size() - 1)];
}

// Up to three spokes share the lower bound of 126, four give 168, five give 210, and six or more
// stay at 252.
double mrHubBoxHeight(int spokes)
{
    return std::clamp(spokes * 42.0, 126.0, 252.0);
}

// Prepares the arguments and dependencies but starts nothing; the owner has to call load().
MultiReferenceWeightLoad::MultiReferenceWeightLoad(MultiReferenceWeightArgs args, MultiReferenceWeightLoadDeps deps, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_deps(std::move(deps))
{
    // Done before anything is read, because every later index and highlight number counts in this
    // shortened list.
    m_args.refs = uniqueMultiRefInputs(m_args.refs);
    // Each dependency left out is replaced by the app's own, so the code below uses these pointers
    // unchecked. `save` and `prefetchVoices` get no default and are tested where they are called.
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    if (!m_deps.service) {
        m_deps.service = &MultiReferenceWeightService::instance();
    }
    if (!m_deps.activity) {
        m_deps.activity = &AnalysisActivityStore::instance();
    }
    if (!m_deps.scheduler) {
        m_deps.scheduler = &Scheduler::system();
    }
    if (!m_deps.reviewMoment) {
        m_deps.reviewMoment
            = [] { fireAndForget(AppReviewService::instance().recordDelight(AppReviewTrigger::multiReferenceSynthesis), kMrLogTag); };
    }
}

MultiReferenceWeightLoad::~MultiReferenceWeightLoad() = default;

Scheduler &MultiReferenceWeightLoad::scheduler() const
{
    return *m_deps.scheduler;
}

// Like the two setters below, it signals only a real change, so a handler that writes the same
// value back does not set off another round.
void MultiReferenceWeightLoad::setTab(int tab)
{
    if (tab != m_tab) {
        m_tab = tab;
        Q_EMIT changed();
    }
}

void MultiReferenceWeightLoad::setHighlightBy(std::optional<int> highlightBy)
{
    if (highlightBy != m_highlightBy) {
        m_highlightBy = highlightBy;
        Q_EMIT changed();
    }
}

// The index is stored unchecked; mrClampedEntry holds it to the entries when it is used.
void MultiReferenceWeightLoad::setFocusedReference(int index)
{
    if (index != m_focused) {
        m_focused = index;
        Q_EMIT changed();
    }
}

// The task works on copies and on the dependency pointers, not on this object, so it may finish
// after the object is gone.
Task<QString> MultiReferenceWeightLoad::loadRefText(MultiRefInput input, QString analysisTranslation)
{
    return mrReadRefText(m_deps.text, m_deps.scheduler, m_args.translationId, std::move(input), std::move(analysisTranslation));
}

// An ordinary function rather than a coroutine: the loading state is set and announced during the
// call itself, before any text is read.
Task<> MultiReferenceWeightLoad::load()
{
    m_state.begin();
    Q_EMIT changed();
    return runLoad(QPointer<MultiReferenceWeightLoad>(this), m_deps, m_args);
}

// Being static, it reaches the object only through `self`, which may turn null during any await.
// Its parameters are copies held for as long as the coroutine runs, so the reads and the request
// do not depend on the object's members.
Task<> MultiReferenceWeightLoad::runLoad(
    QPointer<MultiReferenceWeightLoad> self, MultiReferenceWeightLoadDeps deps, MultiReferenceWeightArgs args)
{
    try {
        const QString analysis = resolveAnalysisTranslation(args.translationId);
        auto sourceRead = deps.text->getVerseRange(
            args.sourceBookId, args.sourceChapter, args.sourceVerse, std::max(args.sourceVerse, args.sourceVerseEnd), analysis);
        const std::optional<QString> sourceRaw = co_await withTimeout(*deps.scheduler, kTextLimit, std::move(sourceRead));
        if (!sourceRaw) {
            throw TimeoutError(QStringLiteral("Reading the source passage"), kTextLimit);
        }
        const QString sourceText = WordStudyService::cleanUsfmVerseText(*sourceRaw);
        QStringList texts;
        // The reads run one after another, each under its own limit, so a source and four
        // references can take up to 50 seconds in the worst case. Each turn appends exactly one
        // text, possibly empty, which keeps `texts` in step with args.refs.
        for (const MultiRefInput &input : args.refs) {
            auto read = mrReadRefText(deps.text, deps.scheduler, args.translationId, input, analysis);
            texts.append(co_await read);
        }
        // Checked before the service is asked, so no synthesis starts for a view that has gone.
        if (!self) {
            co_return;
        }
        // Published ahead of the synthesis, so the view can show the passages while the answer is
        // still being written.
        self->m_sourceText = sourceText;
        self->m_referenceTexts = texts;
        self->m_analysisTranslation = analysis;
        Q_EMIT self->changed();

        QList<MultiReferenceInput> inputs;
        // The order of args.refs is kept because the refs of the returned highlights are positions
        // in this list, counted from 1.
        for (qsizetype i = 0; i < args.refs.size(); ++i) {
            inputs.append(MultiReferenceInput{args.refs[i].label, texts[i], referenceTypeName(args.refs[i].type)});
        }
        // The callback holds the guarded pointer, so a preview that arrives after the object is
        // gone is ignored.
        std::function<void(const MultiReferenceWeight &)> onPartial = [self](const MultiReferenceWeight &partial) {
            if (self) {
                self->m_state.takePartial(partial);
                Q_EMIT self->changed();
            }
        };
        auto generation = deps.service->generate(args.mode, std::move(onPartial), inputs, args.sourceRef, sourceText, analysis);
        MultiReferenceWeight result = co_await generation;
        if (!self) {
            co_return;
        }
        // Every result gets an object of its own, which is how map() tells a new one from the one
        // it has drawn.
        self->m_state.finish(std::make_shared<const MultiReferenceWeight>(std::move(result)));
        Q_EMIT self->changed();
        // Recording is not awaited, so the load can settle before the store has written the entry.
        fireAndForget(deps.activity->recordRecent(self->activityEntry(*self->m_state.result)), kMrLogTag);
        // The list starts with the source even when there are no references, so taking its first
        // element is valid.
        if (deps.prefetchVoices) {
            deps.prefetchVoices({self->consensusPassages().constFirst()});
        }
        deps.reviewMoment();
    } catch (const std::exception &error) {
        // Worked out before the pointer check, so a failure is handled here even when no view is
        // left to show it.
        const QString message = analysisFailureMessage(error, kFailure, kMrLogTag + QStringLiteral(" synthesis"));
        if (self) {
            self->m_state.fail(message);
            Q_EMIT self->changed();
        }
    }
}

// Until the texts are read each label is paired with an empty string, so the list has one pair per
// reference at any time.
MultiRefTexts MultiReferenceWeightLoad::refTextByRef() const
{
    MultiRefTexts out;
    for (qsizetype i = 0; i < m_args.refs.size(); ++i) {
        out.append({m_args.refs[i].label, i < m_referenceTexts.size() ? m_referenceTexts[i] : QString()});
    }
    return out;
}

// The number and order of spokes can change when the result arrives, since its entries follow the
// reply and not the inputs. Spoke indexes refer to whichever list is current.
QList<MrSpoke> MultiReferenceWeightLoad::spokes() const
{
    const Color primary = AppColors::primary();
    QList<MrSpoke> out;
    if (m_state.result && !m_state.result->references.isEmpty()) {
        for (const PerReference &entry : m_state.result->references) {
            out.append(MrSpoke{entry.ref, primary});
        }
        return out;
    }
    for (const MultiRefInput &input : m_args.refs) {
        out.append(MrSpoke{input.label, primary});
    }
    return out;
}

int MultiReferenceWeightLoad::selectedSpoke() const
{
    return m_highlightBy ? *m_highlightBy - 1 : -1;
}

// Spoke 2 sets the focus to 2 and highlight-by to 3, which selectedSpoke turns back into 2.
// Without entries highlight-by is cleared, so no spoke shows as selected. Both fields change under
// one signal, sent even when nothing differs.
void MultiReferenceWeightLoad::selectSpoke(int index)
{
    m_focused = index;
    m_highlightBy = m_state.result && !m_state.result->references.isEmpty() ? std::optional<int>(index + 1) : std::nullopt;
    Q_EMIT changed();
}

// Before the first texts arrive the analysis translation is empty and no note shows; ids that
// differ only in case count as the same translation.
bool MultiReferenceWeightLoad::showsTranslationNote() const
{
    return !m_analysisTranslation.isEmpty() && m_analysisTranslation.compare(m_args.translationId, Qt::CaseInsensitive) != 0;
}

// Used both for the recent entry after a load and for a save, each call stamping its own time. The
// entry's type is that of the first reference alone.
AnalysisActivityEntry MultiReferenceWeightLoad::activityEntry(const MultiReferenceWeight &weight) const
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("synthesis");
    // Only a real range has an end: 16 with 18 gives 18, while 16 with 0 or 16 gives none.
    const std::optional<int> sourceEnd
        = m_args.sourceVerseEnd > m_args.sourceVerse ? std::optional<int>(m_args.sourceVerseEnd) : std::nullopt;
    entry.refs.append(
        AnalysisActivityRef::fromLabel(m_args.sourceBookId, m_args.sourceChapter, m_args.sourceRef, m_args.sourceVerse, sourceEnd));
    for (const MultiRefInput &input : m_args.refs) {
        entry.refs.append(AnalysisActivityRef{input.bookId, mrActivityBookLabel(input.label), input.chapter, input.verse, input.verseEnd});
    }
    // The dimensions come highest percent first, so these are the three largest shares, or fewer
    // when the result has fewer.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, weight.dimensions.size()); ++i) {
        entry.shares.append(AnalysisShare{weight.dimensions[i].label, weight.dimensions[i].percent});
    }
    if (!m_args.refs.isEmpty()) {
        entry.type = referenceTypeName(m_args.refs.constFirst().type);
    }
    // The time comes from the scheduler's clock, so a scheduler passed in the dependencies also
    // decides the recorded time.
    entry.at = scheduler().clock().now();
    return entry;
}

// The source must stay first, since the voices are prefetched for the first element only. Its end
// falls back to its first verse, so a stored end of 0 does not reach the comparison.
QList<ConsensusPassage> MultiReferenceWeightLoad::consensusPassages() const
{
    QList<ConsensusPassage> out;
    out.append(ConsensusPassage{m_args.sourceRef, m_args.sourceBookId, m_args.sourceChapter, m_args.sourceVerse,
        m_args.sourceVerseEnd > m_args.sourceVerse ? m_args.sourceVerseEnd : m_args.sourceVerse});
    for (const MultiRefInput &input : m_args.refs) {
        out.append(ConsensusPassage{input.label, input.bookId, input.chapter, input.verse, input.verseEnd});
    }
    return out;
}

QList<AnalysisPassageInput> MultiReferenceWeightLoad::referenceInputs(const MultiRefTexts &textByRef) const
{
    QList<AnalysisPassageInput> out;
    for (const MultiRefInput &input : m_args.refs) {
        AnalysisPassageInput passage;
        passage.ref = input.label;
        // Exact equality is enough for the pairs made by refTextByRef, which carry these same
        // labels; a label without a pair leaves the text empty.
        for (const auto &[label, text] : textByRef) {
            if (label == input.label) {
                passage.text = text;
                break;
            }
        }
        // The type's display label is preferred, with its plain name for a type missing from the
        // table.
        const auto typeLabel = referenceTypeLabels().constFind(input.type);
        passage.type = typeLabel != referenceTypeLabels().cend() ? typeLabel->label : referenceTypeName(input.type);
        if (!input.bookId.isEmpty()) {
            passage.bookId = mrBookFor(input.bookId, m_deps.text);
        }
        passage.chapter = input.chapter;
        passage.verse = input.verse;
        out.append(std::move(passage));
    }
    return out;
}

AnalysisPassageInput MultiReferenceWeightLoad::sourceInput() const
{
    AnalysisPassageInput source;
    source.ref = m_args.sourceRef;
    source.text = m_sourceText;
    source.bookId = m_args.sourceBookId;
    source.chapter = m_args.sourceChapter;
    source.verse = m_args.sourceVerse;
    return source;
}

// The map is rebuilt only when the result is another object, compared by pointer. The pointer
// handed out leads into m_map, so it should not be kept across a rebuild.
const MultiReferenceWeightLoad::Map *MultiReferenceWeightLoad::map()
{
    if (!m_state.result) {
        return nullptr;
    }
    if (!m_map || m_mapResult != m_state.result) {
        Map built;
        built.spec = std::make_shared<const AnalysisOrbitSpec>(
            synthesisOrbitSpec(referenceInputs(refTextByRef()), *m_state.result, sourceInput()));
        built.graph = buildAnalysisOrbitGraph(*built.spec);
        m_map = std::move(built);
        // Holding the result here keeps it alive, so a later one cannot take the same address and
        // be mistaken for it.
        m_mapResult = m_state.result;
        ++m_mapBuilds;
    }
    return &*m_map;
}

// Everything taken from the object, from blocks and references to the activity entry, is gathered
// before runSave is called, so a load or a closed view cannot change what is being saved.
Task<> MultiReferenceWeightLoad::save()
{
    // This gate also vouches for the result, which the lines below dereference without a check of
    // their own.
    if (!m_state.beginSave()) {
        // Callers still get a task to await, one that does nothing; the lambda captures nothing,
        // so its coroutine has no closure to lose.
        return []() -> Task<> { co_return; }();
    }
    Q_EMIT changed();
    const MultiRefTexts texts = refTextByRef();
    const QList<AnalysisPassageInput> inputs = referenceInputs(texts);
    QList<NoteBlock> blocks = synthesisAnalysisBlocks(m_args.mode, inputs, *m_state.result, sourceInput(), m_analysisTranslation);
    QList<AnalysisSavedReference> references;
    for (const MultiRefInput &input : m_args.refs) {
        AnalysisSavedReference reference{input.bookId, input.chapter, input.verse, input.verseEnd, input.type, std::nullopt};
        // A reference the reply did not cover, or covered without a summary, is still saved, only
        // without a note.
        const PerReference *entry = mrEntryFor(m_state.result.get(), input.label);
        if (entry && !entry->summary.isEmpty()) {
            reference.note = entry->summary;
        }
        references.append(std::move(reference));
    }
    return runSave(
        QPointer<MultiReferenceWeightLoad>(this), m_deps, activityEntry(*m_state.result), std::move(blocks), std::move(references), m_args);
}

// `deps` is this coroutine's own copy, so the save function and what it captured stay alive while
// its task is awaited, even if the object goes.
Task<> MultiReferenceWeightLoad::runSave(QPointer<MultiReferenceWeightLoad> self, MultiReferenceWeightLoadDeps deps,
    AnalysisActivityEntry entry, QList<NoteBlock> blocks, QList<AnalysisSavedReference> references, MultiReferenceWeightArgs args)
{
    // Starts as failed, so a missing save function and a throwing one both end as a failed save
    // without further handling.
    AnalysisSaveResult outcome = AnalysisSaveResult::failed;
    try {
        if (!deps.save) {
            throw StateError(QStringLiteral("No study to save into"));
        }
        auto saving = deps.save(std::move(entry), std::move(blocks), args.sourceBookId, args.sourceChapter, args.sourceVerse,
            QStringLiteral("Synthesis · ") + args.sourceRef, args.translationId, std::move(references));
        outcome = co_await saving;
    } catch (const std::exception &error) {
        // A store that throws must not leave Save spinning: the user may try again.
        debugPrint(kMrLogTag + QStringLiteral(" save failed: ") + QString::fromUtf8(error.what()));
    }
    // The save itself runs to its end without the object; only reporting the outcome needs it.
    if (self) {
        self->m_state.endSave(outcome);
        Q_EMIT self->changed();
    }
}
