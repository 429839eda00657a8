#pragma once

#include "features/bible/application/verse_sheet/range_commentaries_load.h"
#include "features/bible/application/verse_sheet/range_sheet_model.h"
#include "features/bible/domain/passage_copy.h"
#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class AppRouter;
class BibleInspectorSurfaceFrame;
class BibleStudyStore;
class CommentarySheetTabButton;
class QVBoxLayout;
class SourceHeaderAction;
class TickerProvider;
class VerseSheetFold;
struct ScreenChatContext;
struct VerseMarkPickerInputs;

// The reader's sheet for a selection across several verses of one chapter: an action row
// (ask the assistant, mark, share, copy, close), the range's label ("Romans 8:28–30") and
// five tabs: the range's commentaries, references, topics, notes and studies. The header
// folds away (280 ms) while a tab is expanded, an analysis is open or the mark page is.
// Always a bottom sheet in the reader's surface frame, at 0.55 of the height (0.85 while a
// synthesis is open), the frame's bottom pulled 45 px lower. The reader closes and reopens
// it when the selection changes; nothing of it outlives the sheet.
class RangeSourcesSheetBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeightFactor = RangeSheetModel::kHeightFactor;
    static constexpr double kBottomInsetAdjust = -45.0;
    static constexpr int kHeaderMs = 280;

    struct Actions
    {
        std::function<void()> close;
        std::function<void()> copy;
        std::function<void()> share;
        std::function<void()> newStudy;
    };

    // What the sheet and its tabs reach; left out, the app's own.
    struct Deps
    {
        BibleStudyStore *store = nullptr;
        AppRouter *router = nullptr;
        TickerProvider *ticker = nullptr;
        // Counts a reader action; default the reader's telemetry.
        std::function<void(const QString &name)> countAction;
        // The panel kind shown; default the reader's panel telemetry, told the panel is
        // hidden when the sheet goes.
        std::function<void(const QString &kind)> panelShown;
        // Default: the assistant's prompt sheet.
        std::function<void(QWidget *context, const ScreenChatContext &chat, const QString &prompt)> openAssistant;
        // The chapter's verses in the translation the assistant may be sent, when loaded;
        // default the loaded chapters of that translation.
        std::function<std::optional<QList<QPair<int, QString>>>(const QString &bookId, int chapter, const QString &translationId)>
            chapterVerses;
        // The mark page; default the reader's VerseMarkPicker.
        std::function<QWidget *(const VerseMarkPickerInputs &)> markPicker;
        // The commentaries tab's online lookup, the notes site opener of its last page.
        RangeCommentariesDeps commentaries;
        std::function<Task<bool>(QUrl)> launch;
        CrossReferenceViewDeps crossReferences;
        NoteInlineEditorDeps noteEditor;
        // Off in tests that do not reach the AI function.
        bool withSuggestions = true;
    };

    RangeSourcesSheetBody(const StudyRange &range, const QString &bookName, Actions actions, QWidget *parent = nullptr);
    RangeSourcesSheetBody(const StudyRange &range, const QString &bookName, Actions actions, Deps deps, QWidget *parent = nullptr);
    ~RangeSourcesSheetBody() override;

    const StudyRange &range() const { return m_range; }
    const RangeSheetModel &model() const { return m_model; }
    // "Romans 8:28–30".
    QString label() const;
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }
    // The header's fold: 0 while folded away.
    VerseSheetFold *header() const { return m_header; }
    bool headerShown() const;
    QWidget *labelView() const { return m_label; }
    QWidget *askButton() const { return m_ask; }
    QWidget *closeButton() const { return m_close; }
    // "Mark", "Share" and "Copy".
    QList<SourceHeaderAction *> headerActions() const { return m_actions; }
    SourceHeaderAction *headerAction(const QString &tooltip) const;
    // The tab bar's buttons, the group strip's after the box's.
    QList<CommentarySheetTabButton *> tabButtons() const { return m_tabButtons; }
    CommentarySheetTabButton *tabButton(const QString &label, bool inStrip = false) const;
    // The current tab's list, or the mark page.
    QWidget *content() const { return m_content; }

    void selectTab(RangeTab tab);
    // The tab bar's "Notes": the notes tab unless Notes or Studies is shown.
    void tapNotesGroup();
    void toggleExpanded();
    void openMarkPage();
    void askAssistant();

private:
    struct ContentKey
    {
        RangeTab tab = RangeTab::commentaries;
        bool markPage = false;
        bool operator==(const ContentKey &) const = default;
    };

    QWidget *buildHeader();
    void rebuildTabBar();
    QWidget *buildContent();
    // Taps inside the sheet change the model; the views follow once the tap has returned.
    void scheduleApply();
    void apply();
    void count(const QString &name);
    std::function<void()> expandToggle();

    StudyRange m_range;
    QString m_bookName;
    Actions m_callbacks;
    Deps m_deps;
    RangeSheetModel m_model;
    bool m_reportsHidden = false;
    QueuedRebuild m_applyQueue{this, [this] {
                                   m_applyQueue.ran();
                                   apply();
                               }};
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    VerseSheetFold *m_header = nullptr;
    AnimationController *m_fold = nullptr;
    QWidget *m_label = nullptr;
    QWidget *m_ask = nullptr;
    QWidget *m_close = nullptr;
    QList<SourceHeaderAction *> m_actions;
    QWidget *m_tabBar = nullptr;
    QVBoxLayout *m_tabBarColumn = nullptr;
    QList<CommentarySheetTabButton *> m_tabButtons;
    std::optional<RangeTab> m_tabBarShows;
    QVBoxLayout *m_contentColumn = nullptr;
    QWidget *m_content = nullptr;
    std::optional<ContentKey> m_contentKey;
};
