#pragma once

#include "services/desktop_update/desktop_update_card_copy.h"
#include "services/desktop_update/desktop_update_controller.h"

#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;

// The thin bar under the card's body: determinate with a fraction, else moving.
class DesktopUpdateProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit DesktopUpdateProgressBar(QWidget *parent = nullptr);

    // nullopt: indeterminate.
    void setFraction(std::optional<double> fraction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_fraction;
    QVariantAnimation *m_sweep;
};

// One state of the update as a card: icon, title, close button, body, progress bar and
// action button, 320 logical pixels wide.
class DesktopUpdateCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 320;
    static constexpr int kRadius = 16;

    DesktopUpdateCard(DesktopUpdatePhase phase, const DesktopUpdateCardCopy &copy, QWidget *parent = nullptr);

    // Refreshes the texts and the bar in place (progress of the same download).
    void setCopy(const DesktopUpdateCardCopy &copy);
    const DesktopUpdateCardCopy &copy() const { return m_copy; }

    QPushButton *closeButton() const { return m_close; }
    QPushButton *actionButton() const { return m_action; }
    DesktopUpdateProgressBar *progressBar() const { return m_progress; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *bodyLabel() const { return m_body; }

Q_SIGNALS:
    void dismissRequested();
    void actionRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DesktopUpdatePhase m_phase;
    DesktopUpdateCardCopy m_copy;
    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_body;
    DesktopUpdateProgressBar *m_progress;
    QPushButton *m_action;
};

// Shows the controller's state as a card in the bottom-right corner of its parent,
// 16 logical pixels from the right and bottom edges. A new phase or build cross-fades
// in over 220 ms, sliding up from 12 % of its height; nothing is shown while there is
// nothing to say.
class DesktopUpdateBanner : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEdgeGap = 16;
    static constexpr int kFadeMs = 220;

    // `installedVersion` is the text the up-to-date card names (the app's version).
    DesktopUpdateBanner(DesktopUpdateController &controller, QWidget *parent, std::optional<QString> installedVersion = {});

    // "no-update" when empty, else "<phase>-<build>".
    QString currentKey() const { return m_key; }
    DesktopUpdateCard *card() const { return m_card; }
    bool isAnimating() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void onAction();
    void place();
    QSize cardArea() const;

    DesktopUpdateController &m_controller;
    std::optional<QString> m_installedVersion;
    QString m_key;
    QPointer<DesktopUpdateCard> m_card;
    QPixmap m_outgoing;
    QPixmap m_incoming;
    QVariantAnimation *m_fade;
};
