/*
 * Shows one journal entry as a page and keeps it in step with the store. The constructor, the
 * store's changes and a granted unlock all end in build(), which looks the entry up by id, remakes
 * the header only when its title or action differs, and then updates the present body in place or
 * swaps it for another. m_shown is the entry the page last showed, so comparisons with it must
 * come before it is overwritten. Work that waits for an answer holds the page by QPointer and
 * checks it on return, since the page may have closed meanwhile.
 */
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"

#include "features/journal/application/journal_entry_page_rules.h"
#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/domain/journal_references.h"
#include "features/journal/presentation/widgets/journal_entry_page_views.h"
#include "features/journal/presentation/widgets/journal_quiz_view.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The lock outranks the status, and the status outranks the kind: a locked entry that is still
// processing gives locked. A ready drawing whose source URL is missing or empty does not count as
// a drawing and goes on to the choice between tabs and summary.
JournalEntryDetailScreen::Body bodyKindOf(const JournalEntry &entry, bool locked)
{
    using Body = JournalEntryDetailScreen::Body;
    if (locked) {
        return Body::locked;
    }
    switch (entry.status) {
    case JournalIngestStatus::processing:
        return Body::processing;
    case JournalIngestStatus::failed:
        return Body::failed;
    case JournalIngestStatus::rejected:
        return Body::rejected;
    case JournalIngestStatus::ready:
        break;
    }
    if (entry.kind == JournalEntryKind::drawing && !entry.sourceUrl.value_or(QString()).isEmpty()) {
        return Body::drawing;
    }
    // The choice looks at the content as well as the stored references, so it is worked out afresh
    // on each build and an entry can change body without a change of status.
    return _isTabbed(entry, JournalReferenceSet::forEntry(entry.content, entry.references)) ? Body::tabs : Body::summary;
}

} // namespace

// The button is made without a parent, so the caller has to place it in a widget that takes it
// over, as build() does with the header.
QWidget *journalTranscriptHeaderAction(QWidget *context, const JournalEntry &entry)
{
    if (!journalShowsTranscriptHeaderAction(entry)) {
        return nullptr;
    }
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("JournalViewTranscript"));
    button->setToolTip(QStringLiteral("View transcript"));
    button->setAccessibleName(QStringLiteral("View transcript"));
    button->setIcon(MaterialIcons::icon(QStringLiteral("article"), toQColor(AppColors::text()), 22));
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // The text is copied at this point and the click shows that copy, which is why build() remakes
    // the header when the transcript changes.
    const QString transcript = entry.transcript.value_or(QString());
    const QPointer<QWidget> where(context);
    QObject::connect(button, &QToolButton::clicked, button, [where, transcript] {
        if (where) {
            showJournalTranscriptSheet(where, transcript);
        }
    });
    return button;
}

// ---- JournalEntryDetailScreen ----

JournalEntryDetailScreen::JournalEntryDetailScreen(QString entryId, JournalEntryDetailDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_entryId(std::move(entryId))
    , m_deps(std::move(deps))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("JournalEntryDetailScreen"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Connected before the transcript is asked for, so a change made by that request, however
    // early, still queues a build.
    connect(&store(), &JournalStore::changed, this, [this] { markNeedsBuild(); });
    // An empty id names no entry, so nothing is fetched and build() shows the not-found view.
    if (!m_entryId.isEmpty()) {
        // Once, without waiting: the page follows the store when the transcript arrives.
        if (m_deps.ensureTranscript) {
            m_deps.ensureTranscript(store(), m_entryId);
        } else {
            fireAndForget(JournalStoreSync::ensureTranscript(store(), m_entryId), QStringLiteral("[JournalEntryDetailScreen] transcript"));
        }
    }
    build();
}

JournalEntryDetailScreen::~JournalEntryDetailScreen() = default;

JournalStore &JournalEntryDetailScreen::store() const
{
    return m_deps.journal ? *m_deps.journal : AppStores::instance().journal();
}

// Only asks for a build. The queue's callback marks the request as run and then calls build(), so
// the body is not replaced in the middle of the store's signal.
void JournalEntryDetailScreen::markNeedsBuild()
{
    m_buildQueue.request();
}

// Header first, then body. Each path either returns with the present widgets kept or falls through
// to the end, where the body is replaced.
void JournalEntryDetailScreen::build()
{
    const std::optional<JournalEntry> entry = m_entryId.isEmpty() ? std::nullopt : store().byId(m_entryId);
    if (!entry) {
        // The action sits inside the header and goes with it, so both pointers are cleared
        // together.
        if (m_header) {
            delete m_header;
            m_header = nullptr;
            m_action = nullptr;
        }
        // m_bodyKind starts as notFound before any body exists, so the test of m_body is what gets
        // the first view made. Later builds without an entry keep that view.
        if (m_bodyKind != Body::notFound || !m_body) {
            delete m_body;
            // m_tabs is a plain pointer into the body just deleted and must be cleared by hand;
            // the pointers to the single tab pages are QPointers and clear themselves.
            m_tabs = nullptr;
            m_body = new JournalNotFoundView(this);
            m_column->addWidget(m_body, 1);
            m_bodyKind = Body::notFound;
        }
        // With m_shown empty, an entry that comes back cannot pass for the same body and is built
        // anew.
        m_shown.reset();
        return;
    }
    const bool locked = entry->locked && !m_unlocked;
    const QString title = locked ? QStringLiteral("Locked") : entry->title;
    const bool hasAction = !locked && journalShowsTranscriptHeaderAction(*entry);
    // Read while m_shown is still the previous entry; after the assignment further down the two
    // would always be equal.
    const bool transcriptChanged = m_shown && m_shown->transcript != entry->transcript;
    // The title shows "Locked" until the unlock, so unlocking an entry titled "Psalm 23" changes
    // the title and brings a new header, with the transcript action if the entry calls for one. A
    // changed transcript matters only when the button is there, as it carries its own copy.
    if (!m_header || title != m_headerTitle || hasAction != m_headerHasAction || (hasAction && transcriptChanged)) {
        delete m_header;
        m_action = hasAction ? journalTranscriptHeaderAction(this, *entry) : nullptr;
        m_header = new PageHeader(title, 24, m_action);
        m_header->setContentsMargins(16, 12, 16, 4);
        // Position 0 keeps a new header above a body that stays in the column.
        m_column->insertWidget(0, m_header);
        m_headerTitle = title;
        m_headerHasAction = hasAction;
    }

    const Body kind = bodyKindOf(*entry, locked);
    const bool sameBody = m_body && kind == m_bodyKind && m_shown;
    if (sameBody) {
        switch (kind) {
        // The processing view was given only the entry's id and the progress store, the locked
        // view only a callback, so no other change in the entry can make them out of date.
        case Body::processing:
        case Body::locked:
            m_shown = entry;
            return;
        case Body::summary:
            if (m_summary) {
                m_summary->setEntry(*entry);
            }
            m_shown = entry;
            return;
        case Body::tabs:
            // Must run before m_shown is replaced, because updateTabs() compares the new entry
            // with it.
            updateTabs(*entry);
            m_shown = entry;
            return;
        case Body::drawing:
            // The source URL is all the drawing view takes from the entry. A new title keeps the
            // view; a new URL leaves the switch and rebuilds it.
            if (m_shown->sourceUrl == entry->sourceUrl) {
                m_shown = entry;
                return;
            }
            break;
        // These views hold texts and callbacks made from a copy of the entry and are not updated
        // in place, so any difference at all replaces them.
        case Body::failed:
        case Body::rejected:
        case Body::notFound:
            if (*m_shown == *entry) {
                return;
            }
            break;
        }
    }
    // Set before the body is made, because the tab pages read m_shown when they are built.
    m_shown = entry;
    delete m_body;
    m_tabs = nullptr;
    m_bodyKind = kind;
    m_body = _body(*entry, kind);
    m_body->setParent(this);
    m_column->addWidget(m_body, 1);
}

// Makes the widget for `kind` without a parent; build() then adopts it and puts it in the column.
QWidget *JournalEntryDetailScreen::_body(const JournalEntry &entry, Body kind)
{
    const QPointer<JournalEntryDetailScreen> self(this);
    // Both callbacks carry their own copy of the entry, since the reference passed in may be gone
    // by the time a button is pressed.
    const auto onDelete = [self, entry] {
        if (self) {
            self->_delete(entry);
        }
    };
    const auto onRetry = [self, entry] {
        if (self) {
            fireAndForget(
                retryJournalIngest(entry, self->store(), self->m_deps.ingest), QStringLiteral("[JournalEntryDetailScreen] retry"));
        }
    };
    switch (kind) {
    case Body::notFound:
        return new JournalNotFoundView;
    case Body::locked:
        return new JournalLockedView([self] {
            if (self) {
                self->_unlock();
            }
        });
    case Body::processing:
        return new JournalProcessingStreamView(entry.id, m_deps.progress);
    case Body::failed:
        return new JournalFailedView(entry, onRetry, onDelete);
    case Body::rejected: {
        // The message decides whether a retry is offered; without one the view receives an empty
        // function.
        const JournalMessage message = journalRejectedMessage(entry);
        return new JournalMessageView(
            QStringLiteral("block"), message.title, message.message, message.retry ? std::function<void()>(onRetry) : nullptr, onDelete);
    }
    case Body::drawing:
        return new JournalDrawingView(entry.sourceUrl.value_or(QString()), m_deps.documents);
    case Body::summary: {
        auto *panel = new JournalSummaryPanel(store(), entry, journalEntryHasAudio(entry), m_deps.summary);
        panel->setObjectName(QStringLiteral("journal-summary-") + entry.id);
        m_summary = panel;
        return panel;
    }
    case Body::tabs:
        return tabsFor(entry);
    }
    // Reached only by a value outside the enum; it keeps the result non-null, which build() relies
    // on when it sets the parent.
    return new JournalNotFoundView;
}

// Serves both the first making of the references page and its later updates, so the two cannot
// drift apart.
JournalReferencesView::Inputs JournalEntryDetailScreen::referenceInputs(const JournalEntry &entry) const
{
    const JournalReferenceSet set = JournalReferenceSet::forEntry(entry.content, entry.references);
    JournalReferencesView::Inputs inputs;
    inputs.references = set.items;
    inputs.main = set.main;
    // The entry itself is passed along only when it has audio; otherwise the field stays unset.
    if (journalEntryHasAudio(entry)) {
        inputs.entry = entry;
    }
    inputs.citations = JournalCitation::listFromEnvelope(entry.references);
    inputs.words = JournalLexeme::listFromEnvelope(entry.references);
    inputs.topics = JournalTopic::listFromEnvelope(entry.references);
    return inputs;
}

// The pages are summary, transcript, references and quiz, in that order. Each builder notes its
// page in a QPointer, which is how updateTabs() reaches the pages that exist and passes over those
// not yet made.
QWidget *JournalEntryDetailScreen::tabsFor(const JournalEntry &entry)
{
    const QPointer<JournalEntryDetailScreen> self(this);
    // Each page is made from the entry as it is when the page is first shown.
    const auto current = [self, entry] { return self && self->m_shown ? *self->m_shown : entry; };
    QList<PageView::PageBuilder> pages;
    pages.append([self, current]() -> QWidget * {
        const JournalEntry now = current();
        auto *panel = new JournalSummaryPanel(self->store(), now, journalEntryHasAudio(now), self->m_deps.summary);
        panel->setObjectName(QStringLiteral("journal-summary-") + now.id);
        self->m_summary = panel;
        return panel;
    });
    pages.append([self, current]() -> QWidget * {
        auto *view = new JournalTranscriptView(current(), self->m_deps.transcript);
        self->m_transcript = view;
        return view;
    });
    pages.append([self, current]() -> QWidget * {
        auto *view = new JournalReferencesView(self->referenceInputs(current()), self->m_deps.launchers);
        self->m_references = view;
        return view;
    });
    pages.append([self, current]() -> QWidget * {
        auto *view = new JournalQuizView(self->store(), current(), self->m_deps.ingest);
        view->setObjectName(journalQuizPlayerKey(current().id));
        self->m_quiz = view;
        return view;
    });
    m_tabs = new JournalRecordingTabs(std::move(pages), m_deps.ticker);
    return m_tabs;
}

// Expects m_shown to be the previous entry still. A page not yet made is skipped: if a transcript
// arrives while only the summary has been opened, the transcript page later reads it from m_shown.
void JournalEntryDetailScreen::updateTabs(const JournalEntry &entry)
{
    if (m_summary) {
        m_summary->setEntry(entry);
    }
    // Compared first, so that a mere change of title leaves the transcript view untouched.
    if (m_transcript && (m_shown->transcript != entry.transcript || m_shown->timedTranscript != entry.timedTranscript)) {
        m_transcript->setEntry(entry);
    }
    // The content counts too, because the reference set is drawn from it as well as from the
    // stored references.
    if (m_references && (m_shown->references != entry.references || m_shown->content != entry.content)) {
        m_references->setInputs(referenceInputs(entry));
    }
    if (m_quiz) {
        m_quiz->setEntry(entry);
    }
}

void JournalEntryDetailScreen::_unlock()
{
    const QPointer<JournalEntryDetailScreen> self(this);
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine, while captures would end with the lambda when _unlock() returns.
    const auto run = [](QPointer<JournalEntryDetailScreen> self, JournalEntryActionDeps deps) -> Task<> {
        auto asking = journalEntryAuthGate(std::move(deps));
        const bool allowed = co_await asking;
        if (!allowed || !self) {
            co_return;
        }
        self->m_unlocked = true;
        // Called directly, since the unlock changes only this page and no store signal would
        // follow to ask for a build.
        self->build();
    };
    fireAndForget(run(self, m_deps.actions), QStringLiteral("[JournalEntryDetailScreen] unlock"));
}

// Leaves the page only after a confirmed delete. The entry is passed to the coroutine by value
// because the body that supplied it can be replaced while the question is open.
void JournalEntryDetailScreen::_delete(const JournalEntry &entry)
{
    const auto run = [](QPointer<JournalEntryDetailScreen> self, JournalEntry entry) -> Task<> {
        auto asking = confirmDeleteJournalEntry(QPointer<QWidget>(self.data()), self->store(), entry);
        const bool removed = co_await asking;
        if (!removed || !self) {
            co_return;
        }
        // A supplied pop takes the place of the navigator; with neither, the page stays where it
        // is.
        if (self->m_deps.pop) {
            self->m_deps.pop();
        } else if (Navigator *navigator = Navigator::of(self)) {
            navigator->maybePop();
        }
    };
    fireAndForget(run(QPointer<JournalEntryDetailScreen>(this), entry), QStringLiteral("[JournalEntryDetailScreen] delete"));
}

// A route without "entryId" gives an empty id and so the not-found view.
void registerJournalEntryDetailScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("JournalEntryDetailScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *argument = match.argument(QStringLiteral("entryId"));
        return new JournalEntryDetailScreen(argument ? argument->value.toString() : QString());
    });
}
