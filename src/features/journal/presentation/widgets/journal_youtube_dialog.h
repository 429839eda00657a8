#pragma once

#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

// "YouTube sermon": a link field that takes the focus, "Cancel" and "Summarize" (Enter
// too). A link that does not look like one of the site's keeps the dialog open with "Enter
// a valid YouTube link.", which stays until a later submit succeeds.
class _YoutubeDialog : public QWidget
{
    Q_OBJECT

public:
    explicit _YoutubeDialog(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    QAbstractButton *summarizeButton() const { return m_summarize; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    // The error shown under the field; none at first.
    std::optional<QString> errorText() const { return m_error; }

    void submit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_field;
    QLabel *m_errorLabel;
    QAbstractButton *m_summarize;
    QAbstractButton *m_cancel;
    std::optional<QString> m_error;
};

// Shows the dialog on the root navigator of `context`: the trimmed link, or none when it
// was cancelled or dismissed.
Task<std::optional<QString>> showJournalYoutubeDialog(QWidget *context);
