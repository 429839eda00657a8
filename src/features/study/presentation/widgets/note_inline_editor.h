#pragma once

#include "features/study/application/note_embed_resolvers.h"
#include "services/study/note_document.h"
#include "utils/task.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BibleStudyStore;
class BibleTextSource;
class InlineNoteSource;
class NoteFormatBar;
class NoteInlineEditorState;
class QTextEdit;
class ReadingPreferencesStore;
class Scheduler;
class TranslationStore;

// What the host fixes for the editor's life.
struct NoteInlineEditorOptions
{
    // The note edited; required.
    std::shared_ptr<const InlineNoteSource> source;
    // The host's way to show the note larger; without it there is no expand button.
    std::function<Task<>()> onExpand;
    // The host shows the editor expanded: the button reads "Collapse" and focus asks for
    // no expansion.
    bool expanded = false;
    // The editing area as a card (background colour, border, radius 12, 12 px inside).
    bool framed = false;
    // Ask the host to expand as soon as the editing area takes the keyboard focus.
    bool expandOnFocus = false;
    // The verse the note is written for, for the insert-reference sheet.
    std::optional<NoteVerseContext> verseContext;
    // The Edit switch in the toolbar; also the default of the starting mode.
    bool showEditToggle = false;
    // Reading when true, editing when false; absent: reading exactly when showEditToggle.
    std::optional<bool> initialReading;
    // Told each switch of mode (true: reading).
    std::function<void(bool)> onReadingChanged;
};

// What the editor reads and opens; each left out is the app's own.
struct NoteInlineEditorDeps
{
    BibleStudyStore *store = nullptr;
    TranslationStore *translations = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    // The debounced save's timer. Default: Scheduler::system().
    Scheduler *scheduler = nullptr;
    // The verses typed references are quoted from. Default: the app's text service.
    BibleTextSource *texts = nullptr;
    // Default: resolveBibleEmbed.
    std::function<Task<std::optional<NoteBlock>>(
        BibleTextSource *texts, QString bookId, int chapter, int verseStart, int verseEnd, QString translationId)>
        resolveBible;
    // Default: showInsertReferenceSheet.
    std::function<Task<std::optional<NoteBlock>>(QWidget *context, QString translationId, std::optional<NoteVerseContext> verse)>
        insertReference;
    // Default: pickNoteImageEmbed with the platform's file dialog.
    std::function<Task<std::optional<NoteBlock>>(QWidget *context)> pickImage;
    // Default: recordFirstNoteSaved, not awaited.
    std::function<void()> recordFirstNote;
};

// The rich-text editor of one note, in place wherever a note is written. It loads its
// note once, saves it by itself 600 ms after the last change and at once when it leaves
// editing, expands or closes (a dirty note is written before anything it depends on goes
// away), turns a Bible reference typed with a space or line break after it into a verse
// card, puts references and images at the caret, and switches between editing and a
// read-only reading mode. A note larger than the backend keeps is saved here all the same,
// and the editor says that it will not sync until it is shorter. A host whose target
// changes makes a new editor: this one never reloads because the store or its options
// changed.
class NoteInlineEditor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLabelledToolbarWidth = 324;
    static constexpr std::chrono::milliseconds kSaveDelay{600};
    // Typing that never pauses still saves this long after its first unsaved key, so that
    // a crash loses at most the last second of it.
    static constexpr std::chrono::milliseconds kSaveMaxWait{1000};
    // Shown under the text while the note is larger than the backend keeps.
    static inline const QString kTooLargeToSync
        = QStringLiteral("This note is too large to sync. It stays on this device; shorten it to sync it again.");

    NoteInlineEditor(NoteInlineEditorOptions options, NoteInlineEditorDeps deps = {}, QWidget *parent = nullptr);
    // Saves a dirty note (the store's memory and the preference store are written before
    // this returns).
    ~NoteInlineEditor() override;

    NoteInlineEditorState &state() const { return *m_state; }
    QTextEdit *textEdit() const;
    // Null while reading.
    NoteFormatBar *formatBar() const;
    bool isReading() const;
    // Whether the editor says the note is too large to sync.
    bool saysTooLargeToSync() const;
    // Follows the host's expanded flag without being built again (the text and caret stay).
    void setExpanded(bool expanded);

private:
    std::unique_ptr<NoteInlineEditorState> m_state;
};
