/*
 * Asks for a reference type in a bottom sheet or in a dialog and gives the pick back to the
 * coroutine that awaits it. Each body marks the type it was opened with and, on a tap, closes its
 * own popup with the tapped type as an int. The two openers await that int and send it through one
 * shared check, which turns it back into a type or into nothing. Nothing is stored here, so
 * applying the pick is up to the caller.
 */
#include "features/study/presentation/screens/add_reference_type_pickers.h"

#include "features/study/application/add_reference_rules.h"
#include "features/study/application/study_card_text.h"
#include "features/study/presentation/screens/add_reference_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kReferenceTypeSheetHeight = 0.85;
// Serves as the width the dialog reports and as the width its content height is measured at, so
// the two cannot drift apart.
constexpr int kReferenceTypeDialogWidth = 600;

// One type of the sheet: its dot and label; the current one bordered twice as thick in the
// type's colour, with a check circle.
class ReferenceTypeSheetRow : public PressableBase
{
public:
    // The type and the current mark are fixed for the row's life: a tap closes the sheet instead
    // of moving the mark, and the next opening builds new rows.
    ReferenceTypeSheetRow(ReferenceType type, bool current, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_type(type)
        , m_current(current)
    {
        setObjectName(QStringLiteral("ReferenceTypeSheetRow"));
        setFixedHeight(48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        markAsSemanticButton(this, referenceTypeLabel(type));
        setOnTap(std::move(onTap));
    }

    ReferenceType type() const { return m_type; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color color = referenceTypeDisplayColor(m_type);
        // The outline is centred on its path, so the rectangle below is inset by half the pen: 1
        // for the current row, 0.5 for the others. Without the inset the widget's edge would cut
        // the border.
        const double pen = m_current ? 2.0 : 1.0;
        painter.setPen(QPen(toQColor(m_current ? color : AppColors::border()), pen));
        painter.setBrush(toQColor(m_current ? color.withOpacity(0.08) : AppColors::background()));
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(color));
        painter.drawEllipse(QPointF(21, height() / 2.0), 5, 5);
        painter.setFont(fontPx(14, m_current ? QFont::Bold : QFont::DemiBold));
        painter.setPen(toQColor(AppColors::text()));
        // The label keeps 38 free on both sides. The dot ends at 26, and the check starts at width
        // - 36, so the label area stops 2 before it.
        painter.drawText(QRectF(38, 0, width() - 76, height()), Qt::AlignVCenter | Qt::AlignLeft, referenceTypeLabel(m_type));
        if (m_current) {
            MaterialIcons::paint(
                painter, QRectF(width() - 36, (height() - 20) / 2.0, 20, 20), QStringLiteral("check_circle"), toQColor(color), 20);
        }
    }

private:
    ReferenceType m_type;
    bool m_current;
};

// The body is made without a parent and handed to SheetHost::show by the opener. The title stays
// put while the rows scroll below it.
QWidget *referenceTypeSheetBody(ReferenceType current)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("ReferenceTypeSheet"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(12);
    column->addWidget(pickerLabel(QStringLiteral("Reference type"), 18, QFont::Bold, AppColors::text(), body));
    QScrollArea *scroll = plainScrollArea(body);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (ReferenceType type : pickerReferenceTypes()) {
        // The type travels as an int, because the opener awaits show<int>. Capturing the bare body
        // pointer works since the row sits inside that body.
        rows->addWidget(new ReferenceTypeSheetRow(
            type, type == current, [body, type] { closePopup(body, QVariant::fromValue(int(type))); }, list));
    }
    // Takes up the spare height, so a list shorter than the sheet keeps its rows together at the
    // top.
    rows->addStretch(1);
    setPlainScrollContent(scroll, list);
    column->addWidget(scroll, 1);
    return body;
}

class ReferenceTypeDialogBody : public QWidget
{
public:
    explicit ReferenceTypeDialogBody(ReferenceType current)
    {
        setObjectName(QStringLiteral("ReferenceTypeDialog"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        QScrollArea *scroll = plainScrollArea(this);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(24, 18, 24, 24);
        column->setSpacing(12);
        auto *header = new QHBoxLayout;
        header->addWidget(pickerLabel(QStringLiteral("Reference type"), 18, QFont::Bold, AppColors::text(), content), 1);
        // Closes without a value, which the opener reports as no pick, so the caller's type stays
        // as it was.
        auto *close = new RoundIconButton(
            QStringLiteral("close"), QStringLiteral("Close"), 20, AppColors::textMuted(), [this] { closePopup(this); }, content);
        close->setObjectName(QStringLiteral("ReferenceTypeDialogClose"));
        header->addWidget(close);
        column->addLayout(header);
        QLabel *line = pickerLabel(
            QStringLiteral("Name how the target passage relates to the source."), 13, QFont::Normal, AppColors::textSecondary(), content);
        line->setWordWrap(true);
        column->addWidget(line);
        // Shared by both groups, which each keep a copy. It refers to the dialog body, and the
        // pills holding it live inside that body.
        const auto pick = [this](ReferenceType type) { closePopup(this, QVariant::fromValue(int(type))); };
        m_groups.append(new AddReferenceTypeGroup(QStringLiteral("Core"), coreReferenceTypes(), current, pick, content));
        m_groups.append(new AddReferenceTypeGroup(QStringLiteral("More"), moreReferenceTypes(), current, pick, content));
        column->addSpacing(4);
        column->addWidget(m_groups[0]);
        column->addSpacing(6);
        column->addWidget(m_groups[1]);
        column->addStretch(1);
        // sizeHint reads this column without a null check, so it has to be set before the
        // constructor ends.
        m_column = column;
        setPlainScrollContent(scroll, content);
        outer->addWidget(scroll);
    }

    // As tall as the groups at the dialog's width; a shorter window scrolls them.
    QSize sizeHint() const override { return QSize(kReferenceTypeDialogWidth, m_column->heightForWidth(kReferenceTypeDialogWidth) + 2); }

private:
    QList<AddReferenceTypeGroup *> m_groups;
    QVBoxLayout *m_column = nullptr;
};

// Accepts 0 up to the value of disputed and maps a missing or out-of-range answer to nothing. The
// upper bound counts on disputed being the last enumerator: a type declared after it could be
// tapped, but would come back as no pick.
std::optional<ReferenceType> referenceTypeOfAnswer(const std::optional<int> &answer)
{
    if (!answer || *answer < 0 || *answer > int(ReferenceType::disputed)) {
        return std::nullopt;
    }
    return ReferenceType(*answer);
}

} // namespace

Task<std::optional<ReferenceType>> openReferenceTypeSheet(QWidget *context, ReferenceType current)
{
    // The height fraction is the one field set; the rest of the shape keeps its defaults.
    SheetShape shape;
    shape.heightFraction = kReferenceTypeSheetHeight;
    auto showing = SheetHost::show<int>(context, referenceTypeSheetBody(current), SheetHost::defaultOptions(), shape);
    const std::optional<int> answer = co_await showing;
    co_return referenceTypeOfAnswer(answer);
}

Task<std::optional<ReferenceType>> openReferenceTypeDialog(QWidget *context, ReferenceType current)
{
    // No shape is passed here; the body states its preferred size through sizeHint.
    auto showing = DialogHost::show<int>(context, new ReferenceTypeDialogBody(current));
    const std::optional<int> answer = co_await showing;
    co_return referenceTypeOfAnswer(answer);
}
