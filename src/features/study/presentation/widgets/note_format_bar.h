#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QTextEdit;

// A button of the format bar: a 20 px icon in the primary colour while its format is on,
// else in the secondary text colour.
class NoteFormatButton : public QAbstractButton
{
    Q_OBJECT

public:
    NoteFormatButton(QString icon, QWidget *parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return m_active; }
    const QString &iconName() const { return m_icon; }
    QSize sizeHint() const override { return QSize(36, 36); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_active = false;
};

struct NoteFormatBarDeps
{
    // Default: NoteLinkDialog; the text to store (empty: remove), none when dismissed.
    std::function<Task<std::optional<QString>>(QWidget *context, QString initial)> askLink;
    // Default: NoteColorSheet; a QColor, the text "clear", or none when dismissed.
    std::function<Task<std::optional<QVariant>>(QWidget *context)> pickColor;
};

// The formatting buttons under the note editor while it edits: bold, italic, underline,
// strikethrough, heading 1 and 2, bullets, checklist, quote, text colour, highlight and
// link, in a row that scrolls sideways, then a keyboard-hide button. Every state shown
// and every decision is read from the editor's selection style, so the buttons follow the
// caret; the attributes set are the note's delta attributes.
class NoteFormatBar : public QWidget
{
    Q_OBJECT

public:
    enum Button { bold, italic, underline, strike, heading1, heading2, bullets, checklist, quote, textColor, highlight, link };

    explicit NoteFormatBar(QTextEdit *controller, NoteFormatBarDeps deps = {}, QWidget *parent = nullptr);

    NoteFormatButton *button(Button which) const { return m_buttons.at(which); }
    QAbstractButton *keyboardHideButton() const { return m_hideKeyboard; }

    // The selection style's tests.
    bool isActive(const std::string &key) const;
    bool isValue(const std::string &key, const Json &value) const;
    bool checklistActive() const;

    // The buttons' actions.
    void toggle(const std::string &key);
    void toggleValued(const std::string &key, const Json &value);
    void toggleChecklist();
    Task<> editLink();
    Task<> pickSheetColor(bool highlight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Json style() const;
    void apply(const std::string &key, const Json &value);
    void onChange();

    QPointer<QTextEdit> m_controller;
    NoteFormatBarDeps m_deps;
    QList<NoteFormatButton *> m_buttons;
    QAbstractButton *m_hideKeyboard;
};

// "#rrggbb" of a colour, lower case, alpha dropped.
QString noteColorValue(const QColor &color);
