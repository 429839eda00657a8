#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class AnimatedGradientBorder;
class QLineEdit;
class QToolButton;
class TickerProvider;

// The switch of a settings row, in the primary colour while on.
class SettingsSwitch : public PressableBase
{
    Q_OBJECT

public:
    SettingsSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    // The value belongs to the caller, which shows each new one here.
    void setValue(bool value);
    QSize sizeHint() const override { return QSize(44, 26); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_value;
};

// A settings row: the title filling the row and a switch at its end. Tapping anywhere on
// the row flips the value exactly like the switch. Hairline bottom border; one node for
// screen readers.
class SettingsSwitchRow : public PressableBase
{
    Q_OBJECT

public:
    SettingsSwitchRow(const QString &title, bool value, std::function<void(bool)> onChanged, QWidget *parent = nullptr);

    SettingsSwitch *toggle() const { return m_switch; }
    QWidget *titleLabel() const { return m_title; }

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsSwitch *m_switch;
    QWidget *m_title;
    bool m_hovered = false;
};

// A settings row that opens a picker: the title, the current choice (secondary colour,
// at most 180 px, cut with an ellipsis) and a chevron.
class SettingsChoiceRow : public PressableBase
{
    Q_OBJECT

public:
    static constexpr int kChoiceWidth = 180;

    SettingsChoiceRow(const QString &title, const QString &choice, std::function<void()> onTap, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString choice() const { return m_choice; }
    // The choice as drawn for the row's current width.
    QString shownChoice() const;
    // The width the choice takes, at most 180.
    double choiceWidth() const;
    QSize sizeHint() const override;

protected:
    void hoverChanged(bool hovered) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_choice;
    bool m_hovered = false;
};

// The 40 × 40 clear button of a search field: shown while the field has text; clears it,
// then runs `onCleared`.
class SearchClearButton : public QWidget
{
    Q_OBJECT

public:
    SearchClearButton(QLineEdit *field, std::function<void()> onCleared = {}, double iconSize = 18, QWidget *parent = nullptr);

    bool isShown() const { return m_button != nullptr; }
    QToolButton *button() const { return m_button; }

private:
    void rebuild();

    QPointer<QLineEdit> m_field;
    std::function<void()> m_onCleared;
    double m_iconSize;
    QToolButton *m_button = nullptr;
};

// The bottom bar of screens where several references or topics are picked: cancel, the
// count and hint, and the action. Highlighted, the action sits in a turning gradient ring
// that stands flat and still while there is no action.
class ReferenceSelectionBar : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        int selectedCount = 0;
        QString hint;
        QString actionLabel;
        std::function<void()> onCancel;
        // Missing: the action is disabled.
        std::function<void()> onAction;
        double topBorderWidth = 1;
        // Keep the content clear of the bottom system inset.
        bool bottomSafeArea = false;
        double bottomPadding = 16;
        bool highlight = false;
    };

    explicit ReferenceSelectionBar(Options options, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString countText() const;
    QString hint() const { return m_options.hint; }
    QToolButton *cancelButton() const { return m_cancel; }
    PressableBase *actionButton() const { return m_action; }
    // Null unless highlighted.
    AnimatedGradientBorder *ring() const { return m_ring; }
    int contentBottomPadding() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyPadding();

    Options m_options;
    QToolButton *m_cancel = nullptr;
    PressableBase *m_action = nullptr;
    AnimatedGradientBorder *m_ring = nullptr;
    class QHBoxLayout *m_row = nullptr;
};

// What a content library shows with nothing installed: icon tile, title, message and a
// button that opens the library.
class InstallRequiredEmptyState : public QWidget
{
    Q_OBJECT

public:
    InstallRequiredEmptyState(const QString &icon, const QString &title, const QString &message, const QString &buttonLabel,
        std::function<void()> onOpenLibrary, QWidget *parent = nullptr);

    PressableBase *openButton() const { return m_open; }

private:
    PressableBase *m_open;
};

// "Notifications are off": shown when the system refused the notification permission for
// reminders; completes when the user closes it.
Task<> showNotificationPermissionNotice(QWidget *context);
// The notice's content, closing its dialog from "Not now".
QWidget *notificationPermissionNoticeContent();
