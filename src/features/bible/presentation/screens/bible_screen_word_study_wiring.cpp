// Where the word-study sheet meets the rest of the reader: the verse texts its selection
// reads, the verse sources sheet it switches to and the reader's telemetry.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "bootstrap/app_stores.h"
#include "features/bible/application/lexicon_preferences_store.h"
#include "features/bible/application/verse_text_word_selection.h"
#include "features/bible/presentation/screens/bible_screen_word_study_sheets.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/reader_scroll_view.h"

void BibleScreenState::initWordStudySheets()
{
    BibleTextSource *text = m_deps.text;
    QPointer<BibleScreenState> self(this);
    m_verseTextSelection
        = std::make_unique<VerseTextWordSelection>([self, text](const QString &bookId, int chapter, int verse) -> std::optional<QString> {
              if (!self || !self->m_loadedTranslationId) {
                  return std::nullopt;
              }
              const std::optional<QList<BibleVerseData>> verses = text->getChapterVersesSync(bookId, chapter, *self->m_loadedTranslationId);
              if (!verses) {
                  return std::nullopt;
              }
              for (const BibleVerseData &data : *verses) {
                  if (data.number == verse) {
                      return data.text;
                  }
              }
              return std::nullopt;
          });
    m_sheetSelection = std::make_unique<VerseTextReaderSelection>(*m_verseTextSelection);

    WordStudySheetsDeps deps;
    deps.telemetry = m_deps.telemetry;
    deps.translations = m_deps.translations;
    deps.ticker = m_deps.ticker;
    deps.scheduler = m_deps.scheduler;
    deps.preferredSourceIds = [] { return AppStores::instance().lexiconPreferences().preferredSourceIds(); };
    deps.bookName = [text](const QString &bookId, const QString &translationId) {
        if (text->isBibleLoaded(translationId)) {
            for (const BibleBookMeta &book : text->getBibleIndex(translationId).books) {
                if (book.id == bookId) {
                    return book.name;
                }
            }
        }
        return bookId;
    };
    deps.openVerseSources = [self](const QString &bookId, int chapter, const QString &translationId, int verse) {
        if (self && self->mounted()) {
            self->openVerseSourcesSheet(bookId, chapter, translationId, verse, std::nullopt);
        }
    };
    deps.closeVerseSources = [self] {
        if (self && self->m_sourcesSheet) {
            closePopup(self->m_sourcesSheet);
        }
    };
    deps.list = [self]() -> ReaderScrollView * { return self ? self->m_list : nullptr; };
    m_wordStudySheets = std::make_unique<BibleScreenWordStudySheets>(m_screen, deps);
    m_wordStudySheets->setSelection(m_sheetSelection.get());
    connect(m_wordStudySheets.get(), &BibleScreenWordStudySheets::alignmentGroupChanged, this, [this] { markNeedsBuild(); });
}
