#pragma once

#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

// "Link": one field starting from the selection's link. "Save" closes with the field's
// text trimmed, "Remove" with empty text; any other dismissal closes with nothing. The
// text is stored as typed: no scheme is added and nothing is checked.
class NoteLinkDialog : public QWidget
{
    Q_OBJECT

public:
    explicit NoteLinkDialog(QString initial, QWidget *parent = nullptr);

    QLineEdit *field() const { return m_c; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_c;
    QPushButton *m_remove;
    QPushButton *m_save;
};

// Shows the dialog on the root navigator of `context`.
Task<std::optional<QString>> showNoteLinkDialog(QWidget *context, QString initial);
