#pragma once

#include "shared/widgets/painted_pressable.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppRouter;
class AuthStore;
class BackendReachability;
class Clock;
class QLabel;
class QLineEdit;
class QPushButton;

// The account page's parts. Every name and address is shown as plain text.

// The danger colour of the account area, whatever the palette.
inline constexpr unsigned kAccountDangerRgba = 0xFFC1554E;

// What a guest keeps on this device, with the ways to an account: "/sign-up" and
// "/sign-in" are pushed, so the page stays beneath them.
class GuestAccountView : public QWidget
{
    Q_OBJECT

public:
    // `router` null: the router showing the view.
    explicit GuestAccountView(AppRouter *router = nullptr, QWidget *parent = nullptr);

    QPushButton *createButton() const { return m_create; }
    QPushButton *signInButton() const { return m_signIn; }

private:
    void open(const QString &route);

    QPointer<AppRouter> m_router;
    QPushButton *m_create;
    QPushButton *m_signIn;
};

// The name (or "Add your name") with its action word and chevron; the whole row runs
// the edit action.
class AccountNameRow : public PaintedPressable
{
    Q_OBJECT

public:
    AccountNameRow(std::optional<QString> name, std::function<void()> onEdit, QWidget *parent = nullptr);

    // What the row reads: the name or "Add your name", and "Edit" or "Add".
    QString shownText() const;
    QString actionWord() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool hasName() const { return m_name && !m_name->isEmpty(); }

    std::optional<QString> m_name;
};

// The sync status of a signed-in account: "Connected" while the backend answered the last
// request, else that it cannot be reached, and under it when the sync last went through.
// Follows the reachability as it changes.
class AccountSyncStatusRow : public QWidget
{
    Q_OBJECT

public:
    // `reachability` and `clock`: the process's when left out.
    explicit AccountSyncStatusRow(
        QString userId, BackendReachability *reachability = nullptr, const Clock *clock = nullptr, QWidget *parent = nullptr);

    QString statusText() const;
    QString lastSyncedText() const;

private:
    void refresh();

    QString m_userId;
    BackendReachability &m_reachability;
    const Clock &m_clock;
    QLabel *m_icon;
    QLabel *m_status;
    QLabel *m_lastSynced;
};

// Who is signed in: the name row, the e-mail ("No email" without one) and the sync status
// of the account of `userId`.
class AccountIdentityCard : public QWidget
{
    Q_OBJECT

public:
    AccountIdentityCard(std::optional<QString> name, std::optional<QString> email, std::function<void()> onEditName,
        QString userId = {}, QWidget *parent = nullptr);

    AccountNameRow *nameRow() const { return m_nameRow; }
    AccountSyncStatusRow *syncStatus() const { return m_syncStatus; }
    QString emailText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AccountNameRow *m_nameRow;
    QLabel *m_email;
    AccountSyncStatusRow *m_syncStatus;
};

// The red-bordered card whose outlined button starts the account's deletion.
class AccountDangerZone : public QWidget
{
    Q_OBJECT

public:
    explicit AccountDangerZone(std::function<void()> onDelete, QWidget *parent = nullptr);

    QPushButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_delete;
};

// The display-name dialog's content: one field, valid at two trimmed characters, at most
// fifty; Save (and the done key) awaits the store's save, then closes.
class _DisplayNameDialog : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 50;

    explicit _DisplayNameDialog(AuthStore &auth, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool isValid() const;
    bool saving() const { return m_saving; }
    void save();

private:
    void refresh();
    static Task<> runSave(QPointer<_DisplayNameDialog> dialog, QPointer<AuthStore> auth, QString name);

    AuthStore &m_auth;
    QLineEdit *m_field;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_saving = false;
};

// Opens the dialog over `context`'s window; completes when it closes.
Task<> showDisplayNameDialog(QWidget *context, AuthStore &auth);
