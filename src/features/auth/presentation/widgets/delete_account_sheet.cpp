/*
 * Shows the sheet on which a user deletes their account, and drives the work behind it. show()
 * builds an AccountDeletionFlow from coroutines that hold the stores through QPointers, then hands
 * the sheet to SheetHost. A click on the delete button reaches _onDelete(), which checks the typed
 * word, raises the busy flag and starts runDeletion(). That coroutine verifies the identity, runs
 * the flow only if this succeeded, and ends on the welcome route. The sheet may close while it is
 * suspended, so it touches the widgets through a guarded pointer, and shares ownership of the
 * flow.
 */
#include "features/auth/presentation/widgets/delete_account_sheet.h"

#include "config/build_config.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/widgets/account_views.h"
#include "services/downloads/local_library_wiper.h"
#include "services/library/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/letter_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/literal_button_text.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

// Keeps the alpha channel, which the plain "#RRGGBB" form would drop: opaque white becomes
// "#ffffffff". Qt style sheets read the eight-digit form as alpha first.
QString deleteSheetCss(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

// The label has no parent yet; the layout it is added to gives it one, and with it an owner.
QLabel *deleteSheetLabel(const QString &text, const QFont &font, Color color)
{
    auto *label = new QLabel(text);
    // Error messages pass through here too. With the default auto-detection Qt could take a
    // message holding tags for rich text; this way the characters show as they are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(deleteSheetCss(color)));
    return label;
}

// One string serves as object name and placeholder, so rewording the prompt also changes the name
// the field can be found by.
QLineEdit *deleteSheetField(const QString &label)
{
    auto *field = new QLineEdit;
    field->setObjectName(label);
    field->setPlaceholderText(label);
    field->setFont(fontPx(15));
    field->setMinimumHeight(48);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 12px; padding: 0 "
                       "14px; }")
            .arg(deleteSheetCss(AppColors::text()), deleteSheetCss(AppColors::surface()), deleteSheetCss(AppColors::border())));
    return field;
}

// Each operation a free coroutine over what it needs, so nothing dies under it.
Task<AuthMessage> deletionVerifyPassword(QPointer<AuthStore> auth, QString password)
{
    // An AuthMessage with a value means failure and an empty one success, here and in the other
    // operations. The store, the user and the address are each tested before the next is
    // dereferenced.
    if (!auth || !auth->user() || !auth->user()->email || auth->user()->email->isEmpty()) {
        co_return QStringLiteral("no email");
    }
    auto task = auth->signIn(*auth->user()->email, std::move(password));
    const AuthResult result = co_await task;
    // A failed result without an error text still has to yield a message, since an empty one would
    // be read as success and let the deletion go on.
    co_return result.isSuccess() ? AuthMessage() : AuthMessage(result.error.value_or(QStringLiteral("sign-in failed")));
}

Task<AuthMessage> deletionReauthenticate(QPointer<AuthStore> auth)
{
    // A store that is already gone is reported as a failure, so the identity never counts as
    // confirmed without having been asked for.
    if (!auth) {
        co_return QStringLiteral("Re-authentication timed out. Please try again.");
    }
    auto task = auth->reauthenticate();
    co_return co_await task;
}

Task<AuthMessage> deletionDeleteAccount(QPointer<AuthStore> auth)
{
    if (!auth) {
        co_return QStringLiteral("Could not delete your account: the account store is gone");
    }
    auto task = auth->deleteAccount();
    co_return co_await task;
}

// Order matters: the wipe has to finish before the study store reloads, or the reload could read
// what is about to be removed. The pointers are tested after the wait, not before it, because
// either object may be destroyed while the wipe is pending.
Task<> deletionWipeLibrary(QPointer<LibraryBulkInstallController> bulk, QPointer<BibleStudyStore> study)
{
    auto wipe = LocalLibraryWiper::wipeAll();
    co_await wipe;
    if (bulk) {
        bulk->reset();
    }
    ViewFactory<LetterNarrationResetAction>::make();
    if (study) {
        // A failed reload is only logged, so it doesn't turn a finished wipe into a failed one. An
        // exception from the wipe itself is not caught here and reaches whoever awaits this task.
        try {
            auto reload = study->reloadCommentariesFromStorage();
            co_await reload;
        } catch (const std::exception &e) {
            debugPrint(QStringLiteral("[DeleteAccountSheet] commentary reload failed: %1").arg(QString::fromUtf8(e.what())));
        }
    }
}

Task<> deletionResetOnboarding(QPointer<OnboardingStore> onboarding)
{
    if (onboarding) {
        onboarding->reset();
    }
    // There is nothing to await; the co_return is what makes this function a coroutine and gives
    // it the Task the flow expects.
    co_return;
}

} // namespace

// ---- DeleteAccountSheetHeader ----

DeleteAccountSheetHeader::DeleteAccountSheetHeader(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *title = deleteSheetLabel(QStringLiteral("Delete your account?"), fontPx(20, QFont::Bold), AppColors::text());
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    // The arg() call binds to the second literal alone, before the two are joined. A place marker
    // put into the first literal would therefore stay unfilled.
    const QString body = QStringLiteral("This action is permanent and cannot be undone.\n\n"
                                        "Your account and all associated data — including devotional progress, studies, notes, "
                                        "references, and saved preferences — will be permanently removed from our systems.\n\n")
        + QStringLiteral("To ask for the complete deletion of any personal data that remains, write to %1.")
              .arg(BuildConfig::privacyEmail());
    column->addWidget(deleteSheetLabel(body, fontPx(13), AppColors::textSecondary()));
}

// ---- DeleteAccountSheetFields ----

DeleteAccountSheetFields::DeleteAccountSheetFields(const AccountDeletionFlow &flow, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_confirm = deleteSheetField(QStringLiteral("Type DELETE to confirm"));
    // Shown upper-cased as typed; the check trims and upper-cases again.
    connect(m_confirm, &QLineEdit::textEdited, m_confirm, [this](const QString &text) {
        // setText() moves the cursor to the end, so the position is saved and put back. With
        // "DLETE" and an "e" typed after the D, the cursor stands at 2, would jump to 6, and
        // returns to 2. The handler doesn't trigger itself, because textEdited is emitted for the
        // user's edits and not for setText().
        const int cursor = m_confirm->cursorPosition();
        m_confirm->setText(text.toUpper());
        m_confirm->setCursorPosition(cursor);
    });
    m_confirm->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    column->addWidget(m_confirm);
    // Exactly one of the password field and the hint is created; the other pointer stays null, so
    // callers must test passwordField() before using it.
    if (flow.usesPassword()) {
        m_password = deleteSheetField(QStringLiteral("Your password"));
        m_password->setEchoMode(QLineEdit::Password);
        m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        column->addWidget(m_password);
    } else {
        QFont font = fontPx(12.5);
        m_hint = deleteSheetLabel(flow.secondFactorHint(), font, AppColors::textMuted());
        m_hint->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_hint);
    }
}

// ---- DeleteAccountSheet ----

std::shared_ptr<AccountDeletionFlow> DeleteAccountSheet::_buildFlow(const AuthScreenDeps &deps)
{
    AuthStore &auth = deps.authStore();
    OnboardingStore &onboarding = deps.onboardingStore();
    AppStores &stores = AppStores::instance();
    const QPointer<AuthStore> authRef(&auth);
    const QPointer<OnboardingStore> onboardingRef(&onboarding);
    const QPointer<LibraryBulkInstallController> bulk(&stores.libraryBulkInstall());
    const QPointer<BibleStudyStore> study(&stores.study());

    AccountDeletionFlow::Operations ops;
    // Each lambda only passes copies of its captures to a free function. Coroutine parameters live
    // in the coroutine's own frame, so a suspended task doesn't depend on the lambda still
    // existing; a lambda that was itself the coroutine would reach its captures through the
    // closure object.
    ops.verifyPassword = [authRef](QString password) { return deletionVerifyPassword(authRef, std::move(password)); };
    ops.reauthenticate = [authRef] { return deletionReauthenticate(authRef); };
    ops.deleteAccount = [authRef] { return deletionDeleteAccount(authRef); };
    ops.wipeLocalLibrary = [bulk, study] { return deletionWipeLibrary(bulk, study); };
    ops.resetOnboarding = [onboardingRef] { return deletionResetOnboarding(onboardingRef); };
    return std::make_shared<AccountDeletionFlow>(auth.authProvider(), std::move(ops));
}

// The flow must not be null: the constructor already reads it for the fields and the button label.
DeleteAccountSheet::DeleteAccountSheet(std::shared_ptr<AccountDeletionFlow> flow, QPointer<AppRouter> router, QWidget *parent)
    : QWidget(parent)
    , m_flow(std::move(flow))
    , m_router(std::move(router))
{
    setObjectName(QStringLiteral("DeleteAccountSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so long texts wrap instead of running off
    // sideways, where no scroll bar would reach them.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    // The bottom takes the keyboard's inset too; a desktop has none.
    const int keyboardInset = 0;
    column->setContentsMargins(20, 12, 20, 20 + keyboardInset);
    column->setSpacing(0);
    column->addWidget(new DeleteAccountSheetHeader);
    column->addSpacing(18);
    m_fields = new DeleteAccountSheetFields(*m_flow);
    column->addWidget(m_fields);
    column->addSpacing(18);
    m_delete = new QPushButton(literalButtonText(m_flow->deleteLabel()));
    m_delete->setObjectName(QStringLiteral("DeleteAccountButton"));
    m_delete->setMinimumHeight(50);
    m_delete->setFont(fontPx(15, QFont::Bold));
    m_delete->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_delete);
    m_errorLabel = deleteSheetLabel(QString(), fontPx(12), AppColors::textSecondary());
    m_errorLabel->setObjectName(QStringLiteral("DeleteAccountError"));
    m_errorLabel->setAlignment(Qt::AlignHCenter);
    // Hidden until there is a message, so the empty label takes no room in the column.
    m_errorLabel->hide();
    column->addSpacing(10);
    column->addWidget(m_errorLabel);
    column->addStretch(1);
    scroll->setWidget(content);
    connect(m_delete, &QPushButton::clicked, this, [this] { _onDelete(); });
    // Comes last because it needs m_delete; it gives the button its first colours.
    refreshButton();
}

// A plain QWidget subclass paints no background of its own, so the whole area is filled here, in
// the colour show() also gives to the sheet's shape.
void DeleteAccountSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}

// Derives the button's enabled state, text, colour and ring from m_busy. Nothing watches that
// flag, so each change to it has to be followed by a call to this method.
void DeleteAccountSheet::refreshButton()
{
    QColor fill = QColor::fromRgba(kAccountDangerRgba);
    if (m_busy) {
        fill.setAlphaF(0.5);
    }
    m_delete->setEnabled(!m_busy);
    // The label is cleared while busy because the ring takes its place in the middle of the
    // button.
    m_delete->setText(m_busy ? QString() : literalButtonText(m_flow->deleteLabel()));
    m_delete->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 14px; }").arg(fill.name(QColor::HexArgb)));
    // The ring is created the first time the button turns busy and found again as its child later,
    // so repeated attempts don't stack up rings.
    auto *ring = m_delete->findChild<CircularProgress *>();
    if (m_busy && !ring) {
        ring = new CircularProgress(18, 2, m_delete);
        ring->setColor(Color::rgb(0xFFFFFF));
        ring->resize(18, 18);
    }
    if (ring) {
        // Centres the 18-pixel ring by hand, as no layout places it: in a button of 300 by 50 it
        // goes to (141, 16).
        ring->move((m_delete->width() - 18) / 2, (m_delete->height() - 18) / 2);
        ring->setVisible(m_busy);
    }
}

// Passing nullopt clears the message and hides the label. The button is left alone, so callers
// that also change m_busy call refreshButton() themselves.
void DeleteAccountSheet::setError(const std::optional<QString> &error)
{
    m_error = error;
    m_errorLabel->setText(error.value_or(QString()));
    m_errorLabel->setVisible(error.has_value());
    if (error) {
        // The sheet was sized before the message existed: scroll it into view once the
        // column has made room for it, or it would sit below the sheet's edge.
        QTimer::singleShot(0, this, [this] {
            // The message may have been cleared between the request and this turn of the event
            // loop. The timer is bound to the sheet, so it doesn't fire once the sheet is
            // destroyed.
            if (m_errorLabel->isVisible()) {
                m_scroll->ensureWidgetVisible(m_errorLabel, 0, 20);
            }
        });
    }
}

void DeleteAccountSheet::_onDelete()
{
    if (m_busy) {
        return;
    }
    // Checked before the busy flag is raised, so a wrong word leaves the button usable and starts
    // no coroutine.
    if (!AccountDeletionFlow::confirmationPasses(m_fields->confirmField()->text())) {
        setError(AccountDeletionFlow::kConfirmMessage);
        return;
    }
    // Raised before the coroutine starts, so a second call meets the guard above and can't begin
    // another deletion.
    m_busy = true;
    setError(std::nullopt);
    refreshButton();
    // A provider account has no password field; the flow then receives an empty string.
    const QString password = m_fields->passwordField() ? m_fields->passwordField()->text() : QString();
    fireAndForget(runDeletion(QPointer<DeleteAccountSheet>(this), m_flow, m_router, password));
}

// Static, with all it needs passed by value: closing the sheet neither cancels the deletion nor
// takes the flow away from it. Only the updates to the sheet are skipped then; the move to the
// welcome route still happens while the router exists.
Task<> DeleteAccountSheet::runDeletion(
    QPointer<DeleteAccountSheet> sheet, std::shared_ptr<AccountDeletionFlow> flow, QPointer<AppRouter> router, QString password)
{
    auto identity = flow->verifyIdentity(std::move(password));
    const AuthMessage identityError = co_await identity;
    if (identityError) {
        // A sheet closed meanwhile drops the message.
        if (sheet) {
            // Dropping the flag makes the button usable again, so the user can correct the
            // password and retry.
            sheet->m_busy = false;
            sheet->setError(identityError);
            sheet->refreshButton();
        }
        co_return;
    }
    // Reached only with a confirmed identity; nothing has been deleted up to this point.
    auto run = flow->run();
    const AuthMessage runError = co_await run;
    if (runError) {
        if (sheet) {
            sheet->m_busy = false;
            sheet->setError(runError);
            sheet->refreshButton();
        }
        co_return;
    }
    // Busy stays set: the sheet goes with the stack.
    if (router) {
        router->go(QStringLiteral("/welcome"));
    }
}

Task<> DeleteAccountSheet::show(QWidget *context, AuthScreenDeps deps)
{
    // A router given in the dependencies wins over the one found from the context widget.
    QPointer<AppRouter> router = deps.router ? QPointer<AppRouter>(deps.router) : QPointer<AppRouter>(routerOf(context));
    auto *sheet = new DeleteAccountSheet(_buildFlow(deps), router);
    SheetShape shape;
    shape.maxHeightFraction = 1.0;
    shape.radius = 20;
    shape.fill = AppColors::background();
    auto task = SheetHost::show<int>(context, sheet, SheetHost::defaultOptions(), shape);
    // Waits for the sheet to close, not for the deletion, which runs on its own once started.
    co_await task;
}
