#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QString>
#include <QWidget>

#include <functional>

// The small views every panel of the study passage workspace opens and labels its sections
// with: the panel header with its action pill, the section label and the empty state. They
// hold no state and read only the palette.

// A compact icon button: the icon at its size in one colour with 4 px around it, named by
// its tooltip for screen readers.
class DiagramIconButton : public PressableBase
{
    Q_OBJECT

public:
    DiagramIconButton(
        QString icon, double size, Color color, const QString &tooltip, std::function<void()> onTap, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    double m_size;
    Color m_color;
};

// The action pill of a panel header: fully rounded on the primary colour, the action icon
// (15 px) and the label (13 px, bold) in the background colour, 14 by 8 inside.
class DiagramPanelActionPill : public PressableBase
{
    Q_OBJECT

public:
    DiagramPanelActionPill(QString label, QString icon, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_icon;
};

// A panel's header row, 18 px below what precedes it and 12 above what follows: the icon
// (18 px, muted), the title (16 px, bold) taking the free width, and the action pill.
class DiagramPanelHeader : public QWidget
{
    Q_OBJECT

public:
    DiagramPanelHeader(const QString &icon, const QString &title, const QString &actionLabel, const QString &actionIcon,
        std::function<void()> onAction, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    DiagramPanelActionPill *action() const { return m_action; }

private:
    QString m_title;
    DiagramPanelActionPill *m_action;
};

// A section's label: the text in capitals, 11 px, weight 800, letter spacing 0.6, muted.
class DiagramSectionLabel : public QWidget
{
    Q_OBJECT

public:
    explicit DiagramSectionLabel(const QString &text, QWidget *parent = nullptr);

    // As shown: in capitals.
    QString text() const;
};

// Nothing to show yet: the icon (34 px, muted), 10 px, and the message centred in the muted
// colour with a line height of 1.4, all centred with 24 px around.
class DiagramEmptyState : public QWidget
{
    Q_OBJECT

public:
    DiagramEmptyState(const QString &icon, const QString &message, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QString icon() const { return m_icon; }

private:
    QString m_icon;
    QString m_message;
};
