#pragma once

#include "features/bible/domain/passage_copy.h"
#include "features/bible/domain/word_study/word_study_surface.h"
#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"
#include "features/bible/presentation/widgets/word_study/word_actions_sheet.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "features/share_card/application/share_card_content.h"
#include "models/screen_chat_context.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class BibleScreenWordsHost;

// The reader's word actions for a word without lexical data or a phrase: the body of the
// bottom sheet (or, for words of several verses, the range sheet) and of the desktop
// inspector, copying with a confirmation, asking the assistant, marking through the verse
// mark page and starting a new study of the selected verses.
class BibleScreenWordActions : public QObject
{
    Q_OBJECT

public:
    explicit BibleScreenWordActions(BibleScreenWordsHost &reader, QObject *parent = nullptr);

    // The content of the word-actions bottom sheet; `close` resets word study and closes it.
    QWidget *buildSheetContent(const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range,
        std::function<void()> close);
    // The inspector's body, keyed "actions:" and the selection's word id; a range shares.
    QWidget *buildDesktopInspectorBody(const SelectedWord &selection, bool allowToggleBack, bool showToggle,
        const std::optional<StudyRange> &range, std::function<void()> close);

    void copyWordToClipboard(QWidget *context, const QString &word);
    void askAssistantAboutSelection(QWidget *context, const SelectedWord &selection);
    // "John 3:16": the book's name in the selection's translation.
    QString selectionReference(const SelectedWord &selection) const;
    // The verse in the assistant's translation when its chapter is in memory.
    std::optional<QString> selectionVerseText(const SelectedWord &selection, const QString &assistantTranslationId) const;
    ScreenChatContext selectionChatContext(const SelectedWord &selection, const QString &reference, const QString &selectedText) const;
    // Counts "new_study", makes the passage of the selected verses, waits for the connect
    // sheet and opens the study; each step stops once `context` is gone.
    Task<> startNewStudyFromSelection(QPointer<QWidget> context);
    // The verse mark page for the word (its selected words of that verse, else the word).
    QWidget *wordMarkPicker(const WordMarkContext &context, std::function<void()> close);
    WordMarkContext markContextFor(const SelectedWord &selection) const;
    // The selected verses in one chapter; across chapters the snack says so.
    std::optional<StudyRange> resolveStudyRangeFromSelection(QWidget *context);
    void shareStudyRange(QWidget *context, const StudyRange &range);
    void copyStudyRange(QWidget *context, const StudyRange &range);

    // What leaves the reader (tests replace them).
    std::function<void(QWidget *context, const ScreenChatContext &chat, const QString &prompt)> openAssistant;
    std::function<Task<>(QWidget *context, QString passageId)> showConnectSheet;
    ReferencePanelLookups lookups = ReferencePanelLookups::app();
    // The word actions' cards, open or closed, for the word last shown.
    std::shared_ptr<ReferencePanelMemory> panels = std::make_shared<ReferencePanelMemory>();

private:
    WordActionsInputs inputsFor(const SelectedWord &selection, bool allowToggleBack, bool showToggle, std::function<void()> close,
        QWidget *context, WordStudySurfaceMode mode);
    QString bookNameFor(const QString &bookId, const QString &translationId) const;
    void count(const QString &action) const;

    BibleScreenWordsHost &m_reader;
};

// The share composer for a studied word: a lexeme card when the entry has a lemma, else a
// "Word study" card of the word.
ShareCardContent wordShareContent(const WordStudyShareRequest &request);
void openWordShareComposer(QWidget *context, const WordStudyShareRequest &request);
