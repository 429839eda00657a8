#pragma once

#include "shared/widgets/painted_pressable.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

struct FeedbackMail;

// The "Feedback & Support" sheet: three cards that prepare an e-mail to the support
// address (a bug report with the version, build and system filled in, a feature request,
// a plain message). When no mail program takes the link, a snack says so and the
// address goes on the clipboard; the sheet stays open either way.

// One bordered, tappable card: the icon (22 px, primary colour), the eyebrow (10.5 px bold,
// spaced, muted), the title (16 px bold), the body (13 px, secondary colour) and a chevron.
class FeedbackSupportCard : public PaintedPressable
{
    Q_OBJECT

public:
    FeedbackSupportCard(const QString &eyebrow, const QString &title, const QString &body, const QString &icon, std::function<void()> onTap,
        QWidget *parent = nullptr);

    QString eyebrow() const { return m_eyebrow; }
    QString title() const { return m_title; }
    QString body() const { return m_body; }
    QString icon() const { return m_icon; }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_eyebrow;
    QString m_title;
    QString m_body;
    QString m_icon;
    bool m_hovered = false;
};

class FeedbackSupportSheet : public QWidget
{
    Q_OBJECT

public:
    // Hands a mail link to a mail program: true when one took it.
    using MailLauncher = std::function<Task<bool>(QUrl)>;

    // Default launcher: the platform's external opener.
    explicit FeedbackSupportSheet(MailLauncher launcher = {}, QWidget *parent = nullptr);

    QList<FeedbackSupportCard *> cards() const { return m_cards; }
    // Builds the card's message, hands it over and, refused, tells the user and copies the
    // address. Completes when that is done.
    Task<> mail(std::function<FeedbackMail()> message);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MailLauncher m_launcher;
    QList<FeedbackSupportCard *> m_cards;
};

// The platform's answer for a mail link: false when it cannot open it, or on any error.
Task<bool> launchMail(QUrl link);

// Opens the sheet on the window's root navigator; completes when it closes.
Task<> showFeedbackSupportSheet(QWidget *context);
