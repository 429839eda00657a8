// Expanding, inserting, the debounced save and the first note.

#include "features/study/presentation/widgets/note_inline_editor_state.h"

#include "features/study/application/inline_note_source.h"
#include "features/study/application/note_image_moderation.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "services/bible/translation_store.h"
#include "services/sync/synced_row_limit.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>

// m_dirty is cleared by each save, while m_edited stays set for the editor's life, because
// recordFirstNote() asks whether the note was ever changed.
void NoteInlineEditorState::scheduleSave()
{
    m_dirty = true;
    m_edited = true;
    m_saveCall.trigger();
}

// Not a coroutine itself: the whole body runs during the call, and only the source's task is left
// for the caller to await or let go.
Task<> NoteInlineEditorState::save()
{
    // This save takes every change there is: a timer still pending would only write the
    // same words later, over whatever the host wrote meanwhile (while expanded).
    m_saveCall.cancel();
    // Cleared before the write finishes, so a change made while the source is waiting marks the
    // note dirty again and gets a save of its own.
    m_dirty = false;
    // Taken now, before anything waits: a save started as the editor closes writes the
    // last state.
    const QString content = contentFromEditorDocument(*m_document);
    showSyncLimit(content);
    std::optional<QString> title;
    if (!content.isEmpty()) {
        title = noteTitleFromContent(content);
    }
    // The source's save runs to its first wait here, whatever happens to the editor after.
    return m_options.source->save(*m_store, content, title);
}

void NoteInlineEditorState::showSyncLimit(const QString &content)
{
    if (m_tooLarge) {
        m_tooLarge->setVisible(noteContentTooLargeToSync(content));
    }
}

Task<> NoteInlineEditorState::expand()
{
    QPointer<NoteInlineEditorState> self(this);
    // Written first, so that whatever the host opens finds the current words in the store.
    if (m_dirty) {
        auto saving = save();
        co_await saving;
    }
    if (!self || self->m_disposed || !self->m_options.onExpand) {
        co_return;
    }
    if (QWidget *focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    auto expanding = self->m_options.onExpand();
    co_await expanding;
    // The note may have been edited while expanded, so it is read again. The reload brings a new
    // document: caret and undo history start afresh.
    if (self && !self->m_disposed) {
        self->reloadFromStore();
    }
}

void NoteInlineEditorState::setExpanded(bool expanded)
{
    m_options.expanded = expanded;
    if (m_expandButton) {
        m_expandButton->setIconAndLabel(expanded ? QStringLiteral("close_fullscreen") : QStringLiteral("open_in_full"),
            expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand"));
    }
}

Task<> NoteInlineEditorState::insertViaMenu()
{
    QPointer<NoteInlineEditorState> self(this);
    auto showing = m_deps.insertReference(&m_view, m_deps.translations->translationId(), m_options.verseContext);
    const std::optional<NoteBlock> block = co_await showing;
    if (self && !self->m_disposed && block) {
        self->insertEmbedAtCaret(*block);
    }
}

Task<> NoteInlineEditorState::insertImage()
{
    QPointer<NoteInlineEditorState> self(this);
    QPointer<QWidget> view(&m_view);
    std::optional<NoteBlock> block;
    // The try covers the wait too, since a refusal can surface there. A catch block may not
    // contain co_await, so the snack is started without waiting for it.
    try {
        auto picking = m_deps.pickImage(&m_view);
        block = co_await picking;
    } catch (const NoteImageBlockedException &blocked) {
        if (self && !self->m_disposed && view) {
            fireAndForget(SnackHost::show(view, SnackSpec{blocked.message()}), QStringLiteral("[NoteInlineEditor] image snack"));
        }
        co_return;
    }
    if (self && !self->m_disposed && block) {
        self->insertEmbedAtCaret(*block);
    }
}

void NoteInlineEditorState::recordFirstNote()
{
    // plainText() ends in a line break even for an empty note, hence the trim: "\n" becomes "" and
    // does not count. An embed's U+FFFC is no white space, so a note holding just an image does
    // count.
    if (m_edited && !plainText().trimmed().isEmpty()) {
        m_deps.recordFirstNote();
    }
}

void NoteInlineEditorState::dispose()
{
    if (m_disposed) {
        return;
    }
    m_saveCall.cancel();
    if (m_dirty) {
        // Closing cannot wait for a task. It is enough that save() has taken the content from the
        // document before it returns.
        fireAndForget(save(), QStringLiteral("[NoteInlineEditor] save on close"));
    }
    recordFirstNote();
    // Set after the save and the first-note check. From here on, coroutines that resume with the
    // state still alive see the flag and leave the document alone.
    m_disposed = true;
    disconnect(m_docSubscription);
}
