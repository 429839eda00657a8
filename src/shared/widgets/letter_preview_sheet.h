#pragma once

#include "models/letters/letter.h"
#include "models/letters/letter_body.h"
#include "utils/task.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class LazyRowList;
class LetterDataService;
class QLabel;
class QPushButton;

// The tall sheet that shows a letter's text before it is cited: a header with a bar in
// the tradition's colour, the title, "author · year · tradition" and a close button; the
// text, section by section (a spinner while it loads, a sentence when the letter is not on
// the device); "Add as reference" at the foot. The body is asked for once.
class _LetterPreviewSheetBody : public QWidget
{
    Q_OBJECT

public:
    // "Add as reference" closes the sheet holding it with true, its close button with nothing.
    _LetterPreviewSheetBody(Letter letter, LetterDataService &letters, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    // The sentence shown instead of the text; empty while the text shows or loads.
    QString messageText() const;
    LazyRowList *textList() const { return m_list; }
    QPushButton *addButton() const { return m_add; }
    QWidget *closeButton() const { return m_close; }
    // The rows of the text: a section's label or one paragraph each.
    int textRowCount() const;

private:
    friend Task<> letterPreviewLoadBody(QPointer<_LetterPreviewSheetBody> sheet, LetterDataService *letters, Letter letter);
    void showBody(const std::optional<LetterBody> &body);

    Letter m_letter;
    bool m_loading = true;
    QWidget *m_spinner;
    QLabel *m_message;
    LazyRowList *m_list;
    QPushButton *m_add;
    QWidget *m_close;
    struct TextRow
    {
        QString text;
        bool label = false;
        bool lastOfSection = false;
    };
    QList<TextRow> m_rows;
};

// Opens the preview of `letter` on the root navigator of `context`: true when "Add as
// reference" was chosen, none when the sheet was closed any other way. `letters` null:
// the app's letter data.
Task<std::optional<bool>> showLetterPreviewSheet(QWidget *context, Letter letter, LetterDataService *letters = nullptr);
