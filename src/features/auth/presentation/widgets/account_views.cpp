/*
 * Draws the account page's parts for guests and signed-in users: cards, the name row, the sync
 * status, the delete section and the name dialog. Shared helpers give labels and buttons one look,
 * and the cards paint their own background beneath transparent children. Actions leave through
 * callbacks or the router, except in the name dialog, which saves to the store itself and closes
 * afterwards. The sync row is the one part here that follows a live source, refreshing when
 * reachability changes.
 */
#include "features/auth/presentation/widgets/account_views.h"

#include "features/auth/application/account_sync_status.h"
#include "features/auth/application/auth_store.h"
#include "features/auth/presentation/widgets/legal_links.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Writes the colour as #AARRGGBB, so a translucent colour keeps its alpha inside a style sheet;
// opaque red becomes "#ffff0000".
QString accountCss(Color color)
{
    return toQColor(color).name(QColor::HexArgb);
}

QColor accountDanger()
{
    // fromRgba() keeps the alpha byte of the constant, which fromRgb() would ignore.
    return QColor::fromRgba(kAccountDangerRgba);
}

QLabel *accountLabel(const QString &text, const QFont &font, Color color, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text keeps a name, address or status containing
    // tags from being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(accountCss(color)));
    return label;
}

QFont accountGuestLabelFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    return font;
}

// A stained-glass card behind a column of children.
void paintAccountCard(QWidget *card, std::optional<Color> border = std::nullopt)
{
    // Opens its own painter on the widget, so it may only be called from that widget's
    // paintEvent() and while no other painter is active on it.
    QPainter painter(card);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps a one-pixel outline inside the widget: a 200 by 100 card is drawn
    // at 0.5, 0.5 with a size of 199 by 99. Without it the outer half of the line would be
    // clipped.
    paintCardDecoration(
        painter, QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), stainedGlassPanelDecoration(AppColors::surface(), 16, border));
}

class GuestAccountCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintAccountCard(this); }
};

// Returns a button without a parent; the layout it is added to gives it one. The caption is also
// the object name, so rewording a button changes the name it can be found by. An empty icon name
// leaves the button without an icon.
QPushButton *accountButton(const QString &icon, const QString &text, const QString &css)
{
    auto *button = new QPushButton(text);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(15, QFont::Bold));
    button->setMinimumHeight(48);
    button->setStyleSheet(css);
    if (!icon.isEmpty()) {
        button->setIcon(MaterialIcons::icon(icon, toQColor(AppColors::primary()), 20));
    }
    return button;
}

} // namespace

// ---- GuestAccountView ----

GuestAccountView::GuestAccountView(AppRouter *router, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
{
    setObjectName(QStringLiteral("GuestAccountView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageHeader(QStringLiteral("Account"), 28));
    column->addSpacing(24);

    // Created without a parent; adding it to the column below hands ownership to this view.
    auto *card = new GuestAccountCard;
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->setSpacing(6);
    inner->addWidget(accountLabel(QStringLiteral("Signed in as").toUpper(), accountGuestLabelFont(), AppColors::textMuted()));
    inner->addWidget(accountLabel(QStringLiteral("Guest — no account yet"), fontPx(16, QFont::DemiBold), AppColors::text()));
    inner->addSpacing(12);
    inner->addWidget(accountLabel(QStringLiteral("Sync Status").toUpper(), accountGuestLabelFont(), AppColors::textMuted()));
    auto *status = new QHBoxLayout;
    status->setSpacing(8);
    auto *phone = new QLabel;
    phone->setPixmap(MaterialIcons::icon(QStringLiteral("smartphone"), toQColor(AppColors::textMuted()), 18).pixmap(18, 18));
    status->addWidget(phone);
    // The stretch gives the text the rest of the row, so it wraps there and the icon keeps its
    // size.
    status->addWidget(accountLabel(QStringLiteral("This device only"), fontPx(14), AppColors::textSecondary()), 1);
    inner->addLayout(status);
    inner->addSpacing(14);
    inner->addWidget(accountLabel(QStringLiteral("Your notes, highlights and library live on this device. Create a free account to back "
                                                 "them up and sync across devices — everything you have made so far comes with you."),
        fontPx(14), AppColors::textSecondary()));
    inner->addSpacing(16);
    m_create = accountButton(QString(), QStringLiteral("Create free account"),
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; }")
            .arg(accountCss(AppColors::primary()), accountCss(AppColors::background())));
    // Set here and not through accountButton(), which draws icons in the primary colour: on this
    // button's primary background that icon would be invisible.
    m_create->setIcon(MaterialIcons::icon(QStringLiteral("person_add"), toQColor(AppColors::background()), 20));
    inner->addWidget(m_create);
    inner->addSpacing(10);
    m_signIn = accountButton(QStringLiteral("login"), QStringLiteral("Sign in"),
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(accountCss(AppColors::primary()), accountCss(AppColors::primary().withOpacity(0.55))));
    inner->addWidget(m_signIn);
    column->addWidget(card);
    column->addSpacing(24);
    column->addWidget(new AccountLegalSection(QStringLiteral("Legal")));
    column->addStretch(1);

    connect(m_create, &QPushButton::clicked, this, [this] { open(QStringLiteral("/sign-up")); });
    connect(m_signIn, &QPushButton::clicked, this, [this] { open(QStringLiteral("/sign-in")); });
}

void GuestAccountView::open(const QString &route)
{
    // A router given at construction wins; if there was none, or it has been destroyed, the one
    // around this view is looked up. That happens at click time, when the view has its place in
    // the window. With neither, the click does nothing.
    AppRouter *router = m_router ? m_router.data() : routerOf(this);
    if (router) {
        router->push(route);
    }
}

// ---- AccountNameRow ----

AccountNameRow::AccountNameRow(std::optional<QString> name, std::function<void()> onEdit, QWidget *parent)
    : PaintedPressable(parent)
    , m_name(name ? std::optional<QString>(name->trimmed()) : std::nullopt)
{
    setObjectName(QStringLiteral("AccountNameRow"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onEdit));
    // The row is painted and has no child button, so its role and action word are announced
    // explicitly.
    markAsSemanticButton(this, actionWord());
}

QString AccountNameRow::shownText() const
{
    return hasName() ? *m_name : QStringLiteral("Add your name");
}

// Used for the semantic label and the painted text alike, so the two agree.
QString AccountNameRow::actionWord() const
{
    return hasName() ? QStringLiteral("Edit") : QStringLiteral("Add");
}

QSize AccountNameRow::sizeHint() const
{
    // The vertical policy is Fixed, so this height is final: a line height of 18.4 gives 30.4,
    // rounded up to 31 so the text is not cut. The width is only a starting point, as the row
    // expands.
    return QSize(240, int(std::ceil(QFontMetricsF(fontPx(15, QFont::DemiBold)).height() + 12)));
}

void AccountNameRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pressed shade is drawn first so that it lies beneath the text and the chevron.
    if (pressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withAlpha(24)));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QFont action = fontPx(13, QFont::Bold);
    const double actionWidth = QFontMetricsF(action).horizontalAdvance(actionWord());
    // The row is laid out from the right. At a width of 300 with a 30 wide action word, the
    // chevron starts at 282, the word at 250, and the name gets the 238 left after a gap of 12.
    const QRectF chevron(width() - 18, (height() - 18) / 2.0, 18, 18);
    MaterialIcons::paint(painter, chevron, QStringLiteral("chevron_right"), toQColor(AppColors::primary()), 18);
    // One extra unit of width guards against the last letter being clipped by rounding.
    const QRectF actionBox(chevron.left() - 2 - actionWidth, 0, actionWidth + 1, height());
    painter.setFont(action);
    painter.setPen(toQColor(AppColors::primary()));
    painter.drawText(actionBox, Qt::AlignLeft | Qt::AlignVCenter, actionWord());
    const QFont nameFont = hasName() ? fontPx(15, QFont::DemiBold) : fontPx(15);
    // On a very narrow row the remainder would be negative, so it stops at zero.
    const QRectF nameBox(0, 0, std::max(0.0, actionBox.left() - 12), height());
    painter.setFont(nameFont);
    painter.setPen(toQColor(hasName() ? AppColors::text() : AppColors::textMuted()));
    // A name that does not fit ends in an ellipsis and does not run under the action word.
    painter.drawText(
        nameBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(nameFont).elidedText(shownText(), Qt::ElideRight, nameBox.width()));
}

// ---- AccountSyncStatusRow ----

AccountSyncStatusRow::AccountSyncStatusRow(QString userId, BackendReachability *reachability, const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_reachability(reachability ? *reachability : BackendReachability::instance())
    , m_clock(clock ? *clock : Clock::system())
{
    // The reachability source and the clock are held by reference. Null selects the shared ones;
    // anything passed in must outlive the row.
    setObjectName(QStringLiteral("AccountSyncStatus"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *status = new QHBoxLayout;
    status->setSpacing(6);
    m_icon = new QLabel;
    status->addWidget(m_icon);
    m_status = accountLabel(QString(), fontPx(15, QFont::DemiBold), AppColors::primary());
    status->addWidget(m_status, 1);
    column->addLayout(status);
    m_lastSynced = accountLabel(QString(), fontPx(12), AppColors::textMuted());
    m_lastSynced->setObjectName(QStringLiteral("AccountLastSynced"));
    column->addWidget(m_lastSynced);
    // With the row as context object, the connection ends when the row is destroyed.
    connect(&m_reachability, &BackendReachability::changed, this, [this] { runGuarded([this] { refresh(); }); });
    // Fills the labels, which were created empty, without waiting for the first change.
    refresh();
}

QString AccountSyncStatusRow::statusText() const
{
    return m_status->text();
}

QString AccountSyncStatusRow::lastSyncedText() const
{
    return m_lastSynced->text();
}

// Derives everything shown from the connection state, this user's last sync and the current time.
// The clock is read on each call, so the last-synced text is as of the latest refresh.
void AccountSyncStatusRow::refresh()
{
    const AccountSyncStatus shown = accountSyncStatus(m_reachability.state(), m_reachability.lastSyncedMs(m_userId), m_clock.now());
    const Color ink = shown.connected ? AppColors::primary() : AppColors::textSecondary();
    m_icon->setPixmap(MaterialIcons::icon(shown.connected ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"), toQColor(ink), 18)
                          .pixmap(18, 18));
    m_status->setText(shown.status);
    // The colour lives in the style sheet, so it has to be written again whenever the state
    // changes; icon and text share the same ink.
    m_status->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(accountCss(ink)));
    m_lastSynced->setText(shown.lastSynced);
}

// ---- AccountIdentityCard ----

AccountIdentityCard::AccountIdentityCard(
    std::optional<QString> name, std::optional<QString> email, std::function<void()> onEditName, QString userId, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountIdentityCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(4);
    const QFont labelFont = fontPx(12);
    const QFont valueFont = fontPx(15, QFont::DemiBold);
    column->addWidget(accountLabel(QStringLiteral("Name"), labelFont, AppColors::textMuted()));
    m_nameRow = new AccountNameRow(std::move(name), std::move(onEditName));
    column->addWidget(m_nameRow);
    column->addSpacing(12);
    column->addWidget(accountLabel(QStringLiteral("Signed in as"), labelFont, AppColors::textMuted()));
    // A missing address and an empty one are treated alike, so the line is never blank.
    m_email = accountLabel(email && !email->isEmpty() ? *email : QStringLiteral("No email"), valueFont, AppColors::text());
    m_email->setObjectName(QStringLiteral("AccountEmail"));
    column->addWidget(m_email);
    column->addSpacing(12);
    column->addWidget(accountLabel(QStringLiteral("Sync Status"), labelFont, AppColors::textMuted()));
    m_syncStatus = new AccountSyncStatusRow(std::move(userId));
    column->addWidget(m_syncStatus);
}

QString AccountIdentityCard::emailText() const
{
    return m_email->text();
}

void AccountIdentityCard::paintEvent(QPaintEvent *)
{
    paintAccountCard(this);
}

// ---- AccountDangerZone ----

AccountDangerZone::AccountDangerZone(std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountDangerZone"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(accountLabel(QStringLiteral("Delete account"), fontPx(16, QFont::Bold), AppColors::text()));
    column->addWidget(accountLabel(QStringLiteral("Permanently delete your account and all of your data — notes, topics, references, "
                                                  "and library. This cannot be undone."),
        fontPx(13), AppColors::textSecondary()));
    column->addSpacing(6);
    // The button's style below uses this colour twice: one arg() call fills both occurrences of
    // %1, the text and the border.
    const QString red = accountDanger().name(QColor::HexArgb);
    m_delete = accountButton(QString(), QStringLiteral("Delete account"),
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 12px; }").arg(red));
    column->addWidget(m_delete);
    // The callback is moved into the lambda and lives as long as the connection. It may be empty,
    // and calling an empty std::function throws, hence the check. The section deletes nothing
    // itself; it only passes the click on.
    connect(m_delete, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] {
        if (onDelete) {
            onDelete();
        }
    });
}

void AccountDangerZone::paintEvent(QPaintEvent *)
{
    // The same red as the button at half opacity sets this card apart from the others.
    paintAccountCard(this, Color::argb(kAccountDangerRgba).withOpacity(0.5));
}

// ---- _DisplayNameDialog ----

_DisplayNameDialog::_DisplayNameDialog(AuthStore &auth, QWidget *parent)
    : QWidget(parent)
    , m_auth(auth)
{
    setObjectName(QStringLiteral("DisplayNameDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    column->addWidget(accountLabel(QStringLiteral("Your name"), fontPx(20, QFont::DemiBold), AppColors::text()));
    // Starts with the current name for editing, or empty when there is none.
    m_field = new QLineEdit(auth.displayName().value_or(QString()));
    m_field->setObjectName(QStringLiteral("DisplayNameField"));
    m_field->setMaxLength(kMaxLength);
    m_field->setPlaceholderText(QStringLiteral("How the app should greet you"));
    m_field->setFont(fontPx(14));
    m_field->setMinimumWidth(280);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: transparent; border: none; border-bottom: 1px solid %2; "
                                          "padding: 6px 0; }")
                               .arg(accountCss(AppColors::text()), accountCss(AppColors::border())));
    column->addWidget(m_field);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setFlat(true);
    m_save = new QPushButton(QStringLiteral("Save"));
    m_save->setObjectName(QStringLiteral("Save"));
    m_save->setFlat(true);
    actions->addWidget(m_cancel);
    actions->addWidget(m_save);
    column->addLayout(actions);

    connect(m_field, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Enter bypasses the Save button and its disabled state, which is why save() checks the
    // conditions again.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { closePopup(this); });
    m_field->setFocus();
    // The initial text was set before textChanged was connected, so the buttons need this first
    // update.
    refresh();
}

bool _DisplayNameDialog::isValid() const
{
    // Surrounding spaces do not count: " A " has length 1 and is refused, "Al" passes. size()
    // counts UTF-16 units, so a single emoji outside the basic plane already counts as 2.
    return m_field->text().trimmed().size() >= 2;
}

void _DisplayNameDialog::refresh()
{
    const bool valid = isValid();
    // While a save runs both buttons are off, so it can be neither repeated nor cancelled from
    // here. The colour follows validity alone.
    m_save->setEnabled(valid && !m_saving);
    m_cancel->setEnabled(!m_saving);
    m_cancel->setStyleSheet(QStringLiteral("color: %1;").arg(accountCss(AppColors::textSecondary())));
    m_save->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(accountCss(valid ? AppColors::primary() : AppColors::textMuted())));
}

void _DisplayNameDialog::save()
{
    // Stops a second Enter during a running save as well as a name that is too short.
    if (m_saving || !isValid()) {
        return;
    }
    // Must come before refresh(), which reads it to disable the buttons.
    m_saving = true;
    refresh();
    // Both objects are passed as guarded pointers and the text as a copy, since the dialog can be
    // destroyed before the save finishes.
    fireAndForget(runSave(QPointer<_DisplayNameDialog>(this), QPointer<AuthStore>(&m_auth), m_field->text()));
}

Task<> _DisplayNameDialog::runSave(QPointer<_DisplayNameDialog> dialog, QPointer<AuthStore> auth, QString name)
{
    if (auth) {
        auto task = auth->saveDisplayName(std::move(name));
        co_await task;
    }
    // If the dialog went away during the save there is nothing left to close.
    if (dialog) {
        closePopup(dialog);
    }
}

Task<> showDisplayNameDialog(QWidget *context, AuthStore &auth)
{
    // The dialog keeps a reference to the store, so the store must outlive it. The popup's result
    // is discarded, and a caller cannot tell Save from Cancel by this task.
    auto task = DialogHost::show<int>(context, new _DisplayNameDialog(auth));
    co_await task;
}
