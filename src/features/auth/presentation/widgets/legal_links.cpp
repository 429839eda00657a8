/*
 * Leads the user to the terms and privacy pages, through a section of tappable rows or through the
 * links in a consent sentence beside a switch. Both ways look up the router from the widget at the
 * moment of the tap and do nothing if there is none. The sentence is built twice from the same
 * constants, as markup for the label and as plain text for assistive technology, so the two
 * wordings stay equal.
 */
#include "features/auth/presentation/widgets/legal_links.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

// sizeHint() and paintEvent() both compute from these values, so the space a row asks for matches
// what it draws.
constexpr double kLegalRowIcon = 20;
constexpr double kLegalRowGap = 12;
constexpr double kLegalRowPadY = 14;
constexpr double kLegalRowRadius = 12;

const QString kTermsRoute = QStringLiteral("/legal/terms");
const QString kPrivacyRoute = QStringLiteral("/legal/privacy");
// Anchors are just names inside the markup; openLink() compares against them and picks the route.
const QString kTermsAnchor = QStringLiteral("terms");
const QString kPrivacyAnchor = QStringLiteral("privacy");

// The pieces carry the spaces around the links themselves, because joining them adds none.
const QString kConsentBefore = QStringLiteral("I am 16 or older, and agree to the ");
const QString kConsentMiddle = QStringLiteral(
    ". I acknowledge this is a faith-based app, and more information on religious related personal data can be found in the ");
const QString kConsentAfter = QStringLiteral(".");

QFont legalRowFont()
{
    return fontPx(15, QFont::DemiBold);
}

// The sentence as the app's own markup: the fixed texts above, the two links in the text
// colour, semi-bold and underlined.
QString consentSentenceHtml()
{
    const QString ink = toQColor(AppColors::text()).name();
    const auto link = [&](const QString &anchor, const QString &text) {
        // The three values are filled in by a single arg() call, so a percent sign in one of them
        // isn't taken for another marker.
        return QStringLiteral("<a href=\"%1\" style=\"color:%2; font-weight:600; text-decoration:underline;\">%3</a>")
            .arg(anchor, ink, text.toHtmlEscaped());
    };
    return QStringLiteral("<div style=\"line-height:130%;\">") + kConsentBefore.toHtmlEscaped()
        + link(kTermsAnchor, LegalConsentToggle::kTermsLink) + kConsentMiddle.toHtmlEscaped()
        + link(kPrivacyAnchor, LegalConsentToggle::kPrivacyLink) + kConsentAfter + QStringLiteral("</div>");
}

} // namespace

// ---- LegalLinkRow ----

LegalLinkRow::LegalLinkRow(const QString &icon, const QString &title, const QString &route, bool last, QWidget *parent)
    : PaintedPressable(parent)
    , m_icon(icon)
    , m_title(title)
    , m_route(route)
    , m_last(last)
{
    setObjectName(title);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tap goes through open(), which looks for the router only then, so a row can be built
    // before it is placed under one.
    setOnTap([this] { open(); });
    markAsSemanticButton(this, title);
}

// Room for two icons, two gaps and the full title: a title 120 wide asks for 40 + 24 + 120 = 184.
// The height takes the taller of icon and text plus the padding, so text 18 high gives 20 + 28 =
// 48.
QSize LegalLinkRow::sizeHint() const
{
    const QFontMetricsF metrics(legalRowFont());
    return QSize(int(kLegalRowIcon * 2 + kLegalRowGap * 2 + metrics.horizontalAdvance(m_title)),
        int(std::ceil(std::max(kLegalRowIcon, metrics.height()) + 2 * kLegalRowPadY)));
}

void LegalLinkRow::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void LegalLinkRow::open()
{
    if (AppRouter *router = routerOf(this)) {
        router->push(m_route);
    }
}

void LegalLinkRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A press wins over hovering and gets the stronger tint, 30 against 14.
    if (pressed() || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withAlpha(pressed() ? 30 : 14)));
        painter.drawRoundedRect(QRectF(rect()), kLegalRowRadius, kLegalRowRadius);
    }
    const double iconTop = (height() - kLegalRowIcon) / 2.0;
    MaterialIcons::paint(painter, QRectF(0, iconTop, kLegalRowIcon, kLegalRowIcon), m_icon, toQColor(AppColors::primary()), kLegalRowIcon);
    const QRectF chevron(width() - kLegalRowIcon, iconTop, kLegalRowIcon, kLegalRowIcon);
    MaterialIcons::paint(painter, chevron, QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kLegalRowIcon);
    const QFont font = legalRowFont();
    // The title gets what lies between the icon and the chevron, less a gap on each side. At a
    // width of 300 the chevron starts at 280 and the text runs from 32 to 268. The lower bound of
    // zero keeps a very narrow row from producing a negative width.
    const QRectF text(kLegalRowIcon + kLegalRowGap, 0, std::max(0.0, chevron.left() - kLegalRowIcon - kLegalRowGap * 2), height());
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, text.width()));
    // The divider separates a row from the next one, so the last row has none. Smoothing is
    // switched off to keep the one-pixel line sharp.
    if (!m_last) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(0, height() - 1, width(), 1), toQColor(AppColors::border()));
    }
}

// ---- AccountLegalSection ----

AccountLegalSection::AccountLegalSection(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountLegalSection"));
    auto *rows = new QWidget;
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The order here is the order on screen, and the row marked as last must stay at the end, or
    // the divider would go missing between rows.
    m_rows = {
        new LegalLinkRow(QStringLiteral("description"), QStringLiteral("Terms of Service"), kTermsRoute, false, rows),
        new LegalLinkRow(QStringLiteral("shield"), QStringLiteral("Privacy Policy"), kPrivacyRoute, true, rows),
    };
    for (LegalLinkRow *row : m_rows) {
        column->addWidget(row);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new DrawerUtilitySection(title, rows, this));
}

// ---- LegalConsentToggle ----

LegalConsentToggle::LegalConsentToggle(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_switch(new SettingsSwitch(value, std::move(onChanged), this))
    , m_sentence(new QLabel(this))
{
    setObjectName(QStringLiteral("LegalConsentToggle"));
    // The switch carries no text of its own, so assistive technology is given the whole sentence
    // it stands for.
    m_switch->setAccessibleName(plainSentence());
    markAsSemanticButton(m_switch, plainSentence());
    m_sentence->setTextFormat(Qt::RichText);
    m_sentence->setText(consentSentenceHtml());
    m_sentence->setWordWrap(true);
    m_sentence->setFont(fontPx(11));
    setTextColor(m_sentence, AppColors::text());
    // Only the links take the pointer; a press elsewhere in the sentence does nothing.
    m_sentence->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link targets are not web addresses. With external opening off, the label emits
    // linkActivated and the app handles the click itself.
    m_sentence->setOpenExternalLinks(false);
    connect(m_sentence, &QLabel::linkActivated, this, &LegalConsentToggle::openLink);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Aligned to the top, so the switch stays beside the first line when the sentence wraps; the
    // sentence takes the remaining width.
    row->addWidget(m_switch, 0, Qt::AlignTop);
    row->addSpacing(14);
    row->addWidget(m_sentence, 1);
}

void LegalConsentToggle::setValue(bool value)
{
    m_switch->setValue(value);
}

// The state is read from the switch and not from a copy here, so it can't differ from what the
// user sees.
bool LegalConsentToggle::value() const
{
    return m_switch->value();
}

QString LegalConsentToggle::plainSentence()
{
    return kConsentBefore + kTermsLink + kConsentMiddle + kPrivacyLink + kConsentAfter;
}

void LegalConsentToggle::openLink(const QString &link)
{
    AppRouter *router = routerOf(this);
    if (!router) {
        return;
    }
    // The link arrives as the href written by consentSentenceHtml(); one that matches neither
    // anchor is ignored.
    if (link == kTermsAnchor) {
        router->push(kTermsRoute);
    } else if (link == kPrivacyAnchor) {
        router->push(kPrivacyRoute);
    }
}
