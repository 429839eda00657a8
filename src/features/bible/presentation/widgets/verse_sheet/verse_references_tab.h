#pragma once

#include "features/bible/domain/reference_card_rules.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/press_bounce.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AiRainbowText;
class AiSynthButton;
class CompactSourceButton;
class CrossReferenceList;
class InspectorSwitcher;
class InteractiveCard;
class InterpretiveWeightPanel;
class MrSelectCheckbox;
class QVBoxLayout;
class ReferenceSelectionBar;
class VerseSheetState;
class VerseTabHeader;

// A message with one word of it drawn in the AI colours (bold, sliding through them over
// 2.6 s) on the message's baseline, after a muted map icon. The last occurrence of the
// word is the one drawn so; without one the message is plain.
class ReferencesEmptyState : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ReferencesEmptyState(QString message, QString highlight, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    QString message() const { return m_message; }
    // Null when the message lacks the word.
    AiRainbowText *highlighted() const { return m_rainbow; }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the message out in the text's width; its height.
    double layOut(QTextLayout &layout, double width) const;
    void place();

    QString m_message;
    qsizetype m_at = -1;
    qsizetype m_length = 0;
    AiRainbowText *m_rainbow = nullptr;
};

// One passage linked to the verse: the tick box, the reference and the link's type as a
// tag in the type's colour, the passage's first sentence and the link's note. The card and
// the box both run the tap action.
class ReferenceMatchCard : public QWidget
{
    Q_OBJECT

public:
    ReferenceMatchCard(ReferenceLink link, BiblePassage passage, bool selected, std::function<void()> onTap, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    const ReferenceLink &link() const { return m_link; }
    QString referenceLabel() const;
    QString typeLabel() const;
    Color typeColor() const;
    // Empty when not shown.
    QString sentence() const;
    QString note() const;
    bool selected() const;
    InteractiveCard *card() const { return m_card; }
    MrSelectCheckbox *checkbox() const { return m_checkbox; }

private:
    ReferenceLink m_link;
    BiblePassage m_passage;
    InteractiveCard *m_card = nullptr;
    MrSelectCheckbox *m_checkbox = nullptr;
};

// The verse sheet's "Passages" list: its header with "Connect" (and, while collapsed with
// passages ticked, "Analyze" or "Synthesize"), the linked passages as cards or the empty
// state, the verse's cross references, and, while expanded with passages ticked, the
// selection bar over the bottom edge. Follows the study store and the sheet's selection.
class VerseReferencesList : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral(
        "You haven't connected any passages to this verse yet. Tap Connect to pick a related one, and it will show up here ready to "
        "analyze.");
    static inline const QString kSelectionHint = QStringLiteral("Choose 2\u20136 references to compare");
    static constexpr int kSelectedPadding = 100;

    VerseReferencesList(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent = nullptr);

    // Reads the store and the selection again.
    void refresh();

    const QList<ReferenceWeightTarget> &linked() const { return m_linked; }
    VerseTabHeader *header() const { return m_head.header; }
    // Null unless shown.
    AiSynthButton *analyzeButton() const { return m_head.analyze; }
    CompactSourceButton *connectButton() const { return m_head.connect; }
    QList<ReferenceMatchCard *> cards() const { return m_cards; }
    // Null when there are linked passages.
    ReferencesEmptyState *emptyState() const { return m_empty; }
    CrossReferenceList *crossReferences() const { return m_crossReferences; }
    // Null unless shown.
    ReferenceSelectionBar *selectionBar() const { return m_bar; }
    int bottomPadding() const;

    // The header's and the bar's action: weighs the one ticked passage or synthesises them.
    void analyzeSelection();
    // "Connect": stores the verse as a passage and opens the add-reference screen on it.
    void startAddReference();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBar();

    VerseSheetTabInputs m_inputs;
    QPointer<VerseSheetState> m_state;
    QList<ReferenceWeightTarget> m_linked;
    QWidget *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_top = nullptr;
    ReferenceListHead m_head;
    QList<ReferenceMatchCard *> m_cards;
    ReferencesEmptyState *m_empty = nullptr;
    CrossReferenceList *m_crossReferences = nullptr;
    QWidget *m_padding = nullptr;
    ReferenceSelectionBar *m_bar = nullptr;
};

// The verse sheet's references tab: the list, the weighing of one linked passage or the
// synthesis of several, switched with the zoom of the references switcher. The sheet keeps
// the selection and the targets (by link id); the tab shows what they name, and the list
// when a target's link is gone.
class VerseReferencesTab : public ReferencesSwitcherTab
{
    Q_OBJECT

public:
    VerseReferencesTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent = nullptr);

    // Null while another view is shown.
    VerseReferencesList *list() const;

private:
    // The shown key is "ref-list", "rw:..." or "mrw:...".
    void refresh() override;

    VerseSheetTabInputs m_inputs;
    QPointer<VerseSheetState> m_state;
};

// The verse sheet's "Analyze" tab: the interpretive weight of the verse, read in the
// translation analyses use, once its text is loaded (a progress ring until then). It
// follows the sheet's expanded flag in place.
class VerseAnalyticsView : public QWidget
{
    Q_OBJECT

public:
    VerseAnalyticsView(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent = nullptr);

    const QString &analysisTranslation() const { return m_analysisTranslation; }
    bool isLoaded() const { return m_loaded; }

private:
    friend Task<> verseAnalyticsLoad(
        QPointer<VerseAnalyticsView> view, BibleTextSource *text, QString bookId, int chapter, int verse, QString translationId);
    void loaded(const QString &text);

    VerseSheetTabInputs m_inputs;
    QPointer<VerseSheetState> m_state;
    QString m_analysisTranslation;
    bool m_loaded = false;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_progress = nullptr;
    QPointer<InterpretiveWeightPanel> m_panel;
};
