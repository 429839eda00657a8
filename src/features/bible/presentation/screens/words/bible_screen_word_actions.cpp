// The word actions of the reader: a word without lexical data or a phrase, marked, copied,
// shared, asked about or made into a new study.

#include "features/bible/presentation/screens/words/bible_screen_word_actions.h"

#include "constants/bible_translations.h"
#include "features/bible/application/bible_telemetry.h"
#include "features/bible/domain/word_study/word_actions_texts.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/bible/presentation/bible_passage_share.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/screens/words/bible_screen_words_host.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"
#include "features/lexicon/domain/lexicon_text.h"
#include "features/share_card/application/share_card_content.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "models/screen_chat_context.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Keeps order and repeats: three words chosen in one verse give three equal places. The word
// positions are dropped, since a study range is made of whole verses.
QList<SelectedWordPlace> placesOf(const QList<WordStudySelection> &selections)
{
    QList<SelectedWordPlace> places;
    for (const WordStudySelection &s : selections) {
        places.append(SelectedWordPlace{s.translationId, s.bookId, s.chapter, s.verse});
    }
    return places;
}

} // namespace

// Builds one of two cards: with a lemma it carries the lexicon details, without one it shows the
// bare word under a general heading. The request's own Strong's number wins over the entry's
// whenever it is set, even if it is empty, and it reaches the card only together with a lemma.
ShareCardContent wordShareContent(const WordStudyShareRequest &request)
{
    const QString lemma = request.entry && request.entry->lemma ? request.entry->lemma->trimmed() : QString();
    const QString strongs = (request.strongNumber ? *request.strongNumber
            : request.entry                       ? request.entry->strongNumber
                                                  : QString())
                                .trimmed();
    const QString word = request.word.trimmed();
    ShareCardContent content;
    content.text = word;
    content.reference = request.reference;
    content.link = request.link;
    // A lemma that isn't empty can only have come from the entry, so `request.entry` may be
    // dereferenced in this branch without another check.
    if (!lemma.isEmpty()) {
        ShareCardLexeme lexeme;
        lexeme.lemma = lemma;
        lexeme.strongs = strongs;
        lexeme.source = request.entry->sourceLabel.trimmed();
        lexeme.transliteration = request.entry->transliteration.value_or(QString()).trimmed();
        lexeme.sense = shortSense(request.entry);
        lexeme.word = word;
        content.lexeme = lexeme;
    } else {
        content.eyebrow = QStringLiteral("Word study");
    }
    return content;
}

void openWordShareComposer(QWidget *context, const WordStudyShareRequest &request)
{
    if (!context) {
        return;
    }
    fireAndForget(ViewFactory<ShareCardComposerView>::make(context, wordShareContent(request), std::nullopt), QStringLiteral("WordStudy"));
}

// showConnectSheet starts with the standard sheet but stays a replaceable member, which
// startNewStudyFromSelection calls. Without word study references, `lookups` keeps its default
// value.
BibleScreenWordActions::BibleScreenWordActions(BibleScreenWordsHost &reader, QObject *parent)
    : QObject(parent)
    , m_reader(reader)
{
    showConnectSheet = [](QWidget *context, QString passageId) { return showNewStudyConnectSheet(context, std::move(passageId)); };
    // The panels read what the reader's word study reads.
    if (m_reader.deps().wordStudyReferences) {
        lookups = ReferencePanelLookups::over(*m_reader.deps().wordStudyReferences);
    }
}

void BibleScreenWordActions::count(const QString &action) const
{
    if (m_reader.deps().telemetry) {
        m_reader.deps().telemetry->action(action);
    }
}

// Falls back to the bare book id in three cases: no text source, a translation whose index isn't
// loaded, or a book that index doesn't list. The loaded check must come before getBibleIndex.
QString BibleScreenWordActions::bookNameFor(const QString &bookId, const QString &translationId) const
{
    BibleTextSource *text = m_reader.deps().text;
    if (!text || !text->isBibleLoaded(translationId)) {
        return bookId;
    }
    for (const BibleBookMeta &book : text->getBibleIndex(translationId).books) {
        if (book.id == bookId) {
            return book.name;
        }
    }
    return bookId;
}

// The position carried here is a token index, not a word index; wordMarkPicker converts it when
// the picker opens.
WordMarkContext BibleScreenWordActions::markContextFor(const SelectedWord &selection) const
{
    return WordMarkContext{selection.bookId, bookNameFor(selection.bookId, selection.translationId), selection.chapter, selection.verse,
        selection.translationId, selection.tokenIndex};
}

// Shared by the bottom sheet and the desktop panel. The callbacks may be run after this object or
// the context widget is gone, so they hold both weakly. They hold the selection by value, so they
// keep acting on the word the sheet was opened for, even if the reader selects another meanwhile.
WordActionsInputs BibleScreenWordActions::inputsFor(const SelectedWord &selection, bool allowToggleBack, bool showToggle,
    std::function<void()> close, QWidget *context, WordStudySurfaceMode mode)
{
    QPointer<BibleScreenWordActions> self(this);
    QPointer<QWidget> where(context);
    WordActionsInputs in;
    in.mode = mode;
    in.word = selection.word;
    in.onClose = std::move(close);
    in.onCopy = [self, where, word = selection.word] {
        if (self) {
            self->copyWordToClipboard(where, word);
        }
    };
    in.onAssistant = [self, where, selection] {
        if (self) {
            self->askAssistantAboutSelection(where, selection);
        }
    };
    // Switching goes straight to the reader, so this callback guards the reader's lifetime and
    // mounted state instead of `self`. Without the toggle, onVerseToggle stays empty.
    if (showToggle) {
        QPointer<QObject> alive(&m_reader.lifetime());
        BibleScreenWordsHost *reader = &m_reader;
        in.onVerseToggle = [alive, reader, selection, allowToggleBack] {
            if (alive && reader->mounted()) {
                reader->switchWordStudyToSources(selection, allowToggleBack);
            }
        };
    }
    in.showToggle = showToggle;
    in.markContext = markContextFor(selection);
    // An unknown translation, or one that names no language, is treated as English.
    const BibleTranslation *translation = translationById(selection.translationId);
    in.languageCode = translation && !translation->language.isEmpty() ? translation->language : QStringLiteral("en");
    in.countAction = [self](const QString &action) {
        if (self) {
            self->count(action);
        }
    };
    // Can give null in two ways: this object is gone, or wordMarkPicker refuses because the reader
    // is inactive or unmounted. The caller has to cope with that.
    in.markPicker = [self](const WordMarkContext &mark, std::function<void()> closePicker) -> QWidget * {
        return self ? self->wordMarkPicker(mark, std::move(closePicker)) : nullptr;
    };
    in.lookups = lookups;
    in.panels = panels;
    return in;
}

// Without a range the sheet acts on the single word, and with one it acts on the verses of the
// range, where the toggle flags play no part. Either way the widget is returned without a parent,
// so the caller must take ownership.
QWidget *BibleScreenWordActions::buildSheetContent(const SelectedWord &selection, bool allowToggleBack, bool showToggle,
    const std::optional<StudyRange> &range, std::function<void()> close)
{
    QWidget *context = &m_reader.screenWidget();
    if (!range) {
        return new WordActionsSheetBody(
            inputsFor(selection, allowToggleBack, showToggle, std::move(close), context, WordStudySurfaceMode::bottomSheet));
    }
    QPointer<BibleScreenWordActions> self(this);
    QPointer<QWidget> where(context);
    const StudyRange shown = *range;
    RangeSourcesSheetBody::Actions actions;
    actions.close = std::move(close);
    actions.copy = [self, where, shown] {
        if (self) {
            self->copyStudyRange(where, shown);
        }
    };
    actions.share = [self, where, shown] {
        if (self) {
            self->shareStudyRange(where, shown);
        }
    };
    // Unlike copy and share, which use the range captured here, this works the range out again
    // from the words selected at the moment it is pressed.
    actions.newStudy = [self, where] {
        if (self) {
            fireAndForget(self->startNewStudyFromSelection(where), QStringLiteral("BibleScreen"));
        }
    };
    // The translation's index is loaded by now: the reader showed the chapter the words are in.
    BibleTextSource *text = m_reader.deps().text;
    const QString bookName = text && text->isBibleLoaded(shown.translationId)
        ? rangeBookName(text->getBibleIndex(shown.translationId), shown.bookId)
        : shown.bookId;
    return new RangeSourcesSheetBody(shown, bookName, std::move(actions));
}

// Words and phrases share one body here, unlike in buildSheetContent. A range only adds the share
// action; copying still takes the selected word's text.
QWidget *BibleScreenWordActions::buildDesktopInspectorBody(const SelectedWord &selection, bool allowToggleBack, bool showToggle,
    const std::optional<StudyRange> &range, std::function<void()> close)
{
    WordActionsInputs in
        = inputsFor(selection, allowToggleBack, showToggle, std::move(close), &m_reader.screenWidget(), WordStudySurfaceMode::desktopPanel);
    if (range) {
        QPointer<BibleScreenWordActions> self(this);
        QPointer<QWidget> where(&m_reader.screenWidget());
        const StudyRange shown = *range;
        in.onShare = [self, where, shown] {
            if (self) {
                self->shareStudyRange(where, shown);
            }
        };
    }
    auto *body = new WordActionsSheetBody(std::move(in));
    // The name carries the selection's id, so the body can be matched to the selection it was
    // built for: an id of "w7" gives "actions:w7".
    body->setObjectName(QStringLiteral("actions:") + selection.id);
    return body;
}

void BibleScreenWordActions::copyWordToClipboard(QWidget *context, const QString &word)
{
    QGuiApplication::clipboard()->setText(word);
    showActionSnack(context, copiedWordMessage(word));
}

QString BibleScreenWordActions::selectionReference(const SelectedWord &selection) const
{
    QString name = selection.bookId;
    BibleTextSource *text = m_reader.deps().text;
    if (text && text->isBibleLoaded(selection.translationId)) {
        const BibleIndex &index = text->getBibleIndex(selection.translationId);
        if (!index.books.isEmpty()) {
            name = index.books.first().name;
        }
        for (const BibleBookMeta &book : index.books) {
            if (book.id == selection.bookId) {
                name = book.name;
                break;
            }
        }
    }
    return singleVerseReference(name, selection.chapter, selection.verse);
}

// Reads the verse in the translation meant for the assistant, which may differ from the one on
// screen. It never waits for a load: if the chapter can't be had synchronously, or the verse is
// missing or blank, the answer is empty and the chat goes on without verse text.
std::optional<QString> BibleScreenWordActions::selectionVerseText(
    const SelectedWord &selection, const QString &assistantTranslationId) const
{
    BibleTextSource *text = m_reader.deps().text;
    if (!text) {
        return std::nullopt;
    }
    const std::optional<QList<BibleVerseData>> verses
        = text->getChapterVersesSync(selection.bookId, selection.chapter, assistantTranslationId);
    if (!verses) {
        return std::nullopt;
    }
    for (const BibleVerseData &verse : *verses) {
        if (verse.number == selection.verse && !verse.text.trimmed().isEmpty()) {
            return verse.text.trimmed();
        }
    }
    return std::nullopt;
}

// Two translation ids are at work: the verse text comes from the resolved one, while the label and
// the provenance note are asked for with the reader's own. Swapping them would describe the wrong
// source.
ScreenChatContext BibleScreenWordActions::selectionChatContext(
    const SelectedWord &selection, const QString &reference, const QString &selectedText) const
{
    const QString assistant = resolveAiTranslation(selection.translationId);
    WordActionsChatInputs in;
    in.selectedText = selectedText;
    in.reference = reference;
    in.assistantLabel = AiSafeBibleText::labelFor(selection.translationId);
    in.verseText = selectionVerseText(selection, assistant);
    in.provenanceNote = AiSafeBibleText::provenanceNote(selection.translationId);
    return wordActionsChatContext(in);
}

// The reference and the trimmed text are worked out once, so that the chat context and the prompt
// name the same passage. An `openAssistant` that is set replaces the standard sheet and gets the
// context as it is, even null; the standard sheet falls back to the screen widget.
void BibleScreenWordActions::askAssistantAboutSelection(QWidget *context, const SelectedWord &selection)
{
    count(QStringLiteral("ask_assistant"));
    const QString reference = selectionReference(selection);
    const QString text = selection.word.trimmed();
    const ScreenChatContext chat = selectionChatContext(selection, reference, text);
    const QString prompt = wordActionsPrompt(reference, text);
    if (openAssistant) {
        openAssistant(context, chat, prompt);
    } else {
        fireAndForget(
            ViewFactory<AiChatSheetView>::make(context ? context : &m_reader.screenWidget(), chat, prompt), QStringLiteral("AiChatSheet"));
    }
}

// Takes in every selected word, not just the one the sheet was opened for. Only a selection that
// spans chapters is explained to the reader; for other failures the caller just gets no range.
std::optional<StudyRange> BibleScreenWordActions::resolveStudyRangeFromSelection(QWidget *context)
{
    const StudyRangeAnswer answer = studyRangeOf(placesOf(m_reader.wordStudy().selection().wordSelections()));
    if (answer.failure == StudyRangeFailure::acrossChapters) {
        showActionSnack(context, QStringLiteral("Studies must stay within one chapter."));
    }
    return answer.range;
}

void BibleScreenWordActions::shareStudyRange(QWidget *context, const StudyRange &range)
{
    if (!context || !m_reader.deps().text || !m_reader.deps().headings) {
        return;
    }
    // The last verse is passed before the first: a range of verses 3 to 5 goes in as 5, then 3.
    // The copy call in copyStudyRange uses the same order.
    fireAndForget(openVerseRangeShareComposer(QPointer<QWidget>(context), *m_reader.deps().text, *m_reader.deps().headings,
                      bookNameFor(range.bookId, range.translationId), range.bookId, range.chapter, range.translationId, range.lastVerse,
                      range.firstVerse),
        QStringLiteral("BibleScreen"));
}

// Needs only the text source, so copying still works where sharing stops for lack of headings.
void BibleScreenWordActions::copyStudyRange(QWidget *context, const StudyRange &range)
{
    if (!context || !m_reader.deps().text) {
        return;
    }
    fireAndForget(copyBiblePassageRange(QPointer<QWidget>(context), *m_reader.deps().text, bookNameFor(range.bookId, range.translationId),
                      range.bookId, range.chapter, range.translationId, range.lastVerse, range.firstVerse),
        QStringLiteral("BibleScreen"));
}

// Runs in three steps: make sure the passage exists, let the reader connect it to a study, then
// open its diagram. The press is counted before the range is known, so attempts that end without a
// study are counted as well.
Task<> BibleScreenWordActions::startNewStudyFromSelection(QPointer<QWidget> context)
{
    count(QStringLiteral("new_study"));
    const std::optional<StudyRange> range = resolveStudyRangeFromSelection(context);
    if (!range) {
        co_return;
    }
    // Both are taken before the first suspension, so that the check at the end can tell whether
    // the reader is still there without going through this object.
    QPointer<QObject> alive(&m_reader.lifetime());
    BibleScreenWordsHost *reader = &m_reader;
    BibleStudyStore &study = m_reader.verseMarks().study();
    auto ensuring = study.ensurePassageForRange(
        range->bookId, range->chapter, range->firstVerse, range->lastVerse, range->translationId, m_reader.deps().text);
    const std::optional<QString> passageId = co_await ensuring;
    // The widget may have closed during the wait, and without it there is nowhere to show the
    // message or the sheet.
    if (!context) {
        co_return;
    }
    if (!passageId) {
        showActionSnack(context, QStringLiteral("Could not create study for this passage."));
        co_return;
    }
    // Copied into the coroutine, so the callable stays alive while its task is suspended, even if
    // the member is replaced meanwhile. An empty function skips the sheet and goes straight on to
    // the diagram.
    std::function<Task<>(QWidget *, QString)> connect = showConnectSheet;
    if (connect) {
        auto connecting = connect(context, *passageId);
        co_await connecting;
    }
    // The sheet can stay open for a long time, so everything is checked again before navigating.
    // `alive` must come before `reader`, which would dangle if the reader had been destroyed.
    if (!context || !alive || !reader->mounted()) {
        co_return;
    }
    reader->deps().router->push(diagramLocation(*passageId));
}

// Opens the picker on the stretch of selected words in the context's verse, or on the context's
// own word when that stretch can't be found. Gives null when the reader is inactive or unmounted;
// otherwise the caller owns the returned widget, which has no parent.
QWidget *BibleScreenWordActions::wordMarkPicker(const WordMarkContext &context, std::function<void()> close)
{
    if (!m_reader.isActiveReader() || !m_reader.mounted()) {
        return nullptr;
    }
    BibleScreenVerseMarks &marks = m_reader.verseMarks();
    const WordSelectionModel &selection = m_reader.wordStudy().selection();
    const QString verseId = verseInteractionId(context.bookId, context.chapter, context.verse);
    std::optional<int> low;
    std::optional<int> high;
    for (const WordStudySelection &s : selection.wordSelections()) {
        // The picker marks words of one verse, so selected words in other verses are left out of
        // the stretch.
        if (verseInteractionId(s.bookId, s.chapter, s.verse) != verseId) {
            continue;
        }
        // Words may have been selected in any order, hence the minimum and maximum. Tokens 9, 4
        // and 6 give 4 to 9, which also takes in the unselected words between them.
        low = low ? std::min(*low, s.tokenIndex) : s.tokenIndex;
        high = high ? std::max(*high, s.tokenIndex) : s.tokenIndex;
    }
    std::optional<int> startWord;
    std::optional<int> endWord;
    if (low && high) {
        startWord = marks.wordIndexForToken(context.bookId, context.chapter, *low, context.verse);
        endWord = marks.wordIndexForToken(context.bookId, context.chapter, *high, context.verse);
    }
    // Both ends must convert to word indexes, because half a stretch is no use. Otherwise the
    // context's token alone sets start and end, with index 0 if that doesn't convert either.
    if (!startWord || !endWord) {
        const int at = marks.wordIndexForToken(context.bookId, context.chapter, context.tokenIndex, context.verse).value_or(0);
        startWord = at;
        endWord = at;
    }
    // Looks for a mark at the context's token only, not across the whole stretch, and takes the
    // first if several cover it. If the verse's tokens aren't available, the picker opens without
    // an existing mark.
    std::optional<Markup> existing;
    if (const std::optional<QList<VerseMarkToken>> tokens = marks.visibleTokens(context.bookId, context.chapter, context.verse)) {
        const QList<Markup> covering
            = marks.marksAtToken(context.bookId, context.chapter, context.tokenIndex, *tokens, context.translationId, context.verse);
        if (!covering.isEmpty()) {
            existing = covering.first();
        }
    }
    VerseMarkPickerInputs inputs;
    inputs.bookId = context.bookId;
    inputs.bookName = context.bookName;
    inputs.chapter = context.chapter;
    inputs.firstVerse = context.verse;
    inputs.startWord = startWord;
    inputs.endWord = endWord;
    inputs.translationId = context.translationId;
    inputs.mark = existing;
    inputs.onClose = std::move(close);
    return new VerseMarkPicker(inputs);
}
