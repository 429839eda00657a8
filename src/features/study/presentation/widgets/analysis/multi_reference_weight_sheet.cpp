/*
 * Shows the synthesis view in one of two hosts. Given a presenter, it passes over a builder for
 * the view and finishes; otherwise it wraps the view in a frame, opens that through SheetHost and
 * waits until the sheet closes. The frame paints its own rounded panel and turns the on-screen
 * keyboard's height into a bottom margin, which lifts the panel.
 */
#include "features/study/presentation/widgets/analysis/multi_reference_weight_sheet.h"

#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr double kMrSheetMaxHeight = 0.88;
constexpr double kMrSheetRadius = 20;

// The panel: the app's background with a border, the top corners rounded, the bottom square.
class MrSheetPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in puts the 1-px pen on whole pixels: a panel 400 wide gives an outline
        // from x 0.5 to 399.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, 0);
        QPainterPath path;
        // The path is left open at the bottom: the fill closes it implicitly, while the pen draws
        // no bottom edge.
        path.moveTo(box.left(), box.bottom());
        path.lineTo(box.left(), box.top() + kMrSheetRadius);
        path.arcTo(QRectF(box.left(), box.top(), 2 * kMrSheetRadius, 2 * kMrSheetRadius), 180, -90);
        path.lineTo(box.right() - kMrSheetRadius, box.top());
        path.arcTo(QRectF(box.right() - 2 * kMrSheetRadius, box.top(), 2 * kMrSheetRadius, 2 * kMrSheetRadius), 90, -90);
        path.lineTo(box.right(), box.bottom());
        painter.fillPath(path, toQColor(AppColors::background()));
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawPath(path);
    }
};

} // namespace

MultiReferenceWeightSheetFrame::MultiReferenceWeightSheetFrame(MultiReferenceWeightArgs args, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MultiReferenceWeightSheet"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new MrSheetPanel(this);
    m_panel = panel;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(kAnalysisPanelMargins);
    // The close callback holds a guarded pointer, so calling it after the frame is gone does
    // nothing.
    QPointer<QWidget> shown(this);
    m_view = new MultiReferenceWeightView(std::move(args), [shown] {
        if (shown) {
            closePopup(shown, QVariant(true));
        }
    });
    column->addWidget(m_view);
    outer->addWidget(panel);
    setMinimumHeight(560);
    if (QInputMethod *method = QGuiApplication::inputMethod()) {
        // A hidden keyboard counts as 0 even if its rectangle still has a height.
        connect(method, &QInputMethod::keyboardRectangleChanged, this,
            [this, method] { setKeyboardInset(method->isVisible() ? method->keyboardRectangle().height() : 0); });
    }
}

void MultiReferenceWeightSheetFrame::setKeyboardInset(double inset)
{
    m_inset = std::max(0.0, inset);
    // Whole pixels only: an inset of 300.7 gives a margin of 300, while keyboardInset() still
    // returns 300.7.
    layout()->setContentsMargins(0, 0, 0, int(m_inset));
}

Task<> showMultiReferenceWeightSheet(QWidget *context, MultiReferenceWeightArgs args, AnalysisPresenter present)
{
    if (present) {
        // The builder keeps its own copy of the arguments, since it may run after this coroutine
        // has returned.
        present([args](std::function<void()> close) -> QWidget * {
            return analysisPanelFrame(new MultiReferenceWeightView(args, std::move(close)));
        });
        co_return;
    }
    auto *frame = new MultiReferenceWeightSheetFrame(std::move(args));
    SheetShape shape;
    shape.maxHeightFraction = kMrSheetMaxHeight;
    shape.radius = kMrSheetRadius;
    // Transparent, because the frame's panel paints the background and border itself.
    shape.fill = Color::transparent();
    auto showing = SheetHost::show<bool>(context, frame, SheetHost::defaultOptions(), shape);
    co_await showing;
}
