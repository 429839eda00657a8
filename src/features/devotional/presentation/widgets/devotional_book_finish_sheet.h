#pragma once

#include "utils/task.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalTextButton;
class PrimaryButton;
class QLabel;

// The celebration of a book read to its last chapter: "You finished Ruth!", the line on
// the whole counsel of God, "Continue to 1 Samuel" (only with both a next book and an
// action: it closes the sheet, then runs the action) and "Not yet", or "Wonderful" at the
// canon's end. Texts follow the devotional text family in scope at construction.
class BookFinishSheet : public QWidget
{
    Q_OBJECT

public:
    BookFinishSheet(
        const QString &finishedName, std::optional<QString> nextName, std::function<void()> onContinue, QWidget *parent = nullptr);

    QString titleText() const;
    QString messageText() const;
    // Null without both a next book and an action.
    PrimaryButton *continueButton() const { return m_continue; }
    DevotionalTextButton *closeButton() const { return m_close; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QLabel *m_title;
    QLabel *m_message;
    PrimaryButton *m_continue = nullptr;
    DevotionalTextButton *m_close;
};

// Opens the sheet on the root navigator of `context`, in its study language; completes
// when it closes.
Task<> showDevotionalBookFinishedCelebration(
    QWidget *context, QString finishedName, std::optional<QString> nextName, std::function<void()> onContinue);
