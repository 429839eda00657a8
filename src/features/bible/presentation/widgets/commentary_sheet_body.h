#pragma once

#include "features/bible/domain/desktop_inspector.h"
#include "models/commentary_entry.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class BibleInspectorSurfaceFrame;
class PanelTopRowReserve;
class PersistentSheetController;
class ReaderActionButton;
class TickerProvider;

// What the verse sheet is opened with.
struct CommentarySheetInputs
{
    // A bottom sheet, or the inspector panel beside the text.
    InspectorSurfaceMode surface = InspectorSurfaceMode::bottomSheet;
    QString bookId;
    QString bookName;
    int chapter = 0;
    int verse = 0;
    QString translationId;
    // The installed commentaries' entries on the verse.
    QList<CommentaryEntry> commentaries;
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
// It sits in the reader's surface frame: a bottom sheet takes 0.67 of the height (0.85
// belongs to expanded verse notes and a multi-reference analysis, which it has not yet),
// with the frame's bottom pulled 45 px lower. Its tab body keeps the end of its top row
// free for the shell's floating menu when it shows side tabs in the panel (never yet: it
// has the standard column only).
class CommentarySheetBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeightFactor = 0.67;
    static constexpr double kBottomInsetAdjust = -45.0;

    explicit CommentarySheetBody(CommentarySheetInputs inputs, QWidget *parent = nullptr);

    const CommentarySheetInputs &inputs() const { return m_inputs; }
    // Null without a source word.
    QWidget *studyWordButton() const { return m_studyWord; }
    QWidget *closeButton() const { return m_close; }
    QWidget *tipsLink() const { return m_inputs.tipsLink; }
    QList<ReaderActionButton *> actionButtons() const { return m_buttons; }
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }
    PanelTopRowReserve *topRowReserve() const { return m_reserve; }
    // The width its top row keeps free now.
    double topRowReserveWidth() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool sideTabs() const { return false; }

    CommentarySheetInputs m_inputs;
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    PanelTopRowReserve *m_reserve = nullptr;
    QWidget *m_studyWord = nullptr;
    QWidget *m_close = nullptr;
    QList<ReaderActionButton *> m_buttons;
};

// Shows the verse sheet as a persistent bottom sheet over `host`.
PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker = nullptr);
