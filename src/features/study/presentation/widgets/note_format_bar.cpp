#include "features/study/presentation/widgets/note_format_bar.h"

#include "features/study/presentation/widgets/note_color_sheet.h"
#include "features/study/presentation/widgets/note_editor_styles.h"
#include "features/study/presentation/widgets/note_link_dialog.h"
#include "features/study/presentation/widgets/note_text_document.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace {

constexpr double kNoteFormatBarRadius = 14.0;
constexpr double kNoteFormatIconPx = 20.0;

// The keyboard-hide button: never active, it only takes the focus away.
class NoteKeyboardHideButton : public NoteFormatButton
{
public:
    using NoteFormatButton::NoteFormatButton;
};

Task<std::optional<QString>> noteFormatAskLink(QWidget *context, QString initial)
{
    auto showing = showNoteLinkDialog(context, std::move(initial));
    co_return co_await showing;
}

Task<std::optional<QVariant>> noteFormatPickColor(QWidget *context)
{
    auto showing = showNoteColorSheet(context);
    co_return co_await showing;
}

Task<> noteFormatEditLink(QPointer<NoteFormatBar> bar)
{
    if (bar) {
        auto editing = bar->editLink();
        co_await editing;
    }
}

Task<> noteFormatPickColorFor(QPointer<NoteFormatBar> bar, bool highlight)
{
    if (bar) {
        auto picking = bar->pickSheetColor(highlight);
        co_await picking;
    }
}

} // namespace

QString noteColorValue(const QColor &color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toLower();
}

NoteFormatButton::NoteFormatButton(QString icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(std::move(icon))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

void NoteFormatButton::setActive(bool active)
{
    if (m_active != active) {
        m_active = active;
        update();
    }
}

void NoteFormatButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withAlpha(28)));
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    const QColor color = toQColor(m_active ? AppColors::primary() : AppColors::textSecondary());
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, color, kNoteFormatIconPx);
}

NoteFormatBar::NoteFormatBar(QTextEdit *controller, NoteFormatBarDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("NoteFormatBar"));
    if (!m_deps.askLink) {
        m_deps.askLink = noteFormatAskLink;
    }
    if (!m_deps.pickColor) {
        m_deps.pickColor = noteFormatPickColor;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget;
    auto *buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    const struct
    {
        const char *icon;
        std::function<void(NoteFormatBar &)> action;
    } table[] = {
        {"format_bold", [](NoteFormatBar &b) { b.toggle("bold"); }},
        {"format_italic", [](NoteFormatBar &b) { b.toggle("italic"); }},
        {"format_underlined", [](NoteFormatBar &b) { b.toggle("underline"); }},
        {"strikethrough_s", [](NoteFormatBar &b) { b.toggle("strike"); }},
        {"title", [](NoteFormatBar &b) { b.toggleValued("header", 1); }},
        {"text_fields", [](NoteFormatBar &b) { b.toggleValued("header", 2); }},
        {"format_list_bulleted", [](NoteFormatBar &b) { b.toggleValued("list", "bullet"); }},
        {"checklist", [](NoteFormatBar &b) { b.toggleChecklist(); }},
        {"format_quote", [](NoteFormatBar &b) { b.toggle("blockquote"); }},
        {"format_color_text",
            [](NoteFormatBar &b) { fireAndForget(noteFormatPickColorFor(&b, false), QStringLiteral("[NoteFormatBar] colour")); }},
        {"border_color",
            [](NoteFormatBar &b) { fireAndForget(noteFormatPickColorFor(&b, true), QStringLiteral("[NoteFormatBar] highlight")); }},
        {"link", [](NoteFormatBar &b) { fireAndForget(noteFormatEditLink(&b), QStringLiteral("[NoteFormatBar] link")); }},
    };
    for (const auto &entry : table) {
        auto *button = new NoteFormatButton(QString::fromLatin1(entry.icon), strip);
        button->setObjectName(QString::fromLatin1(entry.icon));
        std::function<void(NoteFormatBar &)> action = entry.action;
        connect(button, &QAbstractButton::clicked, this,
            [this, action] { runGuarded([&] { action(*this); }, QStringLiteral("[NoteFormatBar]")); });
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    buttons->addStretch(1);
    // The bar's own box shows through the scrolling row.
    for (QWidget *layer : {static_cast<QWidget *>(scroll), scroll->viewport(), strip}) {
        QPalette clear = layer->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        clear.setColor(QPalette::Base, Qt::transparent);
        layer->setPalette(clear);
        layer->setAutoFillBackground(false);
    }
    scroll->setWidget(strip);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(36);
    row->addWidget(scroll, 1);

    auto *divider = new QWidget(this);
    divider->setFixedSize(1, 22);
    fillBackground(divider, AppColors::border());
    row->addSpacing(2);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addSpacing(2);
    auto *hide = new NoteKeyboardHideButton(QStringLiteral("keyboard_hide"), this);
    hide->setObjectName(QStringLiteral("keyboard_hide"));
    connect(hide, &QAbstractButton::clicked, this, [] {
        if (QWidget *focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
    });
    row->addWidget(hide);
    m_hideKeyboard = hide;

    if (m_controller) {
        connect(m_controller, &QTextEdit::cursorPositionChanged, this, &NoteFormatBar::onChange);
        connect(m_controller, &QTextEdit::selectionChanged, this, &NoteFormatBar::onChange);
        connect(m_controller, &QTextEdit::currentCharFormatChanged, this, &NoteFormatBar::onChange);
        connect(m_controller, &QTextEdit::textChanged, this, &NoteFormatBar::onChange);
    }
    onChange();
}

Json NoteFormatBar::style() const
{
    return m_controller ? noteSelectionStyle(m_controller->textCursor()) : Json::object();
}

bool NoteFormatBar::isActive(const std::string &key) const
{
    const Json current = style();
    return current.contains(key) && !current.at(key).is_null();
}

bool NoteFormatBar::isValue(const std::string &key, const Json &value) const
{
    const Json current = style();
    return current.contains(key) && nlohmann::json(current.at(key)) == nlohmann::json(value);
}

bool NoteFormatBar::checklistActive() const
{
    return isValue("list", "unchecked") || isValue("list", "checked");
}

void NoteFormatBar::apply(const std::string &key, const Json &value)
{
    if (!m_controller) {
        return;
    }
    QTextCursor cursor = m_controller->textCursor();
    if (isNoteLineAttribute(key)) {
        applyNoteLineAttribute(cursor, key, value);
        if (key == "header") {
            applyNoteLineHeights(cursor);
        }
    } else if (cursor.hasSelection()) {
        applyNoteInlineAttribute(cursor, key, value);
    } else {
        // At a caret: the text typed next.
        m_controller->setCurrentCharFormat(noteCharFormatWith(m_controller->currentCharFormat(), key, value));
    }
    onChange();
}

void NoteFormatBar::toggle(const std::string &key)
{
    apply(key, isActive(key) ? Json() : Json(true));
}

void NoteFormatBar::toggleValued(const std::string &key, const Json &value)
{
    apply(key, isValue(key, value) ? Json() : value);
}

void NoteFormatBar::toggleChecklist()
{
    apply("list", checklistActive() ? Json() : Json("unchecked"));
}

Task<> NoteFormatBar::editLink()
{
    const Json current = style();
    const QString initial
        = current.contains("link") && current.at("link").is_string() ? qs(current.at("link").get<std::string>()) : QString();
    QPointer<NoteFormatBar> self(this);
    auto asking = m_deps.askLink(this, initial);
    const std::optional<QString> answer = co_await asking;
    if (!self || !answer) {
        co_return;
    }
    self->apply("link", answer->isEmpty() ? Json() : Json(ss(*answer)));
}

Task<> NoteFormatBar::pickSheetColor(bool highlight)
{
    QPointer<NoteFormatBar> self(this);
    auto picking = m_deps.pickColor(this);
    const std::optional<QVariant> answer = co_await picking;
    if (!self || !answer) {
        co_return;
    }
    const std::string key = highlight ? "background" : "color";
    if (answer->typeId() == QMetaType::QColor) {
        self->apply(key, ss(noteColorValue(answer->value<QColor>())));
    } else {
        self->apply(key, Json());
    }
}

void NoteFormatBar::onChange()
{
    const Json current = style();
    const auto has = [&current](const char *key) { return current.contains(key) && !current.at(key).is_null(); };
    const auto is = [&current](const char *key, const Json &value) {
        return current.contains(key) && nlohmann::json(current.at(key)) == nlohmann::json(value);
    };
    m_buttons[bold]->setActive(has("bold"));
    m_buttons[italic]->setActive(has("italic"));
    m_buttons[underline]->setActive(has("underline"));
    m_buttons[strike]->setActive(has("strike"));
    m_buttons[heading1]->setActive(is("header", 1));
    m_buttons[heading2]->setActive(is("header", 2));
    m_buttons[bullets]->setActive(is("list", "bullet"));
    m_buttons[checklist]->setActive(is("list", "unchecked") || is("list", "checked"));
    m_buttons[quote]->setActive(has("blockquote"));
    m_buttons[textColor]->setActive(has("color"));
    m_buttons[highlight]->setActive(has("background"));
    m_buttons[link]->setActive(has("link"));
}

void NoteFormatBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), kNoteFormatBarRadius);
}
