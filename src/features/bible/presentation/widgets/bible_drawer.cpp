#include "features/bible/presentation/widgets/bible_drawer.h"

#include "services/navigation/location_navigator.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "theme/color_conversion.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct Destination
{
    QString label;
    QString location;
};

QPushButton *linkButton(const QString &label, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(label);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; color: %1; font-size: 15px; border: none; }"
                                         "QPushButton:hover, QPushButton:focus { background: %2; border-radius: 10px; }")
                              .arg(toQColor(AppColors::text()).name(), toQColor(AppColors::surfaceLight()).name()));
    return button;
}

} // namespace

BibleDrawer::BibleDrawer(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_pages(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 24, 12, 24);
    layout->setSpacing(8);

    auto *tabs = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    m_menuTab = linkButton(QStringLiteral("Menu"), this);
    m_booksTab = linkButton(QStringLiteral("Books"), this);
    for (QAbstractButton *tab : {m_menuTab, m_booksTab}) {
        tab->setCheckable(true);
        group->addButton(tab);
        tabs->addWidget(tab);
    }
    layout->addLayout(tabs);
    layout->addWidget(m_pages, 1);

    const QList<QList<Destination>> pages = {
        {{QStringLiteral("Bible"), QStringLiteral("/bible")}, {QStringLiteral("Studies"), QStringLiteral("/studies")},
            {QStringLiteral("Highlights"), QStringLiteral("/highlights")}, {QStringLiteral("Settings"), QStringLiteral("/settings")}},
        {{QStringLiteral("Genesis"), QStringLiteral("/bible?book=genesis&chapter=1")},
            {QStringLiteral("Psalms"), QStringLiteral("/bible?book=psalms&chapter=1")},
            {QStringLiteral("John"), QStringLiteral("/bible?book=john&chapter=1")}},
    };
    for (const QList<Destination> &destinations : pages) {
        auto *page = new QWidget(m_pages);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        for (const Destination &destination : destinations) {
            QPushButton *button = linkButton(destination.label, page);
            connect(button, &QPushButton::clicked, this, [this, location = destination.location] { navigate(location); });
            column->addWidget(button);
        }
        column->addStretch(1);
        m_pages->addWidget(page);
    }

    connect(m_menuTab, &QAbstractButton::clicked, this, [this] {
        if (m_options.preferences) {
            m_options.preferences->setDrawerTab(DrawerTab::Menu);
        }
        m_pages->setCurrentIndex(0);
    });
    connect(m_booksTab, &QAbstractButton::clicked, this, [this] {
        if (m_options.preferences) {
            m_options.preferences->setDrawerTab(DrawerTab::Books);
        }
        m_pages->setCurrentIndex(1);
    });
    if (m_options.preferences) {
        connect(m_options.preferences, &NavigationPreferencesStore::changed, this, &BibleDrawer::showTab);
    }
    showTab();
}

QList<QAbstractButton *> BibleDrawer::destinations() const
{
    return m_pages->currentWidget()->findChildren<QAbstractButton *>();
}

void BibleDrawer::showTab()
{
    const bool books = m_options.preferences && m_options.preferences->drawerTab() == DrawerTab::Books;
    m_pages->setCurrentIndex(books ? 1 : 0);
    (books ? m_booksTab : m_menuTab)->setChecked(true);
}

void BibleDrawer::navigate(const QString &location)
{
    if (m_options.navigator) {
        m_options.navigator->go(location, QVariant());
    }
    if (m_options.onNavigated) {
        m_options.onNavigated();
    }
    DrawerAnimationStore::instance().closeDrawer();
}

void BibleDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface = toQColor(AppColors::surface());
    if (m_options.docked) {
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        painter.fillPath(card, surface);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(card);
    } else {
        painter.fillRect(rect(), surface);
    }
}
