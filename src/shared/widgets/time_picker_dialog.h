#pragma once

#include "utils/task.h"

#include <QLocale>
#include <QString>
#include <QTime>
#include <QWidget>

#include <optional>

class QTimeEdit;
class QToolButton;

// The app's time-of-day picker: the help text over a time field in the locale's short
// format (12- or 24-hour), "Cancel" and "OK". "OK" closes it with the time shown.
class TimePickerContent : public QWidget
{
    Q_OBJECT

public:
    TimePickerContent(QTime time, const QString &helpText, QLocale locale = QLocale(), QWidget *parent = nullptr);

    QTimeEdit *field() const { return m_field; }
    QToolButton *cancelButton() const { return m_cancel; }
    QToolButton *okButton() const { return m_ok; }

private:
    QTimeEdit *m_field;
    QToolButton *m_cancel;
    QToolButton *m_ok;
};

// Opens the picker as a dialog at `time`; completes with the confirmed time, or none when
// it was cancelled or dismissed.
Task<std::optional<QTime>> showTimePicker(QWidget *context, QTime time, QString helpText = QString());
