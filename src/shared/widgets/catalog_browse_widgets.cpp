/*
 * Supplies the widgets of a catalogue page and the code that runs an install from it. Most of the
 * widgets paint their own text and icons, so the widths in `sizeHint` and the offsets in
 * `paintEvent` must be changed together. An install goes through `startCatalogInstall`, which
 * marks the item in the page's progress map and detaches `runCatalogInstall`; that coroutine
 * awaits the work and passes fractions and the end back to the page. The page may be destroyed
 * during the await, so the coroutine checks a `QPointer` before each call back into it.
 */
#include "shared/widgets/catalog_browse_widgets.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// The check mark is no child widget: `paintEvent` draws it in the left margin of the label, 18 px
// of icon and a 4 px gap making the 22 px kept free there.
CatalogInstalledBadge::CatalogInstalledBadge(std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogInstalledBadge"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the end of its line.
    row->addStretch(1);
    auto *label = plainTextLabel(QStringLiteral("Installed"), fontPx(13, QFont::DemiBold), AppColors::primary(), this);
    // Room for the check painted before it.
    label->setContentsMargins(22, 0, 0, 0);
    label->setObjectName(QStringLiteral("CatalogInstalledLabel"));
    m_label = label;
    row->addWidget(label, 0, Qt::AlignVCenter);
    // The button exists only when there is a callback, which is why the click handler can call
    // `onRemove` without testing it; calling an empty `std::function` would throw.
    if (onRemove) {
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("CatalogRemove"));
        m_remove->setText(QStringLiteral("Remove"));
        m_remove->setToolTip(QStringLiteral("Remove from device"));
        m_remove->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_remove->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), toQColor(AppColors::textSecondary()), 16));
        m_remove->setIconSize(QSize(16, 16));
        m_remove->setAutoRaise(true);
        m_remove->setFont(fontPx(13, QFont::DemiBold));
        m_remove->setCursor(Qt::PointingHandCursor);
        QPalette palette = m_remove->palette();
        palette.setColor(QPalette::ButtonText, toQColor(AppColors::textSecondary()));
        m_remove->setPalette(palette);
        // Any question first is the caller's.
        connect(m_remove, &QToolButton::clicked, this, [onRemove] { onRemove(); });
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
    }
}

// The full 36 px square takes the tap, while the icon painted in it is 20 px.
CatalogRemoveIconButton::CatalogRemoveIconButton(const QString &objectName, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
{
    setObjectName(objectName);
    setFixedSize(36, 36);
    setToolTip(QStringLiteral("Remove from device"));
    markAsSemanticButton(this, QStringLiteral("Remove from device"));
    setOnTap(std::move(onTap));
}

void CatalogRemoveIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("delete_outline"), toQColor(AppColors::textMuted()), 20);
}

void CatalogInstalledBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read from the layout at each paint, so the check follows the label when the badge is
    // resized. A label 20 px high at the top has its integer centre at 9, which puts the icon from
    // 0 to 18.
    const QRect at = m_label->geometry();
    MaterialIcons::paint(
        painter, QRectF(at.left(), at.center().y() - 9.0, 18, 18), QStringLiteral("check_circle"), toQColor(AppColors::primary()), 18);
}

CatalogOpenAction::CatalogOpenAction(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(QStringLiteral("CatalogOpenAction"));
    // No wider than its content, and allowed to shrink.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The label is painted and not held by a child widget, so assistive technology needs the name
    // set here.
    setAccessibleName(label);
}

QSize CatalogOpenAction::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(13, QFont::Bold));
    // Text, a 4 px gap and the 16 px chevron, rounded up so the label is not elided at its own
    // hinted size: a text of 80.3 px gives 101, which leaves 81 for it. The height never falls
    // below the icon's.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label) + 4 + 16)), int(std::ceil(std::max(16.0, metrics.height()))));
}

void CatalogOpenAction::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = fontPx(13, QFont::Bold);
    const QColor ink = toQColor(accentOn(AppColors::surface()));
    const QFontMetricsF metrics(font);
    // The 20 px held back are the gap and the chevron. In a widget narrower than that the room for
    // text is held at 0.
    const QString text = metrics.elidedText(m_label, Qt::ElideRight, std::max(0.0, width() - 20.0));
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(0, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    // Placed after the text as drawn, elided or not, so the chevron stays 4 px behind the last
    // letter instead of moving to the right edge.
    MaterialIcons::paint(painter, QRectF(metrics.horizontalAdvance(text) + 4, 0, 16, height()), QStringLiteral("chevron_right"), ink, 16);
}

CatalogOfflineCaption::CatalogOfflineCaption(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogOfflineCaption"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(kText);
}

// Measures with the same 12 px font that `paintEvent` sets; a change to one needs the same change
// in the other.
QSize CatalogOfflineCaption::sizeHint() const
{
    const QFontMetricsF metrics(fontPx(12));
    return QSize(int(std::ceil(metrics.horizontalAdvance(kText))), int(std::ceil(metrics.height())));
}

void CatalogOfflineCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontPx(12));
    painter.setPen(toQColor(AppColors::textMuted()));
    painter.drawText(QRectF(rect()), Qt::AlignVCenter | Qt::AlignLeft, kText);
}

CatalogBrowseHeader::CatalogBrowseHeader(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CatalogBrowseHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 16, 12);
    row->setSpacing(6);
    auto *back = new BackIconButton(BackIconButton::Look{24, false, 0.08, std::nullopt}, this);
    back->setObjectName(QStringLiteral("CatalogBack"));
    // The arrow says it all: no tooltip.
    back->setToolTip(QString());
    // The navigator is looked up at the click, so the header can be built before it is placed
    // inside one. Without a navigator the click does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this)) {
            navigator->maybePop();
        }
    });
    m_back = back;
    row->addWidget(back, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    m_title = new ElidedTextLabel(title, fontPx(24, QFont::Bold), toQColor(AppColors::text()), 1, 1.25, this);
    m_title->setObjectName(QStringLiteral("CatalogBrowseTitle"));
    column->addWidget(m_title);
    m_subtitle = new ElidedTextLabel(subtitle, fontPx(14), toQColor(AppColors::textSecondary()), 1, 1.25, this);
    m_subtitle->setObjectName(QStringLiteral("CatalogBrowseSubtitle"));
    column->addWidget(m_subtitle);
    // The stretch gives the titles all the width the arrow leaves, and a longer title is cut
    // there.
    row->addLayout(column, 1);
}

void CatalogBrowseHeader::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

QString CatalogBrowseHeader::subtitle() const
{
    return m_subtitle->text();
}

QString CatalogBrowseHeader::title() const
{
    return m_title->text();
}

// `update` is fixed for the button's life and picks both the label and the icon.
CatalogDownloadButton::CatalogDownloadButton(bool update, QWidget *parent)
    : QAbstractButton(parent)
    , m_update(update)
{
    setObjectName(QStringLiteral("CatalogDownload"));
    // The text and font are stored in the base class, where `sizeHint` and `paintEvent` read them
    // back. The text must be set before `markAsSemanticButton` below, which is given `text()`.
    setText(update ? QStringLiteral("Update") : QStringLiteral("Download"));
    setFont(fontPx(14, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    markAsSemanticButton(this, text());
}

QSize CatalogDownloadButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // Margin, icon, gap, text, margin: a text of 70 px makes the button 128 wide. `paintEvent`
    // starts the text at 16 + 18 + 8 = 42 to match.
    return QSize(int(std::ceil(16 + 18 + 8 + metrics.horizontalAdvance(text()) + 16)), 40);
}

void CatalogDownloadButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = toQColor(AppColors::primary());
    QColor ink = toQColor(AppColors::background());
    // A disabled button keeps its colours and only turns translucent, the fill more than the ink,
    // so the label stays readable.
    if (!isEnabled()) {
        fill.setAlphaF(0.5);
        ink.setAlphaF(0.7);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The radius is half the fixed height of 40, which gives round ends.
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
    MaterialIcons::paint(painter, QRectF(16, (height() - 18) / 2.0, 18, 18),
        m_update ? QStringLiteral("refresh") : QStringLiteral("cloud_download"), ink, 18);
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(QRectF(16 + 18 + 8, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// The scroll area is returned without a parent, so the caller must place or own it. `label` is
// written without a test and must not be null; the label it receives belongs to the scroll area's
// content and dies with it.
QWidget *catalogBodyMessage(const std::optional<QString> &error, const QString &emptyText, QLabel **label, const QString &objectName)
{
    // A stretch above and below centres the empty text vertically. An error gets only the lower
    // one, so a long reason starts at the top and reads downwards.
    const bool centred = !error;
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport's height; without it the stretches would have no spare
    // room to share.
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 20, 20, 20);
    *label = plainTextLabel(
        error ? QStringLiteral("Failed to load catalog:\n") + *error : emptyText, fontPx(15), AppColors::textMuted(), inner, true);
    (*label)->setObjectName(objectName);
    if (centred) {
        (*label)->setAlignment(Qt::AlignCenter);
        column->addStretch(1);
    }
    column->addWidget(*label);
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

// The parameters are taken by value because the coroutine outlives the call that started it.
// `install` thus stays in the frame during the await, which keeps the captures of a coroutine
// lambda alive.
Task<> runCatalogInstall(QPointer<QWidget> page, std::function<Task<>(std::function<void(double)>)> install,
    std::function<void(double)> onProgress, std::function<void()> onEnd, QString tag)
{
    // Carries the reason out of the catch block, so that success and failure share the page check
    // and `onEnd` below.
    std::optional<QString> failure;
    try {
        // Called inside the try, so an exception thrown before the first suspension is reported
        // like a later one.
        auto installing = install([page, onProgress](double fraction) {
            if (page) {
                onProgress(fraction);
            }
        });
        co_await installing;
    } catch (const std::exception &error) {
        failure = errorMessage(error);
    }
    // The page can have gone during the await, and `onEnd` may reach into its members. A failure
    // is then dropped too, as there is no page to show it on.
    if (!page) {
        co_return;
    }
    // Runs before the snack, so the page has already left its downloading state when the message
    // appears.
    onEnd();
    if (failure) {
        fireAndForget(SnackHost::show(page, SnackSpec{QStringLiteral("Download failed: ") + *failure}), tag + QStringLiteral(" snack"));
    }
}

// `started` can be a reference because it runs before this function returns; `changed` is copied,
// as the callbacks use it long afterwards.
void startCatalogInstall(QWidget *page, QHash<QString, double> &progress, const QString &id,
    std::function<Task<>(std::function<void(double)>)> install, const std::function<void()> &started, std::function<void()> changed,
    const QString &tag)
{
    // The presence of the key marks a running install, not its value, so an entry still at 0 also
    // turns a second start away.
    if (progress.contains(id)) {
        return;
    }
    // Inserted before `started` runs, so a page that redraws there already finds the item in
    // progress.
    progress.insert(id, 0.0);
    started();
    // `progress` belongs to the page, and both callbacks run only while it lives.
    QHash<QString, double> *held = &progress;
    // The raw `page` becomes a `QPointer` in this call, and the checks made on it are what keep
    // `held` from being used after the page is destroyed.
    fireAndForget(runCatalogInstall(
                      page, std::move(install),
                      [held, id, changed](double fraction) {
                          // Replaces the earlier value: after 0.25 and 0.5 the map holds one entry
                          // at 0.5. `changed` comes second so that it reads the new fraction.
                          held->insert(id, fraction);
                          changed();
                      },
                      [held, id, changed] {
                          // Runs after success and failure alike. Removing the entry first lets
                          // `changed` see the item as idle, and from then on the same id can be
                          // started again.
                          held->remove(id);
                          changed();
                      },
                      tag),
        tag + QStringLiteral(" download"));
}
