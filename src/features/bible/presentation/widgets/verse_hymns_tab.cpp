/*
 * Shows the hymns tied to one verse: the user's own links, the bundled matches and those found by
 * an online lookup. VerseHymnsTab rebuilds its column from the stores whenever one of them reports
 * a change, but keeps the online section so that its lookup survives. That section redraws itself
 * on connectivity and lookup changes, and learns from the tab whether it may show the empty
 * notice. Attaching a hymn runs as a coroutine that leaves redrawing to the link store's signal.
 */
#include "features/bible/presentation/widgets/verse_hymns_tab.h"

#include "bootstrap/app_stores.h"
#include "features/bible/presentation/widgets/hymn_lookup_card.h"
#include "features/bible/presentation/widgets/verse_sheet_chrome.h"
#include "features/bible/presentation/widgets/verse_sources_views.h"
#include "features/hymns/presentation/hymn_playback_actions.h"
#include "features/hymns/presentation/screens/hymn_picker_screen.h"
#include "features/hymns/presentation/widgets/hymn_list_card.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kHymnsOverviewText = QStringLiteral("No bundled hymns mapped to this verse yet");

ConnectivityStore &hymnsConnectivity(const VerseSourcesDeps &deps)
{
    // A store passed in wins over the app's. The widgets hold on to no reference of their own and
    // ask again on each use, so a passed store has to live as long as they do.
    return deps.connectivity ? *deps.connectivity : AppStores::instance().connectivity();
}

BibleStudyStore &hymnsStudy(const VerseSourcesDeps &deps)
{
    return deps.study ? *deps.study : AppStores::instance().study();
}

PersonalHymnRefsStore &hymnsLinks(const VerseSourcesDeps &deps)
{
    return deps.hymnLinks ? *deps.hymnLinks : AppStores::instance().personalHymnRefs();
}

// Empties a column for redrawing. It may hold only widgets and spacing: the widgets inside a
// nested layout would not be found here and would stay on screen.
void clearHymnsColumn(QVBoxLayout *column)
{
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, since a redraw may be started from within one of
            // these widgets. Hiding it now keeps the old content from showing beside the new until
            // then.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item over to the caller, while the widget it refers to is a separate
        // object.
        delete item;
    }
}

// The user's own link of a hymn to the verse.
QWidget *personalHymnCard(const PersonalHymnMatch &match)
{
    // Created without a parent; the card gets one when the caller adds it to a layout.
    auto *card = new DecoratedBox(gradientCardDecoration(12));
    card->setObjectName(QStringLiteral("PersonalHymnCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(sourcesIcon(
        match.hymn.kind == HymnKind::psalm ? QStringLiteral("menu_book") : QStringLiteral("music_note"), AppColors::primary(), 18, card));
    // The title takes the spare width, which pushes the pill to the right edge.
    row->addWidget(sourcesLabel(match.hymn.title, 14, 700, AppColors::text(), card), 1);
    SourcePill::Look personal;
    personal.text = QStringLiteral("PERSONAL");
    personal.px = 10;
    personal.weight = 800;
    personal.letterSpacing = 0.4;
    personal.foreground = AppColors::textMuted();
    personal.fill = AppColors::surfaceLight();
    personal.padX = 8;
    personal.padY = 2;
    row->addWidget(new SourcePill(personal, {}, card));
    column->addLayout(row);
    const QString firstLine = hymnFirstLineHtml(match.hymn.firstLine, match.hymn.author);
    // Without this check a hymn that yields no first-line text would leave an empty label and a
    // gap in the card.
    if (!firstLine.isEmpty()) {
        auto *line = new QLabel(card);
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setFont(fontPx(13));
        line->setText(firstLine);
        column->addWidget(line);
    }
    QLabel *linked = sourcesLabel(QStringLiteral("You linked ") + linkedVersesLabel(match.link.verseStart, match.link.verseEnd), 12, 400,
        AppColors::textMuted(), card);
    linked->setObjectName(QStringLiteral("PersonalHymnLinked"));
    column->addWidget(linked);
    return card;
}

} // namespace

OnlineHymnsForVerseSection::OnlineHymnsForVerseSection(VerseSourcesDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_lookup(new OnlineHymnsForVerse(m_deps.onlineHymns, this))
{
    setObjectName(QStringLiteral("OnlineHymnsForVerseSection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Both signals can arrive before a verse has been set; refresh then returns without drawing.
    connect(&hymnsConnectivity(m_deps), &ConnectivityStore::changed, this, [this] { refresh(); });
    connect(m_lookup, &OnlineHymnsForVerse::changed, this, [this] { refresh(); });
}

bool OnlineHymnsForVerseSection::online() const
{
    return hymnsConnectivity(m_deps).online();
}

void OnlineHymnsForVerseSection::showVerse(const QString &bookId, int chapter, int verse, bool emptyState)
{
    // The request is stored, so that a later signal can redraw the same verse without the tab
    // taking part.
    m_bookId = bookId;
    m_chapter = chapter;
    m_verse = verse;
    m_emptyState = emptyState;
    refresh();
}

void OnlineHymnsForVerseSection::refresh()
{
    if (m_bookId.isEmpty()) {
        return;
    }
    const bool isOnline = online();
    // Starting the lookup notifies, which refreshes again; the second pass draws.
    QSignalBlocker quiet(m_lookup);
    // The lookup's signals are blocked until refresh returns, so a change it reports inside this
    // call cannot start a nested refresh; its state is read just below instead. A result that
    // arrives later is signalled as usual and draws then.
    m_lookup->show(m_bookId, m_chapter, m_verse, isOnline);
    clearHymnsColumn(m_column);
    // These fields mirror what is on screen and are reset together with the column, before one of
    // the branches below fills them again.
    m_overview = false;
    m_loader = false;
    m_rows.clear();
    if (isOnline && m_lookup->loading()) {
        m_loader = true;
        m_column->addWidget(onlineSectionLoader(this, m_deps.ticker));
        return;
    }
    // Offline, the lookup's hymns are not listed even if it still holds some. The notice appears
    // only when the tab has nothing else to show; otherwise the section stays empty.
    if (!isOnline || m_lookup->hymns().isEmpty()) {
        if (m_emptyState) {
            m_overview = true;
            m_column->addWidget(sourcesNotice(QStringLiteral("music_note"), kHymnsOverviewText, 12, 600, this));
        }
        return;
    }
    QPointer<OnlineHymnsForVerseSection> self(this);
    for (const Hymn &hymn : m_lookup->hymns()) {
        // Without a catalogue the hymn is still listed, just with no traditions.
        const QStringList traditions = m_lookup->catalog() ? m_lookup->catalog()->traditionsFor(hymn.id) : QStringList();
        auto *decorated = new DecoratedBox(gradientCardDecoration(12, std::nullopt, false));
        auto *inner = new QVBoxLayout(decorated);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new HymnListCard(hymn, traditions));
        // The handler holds its own copies of the hymn and its traditions, so it does not depend
        // on the lookup's list, which may change while the card is on screen.
        auto *row = new InteractiveCard(
            decorated,
            [self, hymn, traditions] {
                if (!self) {
                    return;
                }
                // A passed-in player replaces the whole playback path; the audio store is looked
                // up only when there is none.
                if (self->m_deps.playHymn) {
                    self->m_deps.playHymn(self, hymn, traditions);
                } else {
                    HymnAudioPlaybackStore *audio = self->m_deps.audio ? self->m_deps.audio : &AppStores::instance().audio();
                    fireAndForget(playOrToggleHymn(self, hymn, audio, traditions), QStringLiteral("OnlineHymns"));
                }
            },
            12, this);
        row->setObjectName(QStringLiteral("OnlineHymnRow"));
        m_rows.append(hymn);
        m_column->addWidget(row);
        m_column->addSpacing(8);
    }
    // Adds to the 8 px after the last row, so three rows are followed by 8, 8 and 12 px.
    m_column->addSpacing(4);
}

VerseHymnsTab::VerseHymnsTab(VerseHymnsTabInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("VerseSheetTab_hymns"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 24);
    m_column->setSpacing(0);
    setPlainScrollContent(scroll, m_content);
    outer->addWidget(scroll);
    // Created once and before the first rebuild, which already places it in the column and shows
    // the verse in it.
    m_online = new OnlineHymnsForVerseSection(m_inputs.deps, m_content);
    connect(&hymnsStudy(m_inputs.deps), &BibleStudyStore::changed, this, [this] { rebuild(); });
    // Covers links added or removed elsewhere as well as those made through this tab's own button.
    connect(&hymnsLinks(m_inputs.deps), &PersonalRecordsStore::changed, this, [this] { rebuild(); });
    rebuild();
}

// Redraws the tab from the stores, in the order header, online section, personal links, count line
// and bundled matches.
void VerseHymnsTab::rebuild()
{
    // The online section keeps its lookup across rebuilds.
    m_column->removeWidget(m_online);
    // The online section has to be out of the column by now, as every widget still in it is
    // deleted. On the first run it is not in there yet, and removing it does nothing.
    clearHymnsColumn(m_column);
    // The cards listed here are the ones just scheduled for deletion, so the pointers must not be
    // kept.
    m_cards.clear();
    m_countLine.clear();

    const BibleStudyStore &study = hymnsStudy(m_inputs.deps);
    const QList<PersonalHymnRef> links = hymnsLinks(m_inputs.deps).forVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse);
    m_personal = personalHymnMatches(study.hymnLibrary(), links);
    const QList<QList<HymnLookupResult>> groups
        = groupHymnLookupResults(study.getHymnsForVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse));

    QPointer<VerseHymnsTab> self(this);
    // The header is made anew each time and takes its state from m_inputs.expanded. Its button
    // holds a guarded pointer to the tab, so a late press finds null instead of a destroyed
    // object.
    m_header = new VerseTabHeader(VerseTabHeader::Inputs{QStringLiteral("library_music"), QStringLiteral("Hymns"), m_inputs.expanded,
        m_inputs.onToggleExpanded, new CompactSourceButton(QStringLiteral("add"), QStringLiteral("Add"), [self] {
            if (self) {
                self->attachHymn();
            }
        })});
    m_column->addWidget(m_header);
    // Worked out before the online section is shown, since that section puts up its empty notice
    // only if there are neither personal links nor bundled matches.
    const bool nothing = m_personal.isEmpty() && groups.isEmpty();
    m_column->addWidget(m_online);
    m_online->showVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse, nothing);
    for (const PersonalHymnMatch &match : m_personal) {
        m_column->addWidget(personalHymnCard(match));
        m_column->addSpacing(10);
    }
    if (!groups.isEmpty()) {
        // Counts groups, not single results, to agree with the cards below: five results in three
        // groups give a line for 3 and three cards.
        m_countLine = hymnsMatchedLine(int(groups.size()));
        QWidget *count = sourcesNotice(QStringLiteral("music_note"), m_countLine, 12, 600);
        count->setObjectName(QStringLiteral("HymnsCountLine"));
        m_column->addWidget(count);
        for (const QList<HymnLookupResult> &group : groups) {
            auto *card = new HymnLookupCard(HymnLookupCardInputs{group, m_inputs.deps.audio, m_inputs.deps.openLink});
            m_cards.append(card);
            m_column->addWidget(card);
            m_column->addSpacing(10);
        }
    }
    // Keeps short content at the top. The stretch is a layout item too, so the next rebuild
    // removes it and stretches do not pile up.
    m_column->addStretch(1);
}

void VerseHymnsTab::attachHymn()
{
    fireAndForget(runAttach(QPointer<VerseHymnsTab>(this)), QStringLiteral("VerseHymns"));
}

QCoro::Task<> VerseHymnsTab::runAttach(QPointer<VerseHymnsTab> self)
{
    // A QCoro task runs straight away up to its first wait, so the tab still exists here; after
    // each wait below, self has to be checked before it is used.
    const QString prompt = QStringLiteral("Pick a hymn to attach this verse to.");
    std::optional<Hymn> hymn;
    if (self->m_inputs.deps.pickHymn) {
        auto picking = self->m_inputs.deps.pickHymn(self, prompt);
        hymn = co_await picking;
    } else {
        auto picking = HymnPickerScreen::pick(self, prompt);
        hymn = co_await picking;
    }
    // No hymn means the picker was left without a choice. Nothing is stored then, nor when the tab
    // was closed in the meantime.
    if (!hymn || !self) {
        co_return;
    }
    // Refers into the tab, so it may be used only up to the next wait.
    const VerseHymnsTabInputs &in = self->m_inputs;
    // The verse is given as both start and end of the range: chapter 3, verse 16 is passed as 3,
    // 16, 3, 16.
    auto adding = hymnsLinks(in.deps).add(in.bookId, in.chapter, in.verse, in.chapter, in.verse, hymn->id);
    const std::optional<PersonalHymnRef> added = co_await adding;
    if (!self) {
        co_return;
    }
    // An empty result from the store still leads to a message; the flag lets its wording differ
    // from that for a new link.
    auto showing = SnackHost::show(self, SnackSpec{hymnLinkedSnack(hymn->title, added.has_value()), SnackDuration::brief});
    co_await showing;
}

void VerseHymnsTab::setExpanded(bool expanded)
{
    // Stored for the next rebuild, which creates a fresh header from it; the present header is
    // switched in place, so the cards need not be rebuilt.
    m_inputs.expanded = expanded;
    if (m_header) {
        m_header->setExpanded(expanded);
    }
}
