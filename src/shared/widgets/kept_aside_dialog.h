#pragma once

#include "services/preferences/kept_aside_values.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class PreferenceStore;
class QVBoxLayout;

// The copies of saved data that could not be read, as the user of one namespace may see
// them: each by what it held, its size and when it was kept, with "Save a copy…" (the
// stored bytes as they are, to a file the user picks; the copy is then noted as saved)
// and "Discard" (after a question).
class KeptAsideDialog : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("Saved data kept aside");
    static inline const QString kMessage
        = QStringLiteral("Vellumar couldn't read these copies of saved data. Save one as a file to keep it, or discard it.");
    static inline const QString kEmpty = QStringLiteral("Nothing is kept aside now.");
    static inline const QString kSave = QStringLiteral("Save a copy\u2026");
    static inline const QString kDiscard = QStringLiteral("Discard");
    static inline const QString kClose = QStringLiteral("Close");
    // Added to the detail of a copy the user saved to a file.
    static inline const QString kSavedMark = QStringLiteral(" \u00b7 saved to a file");

    struct Deps
    {
        // Required.
        PreferenceStore *prefs = nullptr;
        QString userNamespace;
        // Asks where to save a copy (its suggested file name given); empty for none. Left
        // out, a file dialog.
        std::function<QString(QWidget *parent, const QString &suggestedName)> chooseFile;
        // Asks whether to discard the copy (its line given). Left out, an alert dialog.
        std::function<Task<bool>(QWidget *context, QString what)> confirmDiscard;
    };

    explicit KeptAsideDialog(Deps deps, QWidget *parent = nullptr);

    const QList<KeptAsideCopy> &copies() const { return m_copies; }
    // "Verse notes", "12.4 KB · kept 3 May 2026, 10:21".
    static QString titleOf(const KeptAsideCopy &copy);
    static QString detailOf(const KeptAsideCopy &copy);
    // The file name a copy is offered under: the key it kept, its number and ".json" for
    // text, ".bin" otherwise.
    static QString suggestedFileName(const KeptAsideCopy &copy);
    // Writes the copy's stored bytes to `path`; false (logged) when that failed.
    bool saveCopy(const QString &copyKey, const QString &path);

    // The buttons, for tests and keyboards: by copy key.
    QWidget *saveButton(const QString &copyKey) const;
    QWidget *discardButton(const QString &copyKey) const;

private:
    void rebuild();
    void askToSave(const KeptAsideCopy &copy);
    Task<> askToDiscard(KeptAsideCopy copy);

    Deps m_deps;
    QList<KeptAsideCopy> m_copies;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_rowsHost = nullptr;
};

// Opens the dialog over `context` for the current user's copies.
Task<> showKeptAsideDialog(QWidget *context, PreferenceStore *prefs);

// When copies were made during this run that the user has not been told of: the snack
// "Some saved data couldn't be read and was kept aside." whose "Show" opens the dialog.
// Once per batch: the copies count as told of from then on.
void announceKeptAside(QWidget *context, PreferenceStore *prefs);
// The same once the window shows at start, also for the copies of earlier runs that the
// current user has neither saved to a file nor discarded: a copy asks to be looked at at
// every start until then.
void announceKeptAsideAtStart(QWidget *context, PreferenceStore *prefs);
inline const QString kKeptAsideSnackText = QStringLiteral("Some saved data couldn't be read and was kept aside.");
inline const QString kKeptAsideSnackAction = QStringLiteral("Show");
