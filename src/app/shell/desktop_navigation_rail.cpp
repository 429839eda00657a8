/*
 * Builds and paints the desktop sidebar: a header, a scrolling list of tab buttons in titled
 * sections, a version line and an account button that opens a popup menu. Clicks leave the rail as
 * signals carrying a tab or an action. The sidebar store says whether the rail is collapsed, an
 * animated value between 0 and 1 turns that into a width, and widthChanged announces each step.
 * Once the rail has been resized, resizeEvent switches the compact form and places the parts by
 * hand.
 */
#include "app/shell/desktop_navigation_rail.h"

#include "shared/widgets/shell_window.h"

#include "features/auth/application/auth_store.h"
#include "services/navigation/tab_index.h"
#include "services/preferences/kept_aside_values.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/desktop_version_label.h"
#include "shared/widgets/kept_aside_dialog.h"
#include "shared/widgets/nav_slot_glyph.h"
#include "shared/widgets/painted_menu_row.h"
#include "shared/widgets/popup_fit.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace {

// Blends each channel in a straight line, alpha included: t = 0 gives a and t = 1 gives b, so
// alphas of 0.2 and 0.6 meet at 0.4 for t = 0.5. t is not clamped here; the rail item clamps it
// before calling.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QFont pixelFont(int pixels, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The text is cut to the box with an ellipsis, and save and restore keep the font and pen out of
// what the caller paints next.
void drawElidedLine(QPainter &painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(
        box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
    painter.restore();
}

// The 32-pixel icon box of the rail's buttons.
void paintIconBox(QPainter &painter, const QRectF &box, const QColor &fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 10, 10);
}

NavSlotOption railOption(int tab, const char *label, const char *icon, const char *asset = nullptr)
{
    NavSlotOption option;
    option.tab = tab;
    option.label = QString::fromLatin1(label);
    option.iconName = QString::fromLatin1(icon);
    if (asset) {
        option.svgAsset = QString::fromLatin1(asset);
    }
    return option;
}

// The header's button that collapses or expands the rail. It draws itself completely, so
// QToolButton contributes the clicks, the focus and the hover but none of its look.
class CollapseToggle : public QToolButton
{
public:
    explicit CollapseToggle(QWidget *parent)
        : QToolButton(parent)
    {
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        // With auto-raise on, QToolButton repaints as the pointer enters and leaves; paintEvent
        // relies on that, because it reads underMouse() to choose the background.
        setAutoRaise(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fadedQColor(AppColors::surfaceLight(), 0.6));
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        // The ring the rail's items show under the keyboard.
        if (hasFocus()) {
            painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);
        }
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("view_sidebar"), toQColor(AppColors::textMuted()), 20);
    }
};

// One entry of the account menu: an 18-pixel icon, 12 px, the label; accented entries in
// the primary colour.
class AccountMenuEntry : public PaintedMenuRow
{
public:
    AccountMenuEntry(QMenu *menu, QAction *action, QString icon, bool accent)
        : PaintedMenuRow(menu, action)
        , m_icon(std::move(icon))
        , m_accent(accent)
    {
        // The icon, its gap and margins beside the whole label: a longer entry widens the menu.
        const int labelWidth = QFontMetrics(pixelFont(14, QFont::DemiBold)).horizontalAdvance(action->text());
        // The fixed parts add up to 62, so a 150 px label asks for 212 px while a label of up to
        // 138 px stays at the 200 px floor. paintEvent places the icon and the label with the same
        // numbers; changing one side alone could cut the label short.
        setMinimumSize(std::max(200, 16 + 18 + 12 + labelWidth + 16), 48);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (active()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fadedQColor(AppColors::surfaceLight(), 0.8));
            painter.drawRoundedRect(QRectF(rect()).adjusted(6, 2, -6, -2), 10, 10);
        }
        const QColor iconColor = toQColor(m_accent ? AppColors::primary() : AppColors::textSecondary());
        const QColor labelColor = toQColor(m_accent ? AppColors::primary() : AppColors::text());
        MaterialIcons::paint(painter, QRectF(16, (height() - 18) / 2.0, 18, 18), m_icon, iconColor, 18);
        drawElidedLine(
            painter, QRectF(16 + 18 + 12, 0, width() - 46 - 16, height()), action()->text(), pixelFont(14, QFont::DemiBold), labelColor);
    }

private:
    QString m_icon;
    bool m_accent;
};

// Whether the current user has copies of saved data kept aside: until Settings lists them,
// the account menu is where they are found after the start-up snack went.
bool railKeptAsideCopiesExist()
{
    if (!PreferenceStore::hasInstance()) {
        return false;
    }
    // A failure while listing the copies is logged and counted as none, so it costs the menu this
    // one entry and does not stop the menu from being built.
    try {
        return !KeptAsideValues::copiesFor(PreferenceStore::instance(), UserSession::currentNamespace()).isEmpty();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DesktopNavigationRail] the kept-aside copies could not be listed: %1").arg(errorMessage(error)));
        return false;
    }
}

} // namespace

// Tries three sources in turn: the display name, the part of the email before its first @, and the
// word "Account". An empty string counts as missing. With the @ at index 4, left(4) keeps the four
// characters ahead of it; an email without one gives -1 and is used whole.
QString desktopAccountLabel(const std::optional<QString> &displayName, const std::optional<QString> &email)
{
    if (displayName && !displayName->isEmpty()) {
        return *displayName;
    }
    if (email && !email->isEmpty()) {
        const qsizetype at = email->indexOf(QLatin1Char('@'));
        return at < 0 ? *email : email->left(at);
    }
    return QStringLiteral("Account");
}

// Built on the first call and shared by later ones; its order is the order on screen. The
// Confessions entry also marks where the rail's constructor inserts the box for the pinned creeds,
// so moving that entry moves the box too.
const QList<DesktopRailSection> &desktopRailSections()
{
    static const QList<DesktopRailSection> sections = {
        {QStringLiteral("Study"),
            {
                railOption(TabIndex::Bible, "Bible", "menu_book"),
                railOption(TabIndex::Paths, "Paths", "route"),
                railOption(TabIndex::Topics, "Topics", "sell"),
                railOption(TabIndex::Studies, "Studies", "account_tree", "assets/icons/notes_3.svg"),
                railOption(TabIndex::Journal, "Journal", "edit_note"),
                railOption(TabIndex::Analyze, "Analyze", "bar_chart", "assets/icons/knowledge-graph.svg"),
                railOption(TabIndex::Lexicon, "Lexicon", "translate", "assets/icons/alephalphasans.svg"),
                railOption(TabIndex::Devotional, "Devotional", "local_fire_department"),
            }},
        {QStringLiteral("Library"),
            {
                railOption(TabIndex::Hymns, "Hymns", "music_note"),
                railOption(TabIndex::Confessions, "Creeds", "shield", "assets/icons/creed_shield_cross.svg"),
                railOption(TabIndex::Letters, "Letters", "mail", "assets/icons/letter.svg"),
                railOption(TabIndex::Library, "Libraries", "collections_bookmark"),
            }},
    };
    return sections;
}

// --- DesktopRailItem -----------------------------------------------------------------

DesktopRailItem::DesktopRailItem(NavSlotOption option, TickerProvider &ticker, QWidget *parent)
    : QAbstractButton(parent)
    , m_option(std::move(option))
    , m_selection(ticker, kAnimation)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setText(m_option.label);
    setAccessibleName(m_option.label);
    // Each step of the selection animation asks for a repaint, and paintEvent derives the fill,
    // border, glyph, label and dot from the controller's value.
    connect(&m_selection, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Moves the selection value towards 1 or 0 instead of switching the look at once. The early return
// matters because setSelectedIndex calls this on each tab item, and one whose state is unchanged
// must not start its animation again.
void DesktopRailItem::setSelected(bool selected)
{
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("Selected") : QString());
    MotionPolicy::animate(m_selection, selected ? 1.0 : 0.0, kAnimation, Curves::easeOut());
}

// In compact form paintEvent stops after the icon, so the label moves to the tooltip. The width
// hint drops from 188 to 44, which the layout learns of through updateGeometry().
void DesktopRailItem::setCompact(bool compact)
{
    m_compact = compact;
    setToolTip(compact ? m_option.label : QString());
    updateGeometry();
    update();
}

QSize DesktopRailItem::sizeHint() const
{
    return QSize(m_compact ? 6 + 32 + 6 : 188, 10 + 32 + 10);
}

// Return and Enter click the item whatever the platform's own button keys are, and go no further.
// Other keys are left to the base class.
void DesktopRailItem::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DesktopRailItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = std::clamp(m_selection.value(), 0.0, 1.0);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The item: filled and bordered when selected.
    QColor fill = toQColor(AppColors::surfaceLight());
    fill.setAlphaF(float(fill.alphaF() * t));
    QColor border = toQColor(AppColors::borderLight());
    border.setAlphaF(float(border.alphaF() * t));
    // The hover tint is weighted by 1 - t: full on an unselected item, a quarter at t = 0.75 and
    // none once selected, so it hands over to the selection fill without a jump.
    if (underMouse() && t < 1) {
        fill = mix(fill, fadedQColor(AppColors::surfaceLight(), 0.5), 1 - t);
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 14, 14);
    if (hasFocus()) {
        painter.setPen(QPen(toQColor(AppColors::primary()), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 13, 13);
    }

    const double padding = m_compact ? 6 : 12;
    const QRectF iconBox(m_compact ? (width() - 32) / 2.0 : padding, (height() - 32) / 2.0, 32, 32);
    paintIconBox(painter, iconBox, mix(fadedQColor(AppColors::surfaceLight(), 0.36), fadedQColor(AppColors::primary(), 0.14), t));
    const QColor glyph = mix(toQColor(AppColors::textSecondary()), toQColor(AppColors::primary()), t);
    paintNavSlotGlyph(painter, iconBox, m_option, glyph, 18);
    if (m_compact) {
        return;
    }
    const QColor label = mix(toQColor(AppColors::textSecondary()), toQColor(AppColors::text()), t);
    const double labelLeft = iconBox.right() + 12;
    const double dot = 7;
    // The label stops short of the dot even while the dot is invisible, so its room does not
    // change with the selection. In a 188 px item it starts at 12 + 32 + 12 = 56 and gets 188 - 56
    // - 12 - 7 - 8 = 105 px, ending 8 px before the dot at 169.
    drawFadingLine(painter, QRectF(labelLeft, 0, width() - labelLeft - padding - dot - 8, height()), m_option.label,
        pixelFont(14, QFont::DemiBold), label);
    QColor dotColor = toQColor(AppColors::primary());
    dotColor.setAlphaF(float(t));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor);
    painter.drawEllipse(QRectF(width() - padding - dot, (height() - dot) / 2.0, dot, dot));
}

// --- DesktopUtilityMenuButton -------------------------------------------------------

DesktopUtilityMenuButton::DesktopUtilityMenuButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void DesktopUtilityMenuButton::setLabel(const QString &label)
{
    m_label = label;
    setText(label);
    setAccessibleName(label);
    update();
}

QSize DesktopUtilityMenuButton::sizeHint() const
{
    // 44 px high when compact and 56 otherwise; the rail's resizeEvent uses the same two sums when
    // it places the button by hand.
    return QSize(188, isCompact() ? 6 + 32 + 6 : 12 + 32 + 12);
}

void DesktopUtilityMenuButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    setToolTip(isCompact() ? QStringLiteral("Account menu") : QString());
}

void DesktopUtilityMenuButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DesktopUtilityMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool compact = isCompact();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(hasFocus() ? AppColors::primary() : AppColors::border()), hasFocus() ? 1.5 : 1));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, 14, 14);
    const double padding = compact ? 6 : 12;
    const QRectF iconBox(compact ? (width() - 32) / 2.0 : padding, (height() - 32) / 2.0, 32, 32);
    paintIconBox(painter, iconBox, fadedQColor(AppColors::surfaceLight(), 0.36));
    MaterialIcons::paint(painter, iconBox, QStringLiteral("more_horiz"), toQColor(AppColors::textSecondary()), 18);
    if (compact) {
        return;
    }
    const double labelLeft = iconBox.right() + 12;
    // At 188 px wide the label runs from 56 to 152, as 188 - 56 - 12 - 18 - 6 leaves 96 px. The
    // arrows take 158 to 176, 6 px after it.
    drawElidedLine(painter, QRectF(labelLeft, 0, width() - labelLeft - padding - 18 - 6, height()), m_label, pixelFont(14, QFont::DemiBold),
        toQColor(AppColors::text()));
    MaterialIcons::paint(painter, QRectF(width() - padding - 18, (height() - 18) / 2.0, 18, 18), QStringLiteral("unfold_more"),
        toQColor(AppColors::textMuted()), 18);
}

// --- DesktopRailBrand ----------------------------------------------------------------

void DesktopRailBrand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, (height() - 42) / 2.0, 42, 42);
    paintImageInCircle(painter, appSealImage(), circle, 1.2);
    const double left = circle.right() + 12;
    const QFont name = pixelFont(15, QFont::Bold);
    const QFont tagline = pixelFont(12, QFont::Medium);
    const double nameHeight = QFontMetricsF(name).height();
    const double taglineHeight = QFontMetricsF(tagline).height();
    // Centres the two lines and their 3 px gap as one block. With line heights of 18 and 14 in a
    // 42 px header, top is (42 - 18 - 3 - 14) / 2 = 3.5 and the tagline starts at 24.5.
    const double top = (height() - nameHeight - 3 - taglineHeight) / 2;
    drawElidedLine(painter, QRectF(left, top, width() - left, nameHeight), QStringLiteral("Vellumar"), name, toQColor(AppColors::text()));
    drawElidedLine(painter, QRectF(left, top + nameHeight + 3, width() - left, taglineHeight), QStringLiteral("Study dashboard"), tagline,
        toQColor(AppColors::textMuted()));
}

// --- DesktopNavigationRail -----------------------------------------------------------

DesktopNavigationRail::DesktopNavigationRail(DesktopSidebarStore &sidebar, AuthStore *auth, TickerProvider &ticker, QWidget *parent)
    : QWidget(parent)
    , m_sidebar(sidebar)
    , m_auth(auth)
    , m_ticker(ticker)
    , m_width(ticker, kWidthAnimation)
    , m_header(new QWidget(this))
    , m_brand(new DesktopRailBrand(m_header))
    , m_toggle(new CollapseToggle(m_header))
    , m_scroll(new QScrollArea(this))
    , m_list(new QWidget)
    , m_listLayout(new QVBoxLayout(m_list))
    , m_version(new DesktopVersionLabel(this))
    , m_account(new DesktopUtilityMenuButton(this))
{
    markShellChrome(this);
    // Set before the signal is connected, so the rail starts in the store's state without an
    // animation or a widthChanged. 1.0 stands for collapsed and 0.0 for expanded.
    m_width.setValue(m_sidebar.collapsed() ? 1.0 : 0.0);
    connect(&m_width, &AnimationController::valueChanged, this, &DesktopNavigationRail::widthChanged);
    connect(&m_sidebar, &DesktopSidebarStore::changed, this, [this] {
        MotionPolicy::animate(m_width, m_sidebar.collapsed() ? 1.0 : 0.0, kWidthAnimation, Curves::easeOutCubic());
        Q_EMIT widthChanged();
    });

    // A click only changes the store. The width reacts to the store's changed signal above, so a
    // collapse set from elsewhere takes the same path as one from this button.
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { m_sidebar.toggleCollapsed(); });

    m_scroll->setFrameShape(QFrame::NoFrame);
    // No stop of its own on the way through the rail: the items are the stops, and the
    // list brings the one the keyboard reaches into view.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A thin bar that keeps the items' width: the list scrolls by wheel and by keyboard focus.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The rail's own surface shows through the list whatever the application palette.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    clear.setColor(QPalette::Window, Qt::transparent);
    // The scroll area, its viewport and the list lie on top of one another, and each could paint a
    // background of its own; clearing only one could leave another covering the rail.
    for (QWidget *part : {static_cast<QWidget *>(m_scroll), m_scroll->viewport(), m_list}) {
        part->setPalette(clear);
        part->setAutoFillBackground(false);
    }
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    // The layout's own spacing is zero because the gaps differ: 10 px after a title, 8 after an
    // item and 18 more after a section, which puts 26 px below a section's last item.
    m_listLayout->setSpacing(0);
    for (const DesktopRailSection &section : desktopRailSections()) {
        auto *title = new QLabel(section.title.toUpper(), m_list);
        title->setTextFormat(Qt::PlainText);
        QFont font = pixelFont(11, QFont::Bold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
        title->setFont(font);
        title->setAccessibleName(section.title);
        m_titles << title;
        m_listLayout->addWidget(title);
        // This spacer has to come directly after its title: applyCompact finds it by looking for a
        // spacer whose previous layout item is a title, and shrinks it to nothing in the narrow
        // rail.
        m_listLayout->addSpacing(10);
        for (const NavSlotOption &option : section.items) {
            auto *item = new DesktopRailItem(option, ticker, m_list);
            item->setObjectName(QStringLiteral("rail") + tabRootPath(option.tab).replace(QLatin1Char('/'), QLatin1Char('-')));
            connect(item, &QAbstractButton::clicked, this, [this, tab = option.tab] { Q_EMIT tabSelected(tab); });
            m_items << item;
            m_listLayout->addWidget(item);
            m_listLayout->addSpacing(8);
            if (option.tab == TabIndex::Confessions) {
                // The pinned creeds follow the creeds they come from.
                m_pinnedBox = new QWidget(m_list);
                m_pinnedBox->setObjectName(QStringLiteral("rail-pinned-creeds"));
                m_pinnedLayout = new QVBoxLayout(m_pinnedBox);
                m_pinnedLayout->setContentsMargins(0, 0, 0, 0);
                m_pinnedLayout->setSpacing(8);
                m_pinnedBox->hide();
                m_listLayout->addWidget(m_pinnedBox);
            }
        }
        m_listLayout->addSpacing(18);
    }
    NavSlotOption assistant;
    // The assistant is not a tab. It stays out of m_items, so setSelectedIndex never touches it,
    // and its highlight changes through setAssistantActive alone.
    assistant.tab = -1;
    assistant.label = QStringLiteral("Assistant");
    assistant.iconName = QStringLiteral("auto_awesome");
    m_assistant = new DesktopRailItem(assistant, ticker, m_list);
    connect(m_assistant, &QAbstractButton::clicked, this, &DesktopNavigationRail::assistantToggled);
    m_listLayout->addWidget(m_assistant);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);

    m_account->setObjectName(QStringLiteral("rail-account-menu"));
    connect(m_account, &QAbstractButton::clicked, this, &DesktopNavigationRail::openAccountMenu);
    if (m_auth) {
        connect(m_auth, &AuthStore::changed, this, &DesktopNavigationRail::updateAccount);
    }
    updateAccount();
    colourTitles();
    // Comes last because it goes through the titles, the items, the list layout and the assistant,
    // which must all exist by now.
    applyCompact();
}

// Each title gets a copy of its palette with the text colour replaced. The palette is set on the
// titles and not on the rail, so this does not set off the rail's changeEvent again.
void DesktopNavigationRail::colourTitles()
{
    for (QWidget *title : std::as_const(m_titles)) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, toQColor(AppColors::textMuted()));
        title->setPalette(palette);
    }
}

void DesktopNavigationRail::changeEvent(QEvent *event)
{
    // The section titles hold their colour in their own palette, which a theme change does
    // not reach: they take the new theme's muted colour here.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange
        || event->type() == QEvent::ApplicationPaletteChange) {
        colourTitles();
    }
    QWidget::changeEvent(event);
}

int DesktopNavigationRail::currentWidth() const
{
    return int(std::lround(kExpandedWidth + (kCollapsedWidth - kExpandedWidth) * std::clamp(m_width.value(), 0.0, 1.0)));
}

QSize DesktopNavigationRail::sizeHint() const
{
    return QSize(currentWidth(), 600);
}

// Selects the item whose tab equals the index and clears the rest; an index without an item here
// leaves none of them selected. The pinned creeds and the assistant are held elsewhere and keep
// their state.
void DesktopNavigationRail::setSelectedIndex(int index)
{
    for (DesktopRailItem *item : std::as_const(m_items)) {
        item->setSelected(item->option().tab == index);
    }
}

// Replaces the whole pinned group: the old items are deleted, which also takes them out of the
// layout, and new ones are made from the options. An empty list hides the box.
void DesktopNavigationRail::setPinnedCreeds(const QList<NavSlotOption> &options)
{
    if (!m_pinnedBox) {
        return;
    }
    qDeleteAll(m_pinned);
    m_pinned.clear();
    for (const NavSlotOption &option : options) {
        auto *item = new DesktopRailItem(option, m_ticker, m_pinnedBox);
        item->setObjectName(QStringLiteral("rail") + tabRootPath(option.tab).replace(QLatin1Char('/'), QLatin1Char('-')));
        // applyCompact skips its work while the form is unchanged, so a new item has to be told
        // the current form here.
        item->setCompact(isCompact());
        connect(item, &QAbstractButton::clicked, this, [this, tab = option.tab] { Q_EMIT tabSelected(tab); });
        m_pinnedLayout->addWidget(item);
        m_pinned << item;
    }
    // The group's last item keeps the rail's 8 px below it.
    m_pinnedLayout->setContentsMargins(0, 0, 0, m_pinned.isEmpty() ? 0 : 8);
    m_pinnedBox->setVisible(!m_pinned.isEmpty());
}

void DesktopNavigationRail::setAssistantActive(bool active)
{
    m_assistant->setSelected(active);
}

QStringList DesktopNavigationRail::shownSectionTitles() const
{
    QStringList titles;
    for (QWidget *title : m_titles) {
        // isHidden() tells what applyCompact last set even while the rail itself is off screen,
        // where isVisible() would be false for each title. The texts come back in the upper case
        // given to the labels.
        if (!title->isHidden()) {
            titles << static_cast<QLabel *>(title)->text();
        }
    }
    return titles;
}

void DesktopNavigationRail::updateAccount()
{
    const std::optional<AuthUser> user = m_auth ? m_auth->user() : std::nullopt;
    m_account->setLabel(desktopAccountLabel(m_auth ? m_auth->displayName() : std::nullopt, user ? user->email : std::nullopt));
}

void DesktopNavigationRail::updateToggle()
{
    const QString tip = isCompact() ? QStringLiteral("Expand sidebar") : QStringLiteral("Collapse sidebar");
    m_toggle->setToolTip(tip);
    m_toggle->setAccessibleName(tip);
}

// Makes a new menu on each call, so the theme colours, the sign-in state and the kept-aside entry
// are those of the moment it opens. The menu deletes itself when it closes, so the pointer must
// not be kept past that.
QMenu *DesktopNavigationRail::buildAccountMenu()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setWindowFlags(menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 16px; padding: 6px 0; }"
                       "QMenu::separator { height: 1px; background: %2; margin: 4px 12px 3px 12px; }")
            .arg(toQColor(AppColors::surface()).name(QColor::HexArgb), toQColor(AppColors::border()).name(QColor::HexArgb)));
    menu->setAccessibleName(QStringLiteral("Account menu"));
    // Opaque and clipped to its card: a translucent popup shows black where its corners
    // are left transparent and no compositor blends them.
    QPalette corners = menu->palette();
    corners.setColor(QPalette::Window, toQColor(AppColors::surface()));
    menu->setPalette(corners);
    clipPopupToRoundedShape(menu, 16);
    const bool signedIn = m_auth && m_auth->isSignedIn();
    struct Entry
    {
        QString label;
        QString icon;
        UtilityAction action;
        bool accent;
        QString objectName;
    };
    QList<Entry> entries = {
        {QStringLiteral("Settings"), QStringLiteral("settings"), UtilityAction::Settings, false, QStringLiteral("utility-settings")},
        {QStringLiteral("Reading & Text"), QStringLiteral("format_size"), UtilityAction::ReadingText, false,
            QStringLiteral("utility-reading")},
        {QStringLiteral("Account"), QStringLiteral("account_circle"), UtilityAction::Account, false, QStringLiteral("utility-account")},
        {QStringLiteral("Studies"), QStringLiteral("sticky_note_2"), UtilityAction::Notes, false, QStringLiteral("utility-notes")},
        {QStringLiteral("Marks"), QStringLiteral("border_color"), UtilityAction::Highlights, false, QStringLiteral("utility-highlights")},
        {QStringLiteral("History"), QStringLiteral("history"), UtilityAction::History, false, QStringLiteral("utility-history")},
        {QStringLiteral("Sync & Backup"), QStringLiteral("cloud"), UtilityAction::SyncBackup, false, QStringLiteral("utility-sync-backup")},
    };
    if (railKeptAsideCopiesExist()) {
        entries.append({KeptAsideDialog::kTitle, QStringLiteral("error_outline"), UtilityAction::KeptAside, false,
            QStringLiteral("utility-kept-aside")});
    }
    entries.append({signedIn ? QStringLiteral("Sign Out") : QStringLiteral("Sign In"),
        signedIn ? QStringLiteral("logout") : QStringLiteral("login"), UtilityAction::Auth, true, QStringLiteral("utility-auth")});
    for (const Entry &entry : entries) {
        // The saved things form a group of their own between the settings and the sign-in.
        if (entry.action == UtilityAction::Auth || entry.action == UtilityAction::Notes) {
            menu->addSeparator();
        }
        auto *action = new QWidgetAction(menu);
        // The text must be set before the row is made, because AccountMenuEntry measures
        // action->text() in its constructor to find its width.
        action->setText(entry.label);
        auto *row = new AccountMenuEntry(menu, action, entry.icon, entry.accent);
        row->setObjectName(entry.objectName);
        action->setDefaultWidget(row);
        const UtilityAction which = entry.action;
        connect(action, &QAction::triggered, this, [this, menu, which] {
            // The popup closes before the action is announced, so a handler that opens a dialog
            // does not find the menu still up. Deletion on close waits for the event loop, so the
            // menu outlives this handler.
            menu->close();
            Q_EMIT utilityActionTriggered(which);
        });
        menu->addAction(action);
    }
    return menu;
}

void DesktopNavigationRail::openAccountMenu()
{
    QMenu *menu = buildAccountMenu();
    // Over the button, shifted 224 px up, or as far as a taller menu needs to clear it.
    const int lift = std::max(224, menu->sizeHint().height() + 12);
    // The lift is measured from the button's top edge: a menu 300 px high is lifted by 312 and
    // ends 12 px above the button, while one of 200 px uses the 224 and ends 24 px above, unless
    // Qt moves it to fit the screen.
    menu->popup(m_account->mapToGlobal(QPoint(0, -lift)));
}

void DesktopNavigationRail::applyCompact()
{
    const bool compact = isCompact();
    // resizeEvent calls this on each resize, many times during one width animation, so the work is
    // done only when the form flips. m_compactKnown lets the first call through whatever
    // m_compactApplied holds.
    if (m_compactKnown && compact == m_compactApplied) {
        return;
    }
    m_compactKnown = true;
    m_compactApplied = compact;
    m_brand->setVisible(!compact);
    for (QWidget *title : m_titles) {
        title->setVisible(!compact);
    }
    // The gaps after the titles go with them.
    for (int i = 0; i < m_listLayout->count(); ++i) {
        QLayoutItem *item = m_listLayout->itemAt(i);
        // A title's gap is a spacer whose previous layout item is a title; i > 0 keeps the
        // look-back off index -1. The 8 px and 18 px spacers follow other things and stay as they
        // are.
        if (item->spacerItem() && i > 0 && m_listLayout->itemAt(i - 1)->widget()
            && m_titles.contains(m_listLayout->itemAt(i - 1)->widget())) {
            item->spacerItem()->changeSize(0, compact ? 0 : 10);
        }
    }
    // changeSize() alone does not make the layout recompute; its cached sizes have to be dropped
    // as well.
    m_listLayout->invalidate();
    for (DesktopRailItem *item : std::as_const(m_items)) {
        item->setCompact(compact);
    }
    for (DesktopRailItem *item : std::as_const(m_pinned)) {
        item->setCompact(compact);
    }
    m_assistant->setCompact(compact);
    updateToggle();
}

void DesktopNavigationRail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyCompact();
    const bool compact = isCompact();
    const int pad = compact ? 8 : 18;
    // One pixel is left free at the right for the border line that paintEvent draws. A width of
    // 225 gives 225 - 1 - 36 = 188 when expanded, and 61 gives 61 - 1 - 16 = 44 when compact,
    // which are the items' two width hints.
    const int inner = std::max(0, width() - 1 - 2 * pad);
    const int headerHeight = compact ? 32 : 42;
    m_header->setGeometry(pad, 14, inner, headerHeight);
    if (compact) {
        m_toggle->setGeometry((inner - 32) / 2, 0, 32, 32);
    } else {
        m_toggle->setGeometry(inner - 32, (headerHeight - 32) / 2, 32, 32);
        m_brand->setGeometry(0, 0, std::max(0, inner - 32 - 4), headerHeight);
    }
    const int top = 14 + headerHeight + (compact ? 6 : 22);
    const int accountHeight
        = m_account->width() < DesktopUtilityMenuButton::kCompactBelow || inner < DesktopUtilityMenuButton::kCompactBelow ? 6 + 32 + 6
                                                                                                                          : 12 + 32 + 12;
    const int versionHeight = m_version->sizeHint().height();
    // Counted up from the bottom edge. With a height of 800, a 56 px button and a 16 px version
    // line it is 800 - 18 - 56 - 8 - 16 - 12 = 690; with top at 78 the list gets 612 px. When the
    // height is too small for that, the list gets zero height, not a negative one.
    const int footerTop = height() - 18 - accountHeight - 8 - versionHeight - 12;
    m_scroll->setGeometry(pad, top, inner, std::max(0, footerTop - top));
    m_version->setGeometry(pad, footerTop + 12, inner, versionHeight);
    m_account->setGeometry(pad, height() - 18 - accountHeight, inner, accountHeight);
}

void DesktopNavigationRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool gradient = !AppColors::themeGradient().empty();
    painter.fillRect(rect(), gradient ? fadedQColor(AppColors::surface(), 0.55) : toQColor(AppColors::background()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    // The line lies on the last pixel column, the one resizeEvent leaves out of the inner width.
    painter.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
}
