/*
 * Builds a plain column of labels from the arguments and shows it in a sheet. The coroutine ends
 * when the sheet's own task does, so awaiting it means waiting for the sheet to close.
 */
#include "features/analyze/presentation/widgets/multi_reference_weight_sheet.h"

#include "features/bible/presentation/widgets/bible_passage_picker_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/sheet_host.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fraction, not pixels: a height of 1000 px allows a sheet of up to 880 px.
constexpr double kReferenceWeightSheetMaxHeight = 0.88;

// Reads the arguments only while constructing and keeps no reference to them.
class MultiReferenceWeightStandInBody : public QWidget
{
public:
    explicit MultiReferenceWeightStandInBody(const MultiReferenceWeightArgs &args)
    {
        setObjectName(QStringLiteral("MultiReferenceWeightSheet"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 0, 20, 20);
        column->setSpacing(8);
        QLabel *title = pickerLabel(args.sourceRef, 18, QFont::Bold, AppColors::text(), this);
        title->setWordWrap(true);
        column->addWidget(title);
        column->addWidget(pickerLabel(args.mode, 12, QFont::DemiBold, AppColors::textMuted(), this));
        for (const MultiRefInput &input : args.refs) {
            // A type whose label comes back empty is shown by referenceTypeName instead, so the
            // row still names it.
            const QString type = referenceTypeLabels().value(input.type).label;
            QLabel *row = pickerLabel(input.label + QStringLiteral(" \u00B7 ") + (type.isEmpty() ? referenceTypeName(input.type) : type),
                13, QFont::Normal, AppColors::textSecondary(), this);
            row->setWordWrap(true);
            column->addWidget(row);
        }
        auto *close = new QPushButton(QStringLiteral("Close"), this);
        // The result only closes the sheet; showWeightStandInSheet awaits the task and drops its
        // value.
        QObject::connect(close, &QPushButton::clicked, this, [this] { closePopup(this, QVariant(true)); });
        column->addSpacing(8);
        column->addWidget(close, 0, Qt::AlignRight);
    }
};

QCoro::Task<> showWeightStandInSheet(QWidget *context, QWidget *body)
{
    SheetShape shape;
    shape.maxHeightFraction = kReferenceWeightSheetMaxHeight;
    auto showing = SheetHost::show<bool>(context, body, SheetHost::defaultOptions(), shape);
    co_await showing;
}

} // namespace

// The arguments are taken by value, so the coroutine holds its own copy across the wait.
QCoro::Task<> showMultiReferenceWeightSheet(QWidget *context, MultiReferenceWeightArgs args)
{
    auto showing = showWeightStandInSheet(context, new MultiReferenceWeightStandInBody(args));
    co_await showing;
}
