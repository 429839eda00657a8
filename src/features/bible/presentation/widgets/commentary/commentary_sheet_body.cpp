/*
 * Shows the sheet for one verse: a header and reference row, tab bars, and under them the content
 * of the chosen tab or the mark picker. What is shown is decided by a VerseSheetState; taps change
 * that state, its changed signal runs rebuild(), and rebuild() replaces the content only when a
 * key computed from the state differs from the last one. The header folds away with an animated
 * factor that rebuild() starts and placeChrome() applies. Inputs are stored in m_inputs first and
 * then handed to the state, so both describe the same verse.
 */
#include "features/bible/presentation/widgets/commentary/commentary_sheet_body.h"

#include "features/bible/application/audio/bible_verse_clip_controller.h"
#include "features/bible/presentation/widgets/commentary/commentary_tab.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/reading_surface/adaptive_book_title.h"
#include "features/bible/presentation/widgets/reading_surface/panel_top_row_reserve.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_audio_action.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_fold.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_tab_inputs.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_tabs.h"
#include "features/bible/presentation/widgets/word_study/original_text_panel.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "models/screen_chat_context.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/foldable_state.h"
#include "shared/widgets/drawer_edge.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/persistent_sheet.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The gap at the end of the header row where the shell's floating menu button sits.
class VerseSheetMenuGap : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The width is read on show because the reserve depends on the window the widget sits in,
    // which is not settled while the row is being built. The fraction is cut off: a reserve of
    // 44.6 gives 44.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        setFixedWidth(int(shellFloatingMenuReserve(this)));
    }
};

// Translates the clip controller's state for the button. Idle leaves the switch and shares the
// final return, so a value outside the enumerators also shows as idle; with no default case, a
// compiler can warn when a new enumerator is left out.
VerseAudioAction::State verseSheetActionStateOf(VerseClipState state)
{
    switch (state) {
    case VerseClipState::loading:
        return VerseAudioAction::State::loading;
    case VerseClipState::playing:
        return VerseAudioAction::State::playing;
    case VerseClipState::idle:
        break;
    }
    return VerseAudioAction::State::idle;
}

// The reverse mapping, used by listen() to tell the listening code what the button showed when it
// was tapped. Keep the two switches in step, so that a state survives the trip both ways.
VerseClipState verseSheetClipStateOf(VerseAudioAction::State state)
{
    switch (state) {
    case VerseAudioAction::State::loading:
        return VerseClipState::loading;
    case VerseAudioAction::State::playing:
        return VerseClipState::playing;
    case VerseAudioAction::State::idle:
        break;
    }
    return VerseClipState::idle;
}

// The tabs whose content comes later: their header only.
struct VerseSheetTabHeading
{
    // The cases of verseSheetHeadingOf() fill one of the two: an icon name, or the path of an SVG
    // asset. Both are empty for a tab it does not know.
    QString icon;
    QString asset;
};

// Used at the end of buildTabContent(), for a tab that no content builder has claimed. The
// confessions are the one case drawn from an asset instead of a named icon.
VerseSheetTabHeading verseSheetHeadingOf(CommentarySheetTab tab)
{
    switch (tab) {
    case CommentarySheetTab::commentaries:
        return {QStringLiteral("menu_book"), {}};
    case CommentarySheetTab::confessions:
        return {{}, QStringLiteral("assets/icons/creed_shield_cross.svg")};
    case CommentarySheetTab::references:
        return {QStringLiteral("link"), {}};
    case CommentarySheetTab::notes:
        return {QStringLiteral("description"), {}};
    case CommentarySheetTab::additionalSources:
        return {QStringLiteral("music_note"), {}};
    case CommentarySheetTab::letters:
        return {QStringLiteral("mail"), {}};
    case CommentarySheetTab::interpretiveWeight:
        return {QStringLiteral("insights"), {}};
    case CommentarySheetTab::topics:
        return {QStringLiteral("sell"), {}};
    case CommentarySheetTab::verseNotes:
        return {QStringLiteral("edit_note"), {}};
    case CommentarySheetTab::original:
        return {QStringLiteral("translate"), {}};
    }
    return {};
}

// Runs one tap on the listen button and shows the notice it may end with. The parameters are taken
// by value because the coroutine outlives the call that starts it: references would dangle after
// the first suspension. The body is held weakly for the same reason, since the sheet can close
// while the audio is being prepared.
Task<> runVerseSheetListen(QPointer<CommentarySheetBody> self, VerseListenDeps deps, VerseClipState state, QString bookName,
    QString bookId, int chapter, QString translationId, int verse, std::function<void(std::optional<int>)> listenTo)
{
    auto running = runVerseListen(std::move(deps), state, bookName, bookId, chapter, translationId, verse);
    const std::optional<VerseListenNotice> notice = co_await running;
    // No notice means there is nothing to tell the reader; a null self means the sheet went away
    // during the wait, and with it the place to show a notice.
    if (!notice || !self) {
        co_return;
    }
    SnackSpec spec{notice->text, notice->persistent ? SnackDuration::persistent : SnackDuration::standard};
    // About this sheet's verse: it goes with the sheet (the reader turning the page, the
    // sheet closed), however long it would otherwise stay.
    spec.page = QPointer<QWidget>(self.data());
    // A notice with an action also gets a "Dismiss" button, so the reader can refuse the offer.
    // Without a label neither is added.
    if (!notice->actionLabel.isEmpty()) {
        spec.actionLabel = notice->actionLabel;
        // Copied out of the notice so that the action holds its own value and does not depend on
        // this coroutine's locals when it is pressed. An empty value is passed on to listenTo as
        // it is.
        const std::optional<int> chapterToPlay = notice->listenChapter;
        spec.onAction = [listenTo, chapterToPlay] {
            if (listenTo) {
                listenTo(chapterToPlay);
            }
        };
        spec.showClose = true;
        spec.closeLabel = QStringLiteral("Dismiss");
    }
    auto showing = SnackHost::show(self, spec);
    co_await showing;
}

} // namespace

// The order matters. The state is made first, because the layouts read its tab and the frame its
// height factor; then come the layout, the frame and the fold animation, and after them the
// connections. rebuild() is last: it uses the frame, the fold, the reserve and the content column
// without checking them for null.
CommentarySheetBody::CommentarySheetBody(CommentarySheetInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(m_inputs.key.isEmpty() ? QStringLiteral("CommentarySheetBody") : m_inputs.key);
    // From here on the list pointer is never null, only the list may be empty; setInputs() keeps
    // that rule by holding on to the former list when it is given none.
    if (!m_inputs.commentaries) {
        m_inputs.commentaries = std::make_shared<const QList<CommentaryEntry>>();
    }
    // The side-by-side layout is for a bottom sheet only. A given hinge value decides by itself,
    // true or false; the fold state of the device counts when none is given. The choice is made
    // once, here, since the two layouts build different widgets.
    m_split = m_inputs.surface == InspectorSurfaceMode::bottomSheet
        && m_inputs.hinge.value_or(isFoldingIPhone(ShellWindowMetrics{}, FoldableStateNotifier::instance().value()));

    VerseSheetModelDeps deps = m_inputs.model;
    // The study store fills in the lookups the caller left out; lookups that were given are kept.
    // The store is held weakly: once it is gone the entries are an empty list and the lookup
    // counts as ready, so the state is not left waiting for a store that cannot answer.
    if (BibleStudyStore *study = m_inputs.study) {
        QPointer<BibleStudyStore> store(study);
        if (!deps.installedEntries) {
            deps.installedEntries = [store](const QString &bookName, int chapter, int verse) {
                return store ? store->getCommentariesForVerse(bookName, chapter, verse) : QList<CommentaryEntry>();
            };
        }
        if (!deps.installedReady) {
            // Both conditions are needed: a store that is hydrated but loading again is not ready
            // yet, and its list could still be incomplete.
            deps.installedReady = [store] { return !store || (store->commentariesHydrated() && !store->commentariesLoading()); };
        }
    }
    m_state = std::make_unique<VerseSheetState>(modelInputs(), std::move(deps));
    // Belongs to the body, not to the tab content, so one controller serves each commentary tab
    // that rebuild() makes in turn.
    m_pages = new PageController(this);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_contentHost = new QWidget;
    m_contentColumn = new QVBoxLayout(m_contentHost);
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    // Starts with no reserved width; showEvent() and rebuild() set the real one.
    m_reserve = new PanelTopRowReserve(0.0, m_contentHost);
    if (m_split) {
        buildSideLayout(column);
    } else {
        buildStandardLayout(column);
    }
    m_frame = BibleInspectorSurfaceFrame::install(
        this, {m_inputs.surface, m_state->heightFactor(), kBottomInsetAdjust, false, std::nullopt}, body, m_inputs.ticker);

    // The factor runs from 0.0, header folded away, to 1.0, header fully open. Each step of the
    // animation goes through placeChrome().
    m_fold = new AnimationController(m_inputs.ticker ? *m_inputs.ticker : TickerProvider::system(), std::chrono::milliseconds(kChromeMs),
        AnimationController::Options{std::nullopt, 0.0, 1.0, 1.0}, this);
    connect(m_fold, &AnimationController::valueChanged, this, [this] { placeChrome(); });
    connect(m_state.get(), &VerseSheetState::changed, this, [this] { rebuild(); });
    // The jump waits for a frame so that content being replaced by the same change can settle
    // first. Whether a pager is attached is asked twice, because it can be detached between the
    // signal and the frame.
    connect(m_state.get(), &VerseSheetState::pageResetRequested, this, [this] {
        if (!m_pages->hasClients()) {
            return;
        }
        QPointer<PageController> pages(m_pages);
        FrameScheduler::instance().postFrame(this, [pages] {
            if (pages && pages->hasClients()) {
                pages->jumpToPage(0);
            }
        });
    });
    if (m_inputs.study) {
        connect(m_inputs.study, &BibleStudyStore::changed, this, [this] { m_state->installedChanged(); });
    }
    // The extra call to followClip() covers a clip that was already loading or playing when the
    // sheet opened: the signal reports later changes only.
    if (m_inputs.clips) {
        connect(m_inputs.clips, &BibleVerseClipController::changed, this, [this] { followClip(); });
        followClip();
    }
    rebuild();
}

CommentarySheetBody::~CommentarySheetBody() = default;

// Converts m_inputs as it stands at the call, so m_inputs has to be brought up to date before this
// is handed to the state, as setInputs() does.
VerseSheetModelInputs CommentarySheetBody::modelInputs() const
{
    return VerseSheetModelInputs(m_inputs);
}

// Moves the open sheet to new inputs without building the whole body again. What is not copied
// here, such as the surface, the stores and the close callback, stays as it was at construction.
// The tips link and the bookmark button arrive as owned widgets, so each is either placed in the
// row or deleted here; deleting a null one does nothing.
void CommentarySheetBody::setInputs(CommentarySheetInputs inputs)
{
    if (!inputs.commentaries) {
        inputs.commentaries = m_inputs.commentaries;
    }
    // Compared before the next line overwrites the old translation; afterwards the two would be
    // equal and the actions would never be renewed.
    const bool retranslated = inputs.translationId != m_inputs.translationId;
    m_inputs.translationId = inputs.translationId;
    m_inputs.bookId = inputs.bookId;
    m_inputs.bookName = inputs.bookName;
    m_inputs.chapter = inputs.chapter;
    m_inputs.verse = inputs.verse;
    m_inputs.commentaries = inputs.commentaries;
    m_inputs.initialMark = inputs.initialMark;
    m_inputs.initialTab = inputs.initialTab;
    // The translators' notes are the verse's, whatever the translation.
    delete inputs.tipsLink;
    if (retranslated) {
        // Listening, copying, sharing and the bookmark act on the translation read now, so
        // the reference row is built again on the new actions.
        m_inputs.onCopy = std::move(inputs.onCopy);
        m_inputs.onShare = std::move(inputs.onShare);
        m_inputs.hasNarration = std::move(inputs.hasNarration);
        m_inputs.listen = std::move(inputs.listen);
        m_inputs.listenTo = std::move(inputs.listenTo);
        m_inputs.verseText = std::move(inputs.verseText);
        m_inputs.markToEdit = std::move(inputs.markToEdit);
        m_inputs.bookmarkAction = inputs.bookmarkAction;
        replaceReferenceRow();
    } else {
        delete inputs.bookmarkAction;
    }
    // The key does not name the verse for most content, so an unchanged tab would look the same
    // and keep showing the former verse. Clearing it makes the next rebuild() build the content
    // anew. It comes before the state is given its inputs, because that can set off a rebuild at
    // once.
    m_contentKey.reset();
    m_state->setInputs(modelInputs());
}

// Puts a new reference row in the place of the old one, in whichever of the two layouts holds it.
// Does nothing while there is no row in a layout.
void CommentarySheetBody::replaceReferenceRow()
{
    QWidget *old = m_referenceRow;
    QLayout *layout = old && old->parentWidget() ? old->parentWidget()->layout() : nullptr;
    if (!layout) {
        return;
    }
    // buildReferenceRow() points m_referenceRow, m_listen and m_actions at the new widgets, which
    // is why the old row was saved above and why it can be deleted below without leaving those
    // members dangling.
    QWidget *row = buildReferenceRow();
    // replaceWidget() hands back the layout item of the old widget, and the caller owns it.
    // Deleting the item does not delete the widget, which has its own delete.
    delete layout->replaceWidget(old, row);
    // The old bookmark button was the row's child and goes with it.
    delete old;
    // The new listen button knows nothing of a clip that is playing, so it is given the present
    // state.
    if (m_inputs.clips) {
        followClip();
    }
}

// Builds the row with ask, the word and verse toggle, and close. The dense form stacks them for
// the narrow side column and has no gap for the shell's menu; the wide form ends with that gap, so
// the close button does not lie under the menu.
QWidget *CommentarySheetBody::buildHeaderRow(bool dense)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<CommentarySheetBody> self(this);
    auto *ask = new AskAssistantButton(
        [self] {
            if (self) {
                self->askAssistant();
            }
        },
        QStringLiteral("Exegete this passage"), QStringLiteral("Exegete this passage with the Study Assistant"), row);
    m_ask = ask;
    auto *toggle = new WordVerseToggle(WordVerseToggle::Scope::verse, m_inputs.onSwitchToWord, {}, dense, row);
    m_toggle = toggle;
    m_close = new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_inputs.onClose, 36, row);
    if (dense) {
        // The side column: ask and close on one row, the toggle under them.
        auto *column = new QVBoxLayout;
        auto *top = new QHBoxLayout;
        top->addWidget(ask);
        top->addStretch(1);
        top->addWidget(m_close);
        column->addLayout(top);
        column->addSpacing(8);
        column->addWidget(toggle, 0, Qt::AlignHCenter);
        layout->addLayout(column);
        return row;
    }
    layout->addWidget(ask);
    layout->addStretch(1);
    layout->addWidget(toggle);
    layout->addStretch(1);
    layout->addWidget(m_close);
    layout->addWidget(new VerseSheetMenuGap(row));
    return row;
}

// Builds the title with the listen, share, bookmark, mark and copy buttons, and records the row
// and its buttons in the members. The callbacks are copied into the buttons here, so a change to
// m_inputs.onCopy or onShare takes effect only when the row is built again.
QWidget *CommentarySheetBody::buildReferenceRow()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("VerseSheetReferenceRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The chapter and verse are passed apart from the book name, with a leading space: chapter 3,
    // verse 16 gives " 3:16". The title can then adapt the name and leave the numbers whole.
    auto *title = new AdaptiveBookTitle(m_inputs.bookName, QStringLiteral(" %1:%2").arg(m_inputs.chapter).arg(m_inputs.verse),
        fontPx(18, QFont::DemiBold), toQColor(AppColors::textMuted()), row);
    layout->addWidget(title, 1);

    QPointer<CommentarySheetBody> self(this);
    VerseAudioAction::Inputs audio;
    audio.translationId = m_inputs.translationId;
    audio.bookId = m_inputs.bookId;
    audio.chapter = m_inputs.chapter;
    audio.verse = m_inputs.verse;
    audio.hasNarration = m_inputs.hasNarration;
    // The state handed over by the button is not used; listen() reads it from m_listen itself.
    audio.onTap = [self](VerseAudioAction::State) {
        if (self) {
            self->listen();
        }
    };
    m_listen = new VerseAudioAction(std::move(audio), row);
    layout->addWidget(m_listen);

    // Wraps an action so that the tap is counted before it runs. A missing body skips the count
    // only, and an empty action is still counted but does nothing more.
    const auto counted = [self](const QString &name, std::function<void()> action) {
        return [self, name, action] {
            if (self) {
                self->m_state->countAction(name);
            }
            if (action) {
                action();
            }
        };
    };
    auto *share = new SourceHeaderAction(
        shareIconFor(this), QStringLiteral("Share"), counted(QStringLiteral("share"), m_inputs.onShare), false, row);
    layout->addWidget(share);
    if (m_inputs.bookmarkAction) {
        layout->addSpacing(2);
        // The row becomes the owner of the button, so deleting the row deletes the button too.
        m_inputs.bookmarkAction->setParent(row);
        layout->addWidget(m_inputs.bookmarkAction);
    }
    layout->addSpacing(2);
    auto *mark = new SourceHeaderAction(QStringLiteral("border_color"), QStringLiteral("Mark"),
        counted(QStringLiteral("mark_open"),
            [self] {
                if (self) {
                    self->openMarkPanel();
                }
            }),
        false, row);
    layout->addWidget(mark);
    layout->addSpacing(2);
    auto *copy = new SourceHeaderAction(
        QStringLiteral("content_copy"), QStringLiteral("Copy"), counted(QStringLiteral("copy"), m_inputs.onCopy), false, row);
    layout->addWidget(copy);
    m_actions = {share, mark, copy};
    m_referenceRow = row;
    return row;
}

// Stacks the whole header over the content. Everything in m_chromeInner folds as one; the reserve
// with the content has the stretch and takes the height that the folding header gives up.
void CommentarySheetBody::buildStandardLayout(QVBoxLayout *column)
{
    m_chromeInner = new QWidget;
    auto *chrome = new QVBoxLayout(m_chromeInner);
    chrome->setContentsMargins(0, 0, 0, 0);
    chrome->setSpacing(0);
    chrome->addWidget(buildHeaderRow(false));
    chrome->addSpacing(12);
    chrome->addWidget(buildReferenceRow());
    if (m_inputs.tipsLink) {
        m_inputs.tipsLink->setParent(m_chromeInner);
        chrome->addWidget(m_inputs.tipsLink, 0, Qt::AlignLeft);
    }
    chrome->addSpacing(8);
    QPointer<CommentarySheetBody> self(this);
    m_tabBars = new CommentarySheetTabBars(
        m_state->tab(),
        [self](CommentarySheetTab tab) {
            if (self) {
                self->m_state->selectTab(tab);
            }
        },
        m_chromeInner);
    chrome->addWidget(m_tabBars);
    chrome->addSpacing(16);
    m_chrome = new VerseSheetFold(m_chromeInner, Qt::Vertical);
    m_chrome->setObjectName(QStringLiteral("VerseSheetChrome"));
    column->addWidget(m_chrome);
    column->addWidget(m_reserve, 1);
}

// Puts the reference row and content on the left and a side column on the right. There are two
// folds: the reference row folds in height, the side column in width. The column is 120 wide with
// a margin of 12, so it takes 132 when fully open. Its tabs are not added here but by rebuild(),
// and m_tabBars is not created in this layout.
void CommentarySheetBody::buildSideLayout(QVBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    m_chromeInner = new QWidget;
    auto *chrome = new QVBoxLayout(m_chromeInner);
    chrome->setContentsMargins(0, 0, 0, 0);
    chrome->setSpacing(0);
    chrome->addWidget(buildReferenceRow());
    chrome->addSpacing(8);
    m_chrome = new VerseSheetFold(m_chromeInner, Qt::Vertical);
    m_chrome->setObjectName(QStringLiteral("VerseSheetChrome"));
    left->addWidget(m_chrome);
    left->addWidget(m_reserve, 1);
    row->addLayout(left, 1);

    m_sideChromeInner = new QWidget;
    auto *side = new QHBoxLayout(m_sideChromeInner);
    side->setContentsMargins(12, 0, 0, 0);
    side->setSpacing(0);
    auto *sideColumnHost = new QWidget(m_sideChromeInner);
    sideColumnHost->setFixedWidth(120);
    m_sideColumn = new QVBoxLayout(sideColumnHost);
    m_sideColumn->setContentsMargins(0, 0, 0, 0);
    m_sideColumn->setSpacing(0);
    m_sideColumn->addWidget(buildHeaderRow(true));
    m_sideColumn->addSpacing(12);
    side->addWidget(sideColumnHost);
    m_sideChrome = new VerseSheetFold(m_sideChromeInner, Qt::Horizontal);
    m_sideChrome->setObjectName(QStringLiteral("VerseSheetSideChrome"));
    row->addWidget(m_sideChrome);
    column->addLayout(row, 1);
}

// The cast relies on m_toggle being set in buildHeaderRow() alone, with a WordVerseToggle. Returns
// null when there is no callback for switching to a word.
QWidget *CommentarySheetBody::studyWordButton() const
{
    auto *toggle = static_cast<WordVerseToggle *>(m_toggle);
    return toggle && m_inputs.onSwitchToWord ? toggle->wordSegment() : nullptr;
}

// Finds a button by its tooltip, so the label must match "Share", "Mark" or "Copy" exactly. The
// listen and bookmark buttons are not in m_actions and give null, as does an unknown label.
SourceHeaderAction *CommentarySheetBody::actionButton(const QString &label) const
{
    for (SourceHeaderAction *action : m_actions) {
        if (action->toolTip() == label) {
            return action;
        }
    }
    return nullptr;
}

int CommentarySheetBody::chromeHeight() const
{
    return m_chrome ? m_chrome->sizeHint().height() : 0;
}

// Null while the mark picker or another tab is shown, so callers have to check it.
CommentaryTabContent *CommentarySheetBody::commentaryTab() const
{
    return qobject_cast<CommentaryTabContent *>(m_content);
}

// The open header has its own gap for the floating menu. Once it is folded on the desktop panel,
// the content's top row moves up beside that menu and needs the reserve instead. In the other
// cases nothing is reserved.
double CommentarySheetBody::topRowReserveWidth() const
{
    return m_inputs.surface == InspectorSurfaceMode::desktopPanel && m_state->chromeCollapsed() ? shellFloatingMenuReserve(this) : 0.0;
}

void CommentarySheetBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The shell's menu is known once the body is in its window.
    m_reserve->setReservedWidth(topRowReserveWidth());
}

void CommentarySheetBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChrome();
}

// Gives both folds the same factor so that they open and close together. The side fold exists only
// in the split layout.
void CommentarySheetBody::placeChrome()
{
    const double factor = m_fold->value();
    static_cast<VerseSheetFold *>(m_chrome)->setFactor(factor);
    if (m_sideChrome) {
        static_cast<VerseSheetFold *>(m_sideChrome)->setFactor(factor);
    }
}

// Asks for the clip of exactly this book, chapter, translation and verse, so that playing another
// verse does not light up this button.
void CommentarySheetBody::followClip()
{
    if (m_listen && m_inputs.clips) {
        m_listen->setState(
            verseSheetActionStateOf(m_inputs.clips->stateOf(m_inputs.bookId, m_inputs.chapter, m_inputs.translationId, m_inputs.verse)));
    }
}

// Collects what requires new content when it changes. Two states with equal keys share one content
// widget, so anything a tab reads only when it is built has to be in here, or the tab would go
// stale. The voice page is left out on purpose of its effect: turning a page must not rebuild the
// pager being turned.
CommentarySheetBody::ContentKey CommentarySheetBody::contentKey() const
{
    ContentKey key;
    key.markPanel = m_state->markPanelOpen();
    key.tab = m_state->tab();
    key.expanded = m_state->expanded();
    if (key.tab == CommentarySheetTab::original && !key.markPanel) {
        // The panel follows the expanded flag in place: building it again would load the
        // alignment again and lose the selection.
        key.expanded = false;
        key.panel = interlinearInputs().identityKey();
    }
    if ((isVerseSourcesTab(key.tab) || verseStudyTabFollowsExpanded(key.tab)) && !key.markPanel) {
        // Their lookups and edits belong to the tab shown: expanding must not start them again.
        key.expanded = false;
    }
    // The identifiers are kept in order, so an entry that is added, removed or moved gives another
    // key. With entries 1 and 2 shown, the arrival of 3 changes the list from (1, 2) to (1, 2, 3)
    // and the tab is built again.
    if (key.tab == CommentarySheetTab::commentaries && !key.markPanel) {
        for (const CommentaryEntry &entry : m_state->entries()) {
            key.entryIds.append(entry.id);
        }
        key.loading = m_state->commentaryLoading();
        key.failed = m_state->onlineFailed();
        key.consensus = m_state->consensusOpen();
    }
    return key;
}

// Brings the widgets in line with the state and runs on each change of it. The tabs, fold, height
// and reserve are updated every time; the content is replaced only if its key differs, which keeps
// scroll positions, selections and running lookups through unrelated changes.
void CommentarySheetBody::rebuild()
{
    if (m_tabBars) {
        m_tabBars->setShown(m_state->tab());
    }
    if (m_sideColumn) {
        delete m_sideTabs;
        QPointer<CommentarySheetBody> self(this);
        m_sideTabs = new CommentarySheetSideTabs(m_state->tab(), [self](CommentarySheetTab tab) {
            if (self) {
                self->m_state->selectTab(tab);
            }
        });
        m_sideColumn->addWidget(m_sideTabs, 1);
    }
    // The fold is animated towards its target, and placeChrome() then applies the value it has
    // now, whether or not the animation has reported a step.
    MotionPolicy::animate(*m_fold, m_state->chromeCollapsed() ? 0.0 : 1.0, std::chrono::milliseconds(kChromeMs), Curves::easeOutCubic());
    placeChrome();
    m_frame->setHeightFactor(m_state->heightFactor());
    m_reserve->setReservedWidth(topRowReserveWidth());

    const ContentKey key = contentKey();
    // With an equal key the content stays, but the expanded flag may have changed, since
    // contentKey() sets it to false for some tabs. It is therefore passed to the living widgets
    // here.
    if (m_contentKey && *m_contentKey == key) {
        if (auto *panel = qobject_cast<OriginalTextPanel *>(m_content)) {
            panel->setInputs(interlinearInputs());
        }
        setVerseSourcesTabExpanded(m_content, m_state->expanded());
        return;
    }
    m_contentKey = key;
    QWidget *previous = m_content;
    m_content = buildContent();
    m_contentColumn->addWidget(m_content);
    // The old content is hidden at once so that the two are not shown together, and deleted later
    // because this call may come from one of its own handlers, which still has to return.
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
}

// An open mark panel takes the place of the tab content, whichever tab is selected. Closing it
// changes the key again and brings the tab back.
QWidget *CommentarySheetBody::buildContent()
{
    if (!m_state->markPanelOpen()) {
        return buildTabContent();
    }
    VerseMarkPickerInputs picker;
    picker.bookId = m_inputs.bookId;
    picker.bookName = m_inputs.bookName;
    picker.chapter = m_inputs.chapter;
    picker.firstVerse = m_inputs.verse;
    picker.translationId = m_inputs.translationId;
    picker.mark = m_state->markToEdit();
    QPointer<VerseSheetState> state(m_state.get());
    picker.onClose = [state] {
        if (state) {
            // The picker closes from its own buttons: leave them first.
            QMetaObject::invokeMethod(
                state,
                [state] {
                    if (state) {
                        state->finishMarkPanel();
                    }
                },
                Qt::QueuedConnection);
        }
    };
    // A picker factory in the inputs replaces the standard picker and receives the same inputs,
    // including the queued close.
    return m_inputs.markPicker ? m_inputs.markPicker(picker) : new VerseMarkPicker(picker);
}

// Makes the callback that tabs and the original text panel use to expand or shrink the sheet. It
// holds the state weakly, so a widget that outlasts the state can still call it without effect.
std::function<void()> CommentarySheetBody::queuedToggleExpanded() const
{
    QPointer<VerseSheetState> state(m_state.get());
    return [state] {
        if (state) {
            // The toggle rebuilds the content it is tapped in: leave its handler first.
            QMetaObject::invokeMethod(
                state,
                [state] {
                    if (state) {
                        state->toggleExpanded();
                    }
                },
                Qt::QueuedConnection);
        }
    };
}

// Tries the builders in turn: commentaries, original text, the source tabs, the study tabs, and
// finally a bare header. The source and study builders return null for a tab that is not theirs,
// which lets the next one try.
QWidget *CommentarySheetBody::buildTabContent()
{
    const CommentarySheetTab tab = m_state->tab();
    QPointer<VerseSheetState> state(m_state.get());
    std::function<void()> toggleExpanded = queuedToggleExpanded();
    if (tab == CommentarySheetTab::commentaries) {
        CommentaryTabInputs inputs;
        inputs.entries = m_state->entries();
        inputs.bookName = m_inputs.bookName;
        inputs.bookId = m_inputs.bookId;
        inputs.chapter = m_inputs.chapter;
        inputs.verse = m_inputs.verse;
        inputs.expanded = m_state->expanded();
        inputs.consensusOpen = m_state->consensusOpen();
        inputs.page = m_state->voicePage();
        inputs.loading = m_state->commentaryLoading();
        inputs.onlineFailed = m_state->onlineFailed();
        // Called directly, not queued: the page is not part of the content key, so a new page
        // alone does not replace the tab that is reporting it.
        inputs.onPageChanged = [state](int page) {
            if (state) {
                state->setVoicePage(page);
            }
        };
        // Queued because a retry can change the loading and failed flags, which are both in the
        // content key, and so replace the tab whose button was pressed.
        inputs.onRetry = [state] {
            if (state) {
                QMetaObject::invokeMethod(
                    state,
                    [state] {
                        if (state) {
                            state->retryOnline();
                        }
                    },
                    Qt::QueuedConnection);
            }
        };
        inputs.onToggleExpanded = toggleExpanded;
        // On other surfaces the callback stays empty, so the tab is given no way to toggle the
        // comparison there.
        if (m_inputs.surface == InspectorSurfaceMode::desktopPanel) {
            inputs.onToggleComparison = [state] {
                if (state) {
                    QMetaObject::invokeMethod(
                        state,
                        [state] {
                            if (state) {
                                state->toggleComparison();
                            }
                        },
                        Qt::QueuedConnection);
                }
            };
        }
        // The controller and the body memory belong to the body and its state, so they carry over
        // from one commentary tab to the next. The memory is passed as a raw pointer into m_state,
        // which has to be alive for as long as the tab uses it.
        inputs.pageController = m_pages;
        inputs.bodyMemory = &m_state->voiceBodyMemory();
        inputs.router = m_inputs.sources.router;
        inputs.launch = m_inputs.launch;
        inputs.ticker = m_inputs.ticker;
        return new CommentaryTabContent(std::move(inputs));
    }

    if (tab == CommentarySheetTab::original) {
        return buildInterlinear();
    }

    if (QWidget *sources = makeVerseSourcesTab({tab, m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_state->expanded(), toggleExpanded,
            m_state->confessionMatches(), m_inputs.sources, m_inputs.ticker})) {
        return sources;
    }

    VerseSheetTabInputs study;
    study.bookId = m_inputs.bookId;
    study.bookName = m_inputs.bookName;
    study.chapter = m_inputs.chapter;
    study.verse = m_inputs.verse;
    study.translationId = m_inputs.translationId;
    study.onToggleExpanded = toggleExpanded;
    study.store = m_inputs.study;
    study.ticker = m_inputs.ticker;
    // Runs after the common fields are set and before the tab is built, so that services it adds
    // to the inputs reach the tab.
    if (m_inputs.studyTabServices) {
        m_inputs.studyTabServices(study);
    }
    if (QWidget *own = buildVerseStudyTab(tab, study, *m_state)) {
        return own;
    }

    // The other tabs bring their content later: their header alone, nothing under it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("VerseSheetTab_%1").arg(routeKey(tab)));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const VerseSheetTabHeading heading = verseSheetHeadingOf(tab);
    column->addWidget(new VerseTabHeader(
        VerseTabHeader::Inputs{heading.icon, tabLabel(tab), m_state->expanded(), toggleExpanded, nullptr, heading.asset}));
    column->addStretch(1);
    return content;
}

// Opens the assistant with a request about this verse, for example under the reference "John
// 3:16". The request can go out without the text: it stays empty when no verseText callback is
// given and the chapter is not available synchronously, or does not contain the verse.
void CommentarySheetBody::askAssistant()
{
    m_state->countAction(QStringLiteral("ask_assistant"));
    const QString reference = QStringLiteral("%1 %2:%3").arg(m_inputs.bookName).arg(m_inputs.chapter).arg(m_inputs.verse);
    std::optional<QString> text;
    // A given callback settles the matter: an empty answer from it is not made up for from the
    // chapter text.
    if (m_inputs.verseText) {
        text = m_inputs.verseText();
    } else if (const std::optional<QList<BibleVerseData>> verses
        = AiSafeBibleText::chapterVersesSync(m_inputs.bookId, m_inputs.chapter, m_inputs.translationId)) {
        for (const BibleVerseData &verse : *verses) {
            if (verse.number == m_inputs.verse) {
                text = verse.text.trimmed();
            }
        }
    }
    const VerseExegesisRequest request = verseExegesisRequest(
        reference, text, AiSafeBibleText::labelFor(m_inputs.translationId), AiSafeBibleText::provenanceNote(m_inputs.translationId));
    if (m_inputs.openAssistant) {
        m_inputs.openAssistant(this, request.context, request.prompt);
    } else {
        fireAndForget(ViewFactory<AiChatSheetView>::make(this, request.context, request.prompt), QStringLiteral("AiChatSheet"));
    }
}

// The existing mark is looked up at the moment of opening, so the picker starts from the mark as
// it is now. Without a lookup it opens with none to edit.
void CommentarySheetBody::openMarkPanel()
{
    m_state->openMarkPanel(m_inputs.markToEdit ? m_inputs.markToEdit() : std::nullopt);
}

// Starts the listening task for the present verse. Without a play function the tap does nothing.
// The dependencies are copied, since m_inputs.listen is needed again at the next tap, and the
// verse, translation and button state are fixed as they are now, even if the sheet moves on during
// the wait.
void CommentarySheetBody::listen()
{
    if (!m_inputs.listen.play) {
        return;
    }
    VerseListenDeps deps = m_inputs.listen;
    QPointer<VerseSheetState> state(m_state.get());
    // The count goes to the state through a weak pointer, because the task can still be running
    // after the sheet has closed.
    deps.countAction = [state](const QString &name) {
        if (state) {
            state->countAction(name);
        }
    };
    fireAndForget(runVerseSheetListen(QPointer<CommentarySheetBody>(this), std::move(deps), verseSheetClipStateOf(m_listen->state()),
                      m_inputs.bookName, m_inputs.bookId, m_inputs.chapter, m_inputs.translationId, m_inputs.verse, m_inputs.listenTo),
        QStringLiteral("VerseSheet"));
}

// Builds the body and shows it in a framed sheet on the host. Without a key, one is made from the
// place: translation "web", book "john", 3 and 16 give "mobile:web:john:3:16", which becomes the
// body's object name. A ticker already in the inputs is kept for the body, while the sheet uses
// the one passed here.
PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker)
{
    if (inputs.key.isEmpty()) {
        // Another translation or verse is another body, with a fresh state.
        inputs.key = QStringLiteral("mobile:%1:%2:%3:%4").arg(inputs.translationId, inputs.bookId).arg(inputs.chapter).arg(inputs.verse);
    }
    if (!inputs.ticker) {
        inputs.ticker = ticker;
    }
    return showFramedSheet(host, new CommentarySheetBody(std::move(inputs)), ticker);
}

// One source for three uses: building the panel, updating it in place, and the identity in the
// content key. Because they share it, the key cannot describe other inputs than the panel
// received. The focus fields are set only when the sheet was opened from a word.
OriginalTextPanelInputs CommentarySheetBody::interlinearInputs() const
{
    OriginalTextPanelInputs inputs;
    inputs.bookId = m_inputs.bookId;
    inputs.bookName = m_inputs.bookName;
    inputs.chapter = m_inputs.chapter;
    inputs.verse = m_inputs.verse;
    inputs.translationId = m_inputs.translationId;
    if (m_inputs.sourceWord) {
        inputs.focusOccurrence = m_inputs.sourceWord->first;
        inputs.focusWord = m_inputs.sourceWord->second;
    }
    inputs.expanded = m_state->expanded();
    inputs.onToggleExpanded = queuedToggleExpanded();
    return inputs;
}

// A panel factory in the inputs replaces the standard panel. If its widget is not an
// OriginalTextPanel, rebuild() does not send it new inputs while the key stays equal.
QWidget *CommentarySheetBody::buildInterlinear()
{
    OriginalTextPanelInputs inputs = interlinearInputs();
    if (m_inputs.interlinearPanel) {
        return m_inputs.interlinearPanel(inputs);
    }
    OriginalTextPanelDeps deps;
    deps.tipsLink = m_inputs.makeTipsLink;
    return new OriginalTextPanel(std::move(inputs), std::move(deps));
}
