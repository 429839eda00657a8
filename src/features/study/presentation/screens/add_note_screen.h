#pragma once

#include "features/study/presentation/widgets/note_inline_editor.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class ScreenFactory;

struct AddNoteScreenDeps
{
    NoteInlineEditorDeps editor;
};

// "/add-note": a full page for the note of one study passage, titled "Note" with a close
// button that returns to the opener. It only frames the inline note editor, which loads,
// edits and saves the note; without a passage it says how to get one.
class AddNoteScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AddNoteScreen(std::optional<QString> passageId, AddNoteScreenDeps deps = {}, QWidget *parent = nullptr);

    QAbstractButton *closeButton() const { return m_close; }
    // Null without a passage.
    NoteInlineEditor *editor() const { return m_editor; }
    // Null with a passage.
    QLabel *emptyLine() const { return m_empty; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void close();

    QAbstractButton *m_close;
    NoteInlineEditor *m_editor = nullptr;
    QLabel *m_empty = nullptr;
};

// The add-note screen for its route row ("AddNoteScreen").
void registerAddNoteScreen(ScreenFactory &screens);
