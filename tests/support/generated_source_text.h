/*
 * Wires text, tagging, lexicon and word study services over one asset source and hands them to the
 * alignment as callbacks. A test calls load, which builds those callbacks with deps and runs the
 * alignment task to its end. The services hold pointers to sibling members, so the object has to
 * stay where it was constructed.
 */
#pragma once

// The app's services over the generated assets, for tests that align real verses.

#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include "test_support.h"

#include <QFile>

namespace TestSupport {

// Each service its own instance over the generated assets.
struct GeneratedSourceText
{
    // Only the generated assets supply data: the second loader of the offline text answers an
    // empty string, and the fallback of the tagged text answers no rows.
    GeneratedSourceText()
        : assets({generatedAssetRoot()})
        , text(BibleJsonService::Deps{&assets, nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[this](QString path) { return AssetPacks::loadString(std::move(path), &assets); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes})
        , words(wordStudyDeps())
        , books(LexemeTaggedBook::Deps{&assets, {}})
    { }

    // Called from the initialiser list, so it may only use members declared before words; it takes
    // their addresses.
    WordStudyServiceDeps wordStudyDeps()
    {
        WordStudyServiceDeps d;
        d.assets = &assets;
        d.text = &text;
        d.taggedText = &tagged;
        d.lexicon = &lexicon;
        d.packChanges = &changes;
        return d;
    }

    // The callbacks capture this, so the fixture must outlive the returned deps and whatever still
    // runs on them.
    OriginalTextAlignmentDeps deps()
    {
        OriginalTextAlignmentDeps d;
        d.chapterVerses = [this](QString book, int chapter, QString edition) { return text.getChapterVerses(book, chapter, edition); };
        d.verseTags = [this](QString book, int chapter, QString edition, int verse) {
            return words.alignVerseTokens(book, chapter, edition, verse);
        };
        d.taggedBook = [this](QString book, QString corpus) { return books.book(book, corpus, std::nullopt); };
        d.textBasis = [this] { return BsbTextBasis::read(&assets); };
        return d;
    }

    std::optional<OriginalTextAlignment> load(const QString &book, int chapter, int verse, const QString &translation)
    {
        return runTask(OriginalTextAlignment::load(book, chapter, verse, translation, deps()), std::chrono::seconds(60));
    }

    // Declaration order is construction order: assets and changes come first because the services
    // below receive their addresses, and words follows the text, tagged and lexicon it points to.
    // Destruction runs in reverse, so users go before what they use.
    FileAssetSource assets;
    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService words;
    LexemeTaggedBook books;
};

} // namespace TestSupport
