#pragma once

#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/application/verse_sheet/verse_sheet_texts.h"
#include "features/bible/domain/desktop_inspector.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_deps.h"
#include "models/commentary_entry.h"
#include "models/markup.h"
#include "models/screen_chat_context.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class BibleInspectorSurfaceFrame;
class BibleStudyStore;
class BibleVerseClipController;
class CommentarySheetSideTabs;
class CommentarySheetTabBars;
class CommentaryTabContent;
class PanelTopRowReserve;
class PersistentSheetController;
class QVBoxLayout;
class PageController;
class SourceHeaderAction;
class TickerProvider;
class VerseAudioAction;
struct OriginalTextPanelInputs;
struct VerseMarkPickerInputs;
struct VerseSheetTabInputs;

// What the verse sheet is opened with (a bottom sheet or the inspector panel beside the
// text; the installed commentaries' entries the opener found, where another list object
// starts the sheet afresh, the sheet showing the study store's current entries), and what
// it needs of the reader.
struct CommentarySheetInputs : VerseSheetModelInputs
{
    // The word the sheet was opened from: its occurrence and text.
    std::optional<std::pair<int, QString>> sourceWord;
    // The "Word" segment; none leaves it inert.
    std::function<void()> onSwitchToWord;
    std::function<void()> onClose;
    std::function<void()> onCopy;
    std::function<void()> onShare;
    // The verse's bookmark button; taken over.
    QWidget *bookmarkAction = nullptr;
    // The verse's translators' notes link, under the reference; taken over.
    QWidget *tipsLink = nullptr;
    // Makes another such link for a tab's own header; none while the site is unset.
    std::function<QWidget *()> makeTipsLink;
    // The interlinear tab's view; default an OriginalTextPanel over the app's services.
    std::function<QWidget *(const OriginalTextPanelInputs &)> interlinearPanel;
    // Listening: whether the translation is narrated, the clip's state and the tap's work.
    std::function<Task<bool>(QString translationId)> hasNarration;
    BibleVerseClipController *clips = nullptr;
    VerseListenDeps listen;
    std::function<void(std::optional<int> chapter)> listenTo;
    // The verse in the translation the assistant may receive, when already loaded; default
    // the loaded chapters of that translation.
    std::function<std::optional<QString>()> verseText;
    // Default: the assistant's prompt sheet.
    std::function<void(QWidget *context, const ScreenChatContext &chat, const QString &prompt)> openAssistant;
    // The live reader's mark to edit for the verse; none without a reader.
    std::function<std::optional<Markup>()> markToEdit;
    // The mark editor; default the reader's VerseMarkPicker.
    std::function<QWidget *(const VerseMarkPickerInputs &)> markPicker;
    // The installed commentaries, followed as they change; none: the opener's list. The
    // study tabs read and write it (none: the app's).
    BibleStudyStore *study = nullptr;
    // Fills in the study tabs' other services (tests); the sheet gives the verse.
    std::function<void(VerseSheetTabInputs &)> studyTabServices;
    // The model's services (tests); the study store's entries fill in what is left out.
    VerseSheetModelDeps model;
    // What the creeds, hymns and letters tabs reach; left out, the app's.
    VerseSourcesDeps sources;
    // Whether the device reports a hinge (tests); none asks the device.
    std::optional<bool> hinge;
    // The notes site's opener (tests).
    std::function<Task<bool>(QUrl)> launch;
    // The identity of the body ("desktop:john:3:16" in the inspector, "mobile:kjv:john:3:16"
    // on the bottom sheet).
    QString key;
    TickerProvider *ticker = nullptr;
};

// The verse sheet: the header row (ask the assistant, word/verse toggle, close), the
// reference row (listen, share, bookmark, mark, copy), the tab bars and the shown tab's
// content, in the standard column or, on a bottom sheet split by a hinge, with the tabs
// in a side column. While expanded, a reference analysis or the mark page is shown the
// chrome folds away (280 ms). It sits in the reader's surface frame: a bottom sheet takes
// 0.67 of the height, 0.85 for expanded verse notes or a multi-reference analysis.
class CommentarySheetBody : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kBottomInsetAdjust = -45.0;
    static constexpr int kChromeMs = 280;

    explicit CommentarySheetBody(CommentarySheetInputs inputs, QWidget *parent = nullptr);
    ~CommentarySheetBody() override;

    // New inputs from the opener: the same verse keeps the sheet's state. In another
    // translation the reference row's actions (listen, share, bookmark, copy) follow the new
    // inputs; the translators' notes link stays the one built.
    void setInputs(CommentarySheetInputs inputs);

    const CommentarySheetInputs &inputs() const { return m_inputs; }
    VerseSheetState &state() const { return *m_state; }
    BibleInspectorSurfaceFrame *frame() const { return m_frame; }
    PanelTopRowReserve *topRowReserve() const { return m_reserve; }
    // The width the tab header's top row keeps free now.
    double topRowReserveWidth() const;
    bool sideTabsLayout() const { return m_split; }

    QWidget *closeButton() const { return m_close; }
    QWidget *askButton() const { return m_ask; }
    // The toggle's "Word" segment; null without a word to go back to.
    QWidget *studyWordButton() const;
    QWidget *tipsLink() const { return m_inputs.tipsLink; }
    VerseAudioAction *listenAction() const { return m_listen; }
    // "Share", "Mark" and "Copy".
    QList<SourceHeaderAction *> actionButtons() const { return m_actions; }
    SourceHeaderAction *actionButton(const QString &label) const;
    CommentarySheetTabBars *tabBars() const { return m_tabBars; }
    CommentarySheetSideTabs *sideTabs() const { return m_sideTabs; }
    QWidget *chrome() const { return m_chrome; }
    // The chrome's height now (0 while folded).
    int chromeHeight() const;
    QWidget *tabContent() const { return m_content; }
    // Null unless the commentary tab is shown.
    CommentaryTabContent *commentaryTab() const;
    PageController *pageController() const { return m_pages; }

    // The actions of the reference row and the header.
    void askAssistant();
    void openMarkPanel();
    void listen();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ContentKey
    {
        bool markPanel = false;
        CommentarySheetTab tab = CommentarySheetTab::commentaries;
        QStringList entryIds;
        bool loading = false;
        bool failed = false;
        bool expanded = false;
        bool consensus = false;
        // The interlinear panel's identity: another verse or translation is another panel.
        QString panel;
        bool operator==(const ContentKey &) const = default;
    };

    VerseSheetModelInputs modelInputs() const;
    QWidget *buildHeaderRow(bool dense);
    QWidget *buildReferenceRow();
    void replaceReferenceRow();
    QWidget *buildContent();
    QWidget *buildTabContent();
    QWidget *buildInterlinear();
    std::function<void()> queuedToggleExpanded() const;
    OriginalTextPanelInputs interlinearInputs() const;
    void buildStandardLayout(QVBoxLayout *column);
    void buildSideLayout(QVBoxLayout *column);
    void rebuild();
    void placeChrome();
    void followClip();
    ContentKey contentKey() const;

    CommentarySheetInputs m_inputs;
    std::unique_ptr<VerseSheetState> m_state;
    bool m_split = false;
    BibleInspectorSurfaceFrame *m_frame = nullptr;
    PanelTopRowReserve *m_reserve = nullptr;
    QWidget *m_contentHost = nullptr;
    QVBoxLayout *m_contentColumn = nullptr;
    QWidget *m_content = nullptr;
    std::optional<ContentKey> m_contentKey;
    QWidget *m_chrome = nullptr;
    QWidget *m_chromeInner = nullptr;
    QWidget *m_sideChrome = nullptr;
    QWidget *m_sideChromeInner = nullptr;
    AnimationController *m_fold = nullptr;
    QWidget *m_close = nullptr;
    QWidget *m_ask = nullptr;
    QWidget *m_toggle = nullptr;
    QWidget *m_referenceRow = nullptr;
    VerseAudioAction *m_listen = nullptr;
    QList<SourceHeaderAction *> m_actions;
    CommentarySheetTabBars *m_tabBars = nullptr;
    CommentarySheetSideTabs *m_sideTabs = nullptr;
    QVBoxLayout *m_sideColumn = nullptr;
    PageController *m_pages = nullptr;
};

// Shows the verse sheet as a persistent bottom sheet over `host`.
PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker = nullptr);
