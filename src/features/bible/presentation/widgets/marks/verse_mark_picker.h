#pragma once

#include "models/markup.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class MarkPickerPanel;
class QVBoxLayout;

// Where the editor is opened and for which words.
struct VerseMarkPickerInputs
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int firstVerse = 0;
    // None: the first verse only.
    std::optional<int> lastVerse;
    std::optional<int> startWord;
    std::optional<int> endWord;
    QString translationId;
    // The mark to edit; none makes a new one.
    std::optional<Markup> mark;
    // Closes the page or sheet that holds the editor; by default the popup holding it.
    std::function<void()> onClose;
};

// The reader's mark editor: the mark panel for a verse, a range or chosen words, against
// the active reader. Saving goes to the reader and closes at once; removing keeps an undo
// in a snack bar; picking another mark of the same verses starts the panel afresh.
class VerseMarkPicker : public QWidget
{
    Q_OBJECT

public:
    explicit VerseMarkPicker(VerseMarkPickerInputs inputs, QWidget *parent = nullptr);
    ~VerseMarkPicker() override;

    // "John 3:16" or "John 3:16-18".
    QString reference() const;
    // The active reader's marks over these verses, newest first.
    QList<Markup> marksInScope() const;
    const std::optional<Markup> &editedMark() const { return m_editing; }
    MarkPickerPanel *panel() const { return m_panel; }
    // Another mark (or none for a new one) to edit.
    void pick(const std::optional<Markup> &mark);

private:
    int verseEnd() const { return m_inputs.lastVerse.value_or(m_inputs.firstVerse); }
    void rebuildPanel();
    void confirmRemove(const Markup &mark);
    void close();

    VerseMarkPickerInputs m_inputs;
    std::optional<Markup> m_editing;
    std::optional<int> m_startWord;
    std::optional<int> m_endWord;
    QVBoxLayout *m_column;
    MarkPickerPanel *m_panel = nullptr;
};
