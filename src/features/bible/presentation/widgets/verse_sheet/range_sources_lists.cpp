/*
 * Shows the commentaries and references of a range of verses. Changes in the study store lead to a
 * scheduled rebuild or refresh, and state that has to survive it, such as the commentary page, is
 * kept outside the widgets being replaced. The references tab picks its view from the sheet's
 * model: a synthesis of several references, the weight of one, or the list. The widgets here only
 * read that model; selections and closings go out through the callbacks in the inputs.
 */
#include "features/bible/presentation/widgets/verse_sheet/range_sources_lists.h"

#include "features/bible/presentation/widgets/commentary/commentary_tab.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Serves both as the list's object name and as its switcher key, by which the tab recognises that
// the list is already shown.
const QString kRangeReferenceListKey = QStringLiteral("ref-list");

QLabel *rangeSourcesMutedLine(const QString &text, double px, int weight, QWidget *parent)
{
    QLabel *label = plainLabel(text, px, toQColor(AppColors::textMuted()), parent, weight);
    label->setWordWrap(true);
    return label;
}

} // namespace

// --- RangeCommentariesList --------------------------------------------------------------

RangeCommentariesList::RangeCommentariesList(RangeCommentariesInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("RangeCommentariesList"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The pager's controller belongs to the list, not to the content, so each rebuilt content is
    // handed the same one.
    m_pages = new PageController(this);
    m_load = new RangeCommentariesLoad(m_inputs.range, m_inputs.bookName, m_inputs.lookups, this);
    connect(m_load, &RangeCommentariesLoad::changed, this, &RangeCommentariesList::scheduleRebuild);
    connect(&store(), &BibleStudyStore::changed, this, &RangeCommentariesList::scheduleRebuild);
    // The first build runs directly, so the content exists when the constructor returns. It needs
    // the column, the controller and the load created above.
    rebuild();
}

BibleStudyStore &RangeCommentariesList::store() const
{
    return m_inputs.store ? *m_inputs.store : AppStores::instance().study();
}

void RangeCommentariesList::setExpanded(bool expanded)
{
    // An unchanged value costs no rebuild.
    if (expanded != m_inputs.expanded) {
        m_inputs.expanded = expanded;
        scheduleRebuild();
    }
}

void RangeCommentariesList::scheduleRebuild()
{
    // Changes that arrive while a rebuild is waiting are merged into it: a signal from the load
    // and one from the store lead to one rebuild, not two.
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    verseTabLater(this, [self = QPointer<RangeCommentariesList>(this)] {
        if (self) {
            // Cleared before the rebuild, so a change signalled during it can queue another one
            // instead of being lost.
            self->m_rebuildQueued = false;
            self->rebuild();
        }
    });
}

void RangeCommentariesList::rebuild()
{
    const QList<CommentaryEntry> entries = m_load->entries(store());
    const int voices = int(groupCommentaryVoices(entries).size());
    // The pager's closing page (index == voices) stays where it is.
    if (voices < m_voiceIndex) {
        // Back to the first voice only when the index lies beyond the closing page. With 4 voices,
        // index 4 is the closing page and stays; if the entries shrink to 3 voices, 3 < 4 resets
        // it to 0.
        m_voiceIndex = 0;
    }
    // The callbacks below are handed to the content, so they hold a guarded pointer and do nothing
    // once the list is gone.
    QPointer<RangeCommentariesList> self(this);
    CommentaryTabInputs tab;
    tab.entries = entries;
    tab.bookName = m_inputs.bookName;
    tab.bookId = m_inputs.range.bookId;
    tab.chapter = m_inputs.range.chapter;
    // The tab takes a single verse, so the first of the range stands in for it, while the
    // reference text comes from the load's label.
    tab.verse = m_inputs.range.firstVerse;
    tab.expanded = m_inputs.expanded;
    tab.page = m_voiceIndex;
    tab.loading = m_load->loading();
    tab.onlineFailed = m_load->onlineFailed();
    // Turning a page stores the index for the next rebuild and drops the remembered body state. It
    // does not rebuild by itself.
    tab.onPageChanged = [self](int page) {
        if (self) {
            self->m_voiceIndex = page;
            self->m_voiceBodyMemory.clear();
        }
    };
    // Lent by address: the list owns this memory, so it carries over from one content to the next
    // until the page changes.
    tab.bodyMemory = &m_voiceBodyMemory;
    // The load is started later, outside the content's own handler, so the list is checked twice:
    // at the tap and again when the delayed call runs.
    tab.onRetry = [self] {
        if (self) {
            verseTabLater(self, [self] {
                if (self) {
                    self->m_load->load();
                }
            });
        }
    };
    tab.onToggleExpanded = m_inputs.onToggleExpanded;
    tab.pageController = m_pages;
    tab.reference = m_load->label();
    tab.emptyText = kEmptyText;
    tab.noteLine = m_load->readingLine();
    tab.launch = m_inputs.launch;
    tab.ticker = m_inputs.ticker;
    auto *content = new CommentaryTabContent(std::move(tab), this);
    // The old content is hidden at once, so it takes no room beside the new one, and is deleted
    // from the event loop, since one of its own handlers may still be running.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_column->addWidget(m_content);
}

// --- RangeReferencesList ----------------------------------------------------------------

RangeReferencesList::RangeReferencesList(RangeReferencesInputs inputs, const RangeSheetModel &model, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_model(&model)
{
    setObjectName(kRangeReferenceListKey);
    // The column has two parts: the top, which refresh() replaces, and below it the cross
    // references, which are built here and then left alone.
    const VerseTabColumn frame = openVerseTabColumn(this);
    m_column = frame.column;
    m_top = frame.top;
    QWidget *content = frame.content;
    m_column->addSpacing(8);
    // Every verse of the range, not only the six the commentaries read. Built once: each
    // list loads its verse's cross references itself and follows the store.
    CrossReferenceViewDeps deps = m_inputs.crossReferences;
    // Only gaps are filled: a store, router or ticker the caller set for the cross references wins
    // over the list's own.
    if (!deps.store) {
        deps.store = &store();
    }
    if (!deps.router) {
        deps.router = m_inputs.router;
    }
    if (!deps.ticker) {
        deps.ticker = m_inputs.ticker;
    }
    // Both ends are included: verses 3 to 5 give three captions with a list each. Every list gets
    // its own verse but the same range bounds.
    for (int verse = m_inputs.range.firstVerse; verse <= m_inputs.range.lastVerse; ++verse) {
        m_column->addSpacing(8);
        QLabel *caption = rangeSourcesMutedLine(QStringLiteral("Verse %1").arg(verse), 12, 700, content);
        m_captions.append(caption);
        m_column->addWidget(caption);
        m_column->addSpacing(4);
        CrossReferenceListArgs args;
        args.book = m_inputs.range.bookId;
        args.chapter = m_inputs.range.chapter;
        args.verse = verse;
        args.rangeStart = m_inputs.range.firstVerse;
        args.rangeEnd = m_inputs.range.lastVerse;
        auto *list = new CrossReferenceList(std::move(args), deps, content);
        m_crossReferences.append(list);
        m_column->addWidget(list);
    }
    closeVerseTabColumn(this, frame);
    refresh();
}

BibleStudyStore &RangeReferencesList::store() const
{
    return m_inputs.store ? *m_inputs.store : AppStores::instance().study();
}

// Walks the linked references, not the model's ids, so the result follows the list's order, and an
// id whose link no longer touches the range is dropped. It relies on m_linked from the latest
// refresh.
QList<ReferenceWeightTarget> RangeReferencesList::selected() const
{
    QList<ReferenceWeightTarget> chosen;
    for (const ReferenceWeightTarget &target : m_linked) {
        if (m_model->selectedReferenceIds().contains(target.link.id)) {
            chosen.append(target);
        }
    }
    return chosen;
}

void RangeReferencesList::refresh()
{
    // The links are gathered before anything else because selected() filters them, and the head's
    // action label needs that count.
    m_linked.clear();
    const StudyRange &range = m_inputs.range;
    for (const LinkedPassage &found : store().getReferencesForRange(range.bookId, range.chapter, range.firstVerse, range.lastVerse)) {
        m_linked.append(ReferenceWeightTarget{found.link, found.passage});
    }
    const QList<ReferenceWeightTarget> chosen = selected();

    m_head = makeReferenceListHead(
        this, QStringLiteral("References"), chosen.isEmpty() ? QString() : selectionActionLabel(int(chosen.size())), m_model->expanded(),
        m_inputs.onToggleExpanded, [this] { analyzeSelection(); }, [this] { startAddReference(); }, m_inputs.ticker);
    QWidget *top = m_head.top;
    QVBoxLayout *column = m_head.column;
    QPointer<RangeReferencesList> self(this);

    // These pointers refer to widgets of the top that is about to be replaced, so they are dropped
    // before the new ones are made.
    m_cards.clear();
    m_empty = nullptr;
    if (m_linked.isEmpty()) {
        m_empty = rangeSourcesMutedLine(kEmptyText, 13, 400, top);
        m_empty->setContentsMargins(0, 0, 0, 8);
        column->addWidget(m_empty);
    } else {
        std::function<void(QString)> toggle = m_inputs.onToggle;
        for (const ReferenceWeightTarget &target : std::as_const(m_linked)) {
            const QString id = target.link.id;
            auto *card = new ReferenceMatchCard(
                target.link, target.passage, m_model->selectedReferenceIds().contains(id),
                [self, toggle, id] {
                    if (self && toggle) {
                        // The toggle runs after the tap has been handled, since it can lead to a
                        // refresh that replaces the very card being tapped. The delayed call
                        // carries its own copies of the callback and the id.
                        verseTabLater(self, [toggle, id] { toggle(id); });
                    }
                },
                nullptr, m_inputs.ticker);
            m_cards.append(card);
            column->addWidget(card);
        }
    }
    // The new top is complete before it is swapped in. The cross-reference lists below keep what
    // they have loaded.
    replaceVerseTabTop(m_column, m_top, top);
}

// One chosen reference opens its weight, two or more go to the synthesis, and none does nothing.
// The selection is worked out anew at the tap, not taken from when the head was built.
void RangeReferencesList::analyzeSelection()
{
    const QList<ReferenceWeightTarget> chosen = selected();
    if (chosen.size() == 1) {
        if (m_inputs.onOpenWeight) {
            m_inputs.onOpenWeight(chosen.first());
        }
    } else if (chosen.size() > 1 && m_inputs.onSynthesize) {
        m_inputs.onSynthesize(MultiReferenceTarget{chosen});
    }
}

void RangeReferencesList::startAddReference()
{
    // A router from the inputs comes first, then the one found from this widget; without either
    // the tap has no effect.
    if (AppRouter *router = m_inputs.router ? m_inputs.router : routerOf(this)) {
        router->push(rangeAddReferenceRoute(m_inputs.range));
    }
}

// --- RangeReferencesTab -----------------------------------------------------------------

RangeReferencesTab::RangeReferencesTab(RangeReferencesInputs inputs, const RangeSheetModel &model, QWidget *parent)
    : ReferencesSwitcherTab(inputs.ticker, parent)
    , m_inputs(std::move(inputs))
    , m_model(&model)
{
    setObjectName(QStringLiteral("RangeReferencesTab"));
    BibleStudyStore &study = m_inputs.store ? *m_inputs.store : AppStores::instance().study();
    // Only the store is connected here; a change in the model does not arrive by this path.
    connect(&study, &BibleStudyStore::changed, this, &RangeReferencesTab::scheduleRefresh);
    refresh();
}

RangeReferencesList *RangeReferencesTab::list() const
{
    // Null while a weight or synthesis view is on show, so callers have to check it.
    return qobject_cast<RangeReferencesList *>(switcher()->current());
}

void RangeReferencesTab::refresh()
{
    const StudyRange &range = m_inputs.range;
    // The synthesis takes precedence over a single weight, and both over the list. An unchanged
    // key leaves the current view in place, so a store change does not reset it; a different
    // target gives another key and a new view.
    if (const std::optional<MultiReferenceTarget> &target = m_model->multiTarget()) {
        const QString key = rangeMultiReferenceKey(range, *target);
        if (switcher()->key() != key) {
            switcher()->setContent(
                new MultiReferenceWeightView(rangeMultiReferenceArgs(*target, range, m_inputs.bookName), m_inputs.onCloseSynthesis, key),
                key);
        }
        return;
    }
    if (const std::optional<ReferenceWeightTarget> &target = m_model->weightTarget()) {
        const QString key = rangeReferenceWeightKey(range, *target);
        if (switcher()->key() != key) {
            switcher()->setContent(
                new ReferenceWeightView(rangeReferenceWeightArgs(*target, range, m_inputs.bookName), m_inputs.onCloseWeight, key), key);
        }
        return;
    }
    // A list already shown is refreshed in place, which spares its cross references a new load.
    if (RangeReferencesList *shown = list(); shown && switcher()->key() == kRangeReferenceListKey) {
        shown->refresh();
        return;
    }
    // Reached on the first run and on the way back from a weight or synthesis view. The new list
    // receives a copy of the inputs, because m_inputs must stay intact for the next time.
    switcher()->setContent(new RangeReferencesList(m_inputs, *m_model), kRangeReferenceListKey);
}
