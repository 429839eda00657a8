// What a sermon ingest leaves on a journal entry, over sermon-sized input: the paragraphs
// of a 90-minute timed transcript (1,400 lines, 14,000 words) and of an 80 KB plain one;
// the references envelope of 200 passages, 40 citations, 40 topics and 40 words written
// and read by its four readers; the reference set of a note of 50 Bible embeds when the
// envelope has no passages; and the summary note of 30 references quoted from the KJV.

#include "bench_support.h"

#include "features/journal/application/journal_summary_document.h"
#include "features/journal/domain/journal_references.h"
#include "features/journal/domain/journal_transcript.h"
#include "services/bible/bible_text_source.h"
#include "services/study/note_document.h"

#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// The pool is split once, on the first call, and then shared by reference; callers copy words out
// of it and must not expect to change it.
const QStringList &journalRecordsWords()
{
    static const QStringList words
        = QStringLiteral("and the father saw him while he was yet a great way off had compassion ran fell on his neck kissed "
                         "grace mercy law gospel faith hope love covenant promise kingdom righteousness repentance forgiveness")
              .split(QLatin1Char(' '));
    return words;
}

// Words of a sermon, every fifth sentence ended with a question or a cry.
QString journalRecordsSentence(int n, int words)
{
    const QStringList &pool = journalRecordsWords();
    QStringList sentence;
    for (int w = 0; w < words; ++w) {
        // Picks words by arithmetic and not at random, so every run measures the same text.
        // Sentence 1 starts at word 7 and moves on by 3: "was", "great", "had". As 3 and the
        // pool's 34 words have no common factor, a sentence repeats no word before its 35th.
        sentence.append(pool[(n * 7 + w * 3) % pool.size()]);
    }
    // Needs at least one word, since first() must not be called on an empty list. The string is a
    // copy that detaches on writing, so the pool keeps its lower case.
    sentence.first()[0] = sentence.first()[0].toUpper();
    // Chosen by n % 5: 0 and 1 end with a full stop, 2 with a comma, 3 with a question mark and 4
    // with an exclamation mark. After a comma the text runs on into the next sentence, which still
    // begins with a capital.
    static const QString ends[] = {QStringLiteral("."), QStringLiteral("."), QStringLiteral(","), QStringLiteral("?"), QStringLiteral("!")};
    return sentence.join(QLatin1Char(' ')) + ends[n % 5];
}

QString journalRecordsTimed()
{
    QStringList lines;
    for (int i = 0; i < 1400; ++i) {
        const int sec = i * 5400 / 1400;
        const QString time = sec >= 3600
            ? QStringLiteral("%1:%2:%3").arg(sec / 3600).arg(sec / 60 % 60, 2, 10, QLatin1Char('0')).arg(sec % 60, 2, 10, QLatin1Char('0'))
            : QStringLiteral("%1:%2").arg(sec / 60).arg(sec % 60, 2, 10, QLatin1Char('0'));
        lines.append(QLatin1Char('[') + time + QStringLiteral("] ") + journalRecordsSentence(i, 10));
    }
    return lines.join(QLatin1Char('\n'));
}

QString journalRecordsPlain()
{
    QString text;
    // The size is tested before a sentence is added, so the text ends a little above 80 KB. The
    // words are plain ASCII, which makes characters and bytes the same number.
    for (int n = 0; text.size() < 80 * 1024; ++n) {
        // Sentences run from 6 to 22 words.
        text += journalRecordsSentence(n, 6 + n % 17);
        // A blank line follows sentences 0, 9, 18 and so on: the first paragraph is one sentence
        // long, the later ones nine. The other sentences are parted by two spaces.
        text += n % 9 == 0 ? QStringLiteral("\n\n") : QStringLiteral("  ");
    }
    return text;
}

// One book as the test data needs it: the name as written in a reference, the id that embeds use,
// and the number of chapters, which keeps made-up chapters within the book.
struct JournalRecordsBook
{
    const char *name;
    const char *id;
    int chapters;
};

// The functions below index this table with i % 8, so a change in the number of rows has to be
// made there as well; with fewer rows they would read past its end.
const JournalRecordsBook kJournalRecordsBooks[] = {{"Genesis", "genesis", 50}, {"Psalm", "psalms", 150}, {"Isaiah", "isaiah", 66},
    {"Matthew", "matthew", 28}, {"John", "john", 21}, {"Romans", "romans", 16}, {"Hebrews", "hebrews", 13}, {"1 John", "1-john", 5}};

QList<Json> journalRecordsItems(int count)
{
    static const char *types[] = {"quoted", "referenced", "turn_to", "suggested"};
    QList<Json> items;
    for (int i = 0; i < count; ++i) {
        const JournalRecordsBook &book = kJournalRecordsBooks[i % 8];
        // Item 9 is a Psalm, chapter 1 + 45 % 150 = 46, and as 9 is divisible by 3 it is a range
        // of three verses: "Psalm 46:1-3". Item 1 is a single verse, "Psalm 6:2".
        const int chapter = 1 + (i * 5) % book.chapters;
        const QString ref = i % 3 == 0 ? QStringLiteral("%1 %2:%3-%4").arg(book.name).arg(chapter).arg(1 + i % 9).arg(3 + i % 9)
                                       : QStringLiteral("%1 %2:%3").arg(book.name).arg(chapter).arg(1 + i % 11);
        // The types repeat after 4 and the books after 8, so a book always comes with the same
        // type: Genesis is always "quoted". With 200 items the last timestamp is 5373, still
        // inside 90 minutes.
        items.append(Json{{"ref", ss(ref)}, {"type", types[i % 4]}, {"gloss", ss(journalRecordsSentence(i, 8))}, {"timestamp", i * 27}});
    }
    return items;
}

// Builds the entries of one of the envelope's lists. The key names the main field and also decides
// which further fields an entry gets; a key such as "topic" gets none beyond the gloss and the
// timestamp.
QList<Json> journalRecordsNamed(const char *key, const char *prefix, int count)
{
    QList<Json> list;
    for (int i = 0; i < count; ++i) {
        Json item{{key, ss(QStringLiteral("%1 %2").arg(QString::fromLatin1(prefix)).arg(i))}, {"gloss", ss(journalRecordsSentence(i, 9))},
            {"timestamp", i * 131}};
        // Compared as a string_view because == on two char pointers would compare addresses and
        // not text.
        if (std::string_view(key) == "author") {
            item["work"] = ss(QStringLiteral("Work %1").arg(i));
            item["kind"] = "book";
        } else if (std::string_view(key) == "word") {
            // Alternates from Greek at 0, and the two values differ in letter case as well, so the
            // reader of the words meets both spellings.
            item["language"] = i % 2 ? "hebrew" : "Greek";
            item["ref"] = "John 3:16";
        }
        list.append(std::move(item));
    }
    return list;
}

QString journalRecordsNote(int embeds)
{
    NoteDocument document;
    document.blocks.append(NoteBlock::plainText(QStringLiteral("Sermon notes\n")));
    for (int i = 0; i < embeds; ++i) {
        const JournalRecordsBook &book = kJournalRecordsBooks[i % 8];
        const int chapter = 1 + (i * 3) % book.chapters;
        // The reference uses the book's id and the label its name: embed 9 has the bookId "psalms"
        // and the label "Psalm 28:3-4 (KJV)". The generated sentence stands in the place of the
        // verse text.
        document.blocks.append(NoteBlock::embed(NoteEmbedSource::bible,
            Json{{"bookId", book.id}, {"chapter", chapter}, {"verseStart", 1 + i % 7}, {"verseEnd", 2 + i % 7}, {"translationId", "kjv"}},
            QStringLiteral("%1 %2:%3-%4 (KJV)").arg(book.name).arg(chapter).arg(1 + i % 7).arg(2 + i % 7), journalRecordsSentence(i, 25)));
        // Text follows embeds 0, 5, 10 and so on, so 50 embeds make 61 blocks: the opening line,
        // the embeds and ten paragraphs.
        if (i % 5 == 0) {
            document.blocks.append(NoteBlock::plainText(journalRecordsSentence(i, 30)));
        }
    }
    return document.encode();
}

void BM_JournalTranscriptTimed(benchmark::State &state)
{
    // Both texts are passed, as for an entry that has a plain and a timed transcript;
    // BM_JournalTranscriptPlain passes the plain one alone.
    const std::optional<QString> timed = journalRecordsTimed();
    const std::optional<QString> plain = journalRecordsPlain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildJournalTranscriptBlocks(plain, timed));
    }
    // Built once more after the loop to count the paragraphs, which keeps the counting out of the
    // timed part.
    state.counters["paragraphs"] = double(buildJournalTranscriptBlocks(plain, timed).size());
}
BENCHMARK(BM_JournalTranscriptTimed)->Unit(benchmark::kMillisecond);

void BM_JournalTranscriptPlain(benchmark::State &state)
{
    const std::optional<QString> plain = journalRecordsPlain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildJournalTranscriptBlocks(plain, std::nullopt));
    }
    state.counters["paragraphs"] = double(buildJournalTranscriptBlocks(plain, std::nullopt).size());
}
BENCHMARK(BM_JournalTranscriptPlain)->Unit(benchmark::kMillisecond);

void BM_JournalEnvelopeWriteAndRead(benchmark::State &state)
{
    const QList<Json> items = journalRecordsItems(200);
    const QList<Json> citations = journalRecordsNamed("author", "Author", 40);
    const QList<Json> topics = journalRecordsNamed("topic", "Topic", 40);
    const QList<Json> words = journalRecordsNamed("word", "G", 40);
    const std::optional<QString> content = journalRecordsNote(50);
    // Each pass's envelope differs from the last one's, so that every pass reads it afresh.
    const QString mainTexts[] = {QStringLiteral("Romans 8:28"), QStringLiteral("Romans 8:29")};
    int pass = 0;
    for (auto _ : state) {
        // Writing the envelope is timed together with the four reads. The two main texts take
        // turns, so an envelope equals the one before the last but not the last.
        const std::optional<QString> envelope = JournalReference::encodeEnvelope(mainTexts[pass++ % 2], items, citations, topics, words);
        benchmark::DoNotOptimize(JournalReferenceSet::forEntry(content, envelope));
        benchmark::DoNotOptimize(JournalCitation::listFromEnvelope(envelope));
        benchmark::DoNotOptimize(JournalTopic::listFromEnvelope(envelope));
        benchmark::DoNotOptimize(JournalLexeme::listFromEnvelope(envelope));
    }
    // The envelopes of the loop are gone by now, so one is written again for the counters. It is
    // dereferenced below without a test and therefore has to hold a value.
    const std::optional<QString> envelope
        = JournalReference::encodeEnvelope(QStringLiteral("Romans 8:28"), items, citations, topics, words);
    state.counters["passages"] = double(JournalReferenceSet::forEntry(content, envelope).items.size());
    state.counters["envelope_kb"] = double(envelope->toUtf8().size()) / 1024.0;
}
BENCHMARK(BM_JournalEnvelopeWriteAndRead)->Unit(benchmark::kMillisecond);

void BM_JournalReferencesFromNote(benchmark::State &state)
{
    const std::optional<QString> content = journalRecordsNote(50);
    // The list of passages is empty and the topics are filled, so the envelope is a real one that
    // offers no passages, and the set has to come from the note's embeds. It is written once,
    // before the timing.
    const std::optional<QString> envelope
        = JournalReference::encodeEnvelope(QStringLiteral("Romans 8:28"), {}, journalRecordsNamed("topic", "Topic", 40), {}, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(JournalReferenceSet::forEntry(content, envelope));
    }
    state.counters["passages"] = double(JournalReferenceSet::forEntry(content, envelope).items.size());
}
BENCHMARK(BM_JournalReferencesFromNote)->Unit(benchmark::kMillisecond);

void BM_JournalContentDoc(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    BibleJsonTextSource texts(BenchSupport::generatedBibles());
    // The translation is loaded before the loop, so that the passes measure the quoting and not
    // the reading of the Bible file. The source is passed by pointer and has to outlive each run.
    BenchSupport::runToEnd(texts.loadBibleData(QStringLiteral("kjv")));
    JournalSummary summary;
    summary.title = QStringLiteral("The Prodigal Son");
    summary.summary = journalRecordsSentence(1, 60);
    for (int i = 0; i < 5; ++i) {
        summary.keyPoints.append(journalRecordsSentence(i, 12));
    }
    // Takes just the reference text of each item: "Genesis 1:1-3", "Psalm 6:2" and so on, ranges
    // and single verses mixed.
    for (const Json &item : journalRecordsItems(30)) {
        summary.scriptureReferences.append(qs(item["ref"].get<std::string>()));
    }
    summary.themes = {QStringLiteral("grace"), QStringLiteral("repentance"), QStringLiteral("welcome")};
    summary.application = journalRecordsSentence(2, 40);
    for (auto _ : state) {
        // The task is run to its end within the pass, so its whole cost is counted and no work
        // carries over into the next one.
        benchmark::DoNotOptimize(BenchSupport::runToEnd(buildJournalContentDoc(summary, &texts)));
    }
    state.counters["blocks"] = double(NoteDocument::decode(BenchSupport::runToEnd(buildJournalContentDoc(summary, &texts))).blocks.size());
}
BENCHMARK(BM_JournalContentDoc)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
