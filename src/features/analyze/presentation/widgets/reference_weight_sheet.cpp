/*
 * Fills a column with the linked pair, its type and the target's text, then shows it in a sheet
 * and waits for that to close. The body is a one-time snapshot of the arguments.
 */
#include "features/analyze/presentation/widgets/reference_weight_sheet.h"

#include "features/bible/presentation/widgets/bible_passage_picker_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/sheet_host.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr double kReferenceWeightSheetMaxHeight = 0.88;

class ReferenceWeightStandInBody : public QWidget
{
public:
    explicit ReferenceWeightStandInBody(const ReferenceWeightArgs &args)
    {
        setObjectName(QStringLiteral("ReferenceWeightSheet"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 0, 20, 20);
        column->setSpacing(8);
        // The arrow gives the link's direction, source first, and long pairs wrap instead of
        // widening the sheet.
        QLabel *title = pickerLabel(args.sourceRef + QStringLiteral(" \u2192 ") + args.targetRef, 18, QFont::Bold, AppColors::text(), this);
        title->setWordWrap(true);
        column->addWidget(title);
        // An empty label makes the line below fall back to referenceTypeName.
        const QString type = referenceTypeLabels().value(args.type).label;
        column->addWidget(
            pickerLabel(type.isEmpty() ? referenceTypeName(args.type) : type, 13, QFont::DemiBold, AppColors::primary(), this));
        // Trimmed so that white space around the passage text adds no blank lines.
        QLabel *text = pickerLabel(args.targetText.trimmed(), 13, QFont::Normal, AppColors::textSecondary(), this);
        text->setWordWrap(true);
        column->addWidget(text);
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        // The button is a child of the body and the body is the connection's context, so the
        // captured pointer is valid whenever this runs.
        QObject::connect(close, &QPushButton::clicked, this, [this] { closePopup(this, QVariant(true)); });
        column->addSpacing(8);
        column->addWidget(close, 0, Qt::AlignRight);
    }
};

} // namespace

QCoro::Task<> showReferenceWeightSheet(QWidget *context, ReferenceWeightArgs args)
{
    SheetShape shape;
    shape.maxHeightFraction = kReferenceWeightSheetMaxHeight;
    // The body starts without a parent and is handed to the sheet host together with the height
    // limit.
    auto showing = SheetHost::show<bool>(context, new ReferenceWeightStandInBody(args), SheetHost::defaultOptions(), shape);
    co_await showing;
}
