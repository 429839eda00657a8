#pragma once

#include "features/journal/application/journal_entry_actions.h"
#include "utils/task.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class JournalStore;
class QPushButton;

// What the entry actions reach outside the journal store; each left out is the app's.
struct JournalEntryActionDeps
{
    // The device's authentication: whether it is offered, and asking it with a reason.
    std::function<Task<bool>()> authAvailable = {};
    std::function<Task<bool>(QString reason)> authenticate = {};
    // The desktop's share dialog of a file: its path, type, name and subject.
    std::function<Task<>(QWidget *context, QString path, QString mimeType, QString fileName, QString subject)> shareFile = {};
    // Where the PDF is written before it is shared; default: the private share folder.
    QString shareDirectory = {};
    // Stamps a copy's id and times.
    const Clock *clock = nullptr;
};

// One row of the actions sheet: its icon and text on a rounded surface panel; the
// destructive one in the primary colour. A tap closes the sheet with its action.
class _ActionRow : public QWidget
{
    Q_OBJECT

public:
    _ActionRow(JournalEntryActionRow row, QWidget *parent = nullptr);

    const JournalEntryActionRow &row() const { return m_row; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    JournalEntryActionRow m_row;
};

// The panel of an entry's actions: a handle, the heading (the title, or "Locked entry"),
// then the rows.
class _ActionsSheet : public QWidget
{
    Q_OBJECT

public:
    explicit _ActionsSheet(const JournalEntry &entry, QWidget *parent = nullptr);

    QList<_ActionRow *> rows() const { return m_rows; }
    QString heading() const { return m_heading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_heading;
    QList<_ActionRow *> m_rows;
};

// "Label": the field (24 characters, the current label), the other entries' labels as
// chips that fill the field, and "Remove" (only for a labelled entry), "Cancel", "Save".
class _LabelDialog : public QWidget
{
    Q_OBJECT

public:
    _LabelDialog(JournalStore &store, JournalEntry entry, QStringList suggestions, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QList<QPushButton *> suggestionChips() const { return m_chips; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Stores the field's text trimmed (empty removes the label), then closes.
    Task<> _save();

private:
    QPointer<JournalStore> m_store;
    JournalEntry m_entry;
    QLineEdit *m_field;
    QList<QPushButton *> m_chips;
    QPushButton *m_remove = nullptr;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_saving = false;
};

// Shows the entry's actions as a sheet over `context`; the tapped row's action, or none.
Task<std::optional<JournalEntryAction>> showJournalEntryActionsSheet(QWidget *context, JournalEntry entry);

// Carries `action` out on `entry`: pin, label, lock or unlock, share, copy or delete; no
// action stamps `updatedAt`. Completes when it and any dialog it opened are done.
Task<> runJournalEntryAction(
    QPointer<QWidget> context, JournalStore &store, JournalEntry entry, JournalEntryAction action, JournalEntryActionDeps deps = {});

// Whether a locked entry may be opened or unlocked: the device's answer to "Unlock this
// journal entry" where it offers authentication, true at once where it does not.
Task<bool> journalEntryAuthGate(JournalEntryActionDeps deps = {});

// Asks "Delete entry" and removes the entry on "Delete"; true when it was removed.
Task<bool> confirmDeleteJournalEntry(QPointer<QWidget> context, JournalStore &store, JournalEntry entry);

// The label dialog; completes when it closed.
Task<> showJournalLabelDialog(QPointer<QWidget> context, JournalEntry entry, JournalStore &store);

// Writes the entry's PDF into the private share folder under its sanitised name and hands
// it to the share dialog; "Couldn't build the PDF." for 4 seconds on any failure.
Task<> _share(QPointer<QWidget> context, JournalEntry entry, JournalEntryActionDeps deps = {});
