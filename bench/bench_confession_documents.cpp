// Confession documents: decoding the Westminster Larger Catechism on a worker, from its
// text to the finished document handed back to the UI loop. The generated built-in copy
// is read when the build has one; otherwise the benchmark makes a document of the same
// shape (196 questions of about 400 characters, each with twelve proofs: the open data's
// 2,333 references) and says so in its label. And the verse finder without a backend,
// reading the proofs of every generated document once they are loaded (budget: 5 ms).

#include "bench_support.h"

#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_document_codec.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"

#include <QFileInfo>

namespace {

const QString kBenchLargerCatechism = QStringLiteral("assets/confessions/westminster_larger_catechism.json");

// A catechism shaped as the generated Larger Catechism: one chapter per question.
QString benchMadeLargerCatechism()
{
    const char *books[] = {"romans", "psalms", "john", "1-corinthians", "ephesians", "genesis"};
    Json chapters = Json::array();
    for (int q = 1; q <= 196; ++q) {
        Json proofs = Json::array();
        Json noteIds = Json::array();
        for (int p = 0; p < 12; ++p) {
            const std::string book = books[(q + p) % 6];
            const int chapter = 1 + (q * 7 + p) % 20;
            const int verse = 1 + (q + p * 3) % 30;
            noteIds.push_back(1 + p / 3);
            proofs.push_back(Json{{"noteId", 1 + p / 3}, {"book", book}, {"bookId", book}, {"chapterStart", chapter},
                {"chapterEnd", nullptr}, {"verseStart", verse}, {"verseEnd", p % 2 ? Json(verse + 2) : Json(nullptr)},
                {"citation", book + " " + std::to_string(chapter) + ":" + std::to_string(verse)}});
        }
        const std::string label = "Q. " + std::to_string(q);
        chapters.push_back(Json{{"number", q}, {"label", label}, {"roman", ""}, {"title", ""},
            {"sections",
                Json::array({Json{{"id", "wlc-" + std::to_string(q)}, {"label", label},
                    {"title", "What is the " + std::to_string(q) + "th question of the catechism, asked in full?"}, {"chapter", q},
                    {"section", 1}, {"text", std::string(400, 'a')}, {"modernText", nullptr}, {"lineRoles", ""}, {"proofNoteIds", noteIds},
                    {"proofTexts", proofs}}})}});
    }
    const Json document{{"meta",
                            {{"id", "westminster-larger-catechism"}, {"title", "Westminster Larger Catechism"}, {"abbreviation", "WLC"},
                                {"kind", "catechism"}, {"version", 2}}},
        {"chapters", chapters}};
    return toJsonString(document);
}

struct BenchCatechismText
{
    QString text;
    bool generated = false;
};

const BenchCatechismText &benchLargerCatechism()
{
    static const BenchCatechismText source = [] {
        FileAssetSource &assets = BenchSupport::generatedAssets();
        if (assets.exists(kBenchLargerCatechism)) {
            return BenchCatechismText{BenchSupport::runToEnd(assets.loadString(kBenchLargerCatechism)), true};
        }
        return BenchCatechismText{benchMadeLargerCatechism(), false};
    }();
    return source;
}

void BM_DecodeLargerCatechismOnAWorker(benchmark::State &state)
{
    const BenchCatechismText &source = benchLargerCatechism();
    state.SetLabel(source.generated ? "generated Westminster Larger Catechism" : "bench-made document of its shape (not generated yet)");
    ConfessionDocument document;
    for (auto _ : state) {
        document = BenchSupport::runToEnd(decodeConfessionDocument(source.text));
        benchmark::DoNotOptimize(document.chapters.size());
    }
    const QList<ConfessionSection> sections = document.sections();
    qsizetype proofs = 0;
    for (const ConfessionSection &section : sections) {
        proofs += section.proofTexts.size();
    }
    state.counters["sections"] = double(sections.size());
    state.counters["proofs"] = double(proofs);
    state.counters["text_KB"] = double(source.text.toUtf8().size()) / 1024.0;
}
BENCHMARK(BM_DecodeLargerCatechismOnAWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library of the generated documents as a build without a backend has it (the bench
// creates no backend client): no catalogue, no installs, so the verse finder reads the
// documents themselves.
struct BenchOfflineConfessions
{
    BenchOfflineConfessions()
        : storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
    { }

    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage;
    ConfessionLibraryService library;
};

void BM_FindDocumentsForVerseByScan(benchmark::State &state)
{
    BenchOfflineConfessions offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    qsizetype proofs = 0;
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionChapter &chapter : document.chapters) {
            for (const ConfessionSection &section : chapter.sections) {
                proofs += section.proofTexts.size();
            }
        }
    }
    QList<ConfessionDocumentMatch> found;
    for (auto _ : state) {
        found = BenchSupport::runToEnd(offline.library.findDocumentsForVerse(QStringLiteral("john"), 3, 16));
        benchmark::DoNotOptimize(found.size());
    }
    qsizetype sections = 0;
    for (const ConfessionDocumentMatch &match : found) {
        sections += match.sections.size();
    }
    state.SetLabel("John 3:16 over the generated documents");
    state.counters["documents"] = double(documents.size());
    state.counters["proofs"] = double(proofs);
    state.counters["sections_found"] = double(sections);
}
BENCHMARK(BM_FindDocumentsForVerseByScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the verse sheet's creeds tab waits for on Romans 8:28, the documents already loaded
// (budget: 20 ms).
void BM_FindDocumentsForRomans828(benchmark::State &state)
{
    BenchOfflineConfessions offline;
    if (BenchSupport::runToEnd(offline.library.loadCatalog()).isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    QList<ConfessionDocumentMatch> found;
    for (auto _ : state) {
        found = BenchSupport::runToEnd(offline.library.findDocumentsForVerse(QStringLiteral("romans"), 8, 28));
        benchmark::DoNotOptimize(found.size());
    }
    qsizetype sections = 0;
    for (const ConfessionDocumentMatch &match : found) {
        sections += match.sections.size();
    }
    state.SetLabel("Romans 8:28 over the generated documents");
    state.counters["documents_found"] = double(found.size());
    state.counters["sections_found"] = double(sections);
}
BENCHMARK(BM_FindDocumentsForRomans828)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
