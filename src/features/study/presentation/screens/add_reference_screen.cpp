/*
 * Runs the add-reference screen: it reads the route, resolves source and target passages, and
 * saves the link between them. The widget owns a state object, which owns the answers and builds
 * either the desktop or the narrow layout. Layouts call the state's methods; these change fields
 * and call markNeedsBuild(), which queues one refresh. Anything that waits runs in a free
 * coroutine holding a QPointer to the state and must check alive() after a wait before touching
 * it. The source has to be known before a target is set, because a target is checked against it.
 */
#include "features/study/presentation/screens/add_reference_screen.h"

#include "features/study/application/cross_reference_resolver.h"
#include "features/study/application/reference_type_suggestion_service.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "features/study/presentation/screens/add_reference_desktop_layout.h"
#include "features/study/presentation/screens/add_reference_dialogs.h"
#include "features/study/presentation/screens/add_reference_narrow_layout.h"
#include "features/study/presentation/screens/add_reference_screen_state.h"
#include "features/study/presentation/screens/add_reference_type_pickers.h"
#include "features/study/presentation/screens/diagram_screen.h"
#include "features/study/presentation/screens/passage_picker_sheet.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "features/study/presentation/widgets/reference_topic_suggestions.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "services/bible/ai_safe_bible_text.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedLayout>

#include <cmath>

namespace {

// A missing, null or empty argument all mean "not given", so callers need to test only the
// optional.
std::optional<QString> addReferenceTextArgument(const RouteMatch &match, const QString &name)
{
    const RouteArgument *argument = match.argument(name);
    if (!argument || argument->value.isNull()) {
        return std::nullopt;
    }
    const QString value = argument->value.toString();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// Absent and null become no value, which keeps a verse that wasn't given distinct from the number
// 0.
std::optional<int> addReferenceIntArgument(const RouteMatch &match, const QString &name)
{
    const RouteArgument *argument = match.argument(name);
    if (!argument || argument->value.isNull()) {
        return std::nullopt;
    }
    return argument->value.toInt();
}

// The text of a passage sent to the AI: its own when it may go, else its verses in a
// translation that may.
Task<QString> addReferenceAiText(BiblePassage passage, const BibleTextSource *text, BibleJsonService *json)
{
    // If the book's name can't be resolved to an id, the name itself is passed on. The passage is
    // taken by value, as the coroutine may resume after the caller's copy is gone; `text` and
    // `json` are plain pointers and must outlive it.
    const QString bookId = resolveCrossRefBookId(passage.reference.book, text).value_or(passage.reference.book);
    auto reading = AiSafeBibleText::textForReference(bookId, passage.reference.chapter, passage.text, passage.translationId,
        passage.reference.verseEnd, passage.reference.verseStart, json);
    co_return co_await reading;
}

} // namespace

AddReferenceArgs AddReferenceArgs::fromRoute(const RouteMatch &match)
{
    // Only reads the arguments. Whether they make up a complete range is decided in
    // addReferencePrefill(), and a passageId takes precedence over the from... values there.
    AddReferenceArgs args;
    args.passageId = addReferenceTextArgument(match, QStringLiteral("passageId"));
    args.fromBook = addReferenceTextArgument(match, QStringLiteral("fromBook"));
    args.fromChapter = addReferenceIntArgument(match, QStringLiteral("fromChapter"));
    args.fromVerse = addReferenceIntArgument(match, QStringLiteral("fromVerse"));
    args.fromVerseEnd = addReferenceIntArgument(match, QStringLiteral("fromVerseEnd"));
    args.toBook = addReferenceTextArgument(match, QStringLiteral("toBook"));
    args.toChapter = addReferenceIntArgument(match, QStringLiteral("toChapter"));
    args.toVerseStart = addReferenceIntArgument(match, QStringLiteral("toVerseStart"));
    args.toVerseEnd = addReferenceIntArgument(match, QStringLiteral("toVerseEnd"));
    return args;
}

// --- screen ----------------------------------------------------------------------------

AddReferenceScreen::AddReferenceScreen(AddReferenceArgs args, AddReferenceScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddReferenceScreen"));
    // build() casts the screen's layout back to QStackedLayout, so this must remain the screen's
    // own layout. StackOne shows just the current one of the two layouts.
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackOne);
    m_state = std::make_unique<AddReferenceScreenState>(*this, std::move(args), std::move(deps));
}

AddReferenceScreen::~AddReferenceScreen()
{
    // The layouts call into the state: they go first.
    m_state->dispose();
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
}

void AddReferenceScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

void AddReferenceScreen::resizeEvent(QResizeEvent *)
{
    // Only crossing the desktop width matters here; other size changes are left to the layouts.
    // Building directly rather than queueing puts the right layout in place during the same
    // resize.
    if (useDesktopShell(this) != m_state->usesDesktopLayout()) {
        m_state->buildNow();
    }
}

void AddReferenceScreen::showEvent(QShowEvent *)
{
    // Builds before the first paint instead of leaving the screen blank until the queued build
    // runs. The width is compared again because it may have changed while the screen was hidden.
    if (m_state->needsBuild() || useDesktopShell(this) != m_state->usesDesktopLayout()) {
        m_state->buildNow();
    }
}

void registerStudyScreens(ScreenFactory &screens)
{
    // Routes supply no dependencies, so screens opened this way use the app's shared stores and
    // text source.
    screens.registerScreen(QStringLiteral("AddReferenceScreen"),
        [](const RouteMatch &match, AppRouter &) -> QWidget * { return new AddReferenceScreen(AddReferenceArgs::fromRoute(match)); });
    registerStudiesScreen(screens);
    registerAddNoteScreen(screens);
    registerDiagramScreen(screens);
}

// --- state -----------------------------------------------------------------------------

Task<> addReferencePrefill(QPointer<AddReferenceScreenState> state)
{
    // The arguments are copied because the state may be destroyed during the waits below. The
    // source is settled first: setTarget() checks the target against m_sourceId.
    const AddReferenceArgs args = state->m_args;
    BibleStudyStore *store = &state->store();
    const QString translation = state->translationId();
    BibleTextSource *text = state->m_deps.text;
    // A passageId already names the source, so the range is used only without one. A missing end
    // verse means a single verse: chapter 3, verse 16 without an end becomes the range 16 to 16.
    if (!args.passageId && args.fromBook && args.fromChapter && args.fromVerse) {
        std::optional<QString> source;
        try {
            auto ensuring = store->ensurePassageForRange(
                *args.fromBook, *args.fromChapter, *args.fromVerse, args.fromVerseEnd.value_or(*args.fromVerse), translation, text);
            source = co_await ensuring;
        } catch (const std::exception &error) {
            // A failure is only logged; the screen stays usable without a source, and save() will
            // say that none is selected.
            debugPrint(QStringLiteral("[AddReference] source range failed: %1").arg(errorMessage(error)));
        }
        // The user may have left during the wait, so nothing of the state may be read before this
        // test.
        if (!AddReferenceScreenState::alive(state)) {
            co_return;
        }
        state->m_sourceId = source;
        state->markNeedsBuild();
    }
    // Here the end verse is required too; an incomplete target range is ignored.
    if (args.toBook && args.toChapter && args.toVerseStart && args.toVerseEnd) {
        std::optional<QString> target;
        try {
            auto ensuring
                = store->ensurePassageForRange(*args.toBook, *args.toChapter, *args.toVerseStart, *args.toVerseEnd, translation, text);
            target = co_await ensuring;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AddReference] target range failed: %1").arg(errorMessage(error)));
        }
        if (!AddReferenceScreenState::alive(state)) {
            co_return;
        }
        // Goes through setTarget() and not the field, so a target from the route can be refused
        // like one picked by hand.
        state->setTarget(target);
    }
    // Set after failures as well: it says that the prefill is over, not that it found anything.
    state->m_prefillSettled = true;
    state->markNeedsBuild();
}

Task<> addReferencePickTarget(QPointer<AddReferenceScreenState> state)
{
    BibleStudyStore &store = state->store();
    std::optional<QString> picked;
    if (state->m_deps.pickTarget) {
        auto picking = state->m_deps.pickTarget(&state->m_screen, store);
        picked = co_await picking;
    } else {
        NewNotePassagePickerOptions options;
        options.deps.text = state->m_deps.text;
        options.deps.ticker = state->m_deps.ticker;
        auto picking = showNewNotePassagePicker(&state->m_screen, &store, options);
        picked = co_await picking;
    }
    // Closing the picker without a choice gives no value, and the target chosen earlier stays.
    if (picked && AddReferenceScreenState::alive(state)) {
        state->setTarget(picked);
    }
}

Task<> addReferenceSelectXref(QPointer<AddReferenceScreenState> state, CrossReference xref)
{
    BibleStudyStore &store = state->store();
    std::optional<QString> target;
    try {
        // References link stored passages by id, so the suggested verses must first have a passage
        // in the store. If that fails the present target is kept.
        auto ensuring = store.ensurePassageForRange(
            xref.targetBook, xref.targetChapter, xref.targetVerseStart, xref.targetVerseEnd, state->translationId(), state->m_deps.text);
        target = co_await ensuring;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AddReference] cross reference target failed: %1").arg(errorMessage(error)));
    }
    if (target && AddReferenceScreenState::alive(state)) {
        state->setTarget(target);
    }
}

Task<> addReferenceSuggestType(QPointer<AddReferenceScreenState> state, BiblePassage source, BiblePassage target)
{
    ReferenceTypeSuggestionService &service
        = state->m_deps.typeSuggestions ? *state->m_deps.typeSuggestions : ReferenceTypeSuggestionService::instance();
    const BibleTextSource *text = state->m_deps.text;
    BibleJsonService *json = state->m_deps.json;
    auto readingSource = addReferenceAiText(source, text, json);
    const QString sourceText = co_await readingSource;
    auto readingTarget = addReferenceAiText(target, text, json);
    const QString targetText = co_await readingTarget;
    if (!AddReferenceScreenState::alive(state)) {
        co_return;
    }
    std::optional<ReferenceTypeSuggestion> suggestion;
    // The exception is kept for later so that success and failure share the alive() test below
    // before either touches the state.
    std::exception_ptr failure;
    try {
        auto asking = service.suggest(formatReference(source), sourceText, formatReference(target), targetText);
        suggestion = co_await asking;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!AddReferenceScreenState::alive(state)) {
        co_return;
    }
    state->m_suggesting = false;
    if (suggestion) {
        const TypeSuggestionOutcome outcome = typeSuggestionOutcome(*suggestion, state->m_targetId);
        if (outcome.note) {
            // The field is set before the signal, so a note field that reports its new text back
            // writes the same value again.
            state->m_note = *outcome.note;
            Q_EMIT state->noteReplaced(state->m_note);
        }
        // The outcome may leave out a note or a type; whatever it leaves out keeps the user's own
        // value.
        if (outcome.type) {
            state->m_type = *outcome.type;
        }
        state->m_hint = outcome.hint;
    } else {
        debugPrint(QStringLiteral("[AddReference] type suggestion failed: %1").arg(errorMessage(failure)));
        state->m_hint = typeSuggestionFailure(failure, state->m_targetId);
    }
    state->markNeedsBuild();
}

Task<> addReferenceSave(QPointer<AddReferenceScreenState> state)
{
    QWidget *context = &state->m_screen;
    // The check mark can call this with nothing chosen, so both ids are tested here. The dialogs
    // aren't waited for: the save ends and the form stays open.
    if (!state->m_targetId) {
        fireAndForget(
            showReferenceErrorDialog(context, QStringLiteral("Please select a passage to reference")), QStringLiteral("[AddReference]"));
        co_return;
    }
    if (!state->m_sourceId) {
        fireAndForget(showReferenceErrorDialog(context, QStringLiteral("No source passage selected")), QStringLiteral("[AddReference]"));
        co_return;
    }
    // Ids, passages and type are copied before the first wait, so the prompt and the analysis
    // describe the link that was saved even if the form changes meanwhile.
    const QString sourceId = *state->m_sourceId;
    const QString targetId = *state->m_targetId;
    // A link may have appeared since the target was chosen.
    if (state->refuseTarget(targetId)) {
        co_return;
    }
    BibleStudyStore &store = state->store();
    const std::optional<BiblePassage> source = store.getPassageById(sourceId);
    const std::optional<BiblePassage> target = store.getPassageById(targetId);
    const QString translation = state->translationId();
    const ReferenceType type = state->m_type;
    try {
        auto adding = store.addReference(sourceId, targetId, type, referenceNoteToSave(state->m_note));
        co_await adding;
    } catch (const std::exception &error) {
        // The link stays in memory and goes out with the next save.
        debugPrint(QStringLiteral("[AddReference] save failed: %1").arg(errorMessage(error)));
    }
    if (!AddReferenceScreenState::alive(state)) {
        co_return;
    }
    // Both passages are needed to word the question. If either isn't stored, the prompt is skipped
    // and the screen just closes.
    if (source && target) {
        auto prompting = promptAnalyzeReference(context, formatReference(*target), formatReference(*source), state->m_deps.ticker);
        const bool analyze = co_await prompting;
        if (!AddReferenceScreenState::alive(state)) {
            co_return;
        }
        if (analyze) {
            const ReferenceWeightArgs args = referenceWeightArgs(type, *source, *target, translation, state->m_deps.text);
            // The analysis is waited for, so the screen beneath it closes only after the analysis
            // is done.
            if (state->m_deps.openAnalysis) {
                auto opening = state->m_deps.openAnalysis(context, args);
                co_await opening;
            } else {
                auto opening = showReferenceWeightSheet(context, args);
                co_await opening;
            }
            if (!AddReferenceScreenState::alive(state)) {
                co_return;
            }
        }
    }
    // Reached for "Not now", after an analysis and after a failed save alike; only the early
    // returns leave the form open.
    state->close();
}

Task<> addReferencePickType(QPointer<AddReferenceScreenState> state, bool desktop)
{
    QWidget *context = &state->m_screen;
    const ReferenceType current = state->m_type;
    std::optional<ReferenceType> picked;
    // The two layouts differ only in how the list is presented. Either way, dismissing it gives no
    // value and the current type stays.
    if (desktop) {
        auto picking = openReferenceTypeDialog(context, current);
        picked = co_await picking;
    } else {
        auto picking = openReferenceTypeSheet(context, current);
        picked = co_await picking;
    }
    if (picked && AddReferenceScreenState::alive(state)) {
        state->setType(*picked);
    }
}

// m_sourceId is read from m_args, not from `args`, which has already been moved from. Members are
// initialised in the order of their declaration, so m_args must be declared before m_sourceId.
AddReferenceScreenState::AddReferenceScreenState(AddReferenceScreen &screen, AddReferenceArgs args, AddReferenceScreenDeps deps)
    : m_screen(screen)
    , m_args(std::move(args))
    , m_deps(std::move(deps))
    , m_sourceId(m_args.passageId)
{
    if (!m_deps.text) {
        m_deps.text = &BibleTextSource::app();
    }
    // Any change in the store asks for a refresh; several changes in one turn of the event loop
    // end in a single build.
    connect(&store(), &BibleStudyStore::changed, this, &AddReferenceScreenState::markNeedsBuild);
    // Looser than the conditions in addReferencePrefill(): a book alone starts the prefill, which
    // then skips the incomplete range and still marks itself settled.
    const bool fromRange = !m_args.passageId && m_args.fromBook;
    if (fromRange || m_args.toBook) {
        m_prefillSettled = false;
        // Once the screen stands on its route, where a refusal's dialog can show.
        QMetaObject::invokeMethod(
            this,
            [this] {
                fireAndForget(addReferencePrefill(QPointer<AddReferenceScreenState>(this)), QStringLiteral("[AddReference] prefill"));
            },
            Qt::QueuedConnection);
    }
    markNeedsBuild();
}

AddReferenceScreenState::~AddReferenceScreenState() = default;

void AddReferenceScreenState::dispose()
{
    // With m_closed set, builds that are queued or requested from now on do nothing. The layouts
    // are forgotten here, as the screen is about to delete them.
    m_closed = true;
    m_narrow = nullptr;
    m_desktopLayout = nullptr;
}

BibleStudyStore &AddReferenceScreenState::store() const
{
    return m_deps.store ? *m_deps.store : AppStores::instance().study();
}

TranslationStore &AddReferenceScreenState::translations() const
{
    return m_deps.translations ? *m_deps.translations : AppStores::instance().translations();
}

QString AddReferenceScreenState::translationId() const
{
    return translations().translationId();
}

std::optional<TypeHint> AddReferenceScreenState::shownHint() const
{
    // A hint belongs to the target it was made for. Choosing another target hides it without
    // having to clear it.
    if (m_hint && m_hint->shownFor(m_targetId)) {
        return m_hint;
    }
    return std::nullopt;
}

std::optional<BiblePassage> AddReferenceScreenState::sourcePassage() const
{
    // Looked up on each call, so the result follows the store. No value can mean either no id or
    // an id the store doesn't hold.
    return m_sourceId ? store().getPassageById(*m_sourceId) : std::nullopt;
}

std::optional<BiblePassage> AddReferenceScreenState::targetPassage() const
{
    return m_targetId ? store().getPassageById(*m_targetId) : std::nullopt;
}

void AddReferenceScreenState::setTarget(const std::optional<QString> &passageId)
{
    // A refused passage leaves the previous target in place. No value skips the check and clears
    // the target.
    if (passageId && refuseTarget(*passageId)) {
        return;
    }
    m_targetId = passageId;
    markNeedsBuild();
}

bool AddReferenceScreenState::refuseTarget(const QString &candidateId)
{
    // True means the candidate was turned down and its dialog is already on its way, so the caller
    // has only to stop. setTarget() and addReferenceSave() both rely on this.
    const std::optional<AddReferenceRefusal> refusal = refuseReferenceTarget(store(), m_sourceId, candidateId);
    if (!refusal) {
        return false;
    }
    fireAndForget(showReferenceErrorDialog(&m_screen, refusal->message, refusal->title), QStringLiteral("[AddReference]"));
    return true;
}

void AddReferenceScreenState::clearTarget()
{
    // Only the target goes; the type, the note and the open details are kept for the next one.
    m_targetId.reset();
    markNeedsBuild();
}

void AddReferenceScreenState::pickTargetPassage()
{
    fireAndForget(addReferencePickTarget(QPointer<AddReferenceScreenState>(this)), QStringLiteral("[AddReference] picker"));
}

void AddReferenceScreenState::selectTargetFromXref(const CrossReference &xref)
{
    fireAndForget(addReferenceSelectXref(QPointer<AddReferenceScreenState>(this), xref), QStringLiteral("[AddReference] cross reference"));
}

void AddReferenceScreenState::suggestReferenceType()
{
    const std::optional<BiblePassage> source = sourcePassage();
    const std::optional<BiblePassage> target = targetPassage();
    // m_suggesting lets just one request run at a time, so further taps while it waits do nothing.
    if (!source || !target || m_suggesting) {
        return;
    }
    // Set before the coroutine starts, so the build queued here shows the button as busy and the
    // old hint gone. The passages are handed over as copies, and later changes in the store don't
    // affect the request.
    m_suggesting = true;
    m_hint.reset();
    markNeedsBuild();
    fireAndForget(
        addReferenceSuggestType(QPointer<AddReferenceScreenState>(this), *source, *target), QStringLiteral("[AddReference] suggest"));
}

void AddReferenceScreenState::save()
{
    fireAndForget(addReferenceSave(QPointer<AddReferenceScreenState>(this)), QStringLiteral("[AddReference] save"));
}

void AddReferenceScreenState::openTypePicker()
{
    fireAndForget(addReferencePickType(QPointer<AddReferenceScreenState>(this), false), QStringLiteral("[AddReference] type"));
}

void AddReferenceScreenState::openDesktopTypePicker()
{
    fireAndForget(addReferencePickType(QPointer<AddReferenceScreenState>(this), true), QStringLiteral("[AddReference] type"));
}

void AddReferenceScreenState::openTargetTopics()
{
    if (!m_targetId) {
        return;
    }
    if (m_deps.openTopics) {
        fireAndForget(m_deps.openTopics(&m_screen, *m_targetId, store()), QStringLiteral("[AddReference] topics"));
        return;
    }
    fireAndForget(openPassageTopicPicker(&m_screen, *m_targetId, store()), QStringLiteral("[AddReference] topics"));
}

void AddReferenceScreenState::toggleDetails()
{
    m_detailsOpen = !m_detailsOpen;
    markNeedsBuild();
}

void AddReferenceScreenState::setType(ReferenceType type)
{
    m_type = type;
    markNeedsBuild();
}

void AddReferenceScreenState::setNoteText(const QString &text)
{
    // No build is requested: the text came from the field, which already shows it, and a refresh
    // for each keystroke would serve nothing.
    m_note = text;
}

void AddReferenceScreenState::close()
{
    // A second call must not pop again, or it would take away the route beneath this screen. Once
    // set, the flag also stops further builds.
    if (m_closed) {
        return;
    }
    m_closed = true;
    // On the next turn: a dialog that answered the step before is still leaving the stack
    // while its answer is handed on.
    QMetaObject::invokeMethod(
        &m_screen,
        [screen = &m_screen] {
            // The screen may stand on a Route or directly on the router, so the router is popped
            // only when no Route was. The screen is the call's context object: if it is destroyed
            // first, Qt drops the call.
            if (Route::popCurrentOf(screen)) {
                return;
            }
            if (AppRouter *router = routerOf(screen)) {
                router->pop();
            }
        },
        Qt::QueuedConnection);
}

QPlainTextEdit *AddReferenceScreenState::makeNoteEdit(int lines, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("AddReferenceNote"));
    edit->setPlaceholderText(QStringLiteral("Add context about this reference..."));
    edit->setFont(fontPx(14));
    // Filled before textChanged is connected, so the first text isn't reported back as an edit.
    edit->setPlainText(m_note);
    // The lines, the field's padding and border, and the document's margins.
    edit->setFixedHeight(int(std::ceil(QFontMetricsF(edit->font()).lineSpacing() * lines + 26)));
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { setNoteText(edit->toPlainText()); });
    // Connected with the field as context, so the link ends when the field is destroyed. Equal
    // text is skipped, since setPlainText() would reset the cursor and the undo history.
    connect(this, &AddReferenceScreenState::noteReplaced, edit, [edit](const QString &text) {
        if (edit->toPlainText() != text) {
            edit->setPlainText(text);
        }
    });
    return edit;
}

SuggestedCrossReferences *AddReferenceScreenState::makeSourceSuggestions(QWidget *parent)
{
    CrossReferenceViewDeps deps;
    deps.store = &store();
    deps.service = m_deps.crossReferences;
    deps.text = m_deps.text;
    deps.translations = &translations();
    deps.ticker = m_deps.ticker;
    // The list is given the ids of this moment. The layout that keeps it has to pass on later
    // changes, as the narrow one does in updateSource().
    return new SuggestedCrossReferences(
        m_sourceId.value_or(QString()), m_targetId, [this](const CrossReference &xref) { selectTargetFromXref(xref); }, deps, parent);
}

ReferenceTopicSuggestions *AddReferenceScreenState::makeTargetTopicSuggestions(const BiblePassage &target, QWidget *parent)
{
    ReferenceTopicSuggestionsDeps deps;
    deps.store = &store();
    deps.service = m_deps.topicSuggestions;
    deps.text = m_deps.text;
    deps.json = m_deps.json;
    deps.ticker = m_deps.ticker;
    return new ReferenceTopicSuggestions(target.id, formatReference(target), target, deps, parent);
}

void AddReferenceScreenState::markNeedsBuild()
{
    // Gathers requests: the prefill calls this through setTarget() and again when it settles, yet
    // one build follows. The build is queued, so callers may go on changing fields after the call.
    if (m_buildPending || m_closed) {
        return;
    }
    m_buildPending = true;
    QMetaObject::invokeMethod(
        this, [this] { buildNow(); }, Qt::QueuedConnection);
}

void AddReferenceScreenState::buildNow()
{
    if (m_closed) {
        return;
    }
    // Cleared here too because resize and show events call this directly. A build queued earlier
    // still runs afterwards and merely refreshes once more.
    m_buildPending = false;
    build();
}

void AddReferenceScreenState::build()
{
    m_buildPending = false;
    // Recorded before either layout is touched, since resizeEvent() and showEvent() compare the
    // width with the layout last built.
    m_desktop = useDesktopShell(&m_screen);
    auto *stack = static_cast<QStackedLayout *>(m_screen.layout());
    if (m_desktop) {
        // Each layout is made the first time its width is met and then kept. Only the one in use
        // is refreshed, so the other catches up when the width changes back.
        if (!m_desktopLayout) {
            m_desktopLayout = new AddReferenceDesktopLayout(*this, &m_screen);
            stack->addWidget(m_desktopLayout);
        }
        m_desktopLayout->refresh();
        stack->setCurrentWidget(m_desktopLayout);
    } else {
        if (!m_narrow) {
            m_narrow = new AddReferenceNarrowLayout(*this, &m_screen);
            stack->addWidget(m_narrow);
        }
        // Refreshed before it becomes current, so a layout returning after a width change doesn't
        // first show old values.
        m_narrow->refresh();
        stack->setCurrentWidget(m_narrow);
    }
}
