/*
 * Wires up the services that align one verse and runs the alignment as a blocking call. load()
 * passes OriginalTextAlignment the callbacks from deps(), which lead back into the struct's own
 * text, word-study and tagged-book services. Those services point at one another, so an instance
 * has to stay where it was built. The notes alone are shared by all instances.
 */
#pragma once

// The app's services for the source-text alignment over the generated assets, for the
// programs that align real verses.

#include "bench_support.h"

#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include <memory>

namespace BenchSupport {

// The built-in notes, read once for the program as the app reads them once per run.
inline Task<BsbTextBasis> sourceTextNotes()
{
    // The first call starts the read and later calls await the same future, so a fresh
    // SourceTextServices does not read the notes again.
    static const SharedFuture<BsbTextBasis> notes = share(BsbTextBasis::read(&generatedAssets()));
    co_return co_await notes;
}

// Each service its own instance over the generated assets.
struct SourceTextServices
{
    // The callbacks returning an empty string and an empty list stand where other sources would
    // supply text or rows, so tags come from the generated assets.
    SourceTextServices()
        : text(BibleJsonService::Deps{&generatedAssets(), nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[](QString path) { return AssetPacks::loadString(std::move(path), &generatedAssets()); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, &changes})
        , words([this] {
            WordStudyServiceDeps d;
            d.assets = &generatedAssets();
            d.text = &text;
            d.taggedText = &tagged;
            d.lexicon = &lexicon;
            d.packChanges = &changes;
            return d;
        }())
        , books(std::make_unique<LexemeTaggedBook>(LexemeTaggedBook::Deps{&generatedAssets(), {}}))
    { }

    // The callbacks capture this, so the result must not outlive the struct.
    OriginalTextAlignmentDeps deps()
    {
        OriginalTextAlignmentDeps d;
        d.chapterVerses = [this](QString book, int chapter, QString edition) { return text.getChapterVerses(book, chapter, edition); };
        d.verseTags = [this](QString book, int chapter, QString edition, int verse) {
            return words.alignVerseTokens(book, chapter, edition, verse);
        };
        // books is looked up when the callback runs, so a replaced instance is used from then on.
        d.taggedBook = [this](QString book, QString corpus) { return books->book(book, corpus, std::nullopt); };
        d.textBasis = [] { return sourceTextNotes(); };
        return d;
    }

    std::optional<OriginalTextAlignment> load(const QString &book, int chapter, int verse, const QString &translation)
    {
        return runToEnd(OriginalTextAlignment::load(book, chapter, verse, translation, deps()));
    }

    // Members are built in this order and destroyed in reverse, so each one comes before those
    // that keep its address.
    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService words;
    // Held by pointer so that a caller can swap in an unread tagged book while the other services
    // stay warm.
    std::unique_ptr<LexemeTaggedBook> books;
};

} // namespace BenchSupport
