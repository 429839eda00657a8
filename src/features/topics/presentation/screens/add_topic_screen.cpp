/*
 * Builds the form for a new topic and runs its three slow actions: saving, scanning and picking a
 * colour. The fields write into the form state as the user types, and the actions read from that
 * state rather than from the widgets. Each action is a static coroutine started with fireAndForget
 * and given a QPointer to the page, which it tests after its wait because the page may have been
 * destroyed meanwhile. A finished save closes the page, while a scan that gives a location
 * replaces it.
 */
#include "features/topics/presentation/screens/add_topic_screen.h"

#include "features/topics/presentation/widgets/topic_ai_scan_card.h"
#include "features/topics/presentation/widgets/topic_edit_dialog.h"
#include "features/topics/presentation/widgets/topic_form_fields.h"
#include "features/topics/presentation/widgets/topic_scan_sheet.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The full-width "Save Topic": a pill in the primary colour.
QPushButton *addTopicSaveButton(QWidget *parent)
{
    // The radius of 24 is half the minimum height of 48, which rounds the ends fully. The palette
    // is read once, while the style sheet is put together, and the hover colour is the primary one
    // moved 12% towards the text colour.
    auto *button = new QPushButton(QStringLiteral("Save Topic"), parent);
    button->setObjectName(QStringLiteral("Save Topic"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontPx(15, QFont::Bold));
    button->setMinimumHeight(48);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 24px; }"
                                         "QPushButton:hover { background: %3; }")
                              .arg(toQColor(AppColors::primary()).name(), toQColor(AppColors::background()).name(),
                                  toQColor(lerpColor(AppColors::primary(), AppColors::text(), 0.12)).name()));
    return button;
}

} // namespace

AddTopicScreen::AddTopicScreen(AddTopicScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_state(new NewTopicFormState(this))
{
    setObjectName(QStringLiteral("AddTopicScreen"));
    // The study store and the two flows get their defaults here. The router and the close callback
    // may stay empty, because router() and closePage() look up the page's router at the moment
    // they need it.
    if (!m_deps.study) {
        m_deps.study = &AppStores::instance().study();
    }
    if (!m_deps.runScan) {
        // runTopicAiScan can also be given an existing topic, as the topic detail page does. This
        // wrapper leaves it out, since the form has no topic yet.
        m_deps.runScan = [](QWidget *context, QString definition, QString name) {
            return runTopicAiScan(context, std::move(definition), std::move(name));
        };
    }
    if (!m_deps.pickColor) {
        m_deps.pickColor = pickTopicColorHex;
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 8, 8);
    m_close = new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Close"), 24, AppColors::text(), [this] { closePage(); }, bar);
    barRow->addWidget(m_close);
    barRow->addWidget(plainTextLabel(QStringLiteral("New Topic"), fontPx(18, QFont::Bold), AppColors::text(), bar), 1);
    m_check = new RoundIconButton(
        QStringLiteral("check"), QStringLiteral("Save Topic"), 24, AppColors::primary(),
        [this] { fireAndForget(runSave(this), QStringLiteral("AddTopicScreen")); }, bar);
    barRow->addWidget(m_check);
    outer->addWidget(bar);

    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *centring = new QHBoxLayout(content);
    centring->setContentsMargins(20, 8, 20, 32);
    auto *columnBox = new QWidget(content);
    columnBox->setMaximumWidth(kMaxContentWidth);
    centring->addWidget(columnBox);
    auto *column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_scanCard = new TopicAiScanCard([this] { fireAndForget(runScan(this), QStringLiteral("AddTopicScreen")); }, columnBox);
    column->addWidget(m_scanCard);
    column->addSpacing(22);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Topic Name")));
    m_name = new QLineEdit(columnBox);
    m_name->setPlaceholderText(QStringLiteral("e.g., Covenant"));
    styleTopicFormField(m_name);
    column->addWidget(m_name);
    column->addSpacing(14);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Description (Optional)")));
    m_description = new QPlainTextEdit(columnBox);
    m_description->setPlaceholderText(QStringLiteral("Short description..."));
    styleTopicFormField(m_description);
    // Three text lines plus 22 pixels, rounded up so that the last line is not cut: a line spacing
    // of 18.4 gives 77.2 and so 78. It is measured after the field is styled, so a font set there
    // counts.
    m_description->setFixedHeight(int(std::ceil(QFontMetricsF(m_description->font()).lineSpacing() * 3 + 22)));
    column->addWidget(m_description);
    column->addSpacing(14);
    column->addWidget(topicFormFieldLabel(QStringLiteral("Color")));
    m_color = new TopicColorRow([this] { fireAndForget(runPickColor(this), QStringLiteral("AddTopicScreen")); }, columnBox);
    // Set by hand once, because the edited signal is connected further down and reports later
    // changes only.
    m_color->setColorText(m_state->color());
    column->addWidget(m_color);
    column->addSpacing(26);
    auto *save = addTopicSaveButton(columnBox);
    connect(save, &QPushButton::clicked, this, [this] { fireAndForget(runSave(this), QStringLiteral("AddTopicScreen")); });
    m_save = save;
    column->addWidget(save);
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll, 1);

    connect(m_name, &QLineEdit::textChanged, m_state, &TopicFormState::setName);
    // This textChanged carries no text, unlike the line edit's, so the text is read back from the
    // field.
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] { m_state->setDescription(m_description->toPlainText()); });
    // The colour row follows the state and not the picker, so runPickColor only has to store the
    // new colour.
    connect(m_state, &TopicFormState::edited, this, [this] { m_color->setColorText(m_state->color()); });
}

void AddTopicScreen::paintEvent(QPaintEvent *)
{
    // The colour is read at each paint, so a changed palette shows with the next repaint.
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

AppRouter *AddTopicScreen::router() const
{
    return m_deps.router ? m_deps.router : routerOf(this);
}

void AddTopicScreen::closePage()
{
    // An injected callback takes the place of the pop. The pop goes to the router that shows this
    // page, not to the one in the dependencies, which serves for pushing a scanned topic. With
    // neither a callback nor a router nothing happens.
    if (m_deps.close) {
        m_deps.close();
    } else if (AppRouter *shown = routerOf(this)) {
        shown->pop();
    }
}

Task<> AddTopicScreen::runSave(QPointer<AddTopicScreen> screen)
{
    // The page is used unchecked up to the first wait, since the callers pass the page itself.
    auto saving = screen->m_state->save(*screen->m_deps.study);
    const TopicFormOutcome outcome = co_await saving;
    if (!screen) {
        co_return;
    }
    switch (outcome.kind) {
    case TopicFormOutcome::Kind::missingName: {
        AlertDialogSpec spec;
        spec.title = QStringLiteral("Error");
        spec.message = QStringLiteral("Please enter a topic name");
        spec.actions = {{QStringLiteral("Close"), 0, AlertAction::Tone::plain}};
        spec.objectName = QStringLiteral("AddTopicError");
        auto asking = showAlertDialog(screen, std::move(spec));
        // Nothing after this wait touches the page, so it needs no second check. The form keeps
        // what was typed.
        co_await asking;
        break;
    }
    case TopicFormOutcome::Kind::done:
        screen->closePage();
        break;
    case TopicFormOutcome::Kind::failed:
        // The snack is not awaited, so the save flow ends while the message is still on screen.
        fireAndForget(SnackHost::show(screen, SnackSpec{.text = outcome.message}), QStringLiteral("AddTopicScreen"));
        break;
    case TopicFormOutcome::Kind::ignored:
        break;
    }
}

Task<> AddTopicScreen::runScan(QPointer<AddTopicScreen> screen)
{
    // The order is definition first, then name. Both are trimmed, so a field holding only spaces
    // reaches the scan as an empty string.
    auto scanning = screen->m_deps.runScan(screen, screen->m_state->description().trimmed(), screen->m_state->name().trimmed());
    const std::optional<QString> topicId = co_await scanning;
    // This helper is static and needs no page, so it can run before the page is tested. Without a
    // location the form stays open as it was.
    const std::optional<QString> location = NewTopicFormState::locationAfterScan(topicId);
    if (!screen || !location) {
        co_return;
    }
    if (AppRouter *shown = screen->router()) {
        // The page gives way to the new topic's.
        shown->pushReplacement(*location);
    }
}

Task<> AddTopicScreen::runPickColor(QPointer<AddTopicScreen> screen)
{
    auto picking = screen->m_deps.pickColor(screen, screen->m_state->color());
    const std::optional<QString> picked = co_await picking;
    // No value means no colour was chosen, and the old one stays. A picked value is stored in
    // capitals, so "#ab12cd" becomes "#AB12CD".
    if (picked && screen) {
        screen->m_state->setColor(picked->toUpper());
    }
}

void registerTopicScreens(ScreenFactory &screens)
{
    // Pages opened by route get default dependencies and no parent; the route's arguments and the
    // router are not used.
    screens.registerScreen(
        QStringLiteral("AddTopicScreen"), [](const RouteMatch &, AppRouter &) -> QWidget * { return new AddTopicScreen; });
}
