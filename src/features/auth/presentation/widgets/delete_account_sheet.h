#pragma once

#include "features/auth/application/account_deletion_flow.h"
#include "features/auth/presentation/screens/auth_screen_deps.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class AppRouter;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The sheet's title and the body saying what goes and where to ask for the rest.
class DeleteAccountSheetHeader : public QWidget
{
    Q_OBJECT

public:
    explicit DeleteAccountSheetHeader(QWidget *parent = nullptr);
};

// The confirmation word and, for a password account, the password; otherwise the hint
// that the provider is asked again.
class DeleteAccountSheetFields : public QWidget
{
    Q_OBJECT

public:
    explicit DeleteAccountSheetFields(const AccountDeletionFlow &flow, QWidget *parent = nullptr);

    QLineEdit *confirmField() const { return m_confirm; }
    // Null for a provider account.
    QLineEdit *passwordField() const { return m_password; }
    QLabel *hint() const { return m_hint; }

private:
    QLineEdit *m_confirm;
    QLineEdit *m_password = nullptr;
    QLabel *m_hint = nullptr;
};

// Deleting the account in three stages: the word DELETE, the user's identity, then the
// backend deletion with the local wipe and the intro's restart. The flow is built once,
// when the sheet opens, from the stores read then. The typed password goes only to the
// sign-in call and is never logged or kept.
class DeleteAccountSheet : public QWidget
{
    Q_OBJECT

public:
    // Opens the sheet over `context`; completes when it closes.
    static Task<> show(QWidget *context, AuthScreenDeps deps = {});

    explicit DeleteAccountSheet(std::shared_ptr<AccountDeletionFlow> flow, QPointer<AppRouter> router, QWidget *parent = nullptr);

    const AccountDeletionFlow &flow() const { return *m_flow; }
    DeleteAccountSheetFields *fields() const { return m_fields; }
    QPushButton *deleteButton() const { return m_delete; }
    bool busy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }

    // The delete button's action.
    void _onDelete();

    // Wires the flow to the account store, the library wipe and the intro flag.
    static std::shared_ptr<AccountDeletionFlow> _buildFlow(const AuthScreenDeps &deps);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setError(const std::optional<QString> &error);
    void refreshButton();
    static Task<> runDeletion(
        QPointer<DeleteAccountSheet> sheet, std::shared_ptr<AccountDeletionFlow> flow, QPointer<AppRouter> router, QString password);

    std::shared_ptr<AccountDeletionFlow> m_flow;
    QPointer<AppRouter> m_router;
    QScrollArea *m_scroll;
    DeleteAccountSheetFields *m_fields;
    QPushButton *m_delete;
    QLabel *m_errorLabel;
    bool m_busy = false;
    std::optional<QString> m_error;
};
