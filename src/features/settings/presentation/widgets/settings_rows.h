#pragma once

#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/painted_text_widget.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class SettingsSwitch;

// The row views every settings section is built of: the tappable row with its optional
// badge, subtitle, trailing view and chevron, the small outlined badge and the switch row.

// A short text in an outlined box: 12 px semi-bold in the secondary colour, border colour,
// corners of 8, 8 × 4 inside.
class SettingsBadge : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit SettingsBadge(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// One settings row: the icon (20 px, secondary colour) and 14 px when given; the title
// (16 px semi-bold) with the badge 8 px after it on the same line, the subtitle (13 px,
// muted, one line cut with an ellipsis) 2 px below; the trailing view; a chevron (18 px,
// muted, 6 px before it) only for a row that has both a tap action and the chevron flag.
// 14 px above and below; a hover and press tint over a transparent fill.
class SettingsRow : public PaintedPressable
{
    Q_OBJECT

public:
    struct Options
    {
        QString title;
        QString icon = {};
        QString badge = {};
        QString subtitle = {};
        // Taken over.
        QWidget *trailing = nullptr;
        bool chevron = false;
        std::function<void()> onTap = {};
    };

    explicit SettingsRow(Options options, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // A new title in place (a slider's row following its value).
    void setTitle(const QString &title);
    QString icon() const { return m_icon; }
    QString subtitle() const { return m_subtitle; }
    SettingsBadge *badge() const { return m_badge; }
    QWidget *trailing() const { return m_trailing; }
    bool showsChevron() const { return m_chevron != nullptr; }
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_icon;
    QString m_subtitle;
    QLabel *m_titleLabel = nullptr;
    SettingsBadge *m_badge = nullptr;
    QWidget *m_trailing = nullptr;
    QLabel *m_chevron = nullptr;
    bool m_hovered = false;
};

// A row with a switch: the optional icon as in SettingsRow, the title (16 px semi-bold)
// and the optional subtitle (13 px, muted) 2 px below, and the switch at the end. Only the
// switch takes taps; 8 px above and below.
class SettingsToggleRow : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QString title;
        QString icon = {};
        QString subtitle = {};
        bool value = false;
        std::function<void(bool)> onChanged = {};
    };

    explicit SettingsToggleRow(Options options, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool value() const;
    SettingsSwitch *toggle() const { return m_switch; }

private:
    QString m_title;
    QString m_subtitle;
    SettingsSwitch *m_switch;
};

// The size policy of a settings row: the full width, as tall as its content at that width.
QSizePolicy settingsRowPolicy();
// The 20 px icon of a settings row in the secondary colour; an empty name gives none.
QLabel *settingsRowIcon(const QString &name, QWidget *parent);
// A trailing text of a settings row: 14 px in the secondary colour.
QLabel *settingsTrailingText(const QString &text, QWidget *parent = nullptr);
