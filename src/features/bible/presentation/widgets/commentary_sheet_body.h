#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PersistentSheetController;
class ReaderActionButton;
class TickerProvider;

// What the verse sheet is opened with.
struct CommentarySheetInputs
{
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    // The verse's commentary entries (none are installed yet).
    QList<QString> commentaries;
    std::optional<QString> initialMarkId;
    // The word the sheet was opened from: its occurrence and text.
    std::optional<std::pair<int, QString>> sourceWord;
    std::optional<QString> initialTab;
    // Empty: no "Study this word".
    std::function<void()> onStudyWord;
    std::function<void()> onClose;
    // The verse sheet's own actions.
    std::function<void()> onMark;
    std::function<void()> onCopy;
    std::function<void()> onShare;
    // The listen and bookmark buttons at the end of the reference row; taken over.
    QWidget *headerActions = nullptr;
    // The verse's translators' notes link, under the reference; taken over.
    QWidget *tipsLink = nullptr;
    // The identity of the body ("desktop:john:3:16" in the inspector).
    QString key;
};

// Stand-in for the verse sources sheet until the verse and range sheets bring it: the
// verse's reference with its listen, bookmark and close buttons, the translators' notes
// link, "Study this word" for the word it was opened from, and "Mark", "Copy" and "Share".
class CommentarySheetBody : public QWidget
{
    Q_OBJECT

public:
    explicit CommentarySheetBody(CommentarySheetInputs inputs, QWidget *parent = nullptr);

    const CommentarySheetInputs &inputs() const { return m_inputs; }
    // Null without a source word.
    QWidget *studyWordButton() const { return m_studyWord; }
    QWidget *closeButton() const { return m_close; }
    QWidget *tipsLink() const { return m_inputs.tipsLink; }
    QList<ReaderActionButton *> actionButtons() const { return m_buttons; }

private:
    CommentarySheetInputs m_inputs;
    QWidget *m_studyWord = nullptr;
    QWidget *m_close = nullptr;
    QList<ReaderActionButton *> m_buttons;
};

// Shows the verse sheet as a persistent bottom sheet over `host`.
PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker = nullptr);
