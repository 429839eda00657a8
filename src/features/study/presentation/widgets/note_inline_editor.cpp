/*
 * Builds the note editor widget and leaves nearly all behaviour to a state object, which owns the
 * text document. Dependencies the host left out are filled in before the state exists, since its
 * constructor uses the store, the scheduler and the reading preferences straight away. That
 * constructor loads the note once through its source, stacks toolbar, surface, notice and format
 * bar, and settles the mode last. Closing has a fixed order as well: the state starts its last
 * save, the child widgets are deleted, and then the state itself goes.
 */
#include "features/study/presentation/widgets/note_inline_editor.h"

#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/widgets/insert_reference_sheet.h"
#include "features/study/presentation/widgets/note_editor_styles.h"
#include "features/study/presentation/widgets/note_embed_builder.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_image_pipeline.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "services/bible/translation_store.h"
#include "services/daily_surfaces/first_note_marker.h"
#include "services/sync/synced_row_limit.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

Task<std::optional<NoteBlock>> noteEditorInsertReference(
    QWidget *context, QString translationId, std::optional<NoteVerseContext> verse)
{
    auto showing = showInsertReferenceSheet(context, std::move(translationId), std::move(verse));
    co_return co_await showing;
}

Task<std::optional<NoteBlock>> noteEditorPickImage(QWidget *context)
{
    NoteImagePipelineDeps deps;
    deps.dialogParent = context;
    auto picking = pickNoteImageEmbed(deps);
    co_return co_await picking;
}

// Only gaps are filled, so a host can replace one dependency and keep the app's own for the rest.
// `texts` is passed on as it came, null included, and reaches resolveBible that way.
NoteInlineEditorDeps withAppDefaults(NoteInlineEditorDeps deps)
{
    if (!deps.store) {
        deps.store = &AppStores::instance().study();
    }
    if (!deps.translations) {
        deps.translations = &AppStores::instance().translations();
    }
    if (!deps.reading) {
        deps.reading = &AppStores::instance().reading();
    }
    if (!deps.scheduler) {
        deps.scheduler = &Scheduler::system();
    }
    if (!deps.resolveBible) {
        deps.resolveBible = resolveBibleEmbed;
    }
    if (!deps.insertReference) {
        deps.insertReference = noteEditorInsertReference;
    }
    if (!deps.pickImage) {
        deps.pickImage = noteEditorPickImage;
    }
    if (!deps.recordFirstNote) {
        deps.recordFirstNote = [] { fireAndForget(recordFirstNoteSaved(), QStringLiteral("[NoteInlineEditor] first note")); };
    }
    return deps;
}

} // namespace

NoteInlineEditor::NoteInlineEditor(NoteInlineEditorOptions options, NoteInlineEditorDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NoteInlineEditor"));
    m_state = std::make_unique<NoteInlineEditorState>(*this, std::move(options), withAppDefaults(std::move(deps)));
}

// Left to QWidget, the children would be deleted only after the m_state member is gone, so they
// are deleted here by hand.
NoteInlineEditor::~NoteInlineEditor()
{
    m_state->dispose();
    // The views call into the state: they go first.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

QTextEdit *NoteInlineEditor::textEdit() const
{
    return m_state->textEdit();
}

NoteFormatBar *NoteInlineEditor::formatBar() const
{
    return m_state->formatBar();
}

bool NoteInlineEditor::isReading() const
{
    return m_state->isReading();
}

bool NoteInlineEditor::saysTooLargeToSync() const
{
    // isHidden() reads the label's own flag; isVisible() would also be false while the window
    // around it is not shown.
    return m_state->tooLargeNotice() && !m_state->tooLargeNotice()->isHidden();
}

void NoteInlineEditor::setExpanded(bool expanded)
{
    m_state->setExpanded(expanded);
}

// Members are initialised in the order they are declared, so m_store and m_saveCall must read
// m_deps: the `deps` parameter has been moved from by then.
NoteInlineEditorState::NoteInlineEditorState(NoteInlineEditor &view, NoteInlineEditorOptions options, NoteInlineEditorDeps deps)
    : m_view(view)
    , m_options(std::move(options))
    , m_deps(std::move(deps))
    , m_store(m_deps.store)
    , m_saveCall(*m_deps.scheduler, NoteInlineEditor::kSaveDelay, NoteInlineEditor::kSaveMaxWait,
          [this] { fireAndForget(save(), QStringLiteral("[NoteInlineEditor] save")); })
{
    // With showEditToggle true and no initialReading the editor starts reading; an initialReading
    // of false starts it editing despite the toggle.
    m_reading = m_options.initialReading.value_or(m_options.showEditToggle);
    buildToolbar();
    buildSurface();
    const QString content = m_options.source->load(*m_store);
    openDocument(editorDocumentFromContent(content));
    // Connected after the load, so that opening a note does not mark it dirty.
    subscribe();
    m_formatBar = new NoteFormatBar(m_edit, {}, &m_view);
    m_tooLarge = new QLabel(NoteInlineEditor::kTooLargeToSync, &m_view);
    m_tooLarge->setObjectName(QStringLiteral("NoteTooLargeToSync"));
    m_tooLarge->setTextFormat(Qt::PlainText);
    m_tooLarge->setWordWrap(true);
    m_tooLarge->setFont(fontPx(12));
    m_tooLarge->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(toQColor(AppColors::textSecondary()).name(QColor::HexArgb)));

    auto *column = new QVBoxLayout(&m_view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolbar);
    column->addSpacing(6);
    column->addWidget(m_surface, 1);
    column->addWidget(m_tooLarge);
    column->addSpacing(6);
    column->addWidget(m_formatBar);
    // Needs m_tooLarge to exist, as it does nothing without the label. A note already too large
    // says so on opening, before any edit.
    showSyncLimit(content);
    refreshMode();

    // A change of the reader's font restyles the open note.
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, [this] { applyStyles(); });
}

NoteInlineEditorState::~NoteInlineEditorState()
{
    dispose();
    // The highlighter is a QObject child of the state, so it would otherwise be deleted after
    // m_document, the document it works on.
    delete m_highlighter;
    // The edit may outlive this state by a moment as a child of the view; it must not keep
    // a document that goes with the state.
    if (m_edit) {
        // The edit owns this empty replacement, so the two go together.
        m_edit->setDocument(new QTextDocument(m_edit));
    }
}
