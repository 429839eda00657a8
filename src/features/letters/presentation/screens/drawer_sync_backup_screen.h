#pragma once

#include "features/library/application/library_restore_store.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

class AppRouter;
class AuthStore;
class DrawerUtilityScaffold;
class QLabel;
class QVBoxLayout;
class RaisedActionButton;
class ScreenFactory;

// One line of the sync status: the label muted in a 90-wide box, the value in weight 600.
class _SyncMetaRow : public QWidget
{
    Q_OBJECT

public:
    _SyncMetaRow(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;

private:
    QLabel *m_label;
    QLabel *m_value;
};

struct DrawerSyncBackupDeps
{
    AuthStore *auth = nullptr; // the app's when left out
    AppRouter *router = nullptr; // the page's own when left out
    // What "Restore Library" offers; the process's recovery service when left out.
    RestorableLibraryCompute restorable = {};
};

// "Sync & Backup": whether the study data is tied to an account ("Connected" or "Local
// only") and the actions of that state: "Export Study" always, then "Restore Library" and
// "Sign Out" when connected, else "Create Account" and "Sign In". It holds no state and
// follows the sign-in state while shown.
class DrawerSyncBackupScreen : public QWidget
{
    Q_OBJECT

public:
    explicit DrawerSyncBackupScreen(DrawerSyncBackupDeps deps = {}, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    bool connected() const;
    // The rows and buttons shown now, for tests.
    QList<_SyncMetaRow *> metaRows() const;
    QString stateText() const;
    QLabel *note() const { return m_note; }
    QList<RaisedActionButton *> actions() const;

    // "Restore Library": the restore sheet, or "Your library is already up to date."
    void restoreLibrary();
    // "Sign Out": signs out, then goes to "/bible".
    void signOut();

private:
    static Task<> restoreThenTell(QPointer<DrawerSyncBackupScreen> self, RestorableLibraryCompute compute);
    static Task<> signOutThenLeave(QPointer<AuthStore> auth, QPointer<AppRouter> router);
    AppRouter *router() const;
    void push(const QString &location);
    void rebuild();

    DrawerSyncBackupDeps m_deps;
    DrawerUtilityScaffold *m_scaffold;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_content;
    QLabel *m_state = nullptr;
    QLabel *m_note = nullptr;
};

void registerDrawerSyncBackupScreen(ScreenFactory &screens);
