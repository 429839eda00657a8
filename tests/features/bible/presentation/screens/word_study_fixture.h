/*
 * Builds word study out of real services reading generated asset files, and plugs it into a reader
 * screen that already exists. GeneratedWordStudy wires the text, tagged text, lexicon and
 * reference services to one another by address, so it must outlive the screen state it is plugged
 * into. useGeneratedWordStudy then points the state's selection and its sheets at those services,
 * so a selected word is looked up through WordStudyService and its staged sources through
 * LexiconService. Sources that would need a backend get null pointers or functions that return
 * nothing.
 */
#pragma once

// The reader's word study over the generated KJV, WEB and lexicons.

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/application/word_study/word_parse_lookup.h"
#include "features/bible/application/word_study/word_study_reference_index.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "reader_screen_fixture.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/dictionary_service.h"
#include "services/word_study/isbe_service.h"
#include "services/word_study/latin_lexicon_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

namespace ReaderScreenFixture {

// Word study over the generated assets, apart from the app's services.
struct GeneratedWordStudy
{
    GeneratedWordStudy()
        : text(BibleJsonService::Deps{&generated(), nullptr, nullptr, {}, {}})
        , offline(OfflineTaggedText::Deps{[](QString path) { return AssetPacks::loadString(std::move(path), &generated()); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , tagged(TaggedTextService::Deps{
              &offline, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicon(LexiconServiceDeps{&generated(), nullptr, nullptr, nullptr, &changes})
        , service(deps())
    { }

    // Runs while `service` is being initialised and hands out addresses of members declared above
    // it, so those members must stay above it.
    WordStudyServiceDeps deps()
    {
        WordStudyServiceDeps d;
        d.assets = &generated();
        d.text = &text;
        d.taggedText = &tagged;
        d.lexicon = &lexicon;
        d.packChanges = &changes;
        return d;
    }

    // Declared first because the lexicon and the study service both receive its address;
    // destruction in reverse order keeps it alive until they are gone.
    AssetPackChanges changes;
    BibleJsonService text;
    OfflineTaggedText offline;
    TaggedTextService tagged;
    LexiconService lexicon;
    WordStudyService service;
    // The built-in headword indexes; no backend, so articles and entries are not found.
    DictionaryService dictionary{DictionaryServiceDeps{&generated(), nullptr, nullptr}};
    IsbeService encyclopedia{IsbeServiceDeps{&generated(), nullptr, nullptr}};
    LatinLexiconService latin;
    // Built from the three services above, so it has to follow them.
    ServiceWordStudyReferenceIndex references{dictionary, encyclopedia, latin};
    WordParseLookup parses{
        [this](QString bookId, int chapter, QString corpus) { return offline.rows(std::move(bookId), chapter, std::move(corpus)); }};
};

// The reader's words are selected through its verse texts and studied over `words`; the
// reader's own tokens are driven by their gesture tests.
inline void useGeneratedWordStudy(BibleScreenState &state, GeneratedWordStudy &words)
{
    state.wordStudySheets().setSelection(&state.verseTextReaderSelection());
    state.verseTextSelection().setService(&words.service);
    state.wordStudySheets().configure([&words](WordStudySheetsDeps &deps) {
        deps.service = &words.service;
        // With no preferred ids, the order of sources does not depend on a reader's settings.
        deps.preferredSourceIds = [] { return QStringList(); };
        deps.hooks.sources.references = &words.references;
        deps.hooks.parses = &words.parses;
        // The hook keeps this raw pointer, so `words` must live as long as the sheets can ask for
        // sources.
        LexiconService *lexicon = &words.lexicon;
        deps.hooks.sources.stagedSources = [lexicon](QString number, QStringList preferred) {
            return lexicon->lookupSourcesStaged(std::move(number), std::move(preferred));
        };
    });
}

// Use it in a test body that sees this namespace: the names inside are unqualified, and GTEST_SKIP
// returns from the function it stands in.
#define REQUIRE_GENERATED_WORD_STUDY()                                                                                                     \
    if (!generatedText() || !generated().exists(QStringLiteral("assets/word_study/strong_index_kjv.json"))) {                              \
        GTEST_SKIP() << "the KJV and its word study were not generated";                                                                   \
    }

} // namespace ReaderScreenFixture
