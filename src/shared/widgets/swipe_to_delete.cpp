/*
 * Lets a row slide left over a coloured band and asks before deleting it. The drag handlers move
 * the child through setOffset; a long or fast release calls swipeAway, which starts the confirm
 * coroutine and waits for the dialog. A yes runs the delete callback, and anything else brings the
 * row back. While the question is open, m_confirming blocks further drags and a second dialog. No
 * layout holds the child, so setOffset, resizeEvent and event place it themselves.
 */
#include "shared/widgets/swipe_to_delete.h"

#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/navigator.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The confirmation: title, message, "Cancel" and "Delete".
class SwipeDeleteDialog : public QWidget
{
public:
    // Each button closes the popup with a bool wrapped in a QVariant, the type that
    // confirmDeletion asks DialogHost for.
    SwipeDeleteDialog(const QString &title, const QString &message)
    {
        setObjectName(QStringLiteral("DeleteConfirmation"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 22, 24, 16);
        layout->setSpacing(12);
        layout->addWidget(plainTextLabel(title, fontPx(18, QFont::DemiBold), AppColors::text(), this));
        QLabel *body = plainTextLabel(message, fontPx(14), AppColors::textSecondary(), this);
        body->setObjectName(QStringLiteral("DeleteConfirmationMessage"));
        body->setWordWrap(true);
        layout->addWidget(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (const auto &[label, answer] : {std::pair{QStringLiteral("Cancel"), false}, std::pair{QStringLiteral("Delete"), true}}) {
            auto *button = new QPushButton(label, this);
            button->setObjectName(label);
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setFont(fontPx(14, QFont::DemiBold));
            // The handler runs long after the loop has ended, so it keeps its own copy of the
            // answer.
            const bool yes = answer;
            connect(button, &QPushButton::clicked, this, [this, yes] { closePopup(this, QVariant::fromValue(yes)); });
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        setMinimumWidth(300);
        setMaximumWidth(440);
    }
};

} // namespace

Task<bool> confirmDeletion(QWidget *context, QString title, QString message)
{
    auto showing = DialogHost::show<bool>(context, new SwipeDeleteDialog(title, message));
    const std::optional<bool> answer = co_await showing;
    // A dialog dismissed without an answer counts as no.
    co_return answer.value_or(false);
}

SwipeToDelete::SwipeToDelete(
    const QString &itemId, const QString &title, const QString &message, std::function<void()> onDelete, QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_itemId(itemId)
    , m_title(title)
    , m_message(message)
    , m_onDelete(std::move(onDelete))
    , m_child(child)
    , m_drag(new HorizontalDragArea(this, HorizontalDragArea::Claim::Sharing, this))
{
    m_child->setParent(this);
    // Without this flag a layout would not ask heightForWidth, and a row with wrapping text would
    // get the wrong height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Only towards the start edge.
    m_drag->setAccept([](QPointF delta) { return delta.x() < 0 && std::abs(delta.x()) >= std::abs(delta.y()); });
    m_drag->setHandlers(HorizontalDragArea::Handlers{
        [this](QPointF globalStart) { m_dragStartX = globalStart.x(); },
        [this](QPointF global) {
            if (!m_confirming) {
                // Never above zero, so the row cannot move right: from a start at 200, a pointer
                // at 150 gives -50 and one at 230 gives 0.
                setOffset(std::min(0.0, global.x() - m_dragStartX));
            }
        },
        [this](std::optional<double> velocity) {
            if (m_confirming) {
                return;
            }
            const bool far = -m_offset >= width() * kCompleteFraction;
            // Negative velocity points left, so a short but quick flick deletes too.
            const bool flung = velocity && *velocity < -700;
            // A release that reports no velocity puts the row back, however far it was dragged.
            if (velocity && (far || flung)) {
                swipeAway();
            } else {
                setOffset(0);
            }
        },
        nullptr,
    });
}

SwipeToDelete::~SwipeToDelete() = default;

int SwipeToDelete::heightForWidth(int width) const
{
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
}

QSize SwipeToDelete::sizeHint() const
{
    return m_child->sizeHint();
}

// Lets a layout make the row smaller than its content.
QSize SwipeToDelete::minimumSizeHint() const
{
    return QSize(0, 0);
}

// The offset keeps its fraction while the child lands on a whole pixel; the repaint shows or hides
// the band behind it.
void SwipeToDelete::setOffset(double offset)
{
    m_offset = offset;
    m_child->move(int(std::round(m_offset)), 0);
    update();
}

bool SwipeToDelete::event(QEvent *event)
{
    // The row is placed by hand, so a change of its height (an excerpt that arrived)
    // comes here instead of to a layout: pass it on.
    if (event->type() == QEvent::LayoutRequest) {
        // Tells the outer layout about the new height, then fits the child to the present size; if
        // the row is resized afterwards, resizeEvent places it again.
        updateGeometry();
        m_child->setGeometry(int(std::round(m_offset)), 0, width(), height());
    }
    return QWidget::event(event);
}

void SwipeToDelete::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_child->setGeometry(int(std::round(m_offset)), 0, width(), height());
}

void SwipeToDelete::paintEvent(QPaintEvent *)
{
    // With the row closed there is nothing to uncover.
    if (m_offset >= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF band = QRectF(rect()).marginsRemoved(QMarginsF(m_bandInsets));
    if (m_bandRadius > 0) {
        QPainterPath path;
        path.addRoundedRect(band, m_bandRadius, m_bandRadius);
        painter.fillPath(path, toQColor(m_bandColor));
    } else {
        painter.fillRect(band, toQColor(m_bandColor));
    }
    const double right = band.right() - m_bandIconInset;
    if (!m_bandWord) {
        MaterialIcons::paint(painter, QRectF(right - 22, 0, 22, height()), m_bandIcon, Qt::white, 22);
        return;
    }
    const QFont font = fontPx(14, QFont::DemiBold);
    const double wordWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Delete"));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Laid out from the right edge: with right at 300 and a word 44 px wide, the word starts at
    // 256 and the icon fills 230 to 250. The extra pixel keeps rounding from clipping the last
    // letter.
    painter.drawText(QRectF(right - wordWidth, 0, wordWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Delete"));
    MaterialIcons::paint(painter, QRectF(right - wordWidth - 6 - 20, 0, 20, height()), m_bandIcon, Qt::white, 20);
}

void SwipeToDelete::setIconOnlyBand(Color color, const QString &icon, double iconInset)
{
    m_bandColor = color;
    m_bandIcon = icon;
    m_bandIconInset = iconInset;
    m_bandWord = false;
    update();
}

void SwipeToDelete::swipeAway()
{
    if (m_confirming) {
        return;
    }
    m_confirming = true;
    // Moves the child fully out of view, so only the band shows while the dialog is open.
    setOffset(-width());
    fireAndForget(confirm(QPointer<SwipeToDelete>(this)), QStringLiteral("SwipeToDelete"));
}

// Goes through self and not this, because the row may be destroyed while the dialog is open. The
// QPointer then turns null.
Task<> SwipeToDelete::confirm(QPointer<SwipeToDelete> self)
{
    const QString title = self->m_title;
    const QString message = self->m_message;
    auto asking = confirmDeletion(self, title, message);
    const bool yes = co_await asking;
    if (!self) {
        co_return;
    }
    // Must come before the callback, which may destroy the row.
    self->m_confirming = false;
    if (yes) {
        // A copy, so that the function outlives the row if running it deletes the row.
        const std::function<void()> onDelete = self->m_onDelete;
        if (onDelete) {
            onDelete();
        }
        // The row stays swiped out after a yes; taking it out of the list is up to the callback.
        co_return;
    }
    // No, or the dialog closed: the row comes back.
    self->setOffset(0);
}
