/*
 * Lets the user type a Bible reference or pick another source, and closes the sheet with the note
 * block made from it. The field text and the busy flag are the shared state, and rebuild() derives
 * the look of the widgets from them. Each source runs as a coroutine: it gets a choice, turns it
 * into a block and hands the outcome to finish(), which closes the popup or shows an error and
 * leaves the sheet open. The sheet may be destroyed while a coroutine waits, so each one holds a
 * QPointer to it and checks that before touching a member again. Pickers and stores can be
 * replaced through the deps, with the app's own as the fallback.
 */
#include "features/study/presentation/widgets/insert_reference_sheet.h"

#include "features/study/presentation/widgets/insert_reference_rows.h"
#include "features/study/presentation/widgets/reference_source_pickers.h"
#include "services/bible/bible_reference_parser.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_picker_screen.h"
#include "shared/widgets/letter_picker_screen.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/route.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kInsertIntoNote = QStringLiteral("Insert into a note");
const QString kReferenceNotFound = QStringLiteral("Couldn't find that reference.");
const QString kStrongNotFound = QStringLiteral("Couldn't find that Strong's number.");
const QString kLetterNotLoaded = QStringLiteral("Couldn't load that letter.");
const QString kNoVerseForCommentary = QStringLiteral("Open a verse to insert its commentary.");

} // namespace

// The field and preview are created without a parent and become children of the sheet when they
// are added to its column. The deps are kept for the sheet's whole life, since the coroutines read
// them at each use.
InsertReferenceSheet::InsertReferenceSheet(
    QString translationId, std::optional<NoteVerseContext> verse, InsertReferenceDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_translationId(std::move(translationId))
    , m_verse(std::move(verse))
    , m_deps(std::move(deps))
    , m_field(new QLineEdit)
    , m_preview(new InsertPreviewRow)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(10);
    column->addWidget(insertReferenceLabel(QStringLiteral("Insert reference"), 18, QFont::Bold, AppColors::text()));
    m_field->setPlaceholderText(QStringLiteral("e.g. John 3:16 or Romans 8:28-30"));
    m_field->addAction(MaterialIcons::icon(QStringLiteral("menu_book"), toQColor(AppColors::textMuted()), 18), QLineEdit::LeadingPosition);
    column->addWidget(m_field);
    column->addWidget(m_preview);
    column->addSpacing(6);
    column->addWidget(insertReferenceLabel(QStringLiteral("OR INSERT FROM"), 11.5, QFont::Bold, AppColors::textMuted()));

    // Without a verse the commentary row still takes taps; only its subtitle differs, and
    // pickCommentary() then answers with a message.
    const QString commentarySubtitle
        = m_verse ? QStringLiteral("On ") + m_verse->reference() : QStringLiteral("Open a verse to attach its commentary");
    struct SourceSpec
    {
        const char *icon;
        const char *title;
        QString subtitle;
        Task<> (InsertReferenceSheet::*action)();
    };
    // Icon and title are read as Latin-1, so characters beyond it fit only in the subtitle, as the
    // curly apostrophe does. The "lexicon" mark must equal the one InsertSourceRow compares with,
    // or the row would look for a Material icon of that name.
    const SourceSpec specs[] = {
        {"music_note", "Hymns", QStringLiteral("Pick a hymn from the library"), &InsertReferenceSheet::pickHymn},
        {"mail", "Letters", QStringLiteral("Pick a letter from the library"), &InsertReferenceSheet::pickLetter},
        {"history_edu", "Commentaries", commentarySubtitle, &InsertReferenceSheet::pickCommentary},
        {"lexicon", "Lexicon", QStringLiteral("Look up a Strong\u2019s number"), &InsertReferenceSheet::pickLexicon},
    };
    for (const SourceSpec &spec : specs) {
        auto *row = new InsertSourceRow(QString::fromLatin1(spec.icon), QString::fromLatin1(spec.title), spec.subtitle);
        // Copied for the lambda, because spec refers to an array that is gone once the constructor
        // returns, long before a tap.
        const auto action = spec.action;
        row->setOnTap([this, action] { fireAndForget((this->*action)(), QStringLiteral("InsertReferenceSheet")); });
        column->addWidget(row);
        m_sources.append(row);
    }

    m_preview->setOnTap([this] { fireAndForget(insertBible(), QStringLiteral("InsertReferenceSheet")); });
    connect(m_field, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // Enter takes the same path as a tap on the preview, but it also works while the preview is
    // hidden, so insertBible() has to check the text itself.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { fireAndForget(insertBible(), QStringLiteral("InsertReferenceSheet")); });
    // Focus waits for the next turn of the event loop, when the constructor has finished and the
    // caller has had the chance to show the sheet. With the field as context, the call is dropped
    // if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
    // Puts the preview and rows into their starting state, since no text change has been signalled
    // yet.
    rebuild();
}

// False when the sheet sits in no route or its route is no longer active. The widget can outlive
// its route's active time, so a live QPointer alone doesn't mean the sheet may still be closed or
// changed.
bool InsertReferenceSheet::isOpen() const
{
    const Route *route = Route::of(this);
    return route && route->isActive();
}

// Runs at each edit and each busy change. Text that doesn't parse hides the preview and leaves its
// old wording in place, which the next valid reference replaces before the row is shown again.
void InsertReferenceSheet::rebuild()
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(m_field->text().trimmed());
    if (parsed) {
        BibleTextSource &texts = m_deps.texts ? *m_deps.texts : BibleTextSource::app();
        m_preview->setText(QStringLiteral("Insert ")
            + bibleRefDisplay(texts, parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseEnd, m_translationId));
    }
    m_preview->setVisible(parsed.has_value());
    m_preview->setBusy(m_busy);
    // Locked while a block is being resolved, so the text can't drift from the reference under
    // way.
    m_field->setEnabled(!m_busy);
    for (InsertSourceRow *row : m_sources) {
        row->setActive(!m_busy);
    }
}

// On a sheet that is no longer open this does nothing, and m_busy keeps its value too.
void InsertReferenceSheet::setBusy(bool busy)
{
    if (!isOpen()) {
        return;
    }
    m_busy = busy;
    rebuild();
}

// The common end of all sources. A block wins and the error text is then ignored; without a block
// the sheet stays open and shows the error. If the sheet is no longer open, the result is dropped.
void InsertReferenceSheet::finish(std::optional<NoteBlock> block, const QString &error)
{
    if (!isOpen()) {
        return;
    }
    if (block) {
        // The variant holds a plain NoteBlock, the type showInsertReferenceSheet() asks the host
        // for. The busy state isn't cleared here, so a sheet that was busy takes no second
        // insertion while it closes.
        closePopup(this, QVariant::fromValue(*block));
        return;
    }
    // Cleared before the message shows, so the user can correct the text or pick again at once.
    setBusy(false);
    SnackSpec snack;
    snack.text = error;
    fireAndForget(SnackHost::show(this, std::move(snack)), QStringLiteral("InsertReferenceSheet"));
}

// Parses the field anew instead of relying on the preview, then resolves the reference in the
// sheet's translation.
Task<> InsertReferenceSheet::insertBible()
{
    const std::optional<ParsedBibleReference> parsed = BibleReferenceParser::parse(m_field->text().trimmed());
    // Stops Enter on text that is no reference, and a second request while the first is still
    // resolving.
    if (!parsed || m_busy) {
        co_return;
    }
    QPointer<InsertReferenceSheet> self(this);
    setBusy(true);
    auto resolving
        = resolveBibleEmbed(m_deps.texts, parsed->bookId, parsed->chapter, parsed->verseStart, parsed->verseEnd, m_translationId);
    std::optional<NoteBlock> block = co_await resolving;
    // The wait may outlast the sheet; finish() is a member and may run only if the sheet still
    // exists.
    if (self) {
        finish(std::move(block), kReferenceNotFound);
    }
}

Task<> InsertReferenceSheet::pickLexicon()
{
    QPointer<InsertReferenceSheet> self(this);
    std::optional<QString> typed;
    // An injected prompt replaces the dialog. Both give an optional string, so the steps after it
    // are the same.
    if (m_deps.askStrongNumber) {
        auto asking = m_deps.askStrongNumber(this);
        typed = co_await asking;
    } else {
        auto asking = showLexiconRefDialog(this);
        typed = co_await asking;
    }
    // The order matters: self is tested first, because isOpen() may not be called on a destroyed
    // sheet. No answer and an empty one both count as a cancel and end without a message.
    if (!self || !isOpen() || !typed || typed->isEmpty()) {
        co_return;
    }
    // Busy starts only after the number is given, so cancelling the prompt leaves nothing to
    // reset.
    setBusy(true);
    auto resolving = resolveLexiconEmbed(m_deps.lexicons, *typed);
    std::optional<NoteBlock> block = co_await resolving;
    if (self) {
        finish(std::move(block), kStrongNotFound);
    }
}

Task<> InsertReferenceSheet::pickCommentary()
{
    // Also reached by a tap when no verse is open: finish() without a block shows the hint and
    // keeps the sheet.
    if (!m_verse) {
        finish(std::nullopt, kNoVerseForCommentary);
        co_return;
    }
    // A copy in the coroutine's own frame, so the verse used for the lookup and for the block is
    // the same one on both sides of the wait.
    const NoteVerseContext verse = *m_verse;
    BibleStudyStore &study = m_deps.study ? *m_deps.study : AppStores::instance().study();
    QList<CommentaryEntry> entries = study.getCommentariesForVerse(verse.book, verse.chapter, verse.verse);
    // Tested before the entries are moved into a picker; an empty result gets a message naming the
    // verse instead of an empty list.
    if (entries.isEmpty()) {
        finish(std::nullopt, QStringLiteral("No commentaries for ") + verse.reference() + QLatin1Char('.'));
        co_return;
    }
    QPointer<InsertReferenceSheet> self(this);
    std::optional<CommentaryEntry> chosen;
    if (m_deps.pickCommentary) {
        auto picking = m_deps.pickCommentary(this, std::move(entries), verse.reference());
        chosen = co_await picking;
    } else {
        auto picking = showCommentaryRefSheet(this, std::move(entries), verse.reference());
        chosen = co_await picking;
    }
    // The block is made without a further wait, so the sheet can't vanish between this check and
    // finish(), and no busy state is needed.
    if (self && isOpen() && chosen) {
        finish(resolveCommentaryEmbed(*chosen, verse.book), QString());
    }
}

Task<> InsertReferenceSheet::pickLetter()
{
    QPointer<InsertReferenceSheet> self(this);
    std::optional<Letter> letter;
    if (m_deps.pickLetter) {
        auto picking = m_deps.pickLetter(this, kInsertIntoNote);
        letter = co_await picking;
    } else {
        auto picking = LetterPickerScreen::pick(this, kInsertIntoNote, m_deps.letters);
        letter = co_await picking;
    }
    // Nothing has been marked busy yet, so leaving the picker without a letter simply returns to
    // the sheet as it was.
    if (!self || !isOpen() || !letter) {
        co_return;
    }
    setBusy(true);
    // Unlike a hymn, a letter is resolved asynchronously, hence the busy state before it and a
    // second check of the sheet after it.
    auto resolving = resolveLetterEmbed(m_deps.letters, *letter);
    NoteBlock block = co_await resolving;
    if (self) {
        finish(std::move(block), kLetterNotLoaded);
    }
}

Task<> InsertReferenceSheet::pickHymn()
{
    QPointer<InsertReferenceSheet> self(this);
    std::optional<Hymn> hymn;
    if (m_deps.pickHymn) {
        auto picking = m_deps.pickHymn(this, kInsertIntoNote);
        hymn = co_await picking;
    } else {
        auto picking = HymnPickerScreen::pick(this, kInsertIntoNote, m_deps.hymns);
        hymn = co_await picking;
    }
    // One check is enough here, because the hymn becomes a block in the same step with no wait in
    // between.
    if (self && isOpen() && hymn) {
        finish(resolveHymnEmbed(*hymn), QString());
    }
}

// Not a coroutine itself: the sheet is built as soon as this is called, and the host's task is
// passed back. The sheet is made without a parent and handed to the host. The type given to the
// host must match the one finish() puts in the variant.
Task<std::optional<NoteBlock>> showInsertReferenceSheet(
    QWidget *context, QString translationId, std::optional<NoteVerseContext> verse, InsertReferenceDeps deps)
{
    auto *sheet = new InsertReferenceSheet(std::move(translationId), std::move(verse), std::move(deps));
    return SheetHost::show<NoteBlock>(context, sheet);
}
