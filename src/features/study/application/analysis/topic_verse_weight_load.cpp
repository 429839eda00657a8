/*
 * Runs the weighing of one verse's topics for a view, saves the outcome to the studies, and works
 * out the coloured text runs that show it. load() and save() change the state, emit changed() and
 * start a coroutine; the coroutine writes later steps into the same state and emits again. The
 * load object can be destroyed while a coroutine waits, so each carries a weak token and checks it
 * after waiting, before using the object. Loading fetches the verse, shows it, streams previews,
 * then stores the final result and records it as recent activity.
 */
#include "features/study/application/analysis/topic_verse_weight_load.h"

#include "constants/bible_translations.h"
#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "services/analysis/analysis_activity_store.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/card_decoration.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <vector>

// The token expires when the load object, holder of the one strong pointer, is destroyed. After
// each co_await `self` may dangle, so any new waiting step needs its own expired() check before
// `self` is used again.
Task<> topicVerseWeightLoadRun(TopicVerseWeightLoad *self, std::weak_ptr<bool> alive)
{
    // Request and dependencies are copied while the object is known to exist, because the code
    // after a wait, including the catch block, reads them even when the object is gone.
    const TopicVerseWeightRequest request = self->m_request;
    const TopicVerseWeightLoadDeps deps = self->m_deps;
    try {
        const QString translation = resolveAnalysisTranslation(request.translationId);
        BibleTextSource &source = deps.text ? *deps.text : BibleTextSource::app();
        auto reading = source.getVerse(request.bookId, request.chapter, request.firstVerse, translation);
        const QString verse = WordStudyService::cleanUsfmVerseText(co_await reading);
        if (alive.expired()) {
            co_return;
        }
        // The verse and its translation are published before the weighing starts, so a view can
        // show the text while the reply is still on its way.
        self->m_verseText = verse;
        self->m_translation = translation;
        Q_EMIT self->changed();
        // Each run builds its own service with an empty memory, so a repeated load finds an
        // earlier weighing through the persisted output, not through memory.
        const TopicVerseWeightService service(deps.service);
        // Previews arrive while this coroutine is suspended, so the callback checks the token
        // itself; one that comes too late is dropped.
        const auto onPartial = [self, alive](const TopicVerseWeight &partial) {
            if (!alive.expired()) {
                self->m_state.takePartial(partial);
                Q_EMIT self->changed();
            }
        };
        auto weighing = service.generate(onPartial, request.verseLabel, verse, request.topics, translation);
        TopicVerseWeight result = co_await weighing;
        if (alive.expired()) {
            co_return;
        }
        self->m_state.finish(std::move(result));
        Q_EMIT self->changed();
        AnalysisActivityStore &activity = deps.activity ? *deps.activity : AnalysisActivityStore::instance();
        fireAndForget(activity.recordRecent(self->activity(self->m_state.result)), QStringLiteral("[TopicVerseWeight] recent"));
        if (deps.reviewMoment) {
            deps.reviewMoment();
        }
    } catch (const std::exception &error) {
        // The message is built from local copies only, so it can come before the check; the state
        // is touched just when the object still exists.
        const QString message = analysisFailureMessage(
            error, TopicVerseWeightLoad::kFallbackError, QStringLiteral("[TopicVerseWeight] ") + request.verseLabel);
        if (!alive.expired()) {
            self->m_state.fail(message);
            Q_EMIT self->changed();
        }
    }
}

Task<> topicVerseWeightSaveRun(TopicVerseWeightLoad *self, std::weak_ptr<bool> alive)
{
    const TopicVerseWeightRequest request = self->m_request;
    // Dereferencing needs a result to be present. The gate for that is beginSave() in save(), so
    // this coroutine must not be started any other way.
    const TopicVerseWeight result = *self->m_state.result;
    // The outcome stays failed unless the save returns one. An exception therefore takes the same
    // path through endSave() as an ordinary reply.
    AnalysisSaveResult outcome = AnalysisSaveResult::failed;
    try {
        auto saving = self->m_deps.saveToStudies(self->activity(result), self->saveBlocks(result), request.bookId, request.chapter,
            request.firstVerse, QStringLiteral("Topic Analysis \u00B7 ") + request.verseLabel, request.translationId);
        outcome = co_await saving;
    } catch (const std::exception &error) {
        // "Save" must come back for another try.
        debugPrint(QStringLiteral("[TopicVerseWeight] save of %1 failed: %2").arg(request.verseLabel, errorMessage(error)));
    }
    if (alive.expired()) {
        co_return;
    }
    self->m_state.endSave(outcome);
    Q_EMIT self->changed();
}

TopicVerseWeightLoad::TopicVerseWeightLoad(TopicVerseWeightRequest request, TopicVerseWeightLoadDeps deps, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_deps(std::move(deps))
    , m_alive(std::make_shared<bool>(true))
{ }

TopicVerseWeightLoad::~TopicVerseWeightLoad()
{
    *m_alive = false;
}

void TopicVerseWeightLoad::load()
{
    m_state.begin();
    Q_EMIT changed();
    // m_alive is passed as a weak pointer. Were the coroutine to hold a shared one, the token
    // would not expire while it ran, and its checks would be useless.
    fireAndForget(topicVerseWeightLoadRun(this, m_alive), QStringLiteral("[TopicVerseWeight] load"));
}

void TopicVerseWeightLoad::save()
{
    // The missing-saver test comes first on purpose: beginSave() must not run without a coroutine
    // to follow, since endSave() is called only there.
    if (!m_deps.saveToStudies || !m_state.beginSave()) {
        return;
    }
    Q_EMIT changed();
    fireAndForget(topicVerseWeightSaveRun(this, m_alive), QStringLiteral("[TopicVerseWeight] save"));
}

AnalysisActivityEntry TopicVerseWeightLoad::activity(const std::optional<TopicVerseWeight> &weight) const
{
    AnalysisActivityEntry entry;
    entry.kind = QStringLiteral("topic");
    entry.refs = {AnalysisActivityRef::fromLabel(m_request.bookId, m_request.chapter, m_request.verseLabel, m_request.firstVerse)};
    if (weight) {
        // mid() copes with fewer than three topics. As decoded topics are sorted, shares of 40,
        // 30, 20 and 10 put 40, 30 and 20 in the entry.
        for (const TopicWeight &topic : weight->topics.mid(0, 3)) {
            entry.shares.append({topic.name, topic.share});
        }
    }
    entry.at = m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
    return entry;
}

QList<NoteBlock> TopicVerseWeightLoad::saveBlocks(const TopicVerseWeight &weight) const
{
    QList<NoteBlock> blocks{NoteBlock::plainText(QStringLiteral("Topic analysis \u2014 ") + m_request.verseLabel)};
    if (!weight.summary.isEmpty()) {
        blocks.append(NoteBlock::plainText(weight.summary));
    }
    for (const TopicWeight &topic : weight.topics) {
        QString line = topic.name + QStringLiteral(" \u00B7 ") + QString::number(topic.share) + QLatin1Char('%');
        if (!topic.note.isEmpty()) {
            line += QLatin1Char('\n') + topic.note;
        }
        blocks.append(NoteBlock::plainText(line));
    }
    return blocks;
}

QHash<QString, QString> TopicVerseWeightLoad::definitions() const
{
    QHash<QString, QString> byName;
    for (const TopicWeightInput &topic : m_request.topics) {
        // Keys are normalised, so " Grace" and "grace" share one entry. A topic without a
        // definition still gets one, with empty text.
        byName.insert(normalisedName(topic.name), topic.description.trimmed());
    }
    return byName;
}

QString TopicVerseWeightLoad::normalisedName(const QString &name)
{
    return name.trimmed().toLower();
}

QHash<QString, Color> TopicVerseWeightLoad::colorsByName(const QList<TopicWeight> &topics)
{
    QHash<QString, Color> colors;
    for (int i = 0; i < topics.size(); ++i) {
        // The colour follows the position in the list, so the same topics must be passed in the
        // same order to keep their colours. The ninth topic, index 8, starts the palette again.
        colors.insert(normalisedName(topics.at(i).name), Color::argb(kPalette.at(size_t(i) % kPalette.size())));
    }
    return colors;
}

// Works in two passes: the first notes the strongest phrase and its colour for each position, the
// second joins neighbouring positions with equal values into runs. The runs cover the text from 0
// to its length without gaps, untinted parts included.
AnalysisTextRuns TopicVerseWeightLoad::topicSpans(const QString &text, const QList<TopicWeight> &topics,
    const QHash<QString, Color> &colors, const std::optional<QString> &focus, Color fallback)
{
    const int length = int(text.size());
    if (length < 2) {
        return {AnalysisTextRun{0, length}};
    }
    const QString lower = text.toLower();
    std::vector<double> strength(size_t(length), 0.0);
    std::vector<std::optional<Color>> color(static_cast<size_t>(length));
    for (const TopicWeight &topic : topics) {
        // Focus is compared with the name exactly as given, while the colour lookup uses the
        // normalised name.
        if (focus && *focus != topic.name) {
            continue;
        }
        const Color c = colors.value(normalisedName(topic.name), fallback);
        for (const TopicPhrase &phrase : topic.highlights) {
            const QString needle = phrase.text.trimmed().toLower();
            // An empty needle would match at every position and advance by zero, so the search
            // loop would not end.
            if (needle.isEmpty()) {
                continue;
            }
            for (qsizetype at = lower.indexOf(needle); at >= 0; at = lower.indexOf(needle, at + needle.size())) {
                // The bound is the length of the original text, which sized both arrays;
                // lower-casing can change a text's length, so a match's end is not trusted as an
                // index.
                for (qsizetype i = at; i < std::min<qsizetype>(length, at + needle.size()); ++i) {
                    // The strict comparison lets the earlier phrase keep a tie. With 0.5 first and
                    // 0.8 second, the overlap goes to 0.8; a phrase of strength 0 marks nothing.
                    if (strength[size_t(i)] < phrase.strength) {
                        strength[size_t(i)] = phrase.strength;
                        color[size_t(i)] = c;
                    }
                }
            }
        }
    }
    AnalysisTextRuns runs;
    int start = 0;
    // The loop runs one step past the last character to close the final run, and `i < length`
    // guards the array reads at that step. Strengths 0, 0, 0.8, 0.8, 0 with one colour give runs 0
    // to 2, 2 to 4 and 4 to 5.
    for (int i = 1; i <= length; ++i) {
        if (i < length && strength[size_t(i)] == strength[size_t(start)] && color[size_t(i)] == color[size_t(start)]) {
            continue;
        }
        AnalysisTextRun run{start, i};
        if (color[size_t(start)] && strength[size_t(start)] > 0) {
            // The added 0.12 keeps even a faint phrase visible: strength 0.5 gives 0.33 and
            // strength 1 gives 0.54, the most it can reach.
            run.background = textHighlightColor(*color[size_t(start)], strength[size_t(start)] * 0.42 + 0.12);
            run.semiBold = true;
        }
        runs.append(run);
        start = i;
    }
    return runs;
}
