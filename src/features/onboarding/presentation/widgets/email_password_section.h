#pragma once

#include "features/onboarding/domain/password_rules.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class AnimationController;
class AuthTextField;
class CircularProgress;
class QGridLayout;
class TickerProvider;

// The password's five-bar meter: the first bars (one per rule met) in the strength's
// colour, the rest in the border colour, and the label right-aligned in a 52-wide box.
class _StrengthMeter : public QWidget
{
    Q_OBJECT

public:
    explicit _StrengthMeter(QWidget *parent = nullptr);

    void setPassword(const QString &password);
    int litBars() const { return m_lit; }
    _Strength strength() const { return m_strength; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_lit = 0;
    _Strength m_strength;
};

// One checklist item: a filled check in the primary colour when met, an open circle in the
// muted colour when not, and its label on one line.
class _RequirementRow : public QWidget
{
    Q_OBJECT

public:
    explicit _RequirementRow(PasswordRequirement requirement, QWidget *parent = nullptr);

    void setRequirement(const PasswordRequirement &requirement);
    PasswordRequirement requirement() const { return m_requirement; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PasswordRequirement m_requirement;
};

// The checklist: two items a row, each half the width with 12 between; an odd last item
// leaves the right half empty.
class PasswordRequirements : public QWidget
{
    Q_OBJECT

public:
    explicit PasswordRequirements(QList<PasswordRequirement> requirements, QWidget *parent = nullptr);

    void setRequirements(const QList<PasswordRequirement> &requirements);
    QList<_RequirementRow *> rows() const { return m_rows; }

private:
    QGridLayout *m_grid;
    QList<_RequirementRow *> m_rows;
};

// "Create Account": the primary colour with the legible text colour on it, enabled or not;
// drawn at full opacity while the form is valid and at 0.4 otherwise, fading over 200 ms;
// while busy a ring replaces the label and presses are ignored.
class _CreateAccountButton : public PaintedPressable
{
    Q_OBJECT

public:
    static inline const QString kLabel = QStringLiteral("Create Account");

    _CreateAccountButton(std::function<void()> onPressed, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setState(bool formValid, bool busy);
    bool formValid() const { return m_valid; }
    bool isBusy() const { return m_busy; }
    double opacity() const;
    CircularProgress *ring() const { return m_ring; }
    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && m_valid && !m_busy; }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_valid = false;
    bool m_busy = false;
    CircularProgress *m_ring;
    AnimationController *m_fade;
};

// The sign-up form: "Email", "Password" and "Confirm password", the strength meter, the
// checklist and "Create Account", which hands the trimmed e-mail and the password as typed
// to `onSubmit` once every rule holds and no sign-up is running. Any edit updates it all.
class EmailPasswordSection : public QWidget
{
    Q_OBJECT

public:
    using Submit = std::function<void(const QString &email, const QString &password)>;

    explicit EmailPasswordSection(Submit onSubmit, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    // The state of the fields as they stand.
    SignUpFormState formState() const;

    AuthTextField *email() const { return m_email; }
    AuthTextField *password() const { return m_password; }
    AuthTextField *confirmation() const { return m_confirmation; }
    _StrengthMeter *meter() const { return m_meter; }
    PasswordRequirements *requirements() const { return m_requirements; }
    _CreateAccountButton *createButton() const { return m_create; }

private:
    void rebuild();
    void _submit();

    Submit m_onSubmit;
    bool m_busy = false;
    AuthTextField *m_email;
    AuthTextField *m_password;
    AuthTextField *m_confirmation;
    _StrengthMeter *m_meter;
    PasswordRequirements *m_requirements;
    _CreateAccountButton *m_create;
};
