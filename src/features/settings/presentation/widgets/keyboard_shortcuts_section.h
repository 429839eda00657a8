#pragma once

#include <QWidget>

#include "shared/navigation/keyboard_shortcuts.h"

// The "KEYBOARD SHORTCUTS" section of the settings: its header, then one row per key of
// the app, what it does on the left and the keys on the right in a key cap. Each row is
// one node for a screen reader, named by what it says ("Control L or slash: Go to a
// passage or search").
class KeyboardShortcutsSection : public QWidget
{
    Q_OBJECT

public:
    explicit KeyboardShortcutsSection(QWidget *parent = nullptr);

    QList<QWidget *> rows() const { return m_rows; }

private:
    QList<QWidget *> m_rows;
};

// One row of the section.
class KeyboardShortcutRow : public QWidget
{
    Q_OBJECT

public:
    explicit KeyboardShortcutRow(KeyboardShortcut shortcut, QWidget *parent = nullptr);

    const KeyboardShortcut &shortcut() const { return m_shortcut; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KeyboardShortcut m_shortcut;
};
