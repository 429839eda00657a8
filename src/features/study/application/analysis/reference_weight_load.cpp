/*
 * Runs the weighing of two linked passages for a view, from reading the texts to saving the
 * result. load() and save() are plain entry points: they mark the state, signal and start a
 * detached coroutine, which does the waiting and reports back through m_state and changed(). The
 * object can be destroyed while such a coroutine is suspended, so the coroutines carry copies and
 * a weak pointer to m_alive, and check it after a wait before touching the object again. save()
 * builds on what load() left behind: the result, both texts and the analysis translation.
 */
#include "features/study/application/analysis/reference_weight_load.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/reference_weight_service.h"
#include "features/study/application/cross_reference_resolver.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <algorithm>

// Reads the source, then the target, then weighs them, all inside one try, so a failed step ends
// in fail() as long as the object still exists.
Task<> referenceWeightLoadRun(ReferenceWeightLoad *self, std::weak_ptr<bool> alive)
{
    // Copied because args and deps are still read after waits during which the object may have
    // gone.
    const ReferenceWeightArgs args = self->m_args;
    BibleTextSource &source = self->text();
    const ReferenceWeightLoadDeps deps = self->m_deps;
    try {
        const QString translation = resolveAnalysisTranslation(args.translationId);
        // An end of 0 or below the first verse collapses to the first: verse 14 with end 0 reads
        // 14 to 14, with end 16 it reads 14 to 16. A source that can't be read fails the load;
        // only the target has a fallback.
        auto readingSource = source.getVerseRange(
            args.sourceBookId, args.sourceChapter, args.sourceVerse, std::max(args.sourceVerse, args.sourceVerseEnd), translation);
        const QString sourceText = WordStudyService::cleanUsfmVerseText(co_await readingSource);
        auto readingTarget = ReferenceWeightLoad::loadTargetText(source, args, translation);
        const QString targetText = co_await readingTarget;
        // One check covers both reads, since nothing between them touches self: loadTargetText is
        // static and works on the local copies.
        if (alive.expired()) {
            co_return;
        }
        // Set before the weighing starts, so the view can show the texts while the answer is still
        // on its way.
        self->m_sourceText = sourceText;
        self->m_targetText = targetText;
        self->m_translation = translation;
        Q_EMIT self->changed();

        // This service starts with an empty memory of its own, so an answer from an earlier load
        // is found through its device entry.
        const ReferenceWeightService service(deps.service);
        // Previews arrive while the weighing is awaited, when the view may already have closed, so
        // the callback checks for itself.
        const auto onPartial = [self, alive](const ReferenceWeight &partial) {
            if (!alive.expired()) {
                self->m_state.takePartial(partial);
                Q_EMIT self->changed();
            }
        };
        auto weighing = service.generate(onPartial, args.sourceRef, sourceText, args.targetRef, targetText, translation);
        ReferenceWeight result = co_await weighing;
        if (alive.expired()) {
            co_return;
        }
        // The result is moved into the state here; the steps below read it back from m_state.
        self->m_state.finish(std::move(result));
        Q_EMIT self->changed();
        AnalysisActivityStore &activity = deps.activity ? *deps.activity : AnalysisActivityStore::instance();
        // Not awaited: recording the activity must not hold up the finished result.
        fireAndForget(activity.recordRecent(self->activity(self->m_state.result)), QStringLiteral("[ReferenceWeight] recent"));
        if (deps.prefetchVoices) {
            deps.prefetchVoices(self->consensusPassages());
        }
        if (deps.reviewMoment) {
            deps.reviewMoment();
        }
    } catch (const std::exception &error) {
        // Built from the local args rather than self, because the object may be gone by the time
        // an error arrives.
        const QString message = analysisFailureMessage(
            error, ReferenceWeightLoad::kFallbackError, QStringLiteral("[ReferenceWeight] %1 → %2").arg(args.sourceRef, args.targetRef));
        if (!alive.expired()) {
            self->m_state.fail(message);
            Q_EMIT self->changed();
        }
    }
}

// Takes what it needs from the object before its only wait and touches it again only after the
// check that follows.
Task<> referenceWeightSaveRun(ReferenceWeightLoad *self, std::weak_ptr<bool> alive)
{
    const ReferenceWeightArgs args = self->m_args;
    // Dereferenced without a test: this relies on beginSave() having refused a save that has no
    // result.
    const ReferenceWeight result = *self->m_state.result;
    const QList<NoteBlock> blocks = referenceAnalysisBlocks(
        result, self->sourceInput(self->m_sourceText), self->targetInput(self->m_targetText), self->m_translation);
    const AnalysisSavedReference target{args.targetBookId, args.targetChapter, args.targetVerse, args.targetVerseEnd, args.type,
        result.summary.isEmpty() ? std::nullopt : std::optional<QString>(result.summary)};
    // Stays at failed when the save throws, so endSave() below is reached either way and the
    // saving state ends.
    AnalysisSaveResult outcome = AnalysisSaveResult::failed;
    try {
        // The study entry gets the requested translation, while the blocks above were built with
        // the one actually analysed.
        auto saving = self->m_deps.saveToStudies(self->activity(result), blocks, args.sourceBookId, args.sourceChapter, args.sourceVerse,
            QStringLiteral("Reference \u00B7 ") + args.sourceRef, args.translationId, {target});
        outcome = co_await saving;
    } catch (const std::exception &error) {
        // "Save" must come back for another try.
        debugPrint(QStringLiteral("[ReferenceWeight] save of %1 failed: %2").arg(args.sourceRef, errorMessage(error)));
    }
    if (alive.expired()) {
        co_return;
    }
    self->m_state.endSave(outcome);
    Q_EMIT self->changed();
}

ReferenceWeightLoad::ReferenceWeightLoad(ReferenceWeightArgs args, ReferenceWeightLoadDeps deps, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_deps(std::move(deps))
    , m_alive(std::make_shared<bool>(true))
{ }

// The coroutines hold only weak pointers, so the flag expires when m_alive, its one strong owner,
// is destroyed with the object.
ReferenceWeightLoad::~ReferenceWeightLoad()
{
    *m_alive = false;
}

BibleTextSource &ReferenceWeightLoad::text() const
{
    return m_deps.text ? *m_deps.text : BibleTextSource::app();
}

QDateTime ReferenceWeightLoad::now() const
{
    return m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
}

void ReferenceWeightLoad::setTab(RwTab tab)
{
    if (tab != m_tab) {
        m_tab = tab;
        Q_EMIT changed();
    }
}

// Signals the begun state before the coroutine starts, so the view can show loading at once.
void ReferenceWeightLoad::load()
{
    m_state.begin();
    Q_EMIT changed();
    fireAndForget(referenceWeightLoadRun(this, m_alive), QStringLiteral("[ReferenceWeight] load"));
}

void ReferenceWeightLoad::save()
{
    // The callback is tested first: beginSave() changes the state, and without a callback no
    // coroutine would follow to end that save.
    if (!m_deps.saveToStudies || !m_state.beginSave()) {
        return;
    }
    Q_EMIT changed();
    fireAndForget(referenceWeightSaveRun(this, m_alive), QStringLiteral("[ReferenceWeight] save"));
}

QString ReferenceWeightLoad::typeLabel(ReferenceType type)
{
    const QString label = referenceTypeLabels().value(type).label;
    return label.isEmpty() ? referenceTypeName(type) : label;
}

// Drops the "#" and puts full alpha in front: "#3366CC" becomes "FF3366CC" and so 0xFF3366CC. Text
// that is not hex gives the fallback, and so does a value with its own alpha, because ten digits
// overflow 32 bits.
Color ReferenceWeightLoad::typeColor(ReferenceType type, Color fallback)
{
    QString hex = referenceTypeLabels().value(type).color;
    if (hex.isEmpty()) {
        return fallback;
    }
    if (const qsizetype hash = hex.indexOf(QLatin1Char('#')); hash >= 0) {
        hex.remove(hash, 1);
    }
    bool ok = false;
    const uint value = (QStringLiteral("FF") + hex).toUInt(&ok, 16);
    return ok ? Color::argb(value) : fallback;
}

// False until a load has read its texts, because m_translation is empty until then.
bool ReferenceWeightLoad::showsAnalyzedOn() const
{
    return !m_translation.isEmpty() && m_translation.compare(m_args.translationId, Qt::CaseInsensitive) != 0;
}

// A source at verse 14 with end 14 or 0 gets no end, with end 16 it gets 16; the target's end is
// passed on as given. Without a weight the shares stay empty.
AnalysisActivityEntry ReferenceWeightLoad::activity(const std::optional<ReferenceWeight> &weight) const
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("reference");
    const std::optional<int> sourceEnd
        = m_args.sourceVerseEnd > m_args.sourceVerse ? std::optional<int>(m_args.sourceVerseEnd) : std::nullopt;
    entry.refs
        = {AnalysisActivityRef::fromLabel(m_args.sourceBookId, m_args.sourceChapter, m_args.sourceRef, m_args.sourceVerse, sourceEnd),
            AnalysisActivityRef::fromLabel(
                m_args.targetBookId, m_args.targetChapter, m_args.targetRef, m_args.targetVerse, m_args.targetVerseEnd)};
    if (weight) {
        // mid() copes with fewer than three dimensions and then returns those there are.
        for (const ReferenceWeightDimension &dimension : weight->dimensions.mid(0, 3)) {
            entry.shares.append({dimension.label, dimension.percent});
        }
    }
    entry.type = referenceTypeName(m_args.type);
    entry.at = now();
    return entry;
}

// The source's end is raised to at least its first verse, so 14 with end 0 becomes 14 to 14. The
// target's end is handed over unchanged.
QList<ConsensusPassage> ReferenceWeightLoad::consensusPassages() const
{
    return {ConsensusPassage{m_args.sourceRef, m_args.sourceBookId, m_args.sourceChapter, m_args.sourceVerse,
                std::max(m_args.sourceVerse, m_args.sourceVerseEnd)},
        ConsensusPassage{m_args.targetRef, m_args.targetBookId, m_args.targetChapter, m_args.targetVerse, m_args.targetVerseEnd}};
}

AnalysisPassageInput ReferenceWeightLoad::sourceInput(const QString &text) const
{
    return AnalysisPassageInput{m_args.sourceRef, text, QString(), m_args.sourceBookId, m_args.sourceChapter, m_args.sourceVerse};
}

AnalysisPassageInput ReferenceWeightLoad::targetInput(const QString &text) const
{
    std::optional<QString> bookId;
    if (!m_args.targetBookId.isEmpty()) {
        // The target's book may be a name, so it is resolved to an id; one that can't be resolved
        // is kept as it was given.
        bookId = resolveCrossRefBookId(m_args.targetBookId, m_deps.text).value_or(m_args.targetBookId);
    }
    return AnalysisPassageInput{m_args.targetRef, text, typeLabel(m_args.type), bookId, m_args.targetChapter, m_args.targetVerse};
}

// Takes args and translation by value so that the coroutine frame owns them across the wait. The
// source is only referenced and must outlive the read.
Task<QString> ReferenceWeightLoad::loadTargetText(BibleTextSource &source, ReferenceWeightArgs args, QString translation)
{
    // A caller's text of a translation the AI may not receive is never sent.
    const QString fallback = isAiEligibleTranslation(args.translationId) ? args.targetText : QString();
    // Without a book there is nothing to look up, so the caller's text is all there is; it can be
    // empty.
    if (args.targetBookId.isEmpty()) {
        co_return fallback;
    }
    const QString book = resolveCrossRefBookId(args.targetBookId, &source).value_or(args.targetBookId);
    try {
        auto reading = source.getVerseRange(
            book, args.targetChapter, args.targetVerse, std::max(args.targetVerse, args.targetVerseEnd), translation);
        // An empty read falls through to the fallback below, just as a failed one does.
        const QString text = WordStudyService::cleanUsfmVerseText(co_await reading);
        if (!text.isEmpty()) {
            co_return text;
        }
    } catch (const std::exception &error) {
        // Logged and not rethrown, so an unreadable target does not fail the whole load.
        debugPrint(QStringLiteral("[ReferenceWeight] %1 in %2 not read: %3").arg(args.targetRef, translation, errorMessage(error)));
    }
    co_return fallback;
}
