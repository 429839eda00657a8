#pragma once

#include "features/topics/application/topic_form_state.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class HsvColorPicker;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TopicColorRow;

// "Pick a color": a saturation-and-value square with a hue slider (300 wide in a 320 box),
// "Cancel" and "Select". Select answers the last colour picked as "#RRGGBB", or the starting
// colour untouched (the primary colour for a text that is not #RRGGBB).
class TopicColorPickerDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TopicColorPickerDialog(const QString &current, QWidget *parent = nullptr);

    HsvColorPicker *picker() const { return m_picker; }
    // What "Select" answers now.
    QString selection() const;

private:
    HsvColorPicker *m_picker;
    QString m_start;
    std::optional<QString> m_recorded;
};

Task<std::optional<QString>> pickTopicColorHex(QWidget *context, QString current);

// "Delete “Grace”?" with what deleting does; true only for "Delete".
Task<bool> confirmDeleteTopic(QWidget *context, QString name);

// Where the edit dialog writes and how it asks; left out, the app's stores and the dialogs
// above.
struct EditTopicDialogDeps
{
    BibleStudyStore *study = nullptr;
    TopicScanResultsStore *results = nullptr;
    std::function<Task<std::optional<QString>>(QWidget *, QString)> pickColor;
    std::function<Task<bool>(QWidget *, QString)> confirmDelete;
};

// "Edit Topic": the name, the description and the colour of one topic, "Delete", "Cancel"
// and "Save", and for a topic that carries data and whose name or description was edited,
// "Save as a separate topic" with its note and tip. The block follows every keystroke; the
// fields keep what was typed. A store failure shows a snack and leaves the dialog usable.
class EditTopicDialog : public QWidget
{
    Q_OBJECT

public:
    EditTopicDialog(Topic topic, EditTopicDialogDeps deps, QWidget *parent = nullptr);

    EditTopicFormState &state() const { return *m_state; }
    QLineEdit *nameField() const { return m_name; }
    QPlainTextEdit *descriptionField() const { return m_description; }
    TopicColorRow *colorRow() const { return m_color; }
    // Null while the block is not offered.
    QAbstractButton *separateSaveButton() const { return m_separate; }
    QLabel *rewriteNote() const { return m_note; }
    QLabel *nameTip() const { return m_tip; }
    QAbstractButton *deleteButton() const { return m_delete; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    QAbstractButton *saveButton() const { return m_save; }
    // How many times the action block was built (once at the start, then per edit).
    int builds() const { return m_builds; }

private:
    void rebuildActions();
    void finish(const TopicFormOutcome &outcome);
    static Task<> runSave(QPointer<EditTopicDialog> dialog);
    static Task<> runSaveAsNew(QPointer<EditTopicDialog> dialog);
    static Task<> runDelete(QPointer<EditTopicDialog> dialog);
    static Task<> runPickColor(QPointer<EditTopicDialog> dialog);

    EditTopicDialogDeps m_deps;
    EditTopicFormState *m_state;
    QLineEdit *m_name;
    QPlainTextEdit *m_description;
    TopicColorRow *m_color;
    QVBoxLayout *m_block;
    QWidget *m_blockBox = nullptr;
    QAbstractButton *m_separate = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_tip = nullptr;
    QAbstractButton *m_delete;
    QAbstractButton *m_cancel;
    QAbstractButton *m_save;
    int m_builds = 0;
};

// The dialog, centred on the root navigator of `context`. Answers none when cancelled,
// dismissed or saved in place, "deleted" after a delete and "new:<id>" after a separate save.
Task<std::optional<QString>> showEditTopicDialog(QWidget *context, Topic topic, EditTopicDialogDeps deps = {});
