/*
 * Shows the letters tied to a verse: the user's own references, matched against the installed
 * letters, and the rows of an online catalogue. The tab starts with a loading ring, and
 * loadInstalled then fills m_installed and calls rebuild; until that is set, no reference is
 * drawn. The online section keeps its own library and redraws on its signal. Attaching and
 * removing run as coroutines that ask the user, then write to the link store, whose changed signal
 * brings about the next rebuild. Each of them holds the tab by a guarded pointer, since it may go
 * away while a dialog is open.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_letters_tab.h"

#include "features/bible/presentation/widgets/verse_sheet/verse_sources_views.h"
#include "features/study/application/personal_letter_refs_store.h"
#include "models/letters/tradition_color.h"
#include "services/letters/letter_data_service.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/letter_picker_screen.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString kLettersOfflineText = QStringLiteral(
    "You're offline. Reconnect to browse letters whose correspondence engages this verse, or download letters in the Library to read "
    "them offline.");
const QString kLettersNoneText = QStringLiteral(
    "No letter engages this verse yet. Coverage is broadest for densely-scriptural letters and thinnest in OT historical narratives.");

// The constructor's connection, rebuild, attach and remove all get the store here, so a store
// given in the deps replaces the app's for reading, writing and listening alike.
PersonalLetterRefsStore &lettersLinks(const VerseSourcesDeps &deps)
{
    return deps.letterLinks ? *deps.letterLinks : AppStores::instance().personalLetterRefs();
}

// An empty short title counts as missing: with a short title of "" and the title "Letter to a
// Friend", the latter is shown.
QString letterShownTitle(const Letter &letter)
{
    return letter.shortTitle && !letter.shortTitle->isEmpty() ? *letter.shortTitle : letter.title;
}

SourcePill *letterTraditionBadge(const QString &tradition)
{
    const Color color = traditionColor(tradition);
    SourcePill::Look look;
    look.text = tradition;
    look.px = 10;
    look.foreground = color;
    look.fill = color.withOpacity(0.16);
    look.border = color.withOpacity(0.5);
    look.padX = 7;
    look.padY = 2;
    auto *badge = new SourcePill(look, {});
    badge->setObjectName(QStringLiteral("LetterTraditionBadge"));
    return badge;
}

// A card with a stripe of the tradition's colour down its left edge.
class LetterStripeCard : public DecoratedBox
{
public:
    LetterStripeCard(Color stripe, CardDecoration decoration)
        : DecoratedBox(std::move(decoration))
        , m_stripe(stripe)
    { }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base paints first, as its background would otherwise cover the stripe. The stripe is
        // 4 pixels wide, and personalCard's left margin of 16 leaves 12 pixels between it and the
        // content.
        DecoratedBox::paintEvent(event);
        QPainter painter(this);
        paintFilledBox(painter, QRectF(0, 0, 4, height()), QColor(m_stripe.r, m_stripe.g, m_stripe.b, m_stripe.a), 2);
    }

private:
    Color m_stripe;
};

Task<bool> lettersConfirmDialog(QWidget *context, QString title)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Remove reference?");
    spec.message = QStringLiteral("This removes your link from “") + title + QStringLiteral("” to this verse.");
    spec.actions = {AlertAction{QStringLiteral("Cancel"), 0, AlertAction::Tone::plain},
        AlertAction{QStringLiteral("Remove"), 1, AlertAction::Tone::danger}};
    auto asking = showAlertDialog(context, spec);
    const std::optional<int> answer = co_await asking;
    // True for the Remove button's value of 1 and nothing else. Cancel gives 0, and a dialog
    // closed without an answer gives no value, which does not compare equal to 1 either.
    co_return answer == 1;
}

} // namespace

// As deps has already been moved into the base, the library is built from the base's copy. It is
// also a child of the section and is deleted with it.
OnlineLettersForVerseSection::OnlineLettersForVerseSection(VerseSourcesDeps deps, QWidget *parent)
    : OnlineLinksSection(std::move(deps), QStringLiteral("OnlineLettersForVerseSection"), parent)
    , m_library(new OnlineLettersLibrary(this->deps().onlineLetters, this))
{
    connect(m_library, &OnlineLettersLibrary::changed, this, [this] { refresh(); });
}

void OnlineLettersForVerseSection::draw(bool online)
{
    {
        // The inner block limits the blocking to show. A changed signal sent from within it would
        // call refresh while this draw is still running; once the block ends, signals pass again.
        QSignalBlocker quiet(m_library);
        m_library->show(online);
    }
    // Emptied before the early returns, so that the offline and loading states do not keep the
    // rows of an earlier draw.
    m_rows.clear();
    if (!online) {
        showEmpty(QStringLiteral("mail"), kLettersOfflineText, 400);
        return;
    }
    if (m_library->loading()) {
        showLoader();
        return;
    }
    // Without a library the rows stay empty and the draw ends in the same text as for a library
    // with no matching letter.
    if (m_library->library()) {
        m_rows = catalogLettersForVerse(*m_library->library(), bookId(), chapter(), verse());
    }
    if (m_rows.isEmpty()) {
        showEmpty(QStringLiteral("mail"), kLettersNoneText, 400);
        return;
    }
    QPointer<OnlineLettersForVerseSection> self(this);
    for (const CatalogLetterForVerse &row : m_rows) {
        const Color color = traditionColor(row.letter.tradition);
        const QString letterId = row.letter.id;
        // Built now and kept by value in the handler, because the row reference does not last
        // until a tap. It carries the section and paragraph as well as the letter.
        const QString route = letterReaderRoute(letterId, row.sectionId, row.paragraph);
        const auto open = [self, route] {
            if (self) {
                pushOverVerseSheet(self, self->deps().router, route);
            }
        };
        DecoratedBox *decorated = rowBox();
        auto *column = new QVBoxLayout(decorated);
        column->setContentsMargins(12, 10, 12, 10);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        top->setSpacing(10);
        top->addWidget(new LetterAuthorAvatar(row.portrait, color, 42, true, nullptr, row.letter.author, decorated));
        auto *names = new QVBoxLayout;
        names->setSpacing(2);
        QLabel *title = sourcesLabel(row.letter.title, 14, 700, AppColors::text(), decorated, true);
        title->setObjectName(QStringLiteral("OnlineLetterTitle"));
        names->addWidget(title);
        names->addWidget(sourcesLabel(row.letter.author, 12, 400, AppColors::textMuted(), decorated));
        top->addLayout(names, 1);
        // The factory can give no view, in which case the row is laid out without a download
        // control.
        if (QWidget *download = ViewFactory<LetterTextDownloadView>::make(letterId, deps().connectivity, decorated)) {
            top->addWidget(download);
        }
        column->addLayout(top);
        auto *bottom = new QHBoxLayout;
        bottom->setSpacing(8);
        bottom->addWidget(letterTraditionBadge(row.letter.tradition));
        if (row.sectionId) {
            QLabel *chip = sourcesLabel(QStringLiteral("Section: ") + *row.sectionId, 10, 700, AppColors::textSecondary(), decorated);
            chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            chip->setObjectName(QStringLiteral("LetterSectionChip"));
            bottom->addWidget(chip);
        }
        bottom->addStretch(1);
        SourcePill::Look view;
        view.text = QStringLiteral("View Full Letter");
        view.trailingIcon = QStringLiteral("arrow_forward");
        view.trailingOpacity = 1.0;
        view.px = 12;
        view.foreground = AppColors::primary();
        view.padX = 4;
        // The pill gets the same handler as the whole row, so a tap on either leads to the same
        // route.
        bottom->addWidget(new SourcePill(view, open, decorated));
        column->addLayout(bottom);
        addRow(decorated, open, QStringLiteral("OnlineLetterRow"));
    }
    endRows();
}

VerseLettersTab::VerseLettersTab(VerseLettersTabInputs inputs, QWidget *parent)
    : VerseLinksTab(std::move(inputs), QStringLiteral("VerseSheetTab_letters"), parent)
{
    m_online = new OnlineLettersForVerseSection(m_inputs.deps, content());
    setOnlineSection(m_online);
    connect(&lettersLinks(m_inputs.deps), &PersonalRecordsStore::changed, this, [this] { rebuild(); });
    // Draws the ring, as m_installed has no value yet. It comes before the load so that, should
    // the load finish at once, the list that it draws is the last thing put in.
    rebuild();
    fireAndForget(loadInstalled(QPointer<VerseLettersTab>(this)), QStringLiteral("VerseLetters"));
}

Task<> VerseLettersTab::loadInstalled(QPointer<VerseLettersTab> self)
{
    // Copied out of the tab into the coroutine, so the function object stays alive during the wait
    // even if the tab does not.
    std::function<Task<LetterLibrary>()> load = self->m_inputs.deps.installedLetters;
    // Stays empty if the load throws. It is stored all the same, and since m_installed then has a
    // value, rebuild goes on to the list and the ring does not stay up.
    LetterLibrary library;
    try {
        auto loading = load ? load() : LetterDataService::instance().loadCatalog();
        library = co_await loading;
    } catch (const std::exception &error) {
        // No installed letters then: the catalogue's still show.
        debugPrint(QStringLiteral("[VerseLetters] installed letters failed: %1").arg(errorMessage(error)));
    }
    if (self) {
        self->m_installed = std::move(library);
        self->rebuild();
    }
}

// Tells three cases apart: no value yet means still loading and shows the ring, an empty library
// gives the empty state without asking the link store, and a filled one is matched against the
// links for the verse.
void VerseLettersTab::rebuild()
{
    clearList();
    m_personal.clear();
    m_listHeader.clear();
    if (!m_installed) {
        showLoadingRing();
        return;
    }
    bool emptyState = true;
    if (!m_installed->isEmpty()) {
        const InstalledLettersForVerse found = installedLettersForVerse(*m_installed,
            lettersLinks(m_inputs.deps).forVerse(m_inputs.bookId, m_inputs.chapter, m_inputs.verse), m_inputs.bookId, m_inputs.chapter,
            m_inputs.verse);
        // Follows hasMatches for the whole result, not the number of personal references, which
        // are copied out separately for the cards.
        emptyState = !found.hasMatches();
        m_personal = found.personal;
    }
    beginList(
        QStringLiteral("mail"), QStringLiteral("Letters"), [this] { attachLetter(); }, emptyState);
    if (!m_personal.isEmpty()) {
        // With two references the line reads "Your references · 2". It stays empty when there are
        // none, as rebuild cleared it at the start.
        m_listHeader = QStringLiteral("Your references · %1").arg(m_personal.size());
        addListNotice(QStringLiteral("bookmark"), m_listHeader, QStringLiteral("LettersListHeader"));
        for (const PersonalLetterMatch &match : m_personal) {
            addCard(personalCard(match));
        }
    }
    endList();
}

QWidget *VerseLettersTab::personalCard(const PersonalLetterMatch &match)
{
    const Color color = traditionColor(match.letter.tradition);
    CardDecoration decoration = stainedGlassSurfaceDecoration(12);
    auto *card = new LetterStripeCard(color, decoration);
    card->setObjectName(QStringLiteral("PersonalLetterCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 12);
    column->setSpacing(5);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(letterTraditionBadge(match.letter.tradition));
    SourcePill::Look personal;
    personal.text = QStringLiteral("PERSONAL");
    personal.px = 9;
    personal.weight = 800;
    personal.letterSpacing = 0.6;
    personal.foreground = AppColors::textSecondary();
    personal.fill = AppColors::surfaceLight();
    personal.padX = 6;
    personal.padY = 2;
    row->addWidget(new SourcePill(personal, {}, card));
    QLabel *linked = sourcesLabel(QStringLiteral("You linked ") + linkedVersesLabel(match.link.verseStart, match.link.verseEnd), 11, 600,
        AppColors::textMuted(), card);
    linked->setObjectName(QStringLiteral("PersonalLetterLinked"));
    row->addWidget(linked, 1);
    QPointer<VerseLettersTab> self(this);
    SourcePill::Look close;
    close.icon = QStringLiteral("close");
    close.foreground = AppColors::textMuted();
    close.padX = 2;
    close.padY = 2;
    // The handler keeps a copy of the match. The argument refers to an entry of m_personal, which
    // the next rebuild clears, so a reference could dangle.
    auto *remove = new SourcePill(
        close,
        [self, match] {
            if (self) {
                self->confirmRemove(match);
            }
        },
        card);
    remove->setObjectName(QStringLiteral("PersonalLetterRemove"));
    remove->setToolTip(QStringLiteral("Remove"));
    row->addWidget(remove);
    column->addLayout(row);
    column->addWidget(sourcesLabel(letterShownTitle(match.letter), 14, 700, AppColors::text(), card, true));
    column->addWidget(sourcesLabel(match.letter.author, 12, 400, AppColors::textSecondary(), card));
    // A link made without a section label gets no section row.
    if (match.link.sectionLabel) {
        auto *section = new QHBoxLayout;
        section->setSpacing(4);
        section->addWidget(sourcesIcon(QStringLiteral("subject"), color, 14, card));
        section->addWidget(sourcesLabel(*match.link.sectionLabel, 11.5, 700, color, card), 1);
        column->addLayout(section);
    }
    SourcePill::Look view;
    view.icon = QStringLiteral("menu_book");
    view.text = QStringLiteral("View full letter");
    view.fill = color;
    view.foreground = Color::rgb(0xFFFFFF);
    view.letterSpacing = 0.2;
    const QString letterId = match.letter.id;
    // Aligned left, so the pill keeps its own width and does not stretch across the card. Its
    // route holds just the letter's id, with no section or paragraph.
    column->addWidget(new SourcePill(
                          view,
                          [self, letterId] {
                              if (self) {
                                  pushOverVerseSheet(self, self->m_inputs.deps.router, letterReaderRoute(letterId));
                              }
                          },
                          card),
        0, Qt::AlignLeft);
    return card;
}

QStringList VerseLettersTab::linkedLabels() const
{
    QStringList labels;
    for (QLabel *label : content()->findChildren<QLabel *>(QStringLiteral("PersonalLetterLinked"))) {
        // Asks whether the label would show if the content did, so the labels count even while the
        // tab is not on screen. Labels hidden inside the content are left out.
        if (label->isVisibleTo(content())) {
            labels.append(label->text());
        }
    }
    return labels;
}

void VerseLettersTab::attachLetter()
{
    fireAndForget(runAttach(QPointer<VerseLettersTab>(this)), QStringLiteral("VerseLetters"));
}

// Asks for a letter, then for a section of it, and then stores the link. Nothing is written until
// both questions are answered, so backing out of either leaves the store as it was. The tab is
// tested after each of these waits before it is used again.
Task<> VerseLettersTab::runAttach(QPointer<VerseLettersTab> self)
{
    const QString prompt = QStringLiteral("Pick a letter to attach this verse to.");
    std::optional<Letter> letter;
    if (self->m_inputs.deps.pickLetter) {
        auto picking = self->m_inputs.deps.pickLetter(self, prompt);
        letter = co_await picking;
    } else {
        auto picking = LetterPickerScreen::pick(self, prompt);
        letter = co_await picking;
    }
    if (!letter || !self) {
        co_return;
    }
    std::optional<LetterSectionChoice> choice;
    if (self->m_inputs.deps.pickSection) {
        auto choosing = self->m_inputs.deps.pickSection(self, *letter);
        choice = co_await choosing;
    } else {
        auto choosing = showLetterSectionPicker(self, *letter);
        choice = co_await choosing;
    }
    // No choice at all ends the attempt here, although a letter has been picked.
    if (!choice || !self) {
        co_return;
    }
    const VerseLettersTabInputs &in = self->m_inputs;
    // Start and end are the same verse: attaching at 5:3 stores the range 5:3 to 5:3. The
    // section's id and label go in with it, and the label is what the card later shows.
    auto adding = lettersLinks(in.deps).add(
        in.bookId, in.chapter, in.verse, in.chapter, in.verse, letter->id, choice->sectionId, choice->sectionLabel);
    const std::optional<PersonalLetterRef> added = co_await adding;
    if (!self) {
        co_return;
    }
    SnackSpec spec;
    // The text is told whether add returned a record, so a call that yielded none can be worded
    // differently.
    spec.text = letterLinkedSnack(letter->title, choice->sectionLabel, added.has_value());
    spec.duration = SnackDuration::brief;
    auto showing = SnackHost::show(self, spec);
    co_await showing;
}

void VerseLettersTab::confirmRemove(const PersonalLetterMatch &match)
{
    fireAndForget(runRemove(QPointer<VerseLettersTab>(this), match), QStringLiteral("VerseLetters"));
}

// Takes the match by value, so the coroutine owns it while the dialog is open, even if a rebuild
// replaces the list that it came from.
Task<> VerseLettersTab::runRemove(QPointer<VerseLettersTab> self, PersonalLetterMatch match)
{
    const QString title = letterShownTitle(match.letter);
    bool yes = false;
    if (self->m_inputs.deps.confirmRemove) {
        auto asking = self->m_inputs.deps.confirmRemove(self, title);
        yes = co_await asking;
    } else {
        auto asking = lettersConfirmDialog(self, title);
        yes = co_await asking;
    }
    // The store is reached through the tab's inputs, so a tab closed during the question means
    // that nothing is removed, even after a yes.
    if (!yes || !self) {
        co_return;
    }
    // Removes by the link's id, not the letter's, so one reference is named even where a letter is
    // linked more than once. The tab is not used after the wait, so it needs no further test.
    auto removing = lettersLinks(self->m_inputs.deps).remove(match.link.id);
    co_await removing;
}
