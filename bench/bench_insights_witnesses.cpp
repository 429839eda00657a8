// The witness comparison with the chapter texts already in memory: Psalm 119 (176 verses)
// against the WLC with the Qere row (budget: 30 ms), John 1 with the SBLGNT and TR
// (budget: 10 ms); reading agreement of two 40-word verses (budget: 20 µs); and the English
// of a New Testament verse's readings with its tagged words and alignment at hand (budget:
// 2 ms).

#include "bench_support.h"

#include "features/insights/application/edition_verse_english.h"
#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/domain/readings_agree.h"
#include "services/bible/bible_text_source.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/errors.h"

namespace {

// Chapters held in memory: every edition reads the same words, a tenth of its verses with
// one word changed.
class BenchWitnessText final : public BibleTextSource
{
public:
    // getBibleIndex hands out a reference to this member, so it has to live as long as the text
    // source. It stays default-constructed in these benchmarks.
    BibleIndex index;
    // Keyed by edition, book and chapter joined with colons, as in "wlc:psalms:119". A benchmark
    // fills it before the first comparison, with keys spelled exactly as getChapterVerses builds
    // them.
    QHash<QString, QList<BibleVerseData>> chapters;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    // Awaits nothing, so a comparison's time holds no file or network wait. The strings come by
    // value because a coroutine's reference parameters could dangle once it is suspended.
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        const QString key = translationId + ':' + bookId + ':' + QString::number(chapter);
        // An edition that was never inserted raises an error instead of giving an empty list, so
        // it cannot be mistaken for a chapter without verses.
        if (!chapters.contains(key)) {
            throw StateError("no chapter " + key);
        }
        co_return chapters.value(key);
    }
    // Gives nothing for every chapter, so chapter text is to be had only through the coroutine
    // above.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};

// Builds a verse from one stem, each word ending in a letter picked by its position and the seed:
// with seed 3 the first word ends in U+05D3. The endings repeat after 22 words, so in a 40-word
// verse word 22 equals word 0. Greek stems get the same Hebrew endings.
QString benchVerse(const QString &word, int words, int seed, bool changed)
{
    QStringList out;
    for (int i = 0; i < words; ++i) {
        out << word + QString(QChar(0x05D0 + (i + seed) % 22));
    }
    // The middle word is replaced, index 7 of 14 or index 20 of 40, which leaves the word count as
    // it was. A changed verse needs at least one word, since the index must exist.
    if (changed) {
        out[words / 2] = QStringLiteral("שׁוֹנֶה");
    }
    return out.join(QLatin1Char(' '));
}

// The deps keep a pointer to the text, so the text must outlive them and every service made from
// them. The readings are copied into the closure instead.
EditionWitnessesDeps benchWitnessDeps(BenchWitnessText &text, BookReadings readings)
{
    EditionWitnessesDeps deps;
    deps.text = &text;
    deps.networkType = [] { return NetworkType::wifi; };
    // The coroutine reads its capture from the closure object, not from its own frame, so the
    // function holding it must still exist when the body runs.
    deps.readings = [readings](QString) -> Task<BookReadings> { co_return readings; };
    // The two verse maps, the coverage and the notes are default-constructed on each call, so the
    // benchmarks time no loading or parsing of them.
    deps.hebrewMap = []() -> Task<OtVersification> { co_return OtVersification(); };
    deps.greekMap = []() -> Task<LxxVersification> { co_return LxxVersification(); };
    deps.coverage = []() -> Task<DssCoverage> { co_return DssCoverage(); };
    deps.textBasisNotes = []() -> Task<QList<BsbTextBasis>> { co_return QList<BsbTextBasis>(); };
    return deps;
}

void BM_ComparePsalm119(benchmark::State &state)
{
    BenchWitnessText text;
    QList<int> verses;
    QStringList units;
    for (int verse = 1; verse <= 176; ++verse) {
        verses << verse;
        // Every ninth verse gets one unit with a Qere base and a Ketiv alternative: verses 9, 18
        // and so on to 171, 19 units in all.
        if (verse % 9 == 0) {
            units << QStringLiteral(R"("%1":[{"base":"x","with":["Qere"],"alt":[{"text":"y","with":["Ketiv"]}]}])").arg(verse);
        }
    }
    // The WLC keeps its words throughout, while the other two editions change the same word in
    // verses 10, 20 and so on to 170. These two therefore agree with each other and differ from
    // the WLC in 17 verses.
    for (const char *edition : {"wlc", "miqra", "aleppo"}) {
        QList<BibleVerseData> chapter;
        for (const int verse : verses) {
            chapter.append({verse,
                benchVerse(QStringLiteral("דָּבָר"), 14, verse, QLatin1String(edition) != QLatin1String("wlc") && verse % 10 == 0), {}});
        }
        text.chapters.insert(QStringLiteral("%1:psalms:119").arg(QLatin1String(edition)), chapter);
    }
    // Parsed once before the loop, so the cost of reading the JSON stays out of the comparison's
    // time.
    const BookReadings readings = BookReadings::parse(QStringLiteral(R"({"source":"oshb","units":{"119":{%1}}})").arg(units.join(',')));
    const EditionWitnessesDeps deps = benchWitnessDeps(text, readings);
    for (auto _ : state) {
        // A fresh service each time: the comparison is not taken from the memo.
        EditionWitnessesService service(deps);
        const EditionWitnesses witnesses
            = BenchSupport::runToEnd(service.compare(QStringLiteral("psalms"), 119, QStringLiteral("kjv"), verses));
        benchmark::DoNotOptimize(witnesses.rows.size());
    }
    state.counters["verses"] = double(verses.size());
}
BENCHMARK(BM_ComparePsalm119)->Unit(benchmark::kMillisecond);

void BM_CompareJohn1(benchmark::State &state)
{
    BenchWitnessText text;
    QList<int> verses;
    for (int verse = 1; verse <= 51; ++verse) {
        verses << verse;
    }
    // The SBLGNT text carries the changes here, in verses 7, 14 and so on to 49, seven of the 51.
    // The TR text stays as built.
    for (const char *edition : {"sblgnt", "tr"}) {
        QList<BibleVerseData> chapter;
        for (const int verse : verses) {
            chapter.append({verse,
                benchVerse(QStringLiteral("λογος"), 16, verse, QLatin1String(edition) == QLatin1String("sblgnt") && verse % 7 == 0), {}});
        }
        text.chapters.insert(QStringLiteral("%1:john:1").arg(QLatin1String(edition)), chapter);
    }
    // With empty readings, the differences come from the two chapter texts alone.
    const EditionWitnessesDeps deps = benchWitnessDeps(text, BookReadings());
    for (auto _ : state) {
        EditionWitnessesService service(deps);
        const EditionWitnesses witnesses
            = BenchSupport::runToEnd(service.compare(QStringLiteral("john"), 1, QStringLiteral("kjv"), verses));
        benchmark::DoNotOptimize(witnesses.rows.size());
    }
}
BENCHMARK(BM_CompareJohn1)->Unit(benchmark::kMillisecond);

// The stems differ by an accent in every word, and word 20 of the second verse is another word
// altogether. Both strings are made before the loop, so only the comparison is timed.
void BM_ReadingsAgreeFortyWords(benchmark::State &state)
{
    const QString first = benchVerse(QStringLiteral("λόγος"), 40, 3, false);
    const QString second = benchVerse(QStringLiteral("λογος"), 40, 3, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readingsAgree(first, second));
    }
}
BENCHMARK(BM_ReadingsAgreeFortyWords)->Unit(benchmark::kMicrosecond);

void BM_VerseEnglishOfANewTestamentVerse(benchmark::State &state)
{
    // A 30-word verse, each word tagged and aligned, with four units of two readings.
    QList<LexemeToken> words;
    OriginalTextAlignment alignment;
    QStringList forms;
    // The number at the end keeps each form unique even after the Greek letters repeat at the 25th
    // word. Strong's numbers run from G1000 to G1029 and are the same in the tagged word, the
    // original token and the English token.
    for (int i = 0; i < 30; ++i) {
        LexemeToken word;
        word.text = QStringLiteral("λογος") + QString(QChar(0x03B1 + i % 24)) + QString::number(i);
        word.strong = QStringLiteral("G%1").arg(1000 + i, 4, 10, QLatin1Char('0'));
        word.gloss = QStringLiteral("word%1,").arg(i);
        words.append(word);
        forms << word.text;
        AlignedOriginalToken original;
        original.text = word.text;
        original.strong = word.strong;
        alignment.original.append(original);
        alignment.english.append(AlignedEnglishToken{QStringLiteral("word%1").arg(i), true, word.strong});
        // A space token without a Strong's number follows each English word, so the 30 words make
        // 60 English tokens.
        alignment.english.append(AlignedEnglishToken{QStringLiteral(" "), false, std::nullopt});
    }
    QList<VariationUnit> units;
    // Each unit's base is four words in a row and its first alternative drops the first of them:
    // unit 3 has words 18 to 21 against 19 to 21. The second alternative is a lone dash, which
    // matches none of the forms.
    for (int u = 0; u < 4; ++u) {
        const QString base = forms.mid(u * 6, 4).join(QLatin1Char(' '));
        units.append(VariationUnit{base, {QStringLiteral("WH")},
            {AltReading{forms.mid(u * 6 + 1, 3).join(QLatin1Char(' ')), {QStringLiteral("RP")}, std::nullopt},
                AltReading{QStringLiteral("–"), {QStringLiteral("Treg")}, std::nullopt}}});
    }
    for (auto _ : state) {
        const EditionVerseEnglish english = EditionVerseEnglish::build(alignment, words, units);
        benchmark::DoNotOptimize(english.units.size());
    }
}
BENCHMARK(BM_VerseEnglishOfANewTestamentVerse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
