#pragma once

#include "features/bible/application/commentary/commentary_card_content.h"
#include "features/bible/application/verse_sheet/range_commentaries_load.h"
#include "features/bible/application/verse_sheet/range_sheet_model.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class AiSynthButton;
class AppRouter;
class BibleStudyStore;
class CommentaryTabContent;
class CompactSourceButton;
class CrossReferenceList;
class InspectorSwitcher;
class QLabel;
class QVBoxLayout;
class ReferenceMatchCard;
class PageController;
class TickerProvider;
class VerseTabHeader;

// What the range sheet's Commentaries tab is built from; left out, the app's.
struct RangeCommentariesInputs
{
    StudyRange range;
    QString bookName;
    bool expanded = false;
    std::function<void()> onToggleExpanded;
    BibleStudyStore *store = nullptr;
    RangeCommentariesDeps lookups;
    // The notes site's opener of the pager's last page (tests); default the platform's.
    std::function<Task<bool>(QUrl)> launch;
    TickerProvider *ticker = nullptr;
};

// The range sheet's Commentaries tab: the voices of the installed commentaries on the
// range's first six verses at once, joined by the online ones once every verse has
// answered; a comparison button from two voices on, and "Reading verses …" when the range
// is longer than what is read. The page shown survives expanding and new voices.
class RangeCommentariesList : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral("No commentaries found for these verses.");

    explicit RangeCommentariesList(RangeCommentariesInputs inputs, QWidget *parent = nullptr);

    RangeCommentariesLoad &load() const { return *m_load; }
    void setExpanded(bool expanded);
    int voiceIndex() const { return m_voiceIndex; }
    // The header, the notice or lines and the pager as they stand now.
    CommentaryTabContent *content() const { return m_content; }

private:
    void scheduleRebuild();
    void rebuild();
    BibleStudyStore &store() const;

    RangeCommentariesInputs m_inputs;
    RangeCommentariesLoad *m_load = nullptr;
    PageController *m_pages = nullptr;
    int m_voiceIndex = 0;
    CommentaryVoiceBodyMemory m_voiceBodyMemory;
    bool m_rebuildQueued = false;
    QVBoxLayout *m_column = nullptr;
    CommentaryTabContent *m_content = nullptr;
};

// What the range sheet's References tab reads and asks of the sheet, which keeps what is
// ticked and which analysis is open.
struct RangeReferencesInputs
{
    StudyRange range;
    QString bookName;
    std::function<void()> onToggleExpanded;
    std::function<void(QString linkId)> onToggle;
    std::function<void(ReferenceWeightTarget)> onOpenWeight;
    std::function<void()> onCloseWeight;
    std::function<void(MultiReferenceTarget)> onSynthesize;
    std::function<void()> onCloseSynthesis;
    BibleStudyStore *store = nullptr;
    AppRouter *router = nullptr;
    // The cross reference lists' services; the store and router above fill in what is left out.
    CrossReferenceViewDeps crossReferences;
    TickerProvider *ticker = nullptr;
};

// The range's reference list: its header ("Analyze" or "Synthesize" while passages are
// ticked, "Connect"), the passages linked to the range's verses as cards to tick, and the
// published cross references of every verse of the range under "Verse N".
class RangeReferencesList : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kEmptyText = QStringLiteral(
        "You haven't connected any passages to these verses yet. Tap Connect to pick a related one and analyze how it relates.");

    RangeReferencesList(RangeReferencesInputs inputs, const RangeSheetModel &model, QWidget *parent = nullptr);

    // Reads the store and the sheet's ticks again; the cross reference lists stay.
    void refresh();

    const QList<ReferenceWeightTarget> &linked() const { return m_linked; }
    QList<ReferenceWeightTarget> selected() const;
    VerseTabHeader *header() const { return m_head.header; }
    AiSynthButton *analyzeButton() const { return m_head.analyze; }
    CompactSourceButton *connectButton() const { return m_head.connect; }
    QList<ReferenceMatchCard *> cards() const { return m_cards; }
    QLabel *emptyLabel() const { return m_empty; }
    QList<QLabel *> verseCaptions() const { return m_captions; }
    QList<CrossReferenceList *> crossReferenceLists() const { return m_crossReferences; }

    // "Analyze" weighs the one ticked passage, "Synthesize" the ticked ones together.
    void analyzeSelection();
    // "Connect": the add-reference screen from the range.
    void startAddReference();

private:
    BibleStudyStore &store() const;

    RangeReferencesInputs m_inputs;
    const RangeSheetModel *m_model;
    QList<ReferenceWeightTarget> m_linked;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_top = nullptr;
    ReferenceListHead m_head;
    QList<ReferenceMatchCard *> m_cards;
    QLabel *m_empty = nullptr;
    QList<QLabel *> m_captions;
    QList<CrossReferenceList *> m_crossReferences;
};

// The range sheet's References tab: the list, or in its place the weighing of one linked
// passage or the synthesis of several, as the sheet's targets say; each target is a view
// of its own.
class RangeReferencesTab : public ReferencesSwitcherTab
{
    Q_OBJECT

public:
    RangeReferencesTab(RangeReferencesInputs inputs, const RangeSheetModel &model, QWidget *parent = nullptr);

    // Shows what the sheet's targets and ticks say now; the shown key is "ref-list",
    // "rw-range:…" or "mrw-range:…".
    void refresh() override;

    // Null while an analysis is shown.
    RangeReferencesList *list() const;

private:
    RangeReferencesInputs m_inputs;
    const RangeSheetModel *m_model;
};
