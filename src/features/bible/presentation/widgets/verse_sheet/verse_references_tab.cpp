/*
 * Shows the passages linked to a verse, lets one or several be weighed, and shows the verse's own
 * analysis. VerseReferencesTab listens to the sheet state and the study store and puts one of
 * three contents in its switcher: the view of several references, the view of one, or the list.
 * Each content has a key, and a weight view whose key is unchanged stays in place. Selecting,
 * weighing and closing only change the shared VerseSheetState, whose signal then leads the tab to
 * refresh. VerseAnalyticsView works apart from this: it reads the verse text once and then swaps
 * its progress ring for the panel.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"

#include "constants/bible_translations.h"
#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/reading_surface/mr_select_checkbox.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "features/study/presentation/widgets/connected_reference_row.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "services/word_study/word_study_service.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/gradient_ring_colors.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/settings_switch_row.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kEmptyIconSize = 18;
constexpr double kEmptyIconGap = 8;
constexpr double kEmptyTextPx = 13;
constexpr double kEmptyLineHeight = 1.4;
// Both the list's object name and its key in the switcher; the tab compares the key to tell
// whether the list is already shown.
const QString kReferenceListKey = QStringLiteral("ref-list");

// The one source of the font for the text, the animated word and its metrics; if they differed,
// the word would not fit the gap left for it.
QFont referencesEmptyFont(bool bold)
{
    return fontPx(kEmptyTextPx, bold ? QFont::Bold : QFont::Normal);
}

// The inputs are a by-value parameter and live as long as the coroutine, even if the list is
// destroyed while the passage is being stored. The store is a plain pointer and has to outlive the
// wait.
Task<> verseReferencesConnect(QPointer<VerseReferencesList> list, BibleStudyStore *store, VerseSheetTabInputs inputs)
{
    auto ensuring = store->ensurePassageForRange(inputs.bookId, inputs.chapter, inputs.verse, inputs.verse, inputs.translationId);
    const std::optional<QString> passageId = co_await ensuring;
    // Without a passage there is nothing to add a reference to, and without the list there is no
    // widget to find a router from.
    if (!passageId || !list) {
        co_return;
    }
    if (AppRouter *router = inputs.routerFor(list)) {
        // Percent-encoding keeps characters such as & or # in an id from ending the query value
        // early.
        router->push(QStringLiteral("/add-reference?passageId=") + QString::fromLatin1(QUrl::toPercentEncoding(*passageId)));
    }
}

} // namespace

// --- ReferencesEmptyState --------------------------------------------------------------

ReferencesEmptyState::ReferencesEmptyState(QString message, QString highlight, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(360), parent)
    , m_message(std::move(message))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(m_message);
    // An empty highlight would count as found, so it is kept out of the search. When the word
    // occurs more than once, the last occurrence is the animated one.
    if (!highlight.isEmpty()) {
        m_at = m_message.lastIndexOf(highlight);
    }
    // A word that is not in the message gives -1, and the message is then drawn as plain text with
    // no animated label.
    if (m_at >= 0) {
        m_length = highlight.size();
        m_rainbow = new AiRainbowText(highlight, referencesEmptyFont(true), aiColors(), std::chrono::milliseconds(2600), this, ticker);
    }
}

// Breaks the message into lines for the given width and returns their total height. Measuring,
// placing the word and painting all come through here with the same inner width, because the
// animated word only meets its gap if all three agree on the line breaks.
double ReferencesEmptyState::layOut(QTextLayout &layout, double width) const
{
    layout.setText(m_message);
    layout.setFont(referencesEmptyFont(false));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    // The word is set bold here although it is not visible, so that its gap is as wide as the bold
    // label that covers it.
    if (m_at >= 0) {
        QTextLayout::FormatRange word;
        word.start = int(m_at);
        word.length = int(m_length);
        word.format.setFontWeight(QFont::Bold);
        // The animated word is drawn over this gap.
        word.format.setForeground(Qt::transparent);
        layout.setFormats({word});
    }
    // Each line advances by 13 × 1.4 = 18.2 px whatever the font's own line height, so two lines
    // take 36.4 px.
    const double step = kEmptyTextPx * kEmptyLineHeight;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is zero or negative when the widget is no wider than the icon and its gap; the
        // floor of 1 keeps the line breaking valid.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout.endLayout();
    return y;
}

// At a width of 300 the text has 300 − 18 − 8 = 274 px. Two lines there come to 36.4 px, rounded
// up to 37 so that the last line is not cut; an empty message still gets the 18 px of the icon.
int ReferencesEmptyState::heightForWidth(int width) const
{
    QTextLayout layout;
    const double text = layOut(layout, width - kEmptyIconSize - kEmptyIconGap);
    return int(std::ceil(std::max(text, kEmptyIconSize)));
}

QSize ReferencesEmptyState::minimumSizeHint() const
{
    return QSize(80, int(kEmptyIconSize));
}

void ReferencesEmptyState::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Moves the animated word over its gap. It runs on every resize, because a new width can wrap the
// word onto another line or shift it along its line.
void ReferencesEmptyState::place()
{
    if (!m_rainbow) {
        return;
    }
    QTextLayout layout;
    layOut(layout, width() - kEmptyIconSize - kEmptyIconGap);
    // The line is found by the word's first character, which decides where the label goes.
    const QTextLine line = layout.lineForTextPosition(int(m_at));
    if (!line.isValid()) {
        return;
    }
    const QFontMetricsF metrics(referencesEmptyFont(true));
    const QSize size = m_rainbow->sizeHint();
    // With a baseline at 14, a bold ascent of 12, a font height of 15 and a label 19 px high, the
    // label starts at 14 − 12 − (19 − 15) / 2 = 0.
    const double baseline = line.y() + line.ascent();
    // The word's box centres its line, so its baseline sits half the spare height lower.
    const double top = baseline - metrics.ascent() - (size.height() - metrics.height()) / 2;
    // The x position within the text does not include the icon and its gap, so those 26 px are
    // added.
    m_rainbow->setGeometry(
        int(std::round(kEmptyIconSize + kEmptyIconGap + line.cursorToX(int(m_at)))), int(std::round(top)), size.width(), size.height());
}

void ReferencesEmptyState::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(
        painter, QRectF(0, 0, kEmptyIconSize, kEmptyIconSize), QStringLiteral("map"), toQColor(AppColors::textMuted()), kEmptyIconSize);
    QTextLayout layout;
    // Laid out afresh for each paint at the width place used; the highlighted word comes out
    // transparent and the child label shows in its stead.
    layOut(layout, width() - kEmptyIconSize - kEmptyIconGap);
    painter.setPen(toQColor(AppColors::textMuted()));
    layout.draw(&painter, QPointF(kEmptyIconSize + kEmptyIconGap, 0));
}

// --- ReferenceMatchCard ----------------------------------------------------------------

ReferenceMatchCard::ReferenceMatchCard(
    ReferenceLink link, BiblePassage passage, bool selected, std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_link(std::move(link))
    , m_passage(std::move(passage))
{
    auto *box = new DecoratedBox(gradientCardDecoration(12, std::nullopt, false));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(0);
    // The callback is copied here and moved into the card further down, so this line must come
    // first; the checkbox and the card then run the same action.
    m_checkbox = new MrSelectCheckbox(selected, onTap, box);
    row->addWidget(m_checkbox, 0, Qt::AlignTop);
    row->addSpacing(10);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(4);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    auto *label = new ElidedTextLabel(referenceLabel(), fontPx(14, QFont::Bold), toQColor(AppColors::text()), 1);
    // The label, the pill and the texts below let the mouse through, so that a tap on them counts
    // as a tap on the card.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(label, 1);
    const Color type = typeColor();
    ConnectedRefPillLook tag;
    tag.text = typeLabel();
    tag.font = fontPx(11, QFont::Bold);
    tag.ink = type;
    // Under the mobile gradient chrome the pill is filled with the background colour, otherwise
    // with a 16 % tint of the type's colour; its ink and outline follow the type in both cases.
    tag.fill = AppColors::usesMobileGradientChrome() ? AppColors::background() : type.withOpacity(0.16);
    tag.outline = type.withOpacity(0.55);
    tag.padX = 8;
    tag.padY = 3;
    tag.radius = 8;
    auto *pill = new ConnectedRefPill(tag, {});
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(pill, 0, Qt::AlignTop);
    texts->addLayout(top);
    // A passage without text, like a link without a note below, gets no label at all, so the
    // column leaves no blank line or extra spacing for it.
    if (const QString first = sentence(); !first.isEmpty()) {
        auto *text = new ElidedTextLabel(first, fontPx(13), toQColor(AppColors::textSecondary()), 2, 1.35);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(text);
    }
    if (const QString noteText = note(); !noteText.isEmpty()) {
        QFont italic = fontPx(12);
        italic.setItalic(true);
        auto *text = new ElidedTextLabel(noteText, italic, toQColor(AppColors::textMuted()), 2, 1.3);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);

    m_card = new InteractiveCard(box, std::move(onTap), 12, nullptr, ticker);
    m_card->setAccessibleName(referenceLabel());
    auto *outer = new QVBoxLayout(this);
    // Room for the card's lift on hover.
    outer->setContentsMargins(0, 3, 0, 0);
    outer->addWidget(m_card);
}

QString ReferenceMatchCard::referenceLabel() const
{
    return passageCardLabel(m_passage);
}

QString ReferenceMatchCard::typeLabel() const
{
    return humanizeRefType(m_link.type);
}

Color ReferenceMatchCard::typeColor() const
{
    return refTypeColorOf(m_link.type, AppColors::textSecondary());
}

QString ReferenceMatchCard::sentence() const
{
    return firstSentence(m_passage.text);
}

// A missing note and one of blanks alone both come back empty, which the constructor takes as
// nothing to show.
QString ReferenceMatchCard::note() const
{
    return m_link.note.value_or(QString()).trimmed();
}

bool ReferenceMatchCard::selected() const
{
    return m_checkbox->selected();
}

// --- VerseReferencesList ---------------------------------------------------------------

VerseReferencesList::VerseReferencesList(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_state(&state)
{
    setObjectName(kReferenceListKey);
    const VerseTabColumn frame = openVerseTabColumn(this);
    m_scroll = frame.scroll;
    m_column = frame.column;
    m_top = frame.top;
    QWidget *content = frame.content;
    m_column->addSpacing(10);
    // Built once: it loads the verse's cross references itself and follows the store.
    CrossReferenceListArgs args;
    args.book = m_inputs.bookId;
    args.chapter = m_inputs.chapter;
    args.verse = m_inputs.verse;
    CrossReferenceViewDeps deps = m_inputs.crossReferences;
    // What was given for the cross references themselves wins; only a missing store or router is
    // filled in from the tab's inputs.
    if (!deps.store) {
        deps.store = &m_inputs.studyStore();
    }
    if (!deps.router) {
        deps.router = m_inputs.router;
    }
    m_crossReferences = new CrossReferenceList(std::move(args), deps, content);
    m_column->addWidget(m_crossReferences);
    // Flat at first; refresh gives it height while the weigh bar is shown, so that the end of the
    // content can be scrolled clear of the bar.
    m_padding = new QWidget(content);
    m_padding->setFixedHeight(0);
    m_column->addWidget(m_padding);
    closeVerseTabColumn(this, frame);
    // Comes last, because it replaces the top part and sizes the padding, both of which must exist
    // by then.
    refresh();
}

int VerseReferencesList::bottomPadding() const
{
    return m_padding->height();
}

// Rebuilds the head, the cards and the weigh bar from the store and the sheet state, and leaves
// the cross-reference list under them alone. The linked passages are read first, since the
// selection is matched against them.
void VerseReferencesList::refresh()
{
    if (!m_state) {
        return;
    }
    m_linked.clear();
    for (const LinkedPassage &found : m_inputs.studyStore().getReferencesForVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse)) {
        m_linked.append(ReferenceWeightTarget{found.link, found.passage});
    }
    const QStringList selectedIds = m_state->selectedReferenceIds();
    // The action label and the bar count these targets, not the selected ids.
    const QList<ReferenceWeightTarget> selected = selectedTargets(m_linked, selectedIds);
    const bool expanded = m_state->expanded();

    // The action on the selection is offered in one place at a time: in the head while the sheet
    // is collapsed, and in the bar while it is expanded, when the head gets an empty label.
    m_head = makeReferenceListHead(
        this, QStringLiteral("Passages"), selected.isEmpty() || expanded ? QString() : selectionActionLabel(int(selected.size())), expanded,
        m_inputs.onToggleExpanded, [this] { analyzeSelection(); }, [this] { startAddReference(); }, m_inputs.ticker);
    QWidget *top = m_head.top;
    QVBoxLayout *column = m_head.column;
    QPointer<VerseReferencesList> self(this);

    m_cards.clear();
    m_empty = nullptr;
    if (m_linked.isEmpty()) {
        m_empty = new ReferencesEmptyState(kEmptyText, QStringLiteral("analyze"), nullptr, m_inputs.ticker);
        column->addWidget(m_empty);
    } else {
        QPointer<VerseSheetState> state = m_state;
        for (const ReferenceWeightTarget &target : std::as_const(m_linked)) {
            // Only the id goes into the callback; the target is an entry of m_linked, which the
            // next refresh clears.
            const QString id = target.link.id;
            auto *card = new ReferenceMatchCard(
                target.link, target.passage, selectedIds.contains(id),
                [self, state, id] {
                    if (self) {
                        // Handed to verseTabLater and not run inside the tap handler, because the
                        // change can lead to a refresh that replaces the very card being tapped.
                        verseTabLater(self, [state, id] {
                            if (state) {
                                state->toggleReferenceId(id);
                            }
                        });
                    }
                },
                nullptr, m_inputs.ticker);
            m_cards.append(card);
            column->addWidget(card);
        }
    }
    // The new top part is filled completely before it takes the place of the old one.
    replaceVerseTabTop(m_column, m_top, top);

    // The bar needs both conditions: with two passages selected it appears in the expanded sheet,
    // and on collapsing it goes and its padding returns to 0.
    const bool barShown = expanded && !selected.isEmpty();
    m_padding->setFixedHeight(barShown ? kSelectedPadding : 0);
    // The old bar is deleted on the spot, so refresh must not be called straight from one of its
    // buttons. Those only change the state, and the tab answers that through scheduleRefresh.
    delete m_bar;
    m_bar = nullptr;
    if (barShown) {
        QPointer<VerseSheetState> state = m_state;
        m_bar = makeVerseSheetWeighBar(
            this, int(selected.size()), kSelectionHint, selectionActionLabel(int(selected.size())),
            [state] {
                if (state) {
                    state->clearSelection();
                }
            },
            [self] {
                if (self) {
                    self->analyzeSelection();
                }
            },
            m_inputs.ticker);
    }
}

void VerseReferencesList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

// Also runs on resizes while no bar is shown, when m_bar is null.
void VerseReferencesList::placeBar()
{
    pinVerseSheetWeighBar(m_bar, this);
}

// One selected passage opens the single view, two or more open the joint view, and none does
// nothing. The selection is read again from the state at the time of the tap, not taken from the
// last refresh.
void VerseReferencesList::analyzeSelection()
{
    if (!m_state) {
        return;
    }
    const QList<ReferenceWeightTarget> selected = selectedTargets(m_linked, m_state->selectedReferenceIds());
    if (selected.size() == 1) {
        m_state->selectReferenceTarget(selected.first().link.id);
    } else if (selected.size() > 1) {
        // The ids are taken from the matched targets, so the joint view is opened for passages
        // found among the linked ones.
        QStringList ids;
        for (const ReferenceWeightTarget &target : selected) {
            ids.append(target.link.id);
        }
        m_state->openMultiTarget(ids);
    }
}

void VerseReferencesList::startAddReference()
{
    // The list goes in as a QPointer and the inputs as a copy, because the task can finish after
    // the list has been replaced by another content.
    fireAndForget(verseReferencesConnect(QPointer<VerseReferencesList>(this), &m_inputs.studyStore(), m_inputs),
        QStringLiteral("[VerseReferences] connect"));
}

// --- VerseReferencesTab ----------------------------------------------------------------

VerseReferencesTab::VerseReferencesTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent)
    : ReferencesSwitcherTab(inputs.ticker, parent)
    , m_inputs(std::move(inputs))
    , m_state(&state)
{
    setObjectName(QStringLiteral("VerseReferencesTab"));
    // Store and state changes both end in the same refresh; the direct call below fills the tab
    // for the first time.
    connect(&state, &VerseSheetState::changed, this, &VerseReferencesTab::scheduleRefresh);
    connect(&m_inputs.studyStore(), &BibleStudyStore::changed, this, &VerseReferencesTab::scheduleRefresh);
    refresh();
}

// Null while a weight view is shown, because the cast fails for it.
VerseReferencesList *VerseReferencesTab::list() const
{
    return qobject_cast<VerseReferencesList *>(switcher()->current());
}

// Picks the content in a fixed order: several references, then one, then the list. A target for
// which no linked passage is found falls through to the next choice, so a link deleted while it is
// being weighed leads back to the list.
void VerseReferencesTab::refresh()
{
    if (!m_state) {
        return;
    }
    QList<ReferenceWeightTarget> linked;
    for (const LinkedPassage &found : m_inputs.studyStore().getReferencesForVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse)) {
        linked.append(ReferenceWeightTarget{found.link, found.passage});
    }
    const ReferenceSource source{m_inputs.bookId, m_inputs.bookName, m_inputs.chapter, m_inputs.verse, m_inputs.translationId};
    QPointer<VerseSheetState> state = m_state;

    if (const std::optional<QStringList> &ids = m_state->multiTarget()) {
        const MultiReferenceTarget target{selectedTargets(linked, *ids)};
        if (!target.targets.isEmpty()) {
            const QString key = multiReferenceKey(source, target);
            // The same key means that this view is already up; without the check every state or
            // store change would build it anew.
            if (switcher()->key() != key) {
                switcher()->setContent(new MultiReferenceWeightView(
                                           multiReferenceArgsFor(target, source),
                                           [this, state] {
                                               // Closing changes the state, and the refresh that
                                               // follows replaces this view; verseTabLater keeps
                                               // that out of the view's own callback.
                                               verseTabLater(this, [state] {
                                                   if (state) {
                                                       state->closeMultiTarget();
                                                   }
                                               });
                                           },
                                           key),
                    key);
            }
            return;
        }
    }
    if (const std::optional<QString> &linkId = m_state->referenceTarget()) {
        // If no linked passage has the wanted id, the loop ends without a return and the list is
        // shown.
        for (const ReferenceWeightTarget &target : std::as_const(linked)) {
            if (target.link.id != *linkId) {
                continue;
            }
            const QString key = referenceWeightKey(source, target);
            if (switcher()->key() != key) {
                switcher()->setContent(new ReferenceWeightView(
                                           referenceWeightArgsFor(target, source),
                                           [this, state] {
                                               verseTabLater(this, [state] {
                                                   if (state) {
                                                       state->clearReferenceTarget();
                                                   }
                                               });
                                           },
                                           key),
                    key);
            }
            return;
        }
    }
    // A list already shown is refreshed in place, which keeps its scroll area and the cross
    // references it has loaded.
    if (VerseReferencesList *shown = list(); shown && switcher()->key() == kReferenceListKey) {
        shown->refresh();
        return;
    }
    // A new list fills itself in its constructor, so no further refresh is needed.
    switcher()->setContent(new VerseReferencesList(m_inputs, *m_state), kReferenceListKey);
}

// --- VerseAnalyticsView ----------------------------------------------------------------

Task<> verseAnalyticsLoad(
    QPointer<VerseAnalyticsView> view, BibleTextSource *text, QString bookId, int chapter, int verse, QString translationId)
{
    // Stays empty when reading throws a std::exception. The view is told in either case, so a
    // failed read ends the progress ring too and the panel opens with an empty text.
    QString cleaned;
    try {
        auto reading = text->getVerse(bookId, chapter, verse, translationId);
        cleaned = WordStudyService::cleanUsfmVerseText(co_await reading);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[VerseAnalytics] verse text failed: ") + QString::fromUtf8(error.what()));
    }
    // If the view was destroyed during the read, the text is dropped.
    if (view) {
        view->loaded(cleaned);
    }
}

VerseAnalyticsView::VerseAnalyticsView(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_state(&state)
    , m_analysisTranslation(resolveAnalysisTranslation(m_inputs.translationId))
{
    // There is no panel until the text has arrived. A change before then is not lost, because
    // loaded reads the current expanded flag when it builds the panel.
    connect(&state, &VerseSheetState::changed, this, [this] {
        if (m_panel && m_state) {
            m_panel->setExpanded(m_state->expanded());
        }
    });
    setObjectName(QStringLiteral("analytics:%1:%2:%3").arg(m_inputs.bookId).arg(m_inputs.chapter).arg(m_inputs.verse));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_progress = new CircularProgress(24, 2.5, this, m_inputs.ticker);
    m_column->addWidget(m_progress, 1, Qt::AlignCenter);
    // A text source from the inputs wins over the application's own.
    BibleTextSource *text = m_inputs.text ? m_inputs.text : &BibleTextSource::app();
    // The text is read in the translation chosen for analysis, which may differ from the one the
    // reader uses; loaded passes both ids to the panel.
    fireAndForget(verseAnalyticsLoad(
                      QPointer<VerseAnalyticsView>(this), text, m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_analysisTranslation),
        QStringLiteral("[VerseAnalytics] load"));
}

void VerseAnalyticsView::loaded(const QString &text)
{
    // Only the first call builds the panel; a second one would add another below it.
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    // The ring leaves the layout before the panel is added, so that the panel has the whole space.
    delete m_progress;
    m_progress = nullptr;
    InterpretiveWeightInputs panel;
    panel.referenceLabel = m_inputs.label();
    panel.verseText = text;
    panel.analysisTranslationId = m_analysisTranslation;
    panel.readerTranslationId = m_inputs.translationId;
    // If the sheet state is already gone, the panel starts collapsed.
    panel.expanded = m_state && m_state->expanded();
    panel.onToggleExpanded = m_inputs.onToggleExpanded;
    panel.autoStart = false;
    // The verse is given twice, because the passage begins and ends with it.
    panel.consensus = ConsensusPassage{m_inputs.label(), m_inputs.bookId, m_inputs.chapter, m_inputs.verse, m_inputs.verse};
    m_panel = new InterpretiveWeightPanel(std::move(panel), this);
    m_column->addWidget(m_panel, 1);
}
