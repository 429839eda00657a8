#pragma once

#include "shared/widgets/painted_pressable.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class SettingsSwitch;

// The ways to the legal documents: a row that pushes a route, the card of the two
// documents and the sign-up page's consent switch.

// One tappable row: the icon in the primary colour, the title filling the row and a
// chevron; a hairline under it unless it is the last of its card. A tap pushes the route
// on the router showing the row, so going back returns.
class LegalLinkRow : public PaintedPressable
{
    Q_OBJECT

public:
    LegalLinkRow(const QString &icon, const QString &title, const QString &route, bool last = false, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString title() const { return m_title; }
    QString route() const { return m_route; }
    bool isLast() const { return m_last; }
    QSize sizeHint() const override;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void open();

    QString m_icon;
    QString m_title;
    QString m_route;
    bool m_last;
    bool m_hovered = false;
};

// A stained-glass card with its title and the rows of the Terms of Service and the
// Privacy Policy.
class AccountLegalSection : public QWidget
{
    Q_OBJECT

public:
    explicit AccountLegalSection(const QString &title, QWidget *parent = nullptr);

    QList<LegalLinkRow *> rows() const { return m_rows; }

private:
    QList<LegalLinkRow *> m_rows;
};

// The sign-up page's consent: a switch and the sentence that states the minimum age and
// links both documents. The value is the page's: the switch shows what it is given and
// reports a turn through `onChanged`; only the switch changes it, and the two links open
// their documents.
class LegalConsentToggle : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kTermsLink = QStringLiteral("Terms & Conditions");
    static inline const QString kPrivacyLink = QStringLiteral("Privacy Policy");

    LegalConsentToggle(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    void setValue(bool value);
    bool value() const;
    SettingsSwitch *toggle() const { return m_switch; }
    QLabel *sentence() const { return m_sentence; }
    // The whole sentence as read, without its markup.
    static QString plainSentence();

private:
    void openLink(const QString &link);

    SettingsSwitch *m_switch;
    QLabel *m_sentence;
};
