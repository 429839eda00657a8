#pragma once

#include "features/auth/presentation/screens/auth_screen_deps.h"

#include <QWidget>

class QVBoxLayout;
class ScreenFactory;

// "/account": a guest sees what stays on this device and the ways to an account; a
// signed-in user the identity card, the legal links and the danger zone. The view is
// chosen afresh on every notification of the account store, with no loading state.
class AccountScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AccountScreen(AuthScreenDeps deps = {}, QWidget *parent = nullptr);

    // The view shown now: a GuestAccountView or the signed-in column.
    QWidget *currentView() const { return m_view; }
    bool showsGuestView() const { return m_guest; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void applyPadding();

    AuthScreenDeps m_deps;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_view = nullptr;
    bool m_guest = false;
};

// "AccountScreen" for its route row.
void registerAccountScreen(ScreenFactory &screens);
