/*
 * Builds the view of an empty conversation as one vertical column and passes a chosen starter's
 * prompt to the callback it was given. The constructor makes one chip for each entry of the static
 * starter list, and the chip knows only its label and a tap function that carries the prompt. Text
 * and chips wrap, so the height depends on the width, and the size hint works it out from the
 * layout.
 */
#include "features/ai_chat/presentation/widgets/ai_chat_empty_state.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A fully rounded pill on the surface colour, ringed by the primary colour at half
// strength, its label in semi-bold primary text.
class AiChatStarterChip : public QWidget
{
public:
    AiChatStarterChip(const QString &label, std::function<void()> tap, QWidget *parent)
        : QWidget(parent)
        , m_label(label)
        , m_tap(std::move(tap))
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
        // Set here because both the size hint and the painting use the widget's font; they must
        // agree for the label to fit.
        setFont(fontPx(13, QFont::DemiBold));
        setFocusPolicy(Qt::StrongFocus);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Leaves 14 px on the left and right of the label and 8 px above and below: a label 90
        // wide gives a chip 118 wide.
        return QSize(metrics.horizontalAdvance(m_label) + 28, metrics.height() + 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Colours are read at each paint, so a repaint picks up a changed theme.
        QColor ring = toQColor(AppColors::primary());
        ring.setAlphaF(0.5);
        painter.setPen(QPen(ring, 1));
        painter.setBrush(toQColor(AppColors::surface()));
        // A radius of half the height rounds the ends fully, whatever the font makes the height.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(toQColor(AppColors::primary()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (m_tap) {
            m_tap();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Lets a focused chip be used from the keyboard. Other keys, and these two when there is
        // no tap function, go to the base class, which leaves them for the parent widget.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && m_tap) {
            m_tap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QString m_label;
    std::function<void()> m_tap;
};

QLabel *emptyStateText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps Qt from guessing that a string is rich text and interpreting it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontPx(12.5));
    setTextColor(label, AppColors::textMuted());
    return label;
}

} // namespace

const QList<AiChatEmptyState::Starter> &AiChatEmptyState::starters()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the chips.
    static const QList<Starter> list{
        {QStringLiteral("Trace a theme"),
            QStringLiteral(
                "Trace a biblical theme from the Old Testament to its fulfillment in Christ, with the key passages along the way.")},
        {QStringLiteral("Explain a hard verse"),
            QStringLiteral("Take a difficult verse and explain it as a Reformed commentator would, noting the main interpretive options.")},
        {QStringLiteral("Word study"),
            QStringLiteral("Do a Greek or Hebrew word study on a key term and show how it shapes the passage’s meaning.")},
    };
    return list;
}

QString AiChatEmptyState::invitation()
{
    return QStringLiteral("Ask the study assistant anything — or start with:");
}

QString AiChatEmptyState::groundingText()
{
    return QStringLiteral(
        "Answers draw on the historic confessions and creeds — Westminster, Scots, Heidelberg and more — and on your own notes, topics "
        "and journal.");
}

AiChatEmptyState::AiChatEmptyState(std::function<void(const QString &prompt)> pick, QWidget *parent)
    : QWidget(parent)
{
    // The message list it stands in scrolls it when the panel is short of room.
    QWidget *body = this;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height, which keeps the content in the
    // middle of a tall view.
    column->addStretch(1);
    auto *sparkle = new QLabel(body);
    sparkle->setPixmap(MaterialIcons::icon(QStringLiteral("auto_awesome"), toQColor(AppColors::primary()), 26).pixmap(26, 26));
    column->addWidget(sparkle, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QLabel *invite = emptyStateText(invitation(), body);
    invite->setObjectName(QStringLiteral("EmptyStateInvitation"));
    invite->setAlignment(Qt::AlignHCenter);
    column->addWidget(invite);
    column->addSpacing(16);
    auto *chips = new WrapRow(8, 8, body);
    chips->setCentred(true);
    for (const Starter &starter : starters()) {
        // Each tap function captures its own copies of the prompt and of `pick`, so it does not
        // depend on the constructor's parameters, which are gone by the time of a tap.
        const QString prompt = starter.prompt;
        auto *chip = new AiChatStarterChip(
            starter.label,
            [pick, prompt] {
                // An empty callback is allowed: the chips still show and a tap does nothing.
                if (pick) {
                    pick(prompt);
                }
            },
            chips);
        chips->add(chip);
        // The list only refers to the chips; their deletion is left to the Qt parent.
        m_chips.append(chip);
    }
    column->addWidget(chips);
    column->addSpacing(22);
    // The grounding line: a shield beside the text, at most 360 px wide.
    auto *grounding = new QWidget(body);
    grounding->setMaximumWidth(360);
    auto *line = new QHBoxLayout(grounding);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto *shield = new QLabel(grounding);
    shield->setPixmap(MaterialIcons::icon(QStringLiteral("shield"), toQColor(AppColors::textMuted()), 14).pixmap(14, 14));
    line->addWidget(shield, 0, Qt::AlignTop);
    QLabel *ground = emptyStateText(groundingText(), grounding);
    ground->setObjectName(QStringLiteral("EmptyStateGrounding"));
    ground->setFont(fontPx(11.5));
    line->addWidget(ground, 1);
    // Centred by stretches, not by alignment: an aligned item loses its height for width.
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The factor of 100 against 1 on each side gives the line nearly all of a narrow view: of 204
    // px it gets about 200. In a width of 600 it stops at its maximum of 360 and the stretches
    // take about 120 each.
    centre->addWidget(grounding, 100);
    centre->addStretch(1);
    column->addLayout(centre);
    column->addStretch(1);
}

QSize AiChatEmptyState::sizeHint() const
{
    // A narrower view wraps into more lines and needs more height, so the hint is worked out for
    // the current width, or for 360 while there is none. Its height holds for that width only and
    // must be asked for again after a change.
    const int width = this->width() > 0 ? this->width() : 360;
    return QSize(width, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height());
}
