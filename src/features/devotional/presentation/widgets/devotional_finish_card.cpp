/*
 * Builds the closing page of a session and keeps its line about tomorrow's reading up to date. The
 * constructor fixes tomorrow's date key, lays out the page, subscribes to plan changes and then
 * calls refreshTomorrow, which also runs on later changes for that key. That method fills or
 * empties a slot of its own in the column, so the rest of the page keeps its order. offerNextLevel
 * can add a link below the done button afterwards.
 */
#include "features/devotional/presentation/widgets/devotional_finish_card.h"

#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "l10n/devotional_strings.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr Color kFinishGreen = Color::argb(0xFF34C759);

QLabel *finishCardText(const QString &text, const QFont &font, Color color, QWidget *parent)
{
    // The last argument is the same in each finish card text made here, so title and message
    // differ just in font and colour.
    QLabel *label = plainTextLabel(text, font, color, parent, true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// Tomorrow's reading: the first Scripture step's label, none while the plan loads, failed
// or names no Scripture step.
std::optional<QString> tomorrowReadingLabel(const DevotionalPlanValue &value)
{
    // A plan without steps gives no label, so callers need not tell loading from failure.
    if (!value.steps) {
        return std::nullopt;
    }
    for (const DevotionalStep &step : *value.steps) {
        if (step.kind == DevotionalStepKind::scripture) {
            // The first Scripture step decides: if its label is empty the answer is none, and
            // later steps are not tried.
            const QString label = step.toolLabel();
            return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
        }
    }
    return std::nullopt;
}

} // namespace

// Both functions hold the provider by reference, so it must outlive the card that uses them. The
// connection is bound to the receiver, and Qt drops it when the receiver is destroyed.
DevotionalFinishCardPlans DevotionalFinishCardPlans::of(DevotionalPlanProvider &provider)
{
    DevotionalFinishCardPlans plans;
    plans.value = [&provider](const QString &dayKey, int level) { return provider.value(dayKey, level); };
    plans.watch = [&provider](QObject *receiver, std::function<void(const QString &, int)> onChange) {
        return QObject::connect(&provider, &DevotionalPlanProvider::changed, receiver, std::move(onChange));
    };
    return plans;
}

TomorrowLine::TomorrowLine(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    const bool spanish = DevotionalStrings::of(parent).isSpanish();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretches on both sides keep the icon and the text together in the middle of the row.
    row->addStretch(1);
    row->addWidget(new MaterialGlyph(QStringLiteral("calendar_today_outlined"), AppColors::primary(), 15, this), 0, Qt::AlignVCenter);
    m_text = plainTextLabel((spanish ? QStringLiteral("Lectura de mañana · ") : QStringLiteral("Tomorrow's reading · ")) + label,
        fontPx(13.5, QFont::Bold), AppColors::primary(), this, true);
    m_text->setAlignment(Qt::AlignHCenter);
    row->addWidget(m_text, 0);
    row->addStretch(1);
}

QString TomorrowLine::text() const
{
    return m_text->text();
}

DevotionalReminderOffer::DevotionalReminderOffer(QWidget *parent)
    : QWidget(parent)
{
    // The height of 0 hides the widget, but the spacings around it in the card remain: 18, 12 and
    // 18 leave 48 between the tomorrow slot and the done button.
    setFixedHeight(0);
}

DevotionalStreakWidgetTip::DevotionalStreakWidgetTip(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(0);
}

DevotionalFinishCard::DevotionalFinishCard(std::function<void()> onDone, QWidget *parent)
    : DevotionalFinishCard(std::move(onDone), Deps{}, parent)
{ }

// The language is read from the parent once and kept, because offerNextLevel needs it after
// construction.
DevotionalFinishCard::DevotionalFinishCard(std::function<void()> onDone, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_plans(deps.plans ? *deps.plans : DevotionalFinishCardPlans::of(AppStores::instance().devotionalPlanProvider()))
    , m_spanish(DevotionalStrings::of(parent).isSpanish())
{
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    // The key is computed once from the local date, so a card left open past midnight still shows
    // the reading of the same day.
    m_tomorrowKey = devotionalDateKey(devotionalLocalDate(clock.now()).addDays(1));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(8);
    auto *check = new QWidget(content);
    auto *checkRow = new QHBoxLayout(check);
    checkRow->setContentsMargins(0, 0, 0, 0);
    checkRow->addStretch(1);
    checkRow->addWidget(new MaterialGlyph(QStringLiteral("check_circle"), kFinishGreen, 56, check));
    checkRow->addStretch(1);
    column->addWidget(check);
    column->addSpacing(12);
    m_title = finishCardText(m_spanish ? QStringLiteral("Recorrido completo") : QStringLiteral("Journey complete"),
        fontPx(20, QFont::ExtraBold), AppColors::text(), content);
    column->addWidget(m_title);
    column->addSpacing(6);
    m_message = finishCardText(m_spanish ? QStringLiteral("Bien hecho. Si el Señor quiere, mañana otra vez.")
                                         : QStringLiteral("Well done. Lord willing, again tomorrow."),
        fontPx(14), AppColors::textSecondary(), content);
    column->addWidget(m_message);
    // The slot is a nested layout that starts empty and takes no room until refreshTomorrow puts a
    // line in it.
    m_tomorrowSlot = new QVBoxLayout;
    m_tomorrowSlot->setContentsMargins(0, 0, 0, 0);
    m_tomorrowSlot->setSpacing(0);
    column->addLayout(m_tomorrowSlot);
    column->addSpacing(18);
    column->addWidget(new DevotionalReminderOffer(content));
    column->addSpacing(12);
    column->addWidget(new DevotionalStreakWidgetTip(content));
    column->addSpacing(18);
    m_done = new PrimaryButton(m_spanish ? QStringLiteral("Listo") : QStringLiteral("Done"), std::move(onDone), content);
    column->addWidget(m_done);
    // Stays empty below the done button until offerNextLevel adds to it.
    m_actions = new QVBoxLayout;
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(0);
    column->addLayout(m_actions);
    column->addStretch(1);
    setPlainScrollContent(scroll, content);

    // Subscribing comes after the layout is built, since refreshTomorrow uses the title's parent
    // and the slot. The filter lets through level 1 of tomorrow's key, the one value the line
    // reads; other changes are ignored.
    if (m_plans.watch) {
        m_plans.watch(this, [this](const QString &dayKey, int level) {
            if (dayKey == m_tomorrowKey && level == 1) {
                refreshTomorrow();
            }
        });
    }
    // The first read covers a plan that was ready before the subscription and so might send no
    // change.
    refreshTomorrow();
}

// Brings the slot in line with the plan's current label and can be called repeatedly; without a
// value function there is no line.
void DevotionalFinishCard::refreshTomorrow()
{
    const std::optional<QString> label = m_plans.value ? tomorrowReadingLabel(m_plans.value(m_tomorrowKey, 1)) : std::nullopt;
    // An unchanged label keeps the widget that is there, which avoids a needless rebuild and
    // flicker. On the first call with no label, both sides are empty and nothing happens.
    if (label == m_tomorrowLabel && (m_tomorrow != nullptr) == label.has_value()) {
        return;
    }
    m_tomorrowLabel = label;
    // takeAt hands over the layout item but not its widget, so the two are freed separately. The
    // widget is hidden at once because deleteLater removes it only when control is back in the
    // event loop. The spacing item has no widget and is just deleted.
    while (QLayoutItem *item = m_tomorrowSlot->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_tomorrow = nullptr;
    if (!label) {
        return;
    }
    QWidget *host = m_title->parentWidget();
    // The gap lives in the slot with the line, so both go when the label does.
    m_tomorrowSlot->addSpacing(14);
    m_tomorrow = new TomorrowLine(*label, host);
    m_tomorrowSlot->addWidget(m_tomorrow);
}

QString DevotionalFinishCard::titleText() const
{
    return m_title->text();
}

QString DevotionalFinishCard::messageText() const
{
    return m_message->text();
}

QString DevotionalFinishCard::tomorrowText() const
{
    return m_tomorrow ? m_tomorrow->text() : QString();
}

void DevotionalFinishCard::offerNextLevel(int level, std::function<void()> onNextLevel)
{
    // Replaces an earlier offer; on the first call the pointer is null and the delete does
    // nothing. Destroying the old link also takes it out of the layout.
    delete m_nextLevel;
    const QString label = (m_spanish ? QStringLiteral("Seguir al nivel ") : QStringLiteral("Go on to level ")) + QString::number(level);
    // In the primary colour, under "Done": a further level is offered, not pressed on the user.
    auto *button = new DevotionalTextButton(label, std::move(onNextLevel), AppColors::primary(), 14.5, this);
    button->setObjectName(QStringLiteral("devotional-next-level"));
    m_nextLevel = button;
    m_actions->addSpacing(8);
    // Adding the link to this layout moves it from the card to the scrolled content, so it scrolls
    // with the rest of the page.
    m_actions->addWidget(button, 0, Qt::AlignHCenter);
}
