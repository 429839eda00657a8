/*
 * Builds the card that celebrates a finished book and shows it as a sheet. The constructor picks
 * Spanish or English from the scope of its parent and lays out icon, title, message and buttons in
 * one column; showDevotionalBookFinishedCelebration creates that content, hands it to the sheet
 * host and waits until it closes. The reader's choice to go on travels through onContinue, since
 * the sheet's own result is discarded.
 */
#include "features/devotional/presentation/widgets/devotional_book_finish_sheet.h"

#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "l10n/devotional_strings.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/stained_glass_band.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QLabel *bookFinishText(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, font, color, parent, true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

BookFinishSheet::BookFinishSheet(
    const QString &finishedName, std::optional<QString> nextName, std::function<void()> onContinue, QWidget *parent)
    : QWidget(parent)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new DecoratedBox(stainedGlassPanelDecoration(AppColors::surface(), 20, AppColors::primary().withOpacity(0.4)), this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 28, 24, 24);
    column->setSpacing(0);
    column->addWidget(bookFinishText(QStringLiteral("📖"), fontPx(52), AppColors::text(), card));
    column->addSpacing(12);
    m_title = bookFinishText(spanish ? QStringLiteral("¡Terminaste ") + finishedName + QLatin1Char('!')
                                     : QStringLiteral("You finished ") + finishedName + QLatin1Char('!'),
        fontPx(22, QFont::ExtraBold), AppColors::text(), card);
    column->addWidget(m_title);
    column->addSpacing(10);
    m_message = bookFinishText(spanish
            ? QStringLiteral("Cada capítulo, de principio a fin: todo el consejo de Dios, un día a la vez. Bien hecho.")
            : QStringLiteral("Every chapter, start to finish — the whole counsel of God, one day at a time. Well done."),
        fontPx(14), AppColors::textSecondary(), card);
    column->addWidget(m_message);
    column->addSpacing(22);
    // Both parts are needed: the name for the label and a callable action for the press. If one is
    // missing, m_continue stays null.
    if (nextName && onContinue) {
        // The callback holds the sheet by QPointer and owns its copy of the action, so a call
        // arriving after the sheet is destroyed does nothing.
        QPointer<BookFinishSheet> self(this);
        auto action = std::move(onContinue);
        m_continue = new PrimaryButton((spanish ? QStringLiteral("Continuar con ") : QStringLiteral("Continue to ")) + *nextName,
            [self, action] {
                if (!self) {
                    return;
                }
                // The sheet leaves the navigator first, so whatever the action opens is not
                // covered by it.
                closePopup(self);
                action();
            },
            card);
        column->addWidget(m_continue);
    }
    // The label depends on nextName alone: with "1 Samuel" but no action it is "Not yet" and no
    // continue button stands above it; without a name it is "Wonderful".
    m_close = new DevotionalTextButton(nextName ? (spanish ? QStringLiteral("Todavía no") : QStringLiteral("Not yet"))
                                                : (spanish ? QStringLiteral("Maravilloso") : QStringLiteral("Wonderful")),
        [this] { closePopup(this); });
    column->addWidget(centredInPlanCard(m_close));
}

QString BookFinishSheet::titleText() const
{
    return m_title->text();
}

QString BookFinishSheet::messageText() const
{
    return m_message->text();
}

int BookFinishSheet::heightForWidth(int width) const
{
    // Asks the layout, so the height is that of the whole column at this width, margins included.
    return layout() ? layout()->totalHeightForWidth(width) : QWidget::heightForWidth(width);
}

// The names and the action are taken by value, so they live in the coroutine's frame and do not
// depend on the caller's variables while it is suspended.
Task<> showDevotionalBookFinishedCelebration(
    QWidget *context, QString finishedName, std::optional<QString> nextName, std::function<void()> onContinue)
{
    auto *content = makeDevotionalSheetContent<BookFinishSheet>(context, finishedName, nextName, std::move(onContinue));
    SheetShape shape;
    // The card paints its own panel inside a 16 pixel margin; a coloured sheet fill would show
    // around it.
    shape.fill = Color::transparent();
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
