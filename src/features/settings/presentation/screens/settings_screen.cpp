#include "features/settings/presentation/screens/settings_screen.h"

#include "features/auth/application/auth_store.h"
#include "features/settings/application/reminder_preferences_store.h"
#include "features/settings/application/settings_screen_rules.h"
#include "features/settings/presentation/widgets/feedback_support_sheet.h"
#include "features/settings/presentation/widgets/interface_section.h"
#include "features/settings/presentation/widgets/reminder_widget_sections.h"
#include "features/settings/presentation/widgets/settings_rows.h"
#include "features/settings/presentation/widgets/settings_section_header.h"
#include "models/feature_tour.h"
#include "services/preferences/widget_preferences_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/admin_status.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/social_links_bar.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSettingsSectionGap = 20;
constexpr int kSettingsAvatar = 52;
constexpr int kSettingsCardRadius = 16;

const QString kSettingsAccountRoute = QStringLiteral("/account");

void pushFromSettings(QWidget *view, const QString &route)
{
    if (AppRouter *router = routerOf(view)) {
        router->push(route);
    }
}

// The 52 px ringed circle with the person icon.
class SettingsAccountAvatar : public QWidget
{
public:
    explicit SettingsAccountAvatar(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kSettingsAvatar, kSettingsAvatar);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surfaceLight()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("person"), toQColor(AppColors::textSecondary()), 26);
    }
};

// The filled pill of the account card.
class SettingsAccountPill : public QLabel
{
public:
    explicit SettingsAccountPill(QWidget *parent)
        : QLabel(parent)
    {
        QFont font = fontPx(12, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
        setFont(font);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(14, 7, 14, 7);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::primary()), height() / 2.0);
        painter.setFont(font());
        painter.setPen(toQColor(legibleOn(AppColors::primary())));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }
};

} // namespace

// ---- SettingsAccountCard ----

SettingsAccountCard::SettingsAccountCard(AuthStore &auth, QWidget *parent)
    : PaintedPressable(parent)
    , m_auth(&auth)
{
    setObjectName(QStringLiteral("SettingsAccountCard"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(settingsRowPolicy());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    row->addWidget(new SettingsAccountAvatar(this), 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    m_title = new QLabel(this);
    m_title->setFont(fontPx(17, QFont::Bold));
    // A narrow window wraps the title instead of pushing the pill out of view.
    m_title->setWordWrap(true);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitle = new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textMuted()), 1, 1.2, this);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    row->addLayout(column, 1);
    m_pill = new SettingsAccountPill(this);
    row->addWidget(m_pill, 0, Qt::AlignVCenter);
    setOnTap([this] { pushFromSettings(this, kSettingsAccountRoute); });
    connect(&auth, &AuthStore::changed, this, &SettingsAccountCard::refresh);
    refresh();
}

QString SettingsAccountCard::title() const
{
    return m_title->text();
}

QString SettingsAccountCard::subtitle() const
{
    return m_subtitle->text();
}

QString SettingsAccountCard::pill() const
{
    return m_pill->text();
}

void SettingsAccountCard::refresh()
{
    if (!m_auth) {
        return;
    }
    const AccountCardTexts texts = accountCardTexts(m_auth->session(), m_auth->user(), m_auth->displayName());
    m_title->setText(texts.title);
    setTextColor(m_title, AppColors::text());
    m_subtitle->setText(texts.subtitle);
    m_subtitle->setColor(toQColor(AppColors::textMuted()));
    m_pill->setText(texts.pill);
    markAsSemanticButton(this, texts.title);
    update();
}

void SettingsAccountCard::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void SettingsAccountCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surface()), kSettingsCardRadius);
    if (pressed() || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withAlpha(pressed() ? 30 : 12)));
        painter.drawRoundedRect(box, kSettingsCardRadius, kSettingsCardRadius);
    }
}

// ---- SettingsScreen ----

SettingsScreen::SettingsScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    setObjectName(QStringLiteral("SettingsScreen"));
    AppStores &stores = AppStores::instance();
    if (!m_deps.auth) {
        m_deps.auth = &stores.auth();
    }
    if (!m_deps.reading) {
        m_deps.reading = &stores.reading();
    }
    if (!m_deps.navigation) {
        m_deps.navigation = &stores.navigationPreferences();
    }
    if (!m_deps.widget) {
        m_deps.widget = &stores.widgetPreferences();
    }
    if (!m_deps.reminders) {
        m_deps.reminders = &stores.reminderPreferences();
    }
    if (!m_deps.admin) {
        m_deps.admin = &stores.adminStatus();
    }
    m_deps.services.fillFromApp();

    m_holder = new QWidget;
    m_holderLayout = new QVBoxLayout(m_holder);
    m_holderLayout->setContentsMargins(0, 0, 0, 0);
    DrawerUtilityScaffoldOptions options;
    options.forceMenuDestination = true;
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("Settings"), m_holder, options, this);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scaffold);

    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, &SettingsScreen::rebuild);
    connect(m_deps.navigation, &NavigationPreferencesStore::changed, this, &SettingsScreen::rebuild);
    connect(m_deps.widget, &WidgetPreferencesStore::changed, this, &SettingsScreen::rebuild);
    connect(m_deps.reminders, &ReminderPreferencesStore::changed, this, &SettingsScreen::rebuild);
    connect(m_deps.admin, &AdminStatus::changed, this, &SettingsScreen::rebuild);
    rebuild();
}

QStringList SettingsScreen::sectionTitles() const
{
    QStringList titles;
    for (SettingsSectionHeader *header : m_headers) {
        titles << header->text();
    }
    return titles;
}

SettingsRow *SettingsScreen::row(const QString &title) const
{
    if (!m_column) {
        return nullptr;
    }
    for (SettingsRow *row : m_column->findChildren<SettingsRow *>()) {
        if (row->title() == title) {
            return row;
        }
    }
    return nullptr;
}

void SettingsScreen::rebuild()
{
    ++m_rebuilds;
    // The old column may hold the control whose change led here: it goes after the event.
    if (m_column) {
        m_column->hide();
        m_holderLayout->removeWidget(m_column);
        m_column->deleteLater();
    }
    m_headers.clear();
    m_column = new QWidget(m_holder);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto header = [this, column](const QString &title, FeatureTourButton *tour = nullptr) {
        auto *view = new SettingsSectionHeader(title, tour, m_column);
        m_headers << view;
        column->addWidget(view);
    };
    const auto gap = [column](int height) { column->addSpacing(height); };

    header(QStringLiteral("ACCOUNT"));
    m_account = new SettingsAccountCard(*m_deps.auth, m_column);
    column->addWidget(m_account);

    gap(kSettingsSectionGap);
    header(QStringLiteral("WIDGETS"), new FeatureTourButton(FeatureTour::widgets, true));
    m_widgets = new WidgetsSettingsSection(*m_deps.widget, *m_deps.reminders, m_deps.services, m_column);
    column->addWidget(m_widgets);

    gap(kSettingsSectionGap);
    header(QStringLiteral("REMINDERS"));
    column->addWidget(new SettingsRow({QStringLiteral("Daily Reminders"), QStringLiteral("notifications_none"), {}, {}, nullptr, true,
                                          [this] { pushFromSettings(this, QStringLiteral("/settings/notifications")); }},
        m_column));

    gap(kSettingsSectionGap);
    header(QStringLiteral("INTERFACE"));
    m_interface = new InterfaceSection(*m_deps.reading, *m_deps.navigation, m_column);
    column->addWidget(m_interface);

    gap(kSettingsSectionGap);
    header(QStringLiteral("ABOUT"));
    column->addWidget(new SettingsRow(
        {QStringLiteral("Legal"), QStringLiteral("description"), {}, QStringLiteral("Scripture copyrights, terms, and privacy"), nullptr,
            true, [this] { pushFromSettings(this, QStringLiteral("/settings/legal")); }},
        m_column));
    column->addWidget(new SettingsRow({QStringLiteral("About Vellumar"), QStringLiteral("info_outline"), {}, {}, nullptr, true,
                                          [this] { pushFromSettings(this, QStringLiteral("/about")); }},
        m_column));
    column->addWidget(
        new SettingsRow({QStringLiteral("Feedback & Support"), QStringLiteral("support_agent"), QStringLiteral("Contact"),
                            QStringLiteral("Bug reports and suggestions"), nullptr, true,
                            [this] { fireAndForget(showFeedbackSupportSheet(this), QStringLiteral("FeedbackSupportSheet")); }},
            m_column));

    if (showsAdminSection(m_deps.admin->value())) {
        gap(kSettingsSectionGap);
        header(QStringLiteral("ADMIN"));
        column->addWidget(new SettingsRow({QStringLiteral("Dashboard"), QStringLiteral("dashboard"), {}, {}, nullptr, true,
                                              [this] { pushFromSettings(this, QStringLiteral("/admin/billing")); }},
            m_column));
    }

    gap(28);
    column->addWidget(new SocialLinksBar(false, false, m_column), 0, Qt::AlignHCenter);
    gap(24);
    m_holderLayout->addWidget(m_column);
    // Shown at once, so the page keeps its height (and its scroll position) across the swap.
    m_column->show();
}
