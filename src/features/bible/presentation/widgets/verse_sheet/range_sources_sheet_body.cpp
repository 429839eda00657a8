/*
 * Builds the sheet for a verse range and keeps its views in step with one RangeSheetModel. A tap
 * changes the model and calls scheduleApply(); the queued apply() then redraws the tab bar, folds
 * the header, sets the frame's height and updates or replaces the content. Content is replaced
 * when the tab or the mark page changes, while other changes are passed to the list already there.
 * Callbacks in child widgets that lead back here hold a QPointer to the sheet, so they do nothing
 * once it is gone.
 */
#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"

#include "features/bible/application/bible_telemetry.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_notes_tabs.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_fold.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "models/screen_chat_context.h"
#include "services/bible/ai_safe_bible_text.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/ai_chat_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The wording on the tab buttons, which is also what tabButton() is searched by, so changing a
// title here changes what its callers must pass. The empty string at the end is reached only for a
// value with no case.
QString rangeSheetTabTitle(RangeTab tab)
{
    switch (tab) {
    case RangeTab::commentaries:
        return QStringLiteral("Commentaries");
    case RangeTab::references:
        return QStringLiteral("References");
    case RangeTab::topics:
        return QStringLiteral("Topics");
    case RangeTab::notes:
        return QStringLiteral("Notes");
    case RangeTab::studies:
        return QStringLiteral("Studies");
    }
    return {};
}

} // namespace

RangeSourcesSheetBody::RangeSourcesSheetBody(const StudyRange &range, const QString &bookName, Actions actions, QWidget *parent)
    : RangeSourcesSheetBody(range, bookName, std::move(actions), Deps{}, parent)
{ }

// The order of steps matters: the hooks are filled in before anything calls them, the header
// exists before the animation that drives it, and the content column exists before apply() adds to
// it.
RangeSourcesSheetBody::RangeSourcesSheetBody(const StudyRange &range, const QString &bookName, Actions actions, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_range(range)
    , m_bookName(bookName)
    , m_callbacks(std::move(actions))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("RangeSourcesSheetBody"));
    // Only the built-in hook sets m_reportsHidden, so the destructor reports the panel hidden to
    // the same telemetry that was told it was shown. A caller's own hook gets no call when the
    // sheet goes.
    if (!m_deps.panelShown) {
        m_deps.panelShown = [this](const QString &kind) { BibleTelemetry::instance().panelShown(this, kind); };
        m_reportsHidden = true;
    }
    // From here on both hooks can be called without a check, as count() and selectTab() do;
    // calling an empty std::function would throw.
    if (!m_deps.countAction) {
        m_deps.countAction = [](const QString &name) { BibleTelemetry::instance().action(name); };
    }
    // The fold animation needs a real ticker, so null becomes the system one here. The frame is
    // given the pointer as it came, null included.
    TickerProvider &ticker = m_deps.ticker ? *m_deps.ticker : TickerProvider::system();
    auto *inner = new QWidget;
    m_frame = BibleInspectorSurfaceFrame::install(
        this, {InspectorSurfaceMode::bottomSheet, kHeightFactor, kBottomInsetAdjust, false, std::nullopt}, inner, m_deps.ticker);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new VerseSheetFold(buildHeader(), Qt::Vertical, inner);
    m_header->setObjectName(QStringLiteral("RangeSheetHeader"));
    column->addWidget(m_header);
    auto *host = new QWidget(inner);
    m_contentColumn = new QVBoxLayout(host);
    m_contentColumn->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->setSpacing(0);
    // The stretch gives the content all the height the header leaves, so it grows as the header
    // folds away.
    column->addWidget(host, 1);

    m_fold = new AnimationController(
        ticker, std::chrono::milliseconds(kHeaderMs), AnimationController::Options{std::nullopt, 0.0, 1.0, 1.0}, this);
    // Each step of the animation sets how much of the header shows, from 1 when open to 0 when
    // folded away.
    connect(m_fold, &AnimationController::valueChanged, this, [this] { m_header->setFactor(m_fold->value()); });

    // The opening tab is reported here because selectTab(), which reports the later ones, has not
    // run. The direct apply() then fills the sheet before the constructor returns: m_tabBarShows
    // and m_contentKey are still empty, so neither the bar nor the content is skipped as
    // unchanged.
    m_deps.panelShown(rangePanelKind(m_model.tab()));
    apply();
}

RangeSourcesSheetBody::~RangeSourcesSheetBody()
{
    if (m_reportsHidden) {
        BibleTelemetry::instance().panelHidden(this);
    }
}

QString RangeSourcesSheetBody::label() const
{
    return rangeLabel(m_bookName, m_range);
}

// Reads the fold as drawn, so it stays true while the header is still closing. The model's
// headerShown() is the state the fold is heading for, and the two differ during the animation.
bool RangeSourcesSheetBody::headerShown() const
{
    return m_header->factor() > 0.0;
}

// Needs the exact tooltip and gives null for anything else. The close button is not in m_actions,
// so "Close" finds nothing.
SourceHeaderAction *RangeSourcesSheetBody::headerAction(const QString &tooltip) const
{
    for (SourceHeaderAction *action : m_actions) {
        if (action->toolTip() == tooltip) {
            return action;
        }
    }
    return nullptr;
}

// Relies on m_tabButtons holding the box's buttons before the strip's. With inStrip set, the first
// "Notes" is passed over and the second returned, or null when no strip is shown. For other labels
// inStrip makes no difference: "Studies" is found in the strip and "Topics" in the box either way.
CommentarySheetTabButton *RangeSourcesSheetBody::tabButton(const QString &label, bool inStrip) const
{
    bool seen = false;
    for (CommentarySheetTabButton *button : m_tabButtons) {
        if (button->label() != label) {
            continue;
        }
        // "Notes" stands in the box for the group and in the strip for itself.
        if (!inStrip || seen || label != QLatin1String("Notes")) {
            return button;
        }
        seen = true;
    }
    return nullptr;
}

void RangeSourcesSheetBody::count(const QString &name)
{
    m_deps.countAction(name);
}

// Reports the panel before the model changes, and does so even when the tab is already the current
// one, as nothing here compares them.
void RangeSourcesSheetBody::selectTab(RangeTab tab)
{
    m_deps.panelShown(rangePanelKind(tab));
    m_model.selectTab(tab);
    scheduleApply();
}

void RangeSourcesSheetBody::tapNotesGroup()
{
    if (!isRangeNotesGroup(m_model.tab())) {
        selectTab(RangeTab::notes);
    }
}

// The count must come before the flip, because it depends on the old state: opening is counted,
// collapsing is not.
void RangeSourcesSheetBody::toggleExpanded()
{
    if (!m_model.expanded()) {
        count(QStringLiteral("expand"));
    }
    m_model.toggleExpanded();
    scheduleApply();
}

void RangeSourcesSheetBody::openMarkPage()
{
    m_model.setMarkPageOpen(true);
    scheduleApply();
}

// The callback is stored in the tabs' widgets, so it checks the sheet at each tap instead of
// relying on it still being there.
std::function<void()> RangeSourcesSheetBody::expandToggle()
{
    QPointer<RangeSourcesSheetBody> self(this);
    return [self] {
        if (self) {
            self->toggleExpanded();
        }
    };
}

// Collects the chapter's verses, wraps them with the range's label into a chat context, and hands
// that with the prompt to the injected opener or the default chat sheet.
void RangeSourcesSheetBody::askAssistant()
{
    count(QStringLiteral("ask_assistant"));
    // Stays without a value when the chapter is not loaded, which the summary can tell apart from
    // a chapter with an empty list. An injected lookup decides alone: if it finds nothing, the
    // loaded chapters are not tried.
    std::optional<QList<QPair<int, QString>>> verses;
    if (m_deps.chapterVerses) {
        verses = m_deps.chapterVerses(m_range.bookId, m_range.chapter, m_range.translationId);
    } else if (const auto found = AiSafeBibleText::chapterVersesSync(m_range.bookId, m_range.chapter, m_range.translationId)) {
        QList<QPair<int, QString>> list;
        for (const BibleVerseData &verse : *found) {
            list.append({verse.number, verse.text});
        }
        verses = list;
    }
    // The local has the same name as the method, hence the this-> on the call.
    const QString label = this->label();
    ScreenChatContext context;
    context.label = label;
    context.description = rangeAssistantDescription(label);
    context.summary = rangeAssistantSummary(
        label, m_range, verses, AiSafeBibleText::labelFor(m_range.translationId), AiSafeBibleText::provenanceNote(m_range.translationId));
    context.hint = rangeAssistantInputHint(label);
    if (m_deps.openAssistant) {
        m_deps.openAssistant(this, context, rangeAssistantPrompt(label));
    } else {
        // The chat sheet's task is not awaited, so this method returns while the sheet is still
        // open.
        fireAndForget(ViewFactory<AiChatSheetView>::make(this, context, rangeAssistantPrompt(label)), QStringLiteral("AiChatSheet"));
    }
}

// Runs once, from the constructor. The tab bar is left as an empty column here, and
// rebuildTabBar() fills it on the first apply() and again at each change of tab.
QWidget *RangeSourcesSheetBody::buildHeader()
{
    QPointer<RangeSourcesSheetBody> self(this);
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_ask = new AskAssistantButton(
        [self] {
            if (self) {
                self->askAssistant();
            }
        },
        QStringLiteral("Exegete this passage"), QStringLiteral("Exegete this passage with the Study Assistant"), header);
    row->addWidget(m_ask);
    row->addStretch(1);
    // Wraps an action so the tap is counted first and the action runs second. An empty action is
    // allowed: the tap is still counted and nothing else happens.
    const auto counted = [self](const QString &name, std::function<void()> action) {
        return [self, name, action] {
            if (!self) {
                return;
            }
            self->count(name);
            if (action) {
                action();
            }
        };
    };
    auto *mark = new SourceHeaderAction(QStringLiteral("border_color"), QStringLiteral("Mark"),
        counted(QStringLiteral("mark_open"),
            [self] {
                if (self) {
                    self->openMarkPage();
                }
            }),
        false, header);
    auto *share = new SourceHeaderAction(
        shareIconFor(this), QStringLiteral("Share"), counted(QStringLiteral("share"), m_callbacks.share), false, header);
    auto *copy = new SourceHeaderAction(
        QStringLiteral("content_copy"), QStringLiteral("Copy"), counted(QStringLiteral("copy"), m_callbacks.copy), false, header);
    m_actions = {mark, share, copy};
    row->addWidget(mark);
    row->addSpacing(2);
    row->addWidget(share);
    row->addSpacing(2);
    row->addWidget(copy);
    // Close goes straight to the caller's callback, without the counting wrapper the three actions
    // before it have.
    m_close = new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_callbacks.close, 36, header);
    row->addWidget(m_close);
    column->addLayout(row);
    column->addSpacing(6);

    // Set once, as the range and book name do not change after construction. A label too long for
    // its single line is elided.
    auto *title = new ElidedTextLabel(label(), fontPx(18, QFont::DemiBold), toQColor(AppColors::textMuted()), 1, 1.2, header);
    title->setObjectName(QStringLiteral("RangeSheetLabel"));
    m_label = title;
    column->addWidget(title);
    column->addSpacing(10);

    m_tabBar = new QWidget(header);
    m_tabBarColumn = new QVBoxLayout(m_tabBar);
    m_tabBarColumn->setContentsMargins(0, 0, 0, 0);
    m_tabBarColumn->setSpacing(0);
    column->addWidget(m_tabBar);
    return header;
}

// Rebuilds the whole bar when the tab differs from the one it was drawn for. Expanding, ticking or
// opening the mark page leaves the bar as it is, since only the tab decides which buttons are
// active and whether the strip shows.
void RangeSourcesSheetBody::rebuildTabBar()
{
    if (m_tabBarShows == m_model.tab()) {
        return;
    }
    m_tabBarShows = m_model.tab();
    // The old buttons are on their way out, so the list of them is emptied as well; otherwise
    // tabButton() could return one from the previous bar.
    clearLayoutLater(m_tabBarColumn);
    m_tabButtons.clear();
    QPointer<RangeSourcesSheetBody> self(this);
    const RangeTab current = m_model.tab();
    // Makes a button and records it in m_tabButtons in creation order, the order tabButton()
    // depends on. The tap it stores holds only the guarded pointer; the plain this is used just
    // during the rebuild.
    const auto button = [this, self](RangeTab tab, bool active, std::function<void(RangeSourcesSheetBody *)> tap, QWidget *parent) {
        auto *made = new CommentarySheetTabButton(
            rangeSheetTabTitle(tab), active,
            [self, tap] {
                if (self) {
                    tap(self.data());
                }
            },
            false, parent);
        m_tabButtons.append(made);
        return made;
    };
    const auto select = [](RangeTab tab) { return [tab](RangeSourcesSheetBody *sheet) { sheet->selectTab(tab); }; };

    auto *content = new QWidget(m_tabBar);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *box = new SheetTabBox(content);
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(3, 3, 3, 3);
    rows->setSpacing(4);
    auto *first = new QHBoxLayout;
    first->setSpacing(4);
    first->addWidget(button(RangeTab::commentaries, current == RangeTab::commentaries, select(RangeTab::commentaries), box), 1);
    first->addWidget(button(RangeTab::references, current == RangeTab::references, select(RangeTab::references), box), 1);
    rows->addLayout(first);
    auto *second = new QHBoxLayout;
    second->setSpacing(4);
    second->addWidget(button(RangeTab::topics, current == RangeTab::topics, select(RangeTab::topics), box), 1);
    // Active for the whole group, and tapped through tapNotesGroup(), so pressing it on Studies
    // does not jump back to Notes.
    second->addWidget(button(
                          RangeTab::notes, isRangeNotesGroup(current), [](RangeSourcesSheetBody *sheet) { sheet->tapNotesGroup(); }, box),
        1);
    rows->addLayout(second);
    column->addWidget(box);
    // The second row of tabs exists only inside the notes group. On Studies there are six buttons:
    // four in the box with "Notes" active, then "Notes" inactive and "Studies" active in the
    // strip.
    if (isRangeNotesGroup(current)) {
        column->addSpacing(6);
        auto *strip = new SheetTabBox(content);
        strip->setObjectName(QStringLiteral("RangeSheetGroupStrip"));
        auto *line = new QHBoxLayout(strip);
        line->setContentsMargins(3, 3, 3, 3);
        line->setSpacing(4);
        line->addWidget(button(RangeTab::notes, current == RangeTab::notes, select(RangeTab::notes), strip), 1);
        line->addWidget(button(RangeTab::studies, current == RangeTab::studies, select(RangeTab::studies), strip), 1);
        column->addWidget(strip);
    }
    m_tabBarColumn->addWidget(content);
}

void RangeSourcesSheetBody::scheduleApply()
{
    m_applyQueue.request();
}

// Brings every view in line with the model. It can run repeatedly without harm: the bar and the
// content are rebuilt only when what they were built for has changed.
void RangeSourcesSheetBody::apply()
{
    rebuildTabBar();
    MotionPolicy::animate(*m_fold, m_model.headerShown() ? 1.0 : 0.0, std::chrono::milliseconds(kHeaderMs), Curves::easeOutCubic());
    // Copies the fold's present value at once, so the header is right even if no valueChanged
    // signal follows.
    m_header->setFactor(m_fold->value());
    m_frame->setHeightFactor(m_model.heightFactor());

    // Expansion and open analyses are left out of the key on purpose of keeping the list: they
    // change how a tab looks, not which widget is needed. From Topics, opening the mark page
    // changes the key and so does closing it, so the topics list is then built anew.
    const ContentKey key{m_model.tab(), m_model.markPageOpen()};
    if (m_contentKey && *m_contentKey == key && m_content) {
        // The same tab follows the sheet in place: its lookups, pages and edits stay.
        if (auto *commentaries = qobject_cast<RangeCommentariesList *>(m_content)) {
            commentaries->setExpanded(m_model.expanded());
        } else if (auto *references = qobject_cast<RangeReferencesTab *>(m_content)) {
            references->refresh();
        } else if (auto *topics = qobject_cast<RangeTopicsList *>(m_content)) {
            topics->setExpanded(m_model.expanded());
        } else if (auto *notes = qobject_cast<RangeNotesList *>(m_content)) {
            notes->setExpanded(m_model.expanded());
        } else if (auto *studies = qobject_cast<RangeStudiesList *>(m_content)) {
            studies->setExpanded(m_model.expanded());
        }
        // The mark page matches none of the casts above and stays untouched, so work in progress
        // on it survives a further apply().
        return;
    }
    m_contentKey = key;
    // Hidden right away so the old and new content do not share the column, but deleted only once
    // control is back in the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = buildContent();
    m_contentColumn->addWidget(m_content);
    m_content->show();
}

// Returns a widget without a parent; apply() adds it to the content column, which takes it over.
// The result must not be null, because apply() calls show() on it unchecked.
QWidget *RangeSourcesSheetBody::buildContent()
{
    QPointer<RangeSourcesSheetBody> self(this);
    // Checked before the tab, so the mark page covers whichever tab is current, and that tab
    // returns when the page closes.
    if (m_model.markPageOpen()) {
        VerseMarkPickerInputs mark;
        mark.bookId = m_range.bookId;
        mark.bookName = m_bookName;
        mark.chapter = m_range.chapter;
        mark.firstVerse = m_range.firstVerse;
        mark.lastVerse = m_range.lastVerse;
        mark.translationId = m_range.translationId;
        // Goes through the queue instead of calling apply() directly, so the picker is not
        // replaced while its own callback is running.
        mark.onClose = [self] {
            if (self) {
                self->m_model.setMarkPageOpen(false);
                self->scheduleApply();
            }
        };
        return m_deps.markPicker ? m_deps.markPicker(mark) : new VerseMarkPicker(mark);
    }
    const std::function<void()> toggle = expandToggle();
    const bool expanded = m_model.expanded();
    // The part shared by topics, studies and notes, filled by position, so the order must match
    // the struct's fields.
    const RangeSheetTabInputs tabInputs{m_range, m_bookName, expanded, toggle, m_deps.store, m_deps.router};
    switch (m_model.tab()) {
    case RangeTab::commentaries: {
        RangeCommentariesInputs inputs;
        inputs.range = m_range;
        inputs.bookName = m_bookName;
        inputs.expanded = expanded;
        inputs.onToggleExpanded = toggle;
        inputs.store = m_deps.store;
        inputs.lookups = m_deps.commentaries;
        inputs.launch = m_deps.launch;
        inputs.ticker = m_deps.ticker;
        return new RangeCommentariesList(std::move(inputs));
    }
    case RangeTab::references: {
        // Each of these changes the sheet in one step; the views follow after the tap.
        const auto change = [self](std::function<void(RangeSheetModel &)> step) {
            if (self) {
                step(self->m_model);
                self->scheduleApply();
            }
        };
        RangeReferencesInputs inputs;
        inputs.range = m_range;
        inputs.bookName = m_bookName;
        inputs.onToggleExpanded = toggle;
        // The id is copied into the step, as are the targets below, so nothing refers back to the
        // caller's arguments.
        inputs.onToggle = [change](QString id) { change([id](RangeSheetModel &model) { model.toggleReference(id); }); };
        inputs.onOpenWeight
            = [change](ReferenceWeightTarget target) { change([target](RangeSheetModel &model) { model.openWeight(target); }); };
        inputs.onCloseWeight = [change] { change([](RangeSheetModel &model) { model.closeWeight(); }); };
        inputs.onSynthesize
            = [change](MultiReferenceTarget target) { change([target](RangeSheetModel &model) { model.openSynthesis(target); }); };
        inputs.onCloseSynthesis = [change] { change([](RangeSheetModel &model) { model.closeSynthesis(); }); };
        inputs.store = m_deps.store;
        inputs.router = m_deps.router;
        inputs.crossReferences = m_deps.crossReferences;
        inputs.ticker = m_deps.ticker;
        // Takes the sheet's own model by reference and no separate expanded flag; refresh(),
        // called from apply(), makes the tab read the model again.
        return new RangeReferencesTab(std::move(inputs), m_model);
    }
    case RangeTab::topics:
    case RangeTab::studies: {
        RangeListsInputs lists{tabInputs};
        lists.ticker = m_deps.ticker;
        lists.withSuggestions = m_deps.withSuggestions;
        if (m_model.tab() == RangeTab::topics) {
            return new RangeTopicsList(std::move(lists));
        }
        return new RangeStudiesList(std::move(lists), m_callbacks.newStudy);
    }
    case RangeTab::notes: {
        RangeNotesList::Inputs notes{tabInputs, m_deps.noteEditor};
        return new RangeNotesList(std::move(notes));
    }
    }
    // An empty widget for a tab without a case, so apply() still has something to add and show.
    return new QWidget;
}
