#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>

#include <functional>

class QLineEdit;
class SearchClearButton;

// The small views of the studies page and its filter sheets.

// A filter chip, 34 high with corners of 17: an optional leading icon and the label; when
// selected, its border and label in the primary colour, else the border colour and the
// secondary text colour.
class StudiesFilterChip : public PressableBase
{
    Q_OBJECT

public:
    StudiesFilterChip(const QString &label, const QString &icon, std::function<void()> onTap, QWidget *parent = nullptr);

    void set(const QString &label, bool selected);
    QString label() const { return m_label; }
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_icon;
    bool m_selected = false;
};

// A pill button filled with the primary colour: a plus icon and the label in the
// background colour ("New Study").
class StudiesPrimaryPill : public PressableBase
{
    Q_OBJECT

public:
    StudiesPrimaryPill(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
};

// A rounded search box on the surface colour: a search icon, the field with its hint and,
// while it holds text, the shared clear button. `onChanged` hears every edit and the clear.
class StudiesSearchBox : public QWidget
{
    Q_OBJECT

public:
    StudiesSearchBox(const QString &hint, std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    SearchClearButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_field;
    SearchClearButton *m_clear;
};

// One of the topic sheet's sort buttons: filled with the primary colour and labelled in
// the background colour when current, else on the surface with a border and the
// secondary text colour.
class StudiesSortButton : public PressableBase
{
    Q_OBJECT

public:
    StudiesSortButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_current = false;
};
