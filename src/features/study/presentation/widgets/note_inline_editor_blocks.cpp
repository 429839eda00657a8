// The editor's surface, modes, loading, changes and embeds.

#include "features/study/presentation/widgets/note_inline_editor_state.h"

#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/widgets/note_editor_styles.h"
#include "features/study/presentation/widgets/note_embed_builder.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "services/bible/translation_store.h"
#include "services/study/note_delta.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QVBoxLayout>

namespace {

constexpr double kNoteSurfaceRadius = 12.0;
constexpr int kNoteSurfaceInset = 12;
constexpr int kNoteTextTopRoom = 4;
constexpr int kNoteTextBottomRoom = 12;

// The card the editing area sits in when the host asks for a framed editor.
class NoteEditorSurface : public QWidget
{
public:
    NoteEditorSurface(bool framed, QWidget *parent)
        : QWidget(parent)
        , m_framed(framed)
    {
        setObjectName(QStringLiteral("NoteEditorSurface"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_framed) {
            return;
        }
        QPainter painter(this);
        // Moved in by half a pixel so that a one-pixel outline centred on the edge falls on whole
        // pixels and is not cut off by the widget's bounds.
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::background()), kNoteSurfaceRadius);
    }

private:
    bool m_framed;
};

} // namespace

// --- the editing area ------------------------------------------------------------------

NoteTextEdit::NoteTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setObjectName(QStringLiteral("NoteTextEdit"));
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    // Sentence capitalisation is an on-screen keyboard's; a desktop keyboard has none.
    setInputMethodHints(Qt::ImhNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport stays unfilled so that the card painted by the surface shows through the text
    // area.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setPlaceholderText(QStringLiteral("Write anything \u2014 type a verse like \"John 3:16\" to embed it"));
}

void NoteTextEdit::setQuoteBarColor(const QColor &color)
{
    m_quoteBar = color;
    // A text edit paints its content on the viewport, so it is the viewport that must be
    // repainted.
    viewport()->update();
}

void NoteTextEdit::keyPressEvent(QKeyEvent *event)
{
    // QTextEdit would turn Shift+Enter into a soft line break inside the same block. A copy of the
    // event without Shift starts a new block instead; other modifiers are kept, and the copy's
    // accepted state is handed back to the original event.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text());
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Content without text, such as a lone image, is refused here, before insertFromMimeData() is
// asked.
bool NoteTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void NoteTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText()) {
        return;
    }
    QString text = source->text();
    // An object character would read as an embed without one; soft breaks become lines.
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::LineSeparator, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // insertText() starts a new block at each "\n", so "a\nb" arrives as two lines. It also
    // replaces the current selection.
    textCursor().insertText(text);
    ensureCursorVisible();
}

void NoteTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    if (!m_quoteBar.isValid()) {
        return;
    }
    QPainter painter(viewport());
    // Turns document coordinates into viewport coordinates; `visible` goes the other way. Scrolled
    // down by 200 with a viewport 300 high, `visible` spans 200 to 500, and a quoted block at 250
    // gets its bar at 50.
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QRectF visible = QRectF(viewport()->rect()).translated(-offset);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel) <= 0) {
            continue;
        }
        const QRectF box = layout->blockBoundingRect(block);
        if (box.bottom() < visible.top()) {
            continue;
        }
        if (box.top() > visible.bottom()) {
            // Blocks run from top to bottom, so nothing after this one can be in view.
            break;
        }
        const double left = document()->rootFrame()->frameFormat().leftMargin() + document()->documentMargin();
        painter.fillRect(QRectF(left, box.top(), NoteEditorStyles::kQuoteBarWidth, box.height()).translated(offset), m_quoteBar);
    }
}

// --- surface, loading and mode -----------------------------------------------------------

void NoteInlineEditorState::buildSurface()
{
    auto *surface = new NoteEditorSurface(m_options.framed, &m_view);
    auto *layout = new QVBoxLayout(surface);
    const int inset = m_options.framed ? kNoteSurfaceInset : 0;
    // There is no inset above or below: that room comes from the document's root frame in
    // openDocument(), so it scrolls with the text.
    layout->setContentsMargins(inset, 0, inset, 0);
    m_edit = new NoteTextEdit(surface);
    layout->addWidget(m_edit);
    m_surface = surface;
    // Must exist before openDocument(), which registers it on the document and sets its font.
    m_embeds = new NoteEmbedBuilder(m_edit, m_deps.reading->fontFamily(), m_deps.reading->fontWeight());
    m_edit->installEventFilter(this);
}

// Used for the first load and for each reload. The edit, the embed builder and the highlighter are
// all moved to the new document, then the caret flag and the text baseline are reset. Callers
// connect with subscribe() afterwards, so nothing done here counts as an edit.
void NoteInlineEditorState::openDocument(std::unique_ptr<QTextDocument> document)
{
    // Looks of the editor only: none of these is a stored attribute.
    document->setDocumentMargin(0);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setTopMargin(kNoteTextTopRoom);
    frame.setBottomMargin(kNoteTextBottomRoom);
    document->rootFrame()->setFrameFormat(frame);
    applyNoteLineHeights(*document);
    document->setUndoRedoEnabled(true);
    // Clears the steps left by loading and formatting, so undo cannot go back beyond the note as
    // it was opened.
    document->clearUndoRedoStacks();

    // Holds the old document until the end of the function, when the edit and the highlighter no
    // longer point to it. Null on the first load.
    std::unique_ptr<QTextDocument> previous = std::move(m_document);
    m_document = std::move(document);
    m_edit->setDocument(m_document.get());
    NoteEmbedBuilder::registerOn(m_document.get(), m_embeds);
    if (m_highlighter) {
        m_highlighter->setDocument(m_document.get());
    } else {
        m_highlighter = new NoteStyleHighlighter(noteEditorStyles(*m_deps.reading), m_document.get());
        // Owned by the state and not by the document, so that it survives a reload, which destroys
        // the old document.
        m_highlighter->setParent(this);
    }
    applyStyles();
    m_hasCaret = false;
    // The baseline for onDocChanged(). Without it, even a deletion as the first edit would look
    // like growth from an empty text.
    m_lastPlainText = plainText();
}

// The connection belongs to the document open now, so a reload has to disconnect and call this
// again.
void NoteInlineEditorState::subscribe()
{
    m_docSubscription = connect(m_document.get(), &QTextDocument::contentsChange, this,
        [this](int, int, int) { runGuarded([this] { onDocChanged(); }, QStringLiteral("[NoteInlineEditor] change")); });
}

void NoteInlineEditorState::applyStyles()
{
    const NoteEditorStyles styles = noteEditorStyles(*m_deps.reading);
    m_document->setDefaultFont(styles.body);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, styles.text);
    palette.setColor(QPalette::PlaceholderText, styles.placeholder);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Highlight, toQColor(AppColors::primary().withAlpha(70)));
    palette.setColor(QPalette::HighlightedText, styles.text);
    m_edit->setPalette(palette);
    m_edit->setFont(styles.body);
    m_edit->setQuoteBarColor(styles.quoteBar);
    m_highlighter->setStyles(styles);
    m_embeds->setFont(m_deps.reading->fontFamily(), m_deps.reading->fontWeight());
}

// Each replacement swaps one character for one, so an index into this string is also a position in
// the document. Lines "Hi" and "John 3:16" give "Hi\nJohn 3:16\n", and the J is at 3 in both.
// Reference detection and replaceWithEmbed() rely on this.
QString NoteInlineEditorState::plainText() const
{
    QString text = m_document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // The raw text has separators between blocks but none after the last one.
    text.append(QLatin1Char('\n'));
    return text;
}

void NoteInlineEditorState::refreshMode()
{
    // setReadOnly() sets interaction flags of its own, so the flags wanted here must be set after
    // it.
    m_edit->setReadOnly(m_reading);
    // Read-only still lets a reader select and copy.
    m_edit->setTextInteractionFlags(m_reading ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::TextEditorInteraction);
    m_embeds->refresh();
    if (m_formatBar) {
        m_formatBar->setVisible(!m_reading);
    }
    rebuildToolbar();
}

void NoteInlineEditorState::setReading(bool reading)
{
    // A request for the current mode ends here, so the host hears of real switches only.
    if (m_disposed || reading == m_reading) {
        return;
    }
    m_reading = reading;
    if (reading) {
        m_edit->clearFocus();
    }
    refreshMode();
    if (reading && m_dirty) {
        fireAndForget(save(), QStringLiteral("[NoteInlineEditor] save"));
    }
    // Told last, when isReading() already gives the new mode and the save of a dirty note has been
    // started.
    if (m_options.onReadingChanged) {
        m_options.onReadingChanged(reading);
    }
}

void NoteInlineEditorState::reloadFromStore()
{
    m_applyingOwnChange = true;
    disconnect(m_docSubscription);
    openDocument(editorDocumentFromContent(m_options.source->load(*m_store)));
    subscribe();
    m_applyingOwnChange = false;
    m_view.update();
}

bool NoteInlineEditorState::eventFilter(QObject *watched, QEvent *event)
{
    // Only a gained focus matters. The type is asked first: the editor loses its focus while
    // it is being destroyed, and then it must not be compared through the guarded pointer,
    // which casts it to a type it no longer has.
    if (event->type() == QEvent::FocusIn && watched == m_edit) {
        onFocusChange(true);
    }
    return QObject::eventFilter(watched, event);
}

void NoteInlineEditorState::onFocusChange(bool gained)
{
    if (!gained) {
        return;
    }
    m_hasCaret = true;
    // An editor that is already expanded must not ask again when it takes the focus.
    if (m_options.expandOnFocus && !m_options.expanded && m_options.onExpand) {
        fireAndForget(m_options.onExpand(), QStringLiteral("[NoteInlineEditor] expand on focus"));
    }
}

// --- changes and embeds ------------------------------------------------------------------

void NoteInlineEditorState::onDocChanged()
{
    // replaceWithEmbed() schedules its save and updates the baseline itself, so its changes are
    // skipped here.
    if (m_applyingOwnChange || m_disposed) {
        return;
    }
    scheduleSave();
    const QString text = plainText();
    // Only added text is searched for a reference. Deleting back to the end of "John 3:16 " or
    // changing just the formatting leaves the words as they are, though both are still saved.
    const bool grew = text.size() > m_lastPlainText.size();
    m_lastPlainText = text;
    if (!grew) {
        return;
    }
    const std::optional<DetectedBibleRef> hit = detectBibleRefAtCaret(text, m_edit->textCursor().anchor());
    if (hit) {
        // After the key that ended it has been handled: a resolution answered at once must
        // not change the document inside its own change notification.
        QMetaObject::invokeMethod(
            this,
            [this, hit = *hit, text] {
                // Posted with the state as context, so Qt drops the call if the state is destroyed
                // first. The handler can therefore use `state` unchecked up to its first wait.
                fireAndForget(noteEditorHandleBibleHit(this, hit, text), QStringLiteral("[NoteInlineEditor] reference"));
            },
            Qt::QueuedConnection);
    }
}

Task<> noteEditorHandleBibleHit(QPointer<NoteInlineEditorState> state, DetectedBibleRef hit, QString plainText)
{
    const QString translationId = state->m_deps.translations->translationId();
    auto resolving = state->m_deps.resolveBible(state->m_deps.texts, hit.bookId, hit.chapter, hit.verseStart, hit.verseEnd, translationId);
    const std::optional<NoteBlock> block = co_await resolving;
    // Typing on after the reference drops it: the whole text must be as it was.
    if (!state || state->m_disposed || !block || state->plainText() != plainText) {
        co_return;
    }
    // The offsets in `hit` were measured in `plainText`; the comparison above is what makes them
    // still valid here.
    state->replaceWithEmbed(hit.start, hit.end - hit.start, *block);
}

// Replaces `length` characters from `index` with the embed; a length of 0 just inserts. The embed
// counts as one character: with index 5 and length 9, positions 5 to 14 give way to it and the
// caret lands at 6, right behind it.
void NoteInlineEditorState::replaceWithEmbed(int index, int length, const NoteBlock &block)
{
    m_applyingOwnChange = true;
    QTextCursor cursor(m_document.get());
    cursor.setPosition(index);
    cursor.setPosition(index + length, QTextCursor::KeepAnchor);
    insertNoteEmbed(cursor, block);
    QTextCursor caret(m_document.get());
    caret.setPosition(index + 1);
    m_edit->setTextCursor(caret);
    m_applyingOwnChange = false;
    // Recorded at once, so the notification of this change never finds growth.
    m_lastPlainText = plainText();
    // Needed because onDocChanged() ignored the change while the flag was set.
    scheduleSave();
}

void NoteInlineEditorState::insertEmbedAtCaret(const NoteBlock &block)
{
    // The count includes the final block's separator, so the last caret position is one less:
    // "Amen" counts 5 and its end is 4. An empty note counts 1, which makes 0 the only place.
    const int length = m_document->characterCount();
    // A text edit has a cursor at 0 even before it is first focused. Unless the user has been in
    // the text, the embed goes to the end instead.
    int index = m_hasCaret ? m_edit->textCursor().anchor() : -1;
    if (index < 0) {
        index = length - 1;
    }
    replaceWithEmbed(std::clamp(index, 0, std::max(0, length - 1)), 0, block);
}
