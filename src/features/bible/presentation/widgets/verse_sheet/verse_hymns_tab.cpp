/*
 * Lists the hymns tied to a verse from three sources: the user's own links, the loaded hymn
 * library and the online catalogue. The tab's rebuild redraws the first two from scratch whenever
 * the study store or the link store reports a change, while the online section redraws itself when
 * its lookup changes. Adding a hymn runs as a coroutine that picks, stores and confirms. It does
 * not touch the list, which follows from the link store's signal. Stores and pickers come from the
 * deps when set there, else from the app.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_hymns_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/hymn_lookup_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/study/application/personal_hymn_refs_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/feature_views/hymn_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_list_card.h"
#include "shared/widgets/hymn_picker_screen.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kHymnsOverviewText = QStringLiteral("No bundled hymns mapped to this verse yet");

// A store given in the deps wins over the app-wide one. The constructor connects through this
// function and rebuild reads through it, so the tab listens to the same store that it draws from;
// hymnsLinks below works likewise.
BibleStudyStore &hymnsStudy(const VerseSourcesDeps &deps)
{
    return deps.study ? *deps.study : AppStores::instance().study();
}

PersonalHymnRefsStore &hymnsLinks(const VerseSourcesDeps &deps)
{
    return deps.hymnLinks ? *deps.hymnLinks : AppStores::instance().personalHymnRefs();
}

// The user's own link of a hymn to the verse.
QWidget *personalHymnCard(const PersonalHymnMatch &match)
{
    auto *card = new DecoratedBox(gradientCardDecoration(12));
    card->setObjectName(QStringLiteral("PersonalHymnCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(sourcesIcon(
        match.hymn.kind == HymnKind::psalm ? QStringLiteral("menu_book") : QStringLiteral("music_note"), AppColors::primary(), 18, card));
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
    // The result is HTML, hence the explicit rich text format on the label. An empty result adds
    // no label, so the card has no blank line.
    const QString firstLine = hymnFirstLineHtml(match.hymn.firstLine, match.hymn.author);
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

// The parameter has been moved into the base by the time m_lookup is made, so the lookup takes its
// source from this->deps(), the base's copy, and not from the emptied parameter.
OnlineHymnsForVerseSection::OnlineHymnsForVerseSection(VerseSourcesDeps deps, QWidget *parent)
    : OnlineLinksSection(std::move(deps), QStringLiteral("OnlineHymnsForVerseSection"), parent)
    , m_lookup(new OnlineHymnsForVerse(this->deps().onlineHymns, this))
{
    connect(m_lookup, &OnlineHymnsForVerse::changed, this, [this] { refresh(); });
}

void OnlineHymnsForVerseSection::draw(bool online)
{
    // Starting the lookup notifies, which refreshes again; the second pass draws.
    QSignalBlocker quiet(m_lookup);
    // Runs with the lookup's signals blocked, since a changed signal sent from inside show would
    // call refresh in the middle of this draw. The block lasts until the method returns; later
    // signals get through.
    m_lookup->show(bookId(), chapter(), verse(), online);
    m_rows.clear();
    if (online && m_lookup->loading()) {
        showLoader();
        return;
    }
    // Being offline hides hymns already found as well. Loading is tested before this, so a lookup
    // still under way is not mistaken for one that found nothing.
    if (!online || m_lookup->hymns().isEmpty()) {
        showEmpty(QStringLiteral("music_note"), kHymnsOverviewText, 600);
        return;
    }
    QPointer<OnlineHymnsForVerseSection> self(this);
    for (const Hymn &hymn : m_lookup->hymns()) {
        const QStringList traditions = m_lookup->catalog() ? m_lookup->catalog()->traditionsFor(hymn.id) : QStringList();
        DecoratedBox *box = rowBox();
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new HymnListCard(hymn, traditions));
        addRow(
            box,
            [self, hymn, traditions] {
                // The handler belongs to a row and holds its own copies of the hymn and
                // traditions, because the loop's references are gone by the time of a tap.
                if (!self) {
                    return;
                }
                const VerseSourcesDeps &deps = self->deps();
                if (deps.playHymn) {
                    deps.playHymn(self, hymn, traditions);
                } else {
                    HymnAudioPlaybackStore *audio = deps.audio ? deps.audio : &AppStores::instance().audio();
                    fireAndForget(ViewFactory<HymnPlayToggleView>::make(self, hymn, audio, traditions), QStringLiteral("OnlineHymns"));
                }
            },
            QStringLiteral("OnlineHymnRow"));
        m_rows.append(hymn);
    }
    endRows();
}

VerseHymnsTab::VerseHymnsTab(VerseHymnsTabInputs inputs, QWidget *parent)
    : VerseLinksTab(std::move(inputs), QStringLiteral("VerseSheetTab_hymns"), parent)
{
    m_online = new OnlineHymnsForVerseSection(m_inputs.deps, content());
    setOnlineSection(m_online);
    connect(&hymnsStudy(m_inputs.deps), &BibleStudyStore::changed, this, [this] { rebuild(); });
    connect(&hymnsLinks(m_inputs.deps), &PersonalRecordsStore::changed, this, [this] { rebuild(); });
    // The first draw; the stores signal only later changes. The connections have the tab as their
    // context, so they end with it.
    rebuild();
}

void VerseHymnsTab::rebuild()
{
    clearList();
    // These are plain pointers to cards of the list just cleared, so they are dropped together
    // with it.
    m_cards.clear();
    m_countLine.clear();

    const BibleStudyStore &study = hymnsStudy(m_inputs.deps);
    const QList<PersonalHymnRef> links = hymnsLinks(m_inputs.deps).forVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse);
    m_personal = personalHymnMatches(study.hymnLibrary(), links);
    const QList<QList<HymnLookupResult>> groups
        = groupHymnLookupResults(study.getHymnsForVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse));

    // The empty state needs both sources to be empty: a single personal link is enough to turn it
    // off, even if the library has no hymn for the verse.
    beginList(
        QStringLiteral("library_music"), QStringLiteral("Hymns"), [this] { attachHymn(); }, m_personal.isEmpty() && groups.isEmpty());
    for (const PersonalHymnMatch &match : m_personal) {
        addCard(personalHymnCard(match));
    }
    if (!groups.isEmpty()) {
        // Counts groups, not results: two groups holding three results and one result count as 2
        // hymns, the same as the number of cards below. Personal links are not included.
        m_countLine = hymnsMatchedLine(int(groups.size()));
        addListNotice(QStringLiteral("music_note"), m_countLine, QStringLiteral("HymnsCountLine"));
        for (const QList<HymnLookupResult> &group : groups) {
            auto *card = new HymnLookupCard(HymnLookupCardInputs{group, m_inputs.deps.audio, m_inputs.deps.openLink});
            m_cards.append(card);
            addCard(card);
        }
    }
    endList();
}

void VerseHymnsTab::attachHymn()
{
    fireAndForget(runAttach(QPointer<VerseHymnsTab>(this)), QStringLiteral("VerseHymns"));
}

// Must be entered with a live tab, as self is used before the first wait. After each wait that is
// followed by more work the pointer is tested again, because the sheet can close while the picker
// or the store is busy.
Task<> VerseHymnsTab::runAttach(QPointer<VerseHymnsTab> self)
{
    const QString prompt = QStringLiteral("Pick a hymn to attach this verse to.");
    std::optional<Hymn> hymn;
    if (self->m_inputs.deps.pickHymn) {
        auto picking = self->m_inputs.deps.pickHymn(self, prompt);
        hymn = co_await picking;
    } else {
        auto picking = HymnPickerScreen::pick(self, prompt);
        hymn = co_await picking;
    }
    if (!hymn || !self) {
        co_return;
    }
    const VerseHymnsTabInputs &in = self->m_inputs;
    // The verse is given as both start and end of the range, so verse 16 of chapter 3 is stored as
    // 3:16 to 3:16.
    auto adding = hymnsLinks(in.deps).add(in.bookId, in.chapter, in.verse, in.chapter, in.verse, hymn->id);
    const std::optional<PersonalHymnRef> added = co_await adding;
    if (!self) {
        co_return;
    }
    // A missing record reaches the text as false, so the message can differ when add returned
    // nothing.
    auto showing = SnackHost::show(self, SnackSpec{hymnLinkedSnack(hymn->title, added.has_value()), SnackDuration::brief});
    co_await showing;
}
