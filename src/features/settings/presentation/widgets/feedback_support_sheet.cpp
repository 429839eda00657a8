/*
 * Shows a sheet of cards that each prepare an e-mail, and carries a tap through to the mail
 * program. A card knows only its tap callback; the sheet's callback starts mail() with a function
 * that makes the message, so nothing is composed before the tap. mail() awaits the launcher, which
 * is launchMail unless the caller gave one, and falls back to a snack and the clipboard when the
 * answer is false. That wait can outlast the sheet, so the steps after it must not count on the
 * sheet being alive.
 */
#include "features/settings/presentation/widgets/feedback_support_sheet.h"

#include "config/build_config.h"
#include "features/settings/application/feedback_mail.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <exception>

namespace {

// Paddings, icon, gap and chevron take 14 + 10 + 22 + 14 + 20 = 80 px of the width, so a card 320
// px wide leaves 240 px for its wrapped texts.
constexpr int kFeedbackCardPad = 14;
constexpr int kFeedbackCardPadRight = 10;
constexpr int kFeedbackCardIcon = 22;
constexpr int kFeedbackCardGap = 14;
constexpr int kFeedbackCardChevron = 20;
constexpr int kFeedbackCardRadius = 14;
// Used by paintEvent and by showFeedbackSupportSheet, so the painted corners and the shape given
// to the host agree.
constexpr int kFeedbackSheetRadius = 16;

QFont eyebrowFontFeedback()
{
    QFont font = fontPx(10.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

// Word wrap makes the label's height depend on its width, which is why the sheet answers
// heightForWidth. Mouse events pass through the label, so a click on a card's text reaches the
// card.
QLabel *sheetTextFeedback(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    setTextColor(label, color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

// ---- FeedbackSupportCard ----

FeedbackSupportCard::FeedbackSupportCard(
    const QString &eyebrow, const QString &title, const QString &body, const QString &icon, std::function<void()> onTap, QWidget *parent)
    : PaintedPressable(parent)
    , m_eyebrow(eyebrow)
    , m_title(title)
    , m_body(body)
    , m_icon(icon)
{
    setObjectName(eyebrow);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    markAsSemanticButton(this, eyebrow + QStringLiteral(": ") + title);
    setOnTap(std::move(onTap));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kFeedbackCardPad, kFeedbackCardPad, kFeedbackCardPadRight, kFeedbackCardPad);
    row->setSpacing(0);
    auto *iconLabel = new QLabel(this);
    iconLabel->setFixedSize(kFeedbackCardIcon, kFeedbackCardIcon);
    iconLabel->setPixmap(
        MaterialIcons::icon(icon, toQColor(AppColors::primary()), kFeedbackCardIcon).pixmap(kFeedbackCardIcon, kFeedbackCardIcon));
    iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    row->addSpacing(kFeedbackCardGap);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(sheetTextFeedback(eyebrow, eyebrowFontFeedback(), AppColors::textMuted(), this));
    column->addSpacing(4);
    column->addWidget(sheetTextFeedback(title, fontPx(16, QFont::Bold), AppColors::text(), this));
    column->addSpacing(3);
    column->addWidget(sheetTextFeedback(body, fontPx(13), AppColors::textSecondary(), this));
    row->addLayout(column, 1);

    auto *chevron = new QLabel(this);
    chevron->setFixedSize(kFeedbackCardChevron, kFeedbackCardChevron);
    chevron->setPixmap(MaterialIcons::icon(QStringLiteral("chevron_right"), toQColor(AppColors::textMuted()), kFeedbackCardChevron)
                           .pixmap(kFeedbackCardChevron, kFeedbackCardChevron));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
}

void FeedbackSupportCard::hoverChanged(bool hovered)
{
    m_hovered = hovered;
    update();
}

void FeedbackSupportCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintOutlinedBox(painter, box, toQColor(AppColors::surfaceLight()), kFeedbackCardRadius);
    // A press wins over hover: the tint has alpha 30 while pressed and 12 when only hovered. It
    // lies over the box but under the icon and texts, because child widgets paint after their
    // parent.
    if (pressed() || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::text().withAlpha(pressed() ? 30 : 12)));
        painter.drawRoundedRect(box, kFeedbackCardRadius, kFeedbackCardRadius);
    }
}

// ---- FeedbackSupportSheet ----

FeedbackSupportSheet::FeedbackSupportSheet(MailLauncher launcher, QWidget *parent)
    : QWidget(parent)
    , m_launcher(launcher ? std::move(launcher) : MailLauncher(&launchMail))
{
    setObjectName(QStringLiteral("FeedbackSupportSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(0);

    QFont heading = fontPx(11, QFont::Bold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    column->addWidget(sheetTextFeedback(QStringLiteral("FEEDBACK & SUPPORT"), heading, AppColors::textSecondary(), this));
    column->addSpacing(10);
    column->addWidget(sheetTextFeedback(
        QStringLiteral("Use these channels so a report reaches us with enough context to act on."), fontPx(15), AppColors::text(), this));
    column->addSpacing(16);

    // Adds one card and the 10 px below it. The message function is captured by value, since the
    // tap comes after this constructor has returned.
    const auto card = [this, column](const QString &eyebrow, const QString &title, const QString &body, const QString &icon,
                          std::function<FeedbackMail()> message) {
        auto *view = new FeedbackSupportCard(
            eyebrow, title, body, icon, [this, message] { fireAndForget(mail(message), QStringLiteral("FeedbackSupportSheet")); }, this);
        m_cards << view;
        column->addWidget(view);
        column->addSpacing(10);
    };
    card(QStringLiteral("REPORT A BUG"), QStringLiteral("Something is broken"),
        QStringLiteral("Opens an email with the app version and build already filled in."), QStringLiteral("warning_amber"), [] {
            const QString label = appBuildLabel();
            return bugReportMail(label, deviceDetails());
        });
    card(QStringLiteral("REQUEST A FEATURE"), QStringLiteral("Suggest an improvement"),
        QStringLiteral("Ideas for reading tools, study features, or settings."), QStringLiteral("edit_note"),
        [] { return featureRequestMail(deviceDetails()); });
    card(QStringLiteral("CONTACT SUPPORT"), BuildConfig::supportEmail(),
        QStringLiteral("General help, account questions, and anything that is not a bug."), QStringLiteral("chat_bubble_outline"),
        [] { return supportMail(); });

    column->addSpacing(4);
    column->addWidget(
        sheetTextFeedback(QStringLiteral("Replies usually take two to three business days."), fontPx(12.5), AppColors::textMuted(), this));
}

// The address and the guarded pointer live in the coroutine's frame, so they survive the wait even
// if the sheet is deleted meanwhile. A true answer ends the method with no snack and the clipboard
// untouched.
Task<> FeedbackSupportSheet::mail(std::function<FeedbackMail()> message)
{
    QPointer<FeedbackSupportSheet> self(this);
    const QString address = BuildConfig::supportEmail();
    const QString link = mailto(address, message());
    // The link is taken as already percent-encoded. Strict mode turns a malformed link into an
    // invalid URL instead of quietly repairing it.
    const QUrl url = QUrl::fromEncoded(link.toUtf8(), QUrl::StrictMode);
    const bool taken = co_await m_launcher(url);
    if (taken) {
        co_return;
    }
    // The snack needs a live sheet as its context; the clipboard copy below does not, and happens
    // even when the sheet is gone. The snack is not awaited, so the copy does not wait for it to
    // go away.
    if (self && self->window()) {
        fireAndForget(
            SnackHost::show(self, SnackSpec{QStringLiteral("No mail app found. ") + address + QStringLiteral(" copied to clipboard.")}),
            QStringLiteral("FeedbackSupportSheet"));
    }
    // Without a clipboard the address is simply not copied.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(address);
    }
}

int FeedbackSupportSheet::heightForWidth(int width) const
{
    // The layout wraps the labels at this width and adds its margins, so a narrower sheet can ask
    // for more height.
    return layout() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void FeedbackSupportSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The path runs 16 px past the bottom edge, where the widget clips it, so only the top corners
    // look round: on a sheet 300 px high the lower curves begin at y = 300.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kFeedbackSheetRadius), kFeedbackSheetRadius, kFeedbackSheetRadius);
    painter.fillPath(path, toQColor(AppColors::surface()));
}

// mail() catches nothing itself, so turning the exception into false here is what lets it go on to
// the snack and the clipboard.
Task<bool> launchMail(QUrl link)
{
    try {
        co_return openExternalLinkReporting(link);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[Feedback] the mail link did not open: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}

Task<> showFeedbackSupportSheet(QWidget *context)
{
    SheetShape shape;
    shape.radius = kFeedbackSheetRadius;
    // The sheet is made without a launcher, so it uses launchMail. The popup's result is dropped,
    // as the sheet has no choice to report.
    co_await awaitPopup<bool>(SheetHost::open(context, new FeedbackSupportSheet(), SheetHost::defaultOptions(), shape));
}
