// A sermon's references: the citations read the letter catalogue once per build, through one index,
// the topics index the study topics once per call, the words go through the lexicon
// finder one after another, and the tab's first frame with its four lists.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/journal/application/journal_reference_resolution.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/lexicon/application/lexicon_finder_service.h"
#include "services/study/bible_study_store.h"

#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The functions below index this list with i % 9, so its length is fixed there too. The names
// differ in their first word, which the citations use by itself.
const QStringList kBenchRefsWriters
    = {QStringLiteral("Clement of Rome"), QStringLiteral("Polycarp of Smyrna"), QStringLiteral("Cyprian of Carthage"),
        QStringLiteral("Athanasius of Alexandria"), QStringLiteral("Basil of Caesarea"), QStringLiteral("Gregory of Nyssa"),
        QStringLiteral("Ambrose of Milan"), QStringLiteral("John Chrysostom"), QStringLiteral("Leo the Great")};

// 2,000 letters of nine writers and a few others, as the catalogue lists them.
QList<Letter> benchRefsCatalogue()
{
    QList<Letter> letters;
    for (int i = 0; i < 2000; ++i) {
        Letter letter;
        letter.id = QStringLiteral("letter-%1").arg(i);
        // Numbers ending in 9 get a writer of their own, 200 letters in all; the rest go round the
        // nine writers. Letter 19 is by "Anonymous Writer 19", letter 20 by Cyprian (20 % 9 = 2).
        letter.author = i % 10 == 9 ? QStringLiteral("Anonymous Writer %1").arg(i) : kBenchRefsWriters[i % 9];
        // The number goes up by one for every nine letters, so a writer has each number at most
        // once. It runs from 1 to 223.
        letter.title = QStringLiteral("Letter %1 to the Church at Corinth, on Patience and Unity").arg(i / 9 + 1);
        letter.shortTitle = QStringLiteral("Epistle %1").arg(i / 9 + 1);
        letters.append(letter);
    }
    return letters;
}

// 30 citations: writers of the catalogue with and without a work, and authors it lacks.
QList<JournalCitation> benchRefsCitations()
{
    QList<JournalCitation> citations;
    for (int i = 0; i < 30; ++i) {
        JournalCitation citation;
        switch (i % 3) {
        case 0:
            // The first word of the name alone, "Clement" for i = 0, so the index has to match a
            // shortened author.
            citation.author = kBenchRefsWriters[i % 9].section(QLatin1Char(' '), 0, 0);
            // Asks for letters 200 to 227 in steps of 3. The catalogue ends at 223, so the first
            // eight are in it, Clement's Letter 200 for one, and the last two name a known writer
            // with a number he does not have.
            citation.work = QStringLiteral("Letter %1").arg(200 + i);
            break;
        case 1:
            // The full name without a work, so there is nothing but the author to go by.
            citation.author = kBenchRefsWriters[i % 9];
            break;
        default:
            // Not a writer of the catalogue, yet he shares his first name with John Chrysostom,
            // who is: a match on the first word alone would link him wrongly.
            citation.author = QStringLiteral("John Calvin");
            citation.work = QStringLiteral("Institutes of the Christian Religion");
            break;
        }
        citation.kind = CitationKind::book;
        citation.gloss = QStringLiteral("A line the speaker read aloud.");
        citation.timestamp = 60 * i;
        citations.append(citation);
    }
    return citations;
}

QList<Topic> benchRefsStudyTopics()
{
    static const QStringList words = {QStringLiteral("grace"), QStringLiteral("faith"), QStringLiteral("prayer"), QStringLiteral("hope"),
        QStringLiteral("love"), QStringLiteral("covenant"), QStringLiteral("kingdom"), QStringLiteral("mercy"), QStringLiteral("sin"),
        QStringLiteral("holiness"), QStringLiteral("providence"), QStringLiteral("worship")};
    QList<Topic> topics;
    for (int i = 0; i < 600; ++i) {
        Topic topic;
        topic.id = QStringLiteral("topic-%1").arg(i);
        // The word pairs repeat after 144 topics, and the number at the end keeps all 600 names
        // different. Topic 30 is "The kingdom of prayer in 30".
        topic.name = QStringLiteral("The %1 of %2 in %3").arg(words[i % 12], words[(i / 12) % 12]).arg(i);
        topics.append(topic);
    }
    return topics;
}

QList<JournalTopic> benchRefsTopics()
{
    static const QStringList names
        = {QStringLiteral("Grace"), QStringLiteral("Faith and works"), QStringLiteral("Prayers"), QStringLiteral("The kingdom of God"),
            QStringLiteral("Mercy"), QStringLiteral("Worship in spirit"), QStringLiteral("Sin"), QStringLiteral("Hope")};
    QList<JournalTopic> topics;
    for (int i = 0; i < 40; ++i) {
        // The number makes 40 different names out of eight: "Grace 0", "Grace 8" and so on. Some
        // differ from the study topics in form, such as "Prayers" against "prayer", so the names
        // are not plain copies of each other.
        topics.append(JournalTopic{names[i % names.size()] + QStringLiteral(" %1").arg(i), QStringLiteral("Taught at length."), 30 * i});
    }
    return topics;
}

QList<JournalLexeme> benchRefsWords()
{
    static const QStringList words
        = {QStringLiteral("G26"), QStringLiteral("ἀγάπη"), QStringLiteral("G5485"), QStringLiteral("λόγος"), QStringLiteral("H2617"),
            QStringLiteral("G4102"), QStringLiteral("H7965"), QStringLiteral("κόσμος"), QStringLiteral("G1343"), QStringLiteral("H539")};
    QList<JournalLexeme> lexemes;
    for (int i = 0; i < 20; ++i) {
        const QString &word = words[i % words.size()];
        // The letter before a Strong's number tells the language. Words in Greek script have no
        // such letter and fall to Greek along with the G numbers; a word in Hebrew script would do
        // so too, so the list above has none.
        const LexemeLanguage language = word.startsWith(QLatin1Char('H')) ? LexemeLanguage::hebrew : LexemeLanguage::greek;
        // Ten words make 20 entries, so each is looked up twice in a pass.
        lexemes.append(JournalLexeme{word, language, QStringLiteral("John 3:16"), QStringLiteral("gloss"), 10 * i});
    }
    return lexemes;
}

void BM_ResolveThirtyCitationsAgainstTwoThousandLetters(benchmark::State &state)
{
    BenchSupport::target(state, "time", 5);
    const QList<Letter> letters = benchRefsCatalogue();
    const QList<JournalCitation> citations = benchRefsCitations();
    int linked = 0;
    for (auto _ : state) {
        // Reset in each pass, so the counter tells how many of the 30 citations were linked and
        // does not grow with the number of passes.
        linked = 0;
        // As the citations section builds its rows: one index over the catalogue for all.
        const CitationLetterIndex index(letters);
        for (const JournalCitation &citation : citations) {
            linked += index.resolve(citation).kind != CitationLinkKind::none ? 1 : 0;
        }
    }
    state.counters["linked"] = linked;
}
BENCHMARK(BM_ResolveThirtyCitationsAgainstTwoThousandLetters)->Unit(benchmark::kMillisecond);

void BM_ResolveFortyTopicsAgainstSixHundred(benchmark::State &state)
{
    const QList<Topic> study = benchRefsStudyTopics();
    const QList<JournalTopic> topics = benchRefsTopics();
    for (auto _ : state) {
        // All 40 topics go in with one call, so whatever the function prepares from the study
        // topics is paid for once per pass.
        benchmark::DoNotOptimize(resolveJournalTopics(topics, study));
    }
}
BENCHMARK(BM_ResolveFortyTopicsAgainstSixHundred)->Unit(benchmark::kMillisecond);

void BM_ResolveTwentyWordsWithTheFinderLoaded(benchmark::State &state)
{
    const QList<JournalLexeme> words = benchRefsWords();
    // The first call loads the finder index; the figure is for a loaded one.
    const QList<ResolvedJournalLexeme> warm = BenchSupport::runToEnd(resolveJournalLexemes(words));
    // Counted from the warm-up result, which spares the timed loop the work.
    int resolved = 0;
    for (const ResolvedJournalLexeme &word : warm) {
        resolved += word.lemma ? 1 : 0;
    }
    // With no word resolved, the loop would time lookups that find nothing and report a figure
    // that looks good. The benchmark is marked as failed and left before the loop starts.
    if (resolved == 0) {
        state.SkipWithError("the finder resolved nothing (is the lexicon finder index generated?)");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchSupport::runToEnd(resolveJournalLexemes(words)));
    }
    state.counters["resolved"] = resolved;
}
BENCHMARK(BM_ResolveTwentyWordsWithTheFinderLoaded)->Unit(benchmark::kMillisecond);

void BM_ReferencesTabFirstFrame(benchmark::State &state)
{
    BenchSupport::target(state, "time", 40);
    JournalReferencesView::Inputs inputs;
    // Sixty different verses, twenty from each of the chapters 1 to 3: i = 45 is John 3:6.
    for (int i = 0; i < 60; ++i) {
        JournalReference reference;
        reference.bookId = QStringLiteral("john");
        reference.chapter = 1 + i / 20;
        reference.verseStart = 1 + i % 20;
        reference.verseEnd = reference.verseStart;
        reference.label = QStringLiteral("John %1:%2").arg(reference.chapter).arg(reference.verseStart);
        // Goes through the kinds by number, so ReferenceKind has to have kinds for the values 0 to
        // 4.
        reference.kind = static_cast<ReferenceKind>(i % 5);
        reference.gloss = QStringLiteral("The speaker dwelt on this verse for a while and drew it into the main point.");
        reference.timestamp = 20 * i;
        inputs.references.append(reference);
    }
    inputs.citations = benchRefsCitations().mid(0, 20);
    inputs.words = benchRefsWords();
    inputs.topics = benchRefsTopics().mid(0, 20);
    // The sections' lookups answer at once, so the frame measures the tab, not the data.
    JournalCitedDeps deps;
    // The lambdas capture nothing, so the tasks they start do not depend on the lambda objects
    // staying alive.
    deps.letters = []() -> Task<QList<Letter>> { co_return QList<Letter>{}; };
    deps.finder = [](QString) -> Task<QList<FinderLemma>> { co_return QList<FinderLemma>{}; };
    // Lives outside the loop because the dependencies keep a pointer to it; each view is destroyed
    // at the end of its pass, well before the store.
    BibleStudyStore study;
    deps.study = &study;
    JournalRefLaunchers launchers;
    launchers.playRecording = [](JournalEntry, std::chrono::milliseconds) -> Task<bool> { co_return false; };
    for (auto _ : state) {
        JournalReferencesView view(inputs, launchers, deps);
        view.resize(430, 932);
        // The view is never shown, so events posted while it was built are handled here; the
        // lookups' results and the layout they cause can then be in the picture.
        QCoreApplication::processEvents();
        // The image is created inside the pass, and this benchmark does not time by hand, so the
        // figure includes creating the image and destroying the view.
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ReferencesTabFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
