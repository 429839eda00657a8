#pragma once

// The state behind NoteInlineEditor. Its concerns live in files of their own:
// note_inline_editor_blocks.cpp (surface, mode, loading, changes, embeds),
// note_inline_editor_toolbar.cpp (toolbar and edit toggle) and
// note_inline_editor_actions.cpp (expand, scheduling, saving, first note).

#include "features/study/application/bible_ref_detection.h"
#include "features/study/presentation/widgets/note_format_bar.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "shared/widgets/settings_switch_row.h"
#include "utils/debounced_call.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

class NoteEmbedBuilder;
class NoteStyleHighlighter;
class QLabel;
class QTextDocument;

// The editing area: a text edit that keeps to what a note can store. Enter and
// Shift+Enter both start a new line (a soft line break has no stored form), pasted or
// dropped content arrives as plain text (never parsed as markup), and quoted lines carry
// a bar at their left edge. Links are only stored, never opened.
class NoteTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit NoteTextEdit(QWidget *parent = nullptr);

    void setQuoteBarColor(const QColor &color);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_quoteBar;
};

// A tool button of the editor's toolbar: icon and label, or the icon alone (18 px) with
// the label as tooltip while the toolbar is narrow.
class NoteToolButton : public QAbstractButton
{
    Q_OBJECT

public:
    NoteToolButton(QString icon, QString label, QWidget *parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    void setIconAndLabel(QString icon, const QString &label);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_icon;
    bool m_compact = false;
    bool m_hovered = false;
};

class NoteInlineEditorState : public QObject
{
    Q_OBJECT

public:
    NoteInlineEditorState(NoteInlineEditor &view, NoteInlineEditorOptions options, NoteInlineEditorDeps deps);
    ~NoteInlineEditorState() override;

    // Closing, in order: cancel the timer, start the save of a dirty note, record the
    // first note, let go of the document. Runs once.
    void dispose();

    NoteTextEdit *textEdit() const { return m_edit; }
    NoteFormatBar *formatBar() const { return m_reading ? nullptr : m_formatBar; }
    QTextDocument *document() const { return m_document.get(); }
    NoteEmbedBuilder *embeds() const { return m_embeds; }
    QWidget *toolbar() const { return m_toolbar; }
    QList<NoteToolButton *> toolButtons() const;
    NoteToolButton *insertButton() const { return m_insertButton; }
    NoteToolButton *imageButton() const { return m_imageButton; }
    // Null without onExpand.
    NoteToolButton *expandButton() const { return m_expandButton; }
    // Null without showEditToggle.
    SettingsSwitch *editSwitch() const { return m_editSwitch; }
    bool isReading() const { return m_reading; }
    bool isDirty() const { return m_dirty; }
    bool isSavePending() const { return m_saveCall.isPending(); }
    // The document's plain text: one U+FFFC per embed, a "\n" after every line.
    QString plainText() const;
    // The notice that the note is too large to sync; hidden while it is not.
    QLabel *tooLargeNotice() const { return m_tooLarge; }

    // The toolbar's actions.
    void setReading(bool reading);
    Task<> expand();
    // The host now shows the editor expanded, or no longer: the button and the focus rule
    // follow, the text and its caret stay.
    void setExpanded(bool expanded);
    Task<> insertViaMenu();
    Task<> insertImage();

    // Lays the toolbar out for its width (labels from kLabelledToolbarWidth).
    void layoutToolbar(int width);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend Task<> noteEditorHandleBibleHit(QPointer<NoteInlineEditorState> state, DetectedBibleRef hit, QString plainText);

    // _blocks
    void buildSurface();
    void openDocument(std::unique_ptr<QTextDocument> document);
    void subscribe();
    void onDocChanged();
    void replaceWithEmbed(int index, int length, const NoteBlock &block);
    void insertEmbedAtCaret(const NoteBlock &block);
    void reloadFromStore();
    void applyStyles();
    void onFocusChange(bool gained);
    void refreshMode();
    // _toolbar
    void buildToolbar();
    void rebuildToolbar();
    // _actions
    void scheduleSave();
    Task<> save();
    // Shows or hides the notice for the note's stored content.
    void showSyncLimit(const QString &content);
    void recordFirstNote();

    NoteInlineEditor &m_view;
    NoteInlineEditorOptions m_options;
    NoteInlineEditorDeps m_deps;
    BibleStudyStore *m_store;
    std::unique_ptr<QTextDocument> m_document;
    QPointer<NoteTextEdit> m_edit;
    QPointer<QWidget> m_surface;
    NoteEmbedBuilder *m_embeds = nullptr;
    NoteStyleHighlighter *m_highlighter = nullptr;
    QMetaObject::Connection m_docSubscription;
    DebouncedCall m_saveCall;
    QPointer<QWidget> m_toolbar;
    QPointer<NoteToolButton> m_insertButton;
    QPointer<NoteToolButton> m_imageButton;
    QPointer<NoteToolButton> m_expandButton;
    QPointer<QLabel> m_editLabel;
    QPointer<SettingsSwitch> m_editSwitch;
    QPointer<NoteFormatBar> m_formatBar;
    QPointer<QLabel> m_tooLarge;
    bool m_applyingOwnChange = false;
    bool m_dirty = false;
    bool m_edited = false;
    bool m_reading = false;
    bool m_disposed = false;
    // Whether the document has had a caret (the editing area was focused since it opened).
    bool m_hasCaret = false;
    QString m_lastPlainText;
};
