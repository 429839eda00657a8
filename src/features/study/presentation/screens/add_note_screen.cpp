/*
 * Shows a page with a close bar above either an inline note editor or a line asking for a passage.
 * The route factory turns the route's passageId argument into an optional id, and the constructor
 * picks the body from it once; nothing switches it later. Closing goes through the enclosing route
 * first and the app router second.
 */
#include "features/study/presentation/screens/add_note_screen.h"

#include "features/study/application/inline_note_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/route.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The label has no parent here; the layout it is added to gives it one. Plain text format keeps
// markup in the text from being rendered.
QLabel *addNoteLabel(const QString &text, double px, QFont::Weight weight, Color color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(fontPx(px, weight));
    setTextColor(label, color);
    return label;
}

// The close icon at the bar's leading edge.
class AddNoteCloseButton : public QAbstractButton
{
public:
    explicit AddNoteCloseButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("AddNoteClose"));
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Close"));
        setAccessibleName(QStringLiteral("Close"));
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Hover paints a fill of alpha 20 and a press one of 40. isDown() is tested too because a
        // key can hold the button down while the pointer is elsewhere.
        if (underMouse() || isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::text().withAlpha(isDown() ? 40 : 20)));
            // The inset of 2 leaves a circle 40 across in the 44 square.
            painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("close"), toQColor(AppColors::text()), 24);
    }
};

} // namespace

AddNoteScreen::AddNoteScreen(std::optional<QString> passageId, AddNoteScreenDeps deps, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AddNoteScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 16, 4);
    barRow->setSpacing(8);
    auto *close = new AddNoteCloseButton(bar);
    connect(close, &QAbstractButton::clicked, this, &AddNoteScreen::close);
    m_close = close;
    barRow->addWidget(close);
    barRow->addWidget(addNoteLabel(QStringLiteral("Note"), 20, QFont::Bold, AppColors::text()));
    barRow->addStretch(1);
    column->addWidget(bar);

    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(20, 8, 20, 12);
    // An empty id counts as no passage, so exactly one of m_editor and m_empty is set.
    if (passageId && !passageId->isEmpty()) {
        NoteInlineEditorOptions options;
        options.source = std::make_shared<PassageNoteSource>(*passageId);
        // deps is this constructor's own copy, so its editor part can be moved out.
        m_editor = new NoteInlineEditor(std::move(options), std::move(deps.editor), body);
        bodyColumn->addWidget(m_editor);
    } else {
        m_empty = addNoteLabel(QStringLiteral("Open a passage to take notes on it."), 15, QFont::Normal, AppColors::textMuted());
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setWordWrap(true);
        bodyColumn->addWidget(m_empty, 1);
    }
    column->addWidget(body, 1);
}

void AddNoteScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::scaffold()));
}

void AddNoteScreen::close()
{
    // A pop that succeeds here ends the close; going on to the router as well could take away a
    // second page.
    if (Route::popCurrentOf(this)) {
        return;
    }
    if (AppRouter *router = routerOf(this)) {
        router->pop();
    }
}

void registerAddNoteScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("AddNoteScreen"), [](const RouteMatch &match, AppRouter &) -> QWidget * {
        const RouteArgument *argument = match.argument(QStringLiteral("passageId"));
        std::optional<QString> passageId;
        // A missing, null or empty argument leaves the id unset, which leads to the empty line.
        if (argument && !argument->value.isNull() && !argument->value.toString().isEmpty()) {
            passageId = argument->value.toString();
        }
        return new AddNoteScreen(passageId);
    });
}
