/*
 * Builds a page that shows whether a session exists and offers the actions for that state. The
 * constructor lays out the scaffold and one column once; rebuild() then fills the column, and runs
 * again each time the auth store reports a change. The page keeps no copy of the sign-in state:
 * connected() asks the store, and the accessors read the widgets now shown. Restoring and signing
 * out are detached tasks that hold QPointers, because the page can be destroyed while they are
 * suspended.
 */
#include "features/letters/presentation/screens/drawer_sync_backup_screen.h"

#include "features/auth/application/auth_store.h"
#include "features/library/application/library_restore_prompt.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/raised_action_button.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A fixed width makes the values of all rows start at the same x, whatever the length of their
// labels.
constexpr int kSyncMetaLabelWidth = 90;

const QString kSyncLocalNote = QStringLiteral(
    "Notes, highlights and your library stay on this device. Create a free account to back them up and sync across devices \u2014 "
    "everything here comes with you.");

} // namespace

// The value takes all the width left by the label. Both are aligned to the top, so the label stays
// level with the first line of a value that is taller than it.
_SyncMetaRow::_SyncMetaRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SyncMetaRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_label = plainTextLabel(label, fontPx(14), AppColors::textMuted(), this);
    m_label->setFixedWidth(kSyncMetaLabelWidth);
    row->addWidget(m_label, 0, Qt::AlignTop);
    m_value = plainTextLabel(value, fontPx(14, QFont::DemiBold), AppColors::text(), this, true);
    row->addWidget(m_value, 1, Qt::AlignTop);
}

QString _SyncMetaRow::label() const
{
    return m_label->text();
}

QString _SyncMetaRow::value() const
{
    return m_value->text();
}

DrawerSyncBackupScreen::DrawerSyncBackupScreen(DrawerSyncBackupDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("DrawerSyncBackupScreen"));
    // Must be settled before connect() and rebuild() below, since connected() and rebuild()
    // dereference the store without a null check.
    if (!m_deps.auth) {
        m_deps.auth = &AppStores::instance().auth();
    }
    auto *body = new QWidget;
    // The column lasts as long as the page; rebuild() swaps the single content widget inside it.
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Sync & Backup"), body, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
    connect(m_deps.auth, &AuthStore::changed, this, &DrawerSyncBackupScreen::rebuild);
    rebuild();
}

bool DrawerSyncBackupScreen::connected() const
{
    return m_deps.auth->session().has_value();
}

// Searches the current content only. rebuild() points m_content at the new widget at once, so rows
// of the old content that still await deletion are not returned.
QList<_SyncMetaRow *> DrawerSyncBackupScreen::metaRows() const
{
    return m_content ? m_content->findChildren<_SyncMetaRow *>() : QList<_SyncMetaRow *>();
}

QString DrawerSyncBackupScreen::stateText() const
{
    return m_state ? m_state->text() : QString();
}

QList<RaisedActionButton *> DrawerSyncBackupScreen::actions() const
{
    return m_content ? m_content->findChildren<RaisedActionButton *>() : QList<RaisedActionButton *>();
}

// Builds the whole new content first and swaps it in at the end, so the column holds one content
// widget when this returns.
void DrawerSyncBackupScreen::rebuild()
{
    const bool online = connected();
    const std::optional<AuthUser> &user = m_deps.auth->user();
    // A missing user, a missing address and an empty address all give the same "Not signed in"
    // text.
    const QString email = user && user->email && !user->email->isEmpty() ? *user->email : QStringLiteral("Not signed in");

    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);

    auto *status = new QWidget;
    auto *statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(0);
    statusColumn->addWidget(new _SyncMetaRow(QStringLiteral("Backend"), QStringLiteral("Local"), status));
    statusColumn->addSpacing(10);
    statusColumn->addWidget(new _SyncMetaRow(QStringLiteral("Account"), email, status));
    statusColumn->addSpacing(10);
    auto *stateRow = new QHBoxLayout;
    stateRow->setSpacing(8);
    const Color ink = online ? AppColors::primary() : AppColors::textMuted();
    stateRow->addWidget(new MaterialGlyph(online ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"), ink, 20, status));
    m_state = plainTextLabel(online ? QStringLiteral("Connected") : QStringLiteral("Local only"), fontPx(14, QFont::Bold), ink, status);
    m_state->setObjectName(QStringLiteral("SyncState"));
    stateRow->addWidget(m_state);
    stateRow->addStretch(1);
    statusColumn->addLayout(stateRow);
    // The old label is deleted along with the old content, so without this reset note() would
    // return a dangling pointer after a sign-in.
    m_note = nullptr;
    if (!online) {
        statusColumn->addSpacing(8);
        m_note = plainTextLabel(kSyncLocalNote, fontPx(13), AppColors::textSecondary(), status, true);
        m_note->setObjectName(QStringLiteral("SyncLocalNote"));
        statusColumn->addWidget(m_note);
    }
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Sync Status"), status));

    auto *actions = new QWidget;
    auto *actionColumn = new QVBoxLayout(actions);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    actionColumn->setSpacing(12);
    // The object name comes from the label: "Export Study" becomes "sync-export-study", so
    // renaming a button also changes the name it can be found by. The connection's context is
    // `actions`, which ends it when this content is deleted.
    const auto add = [actions, actionColumn](const QString &label, const QString &iconName, auto onTap) {
        auto *button = new RaisedActionButton(label, RaisedActionButton::Style::raised, actions);
        button->setObjectName(QStringLiteral("sync-") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
        button->setIconName(iconName);
        QObject::connect(button, &QPushButton::clicked, actions, onTap);
        actionColumn->addWidget(button);
    };
    add(QStringLiteral("Export Study"), QStringLiteral("share"), [this] { push(QStringLiteral("/export")); });
    if (online) {
        add(QStringLiteral("Restore Library"), QStringLiteral("cloud_download"), [this] { restoreLibrary(); });
        add(QStringLiteral("Sign Out"), QStringLiteral("logout"), [this] { signOut(); });
    } else {
        add(QStringLiteral("Create Account"), QStringLiteral("person_add"), [this] { push(QStringLiteral("/sign-up")); });
        add(QStringLiteral("Sign In"), QStringLiteral("login"), [this] { push(QStringLiteral("/sign-in")); });
    }
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Actions"), actions));
    sections->addStretch(1);

    // The change that led here may come from a button inside the old content, "Sign Out" for one,
    // so that content is deleted later and not under its own signal. Until then it is hidden and
    // out of the layout.
    if (m_content) {
        m_column->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_column->addWidget(content);
}

// Looked up on each call and not stored; a router given in the deps wins over the one found from
// the page's place in the widget tree.
AppRouter *DrawerSyncBackupScreen::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}

// Does nothing when no router is found.
void DrawerSyncBackupScreen::push(const QString &location)
{
    if (AppRouter *shown = router()) {
        shown->push(location);
    }
}

void DrawerSyncBackupScreen::restoreLibrary()
{
    fireAndForget(restoreThenTell(QPointer<DrawerSyncBackupScreen>(this), m_deps.restorable), QStringLiteral("[SyncBackup] restore"));
}

// Static, with parameters by value, so the coroutine frame owns all it needs and never touches
// `this`. After the await, `self` has to be tested again before the snack is shown on it.
Task<> DrawerSyncBackupScreen::restoreThenTell(QPointer<DrawerSyncBackupScreen> self, RestorableLibraryCompute compute)
{
    auto offering = LibraryRestorePrompt::maybeShow(self, std::move(compute));
    const bool shown = co_await offering;
    if (!shown && self) {
        SnackSpec snack{QStringLiteral("Your library is already up to date.")};
        snack.duration = SnackDuration::standard;
        fireAndForget(SnackHost::show(self, std::move(snack)), QStringLiteral("[SyncBackup] snack"));
    }
}

void DrawerSyncBackupScreen::signOut()
{
    // The router first: the page may be gone once the sign-out has been answered.
    fireAndForget(
        signOutThenLeave(QPointer<AuthStore>(m_deps.auth), QPointer<AppRouter>(router())), QStringLiteral("[SyncBackup] sign out"));
}

// Navigation waits for the sign-out to finish and does not depend on the page. Each pointer is
// tested just before its use: with the store gone the task still navigates, with the router gone
// it only signs out.
Task<> DrawerSyncBackupScreen::signOutThenLeave(QPointer<AuthStore> auth, QPointer<AppRouter> router)
{
    if (auth) {
        auto signingOut = auth->signOut();
        co_await signingOut;
    }
    if (router) {
        router->go(QStringLiteral("/bible"));
    }
}

// The route and router arguments are ignored: the page is made with empty deps, so it takes the
// app's auth store and looks up its router at the time of a tap.
void registerDrawerSyncBackupScreen(ScreenFactory &screens)
{
    screens.registerScreen(
        QStringLiteral("DrawerSyncBackupScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new DrawerSyncBackupScreen; });
}
