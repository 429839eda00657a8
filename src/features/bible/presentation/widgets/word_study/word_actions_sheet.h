#pragma once

#include "features/bible/presentation/widgets/verse_sheet/reference_panels.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

#include <functional>

class BibleInspectorSurfaceFrame;
class QVBoxLayout;
class ReaderActionButton;

// What the word actions of a word or phrase are given.
struct WordActionsInputs
{
    WordStudySurfaceMode mode = WordStudySurfaceMode::bottomSheet;
    // The selection's text.
    QString word;
    std::function<void()> onClose;
    // Empty hides the toggle's "Verse" action.
    std::function<void()> onVerseToggle;
    std::function<void()> onCopy;
    // Empty: no "Share" (only a verse range on the desktop shares).
    std::function<void()> onShare;
    std::function<void()> onAssistant;
    // With the toggle the chrome row heads the sheet; without it the top row holds the
    // assistant and close buttons.
    bool showToggle = true;
    WordMarkContext markContext;
    // Of the selection's translation ("en" when the table lacks it).
    QString languageCode = QStringLiteral("en");
    // Counts "mark_open", "copy" and "share".
    std::function<void(const QString &action)> countAction;
    // The mark picker for the context, closing through the given action; empty or a null
    // answer shows nothing (no live reader).
    std::function<QWidget *(const WordMarkContext &context, std::function<void()> close)> markPicker;
    ReferencePanelLookups lookups = ReferencePanelLookups::app();
    // What the dictionary and encyclopedia cards keep across rebuilds of the sheet for the
    // same word; none keeps it for this sheet's life.
    std::shared_ptr<ReferencePanelMemory> panels;
};

// The word actions of a word without lexical data or of a phrase: "Mark", "Copy" (and
// "Share" for a range on the desktop), the dictionary's and the encyclopedia's entries for
// it, the assistant and, for one verse, the Word/Verse toggle. "Mark" turns the body into
// the mark picker until the picker closes. Both sit in the reader's surface frame and take
// their content's height; the actions' column stops at 60 % of the window's height and
// scrolls.
class WordActionsSheetBody : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr double kMaxHeightShare = 0.6;

    explicit WordActionsSheetBody(WordActionsInputs inputs, QWidget *parent = nullptr);

    const WordActionsInputs &inputs() const { return m_inputs; }
    bool markPickerOpen() const { return m_markPickerOpen; }
    // Null when not shown.
    QWidget *chromeRow() const { return m_chrome; }
    QWidget *topRow() const { return m_top; }
    WordVerseToggle *toggle() const { return m_toggle; }
    QList<ReaderActionButton *> actionButtons() const { return m_actions; }
    // Labels of the action row, in order.
    QStringList actionLabels() const;
    DictionaryPanel *dictionaryPanel() const { return m_dictionary; }
    IsbePanel *encyclopediaPanel() const { return m_encyclopedia; }
    QWidget *markPicker() const { return m_picker; }
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }

    void openMarkPicker();
    void closeMarkPicker();

    int heightForWidth(int width) const override;

private:
    void rebuild();
    QWidget *buildActionsChromeRow(QWidget *parent);
    QWidget *buildTopRow(QWidget *parent);
    QWidget *askButton(QWidget *parent);
    void place(BibleInspectorSurfaceFrame *frame);

    WordActionsInputs m_inputs;
    bool m_markPickerOpen = false;
    QVBoxLayout *m_place;
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    QWidget *m_chrome = nullptr;
    QWidget *m_top = nullptr;
    WordVerseToggle *m_toggle = nullptr;
    QList<ReaderActionButton *> m_actions;
    DictionaryPanel *m_dictionary = nullptr;
    IsbePanel *m_encyclopedia = nullptr;
    QWidget *m_picker = nullptr;
};
