/*
 * Shows a cited Bible verse in a popup sheet, with a spinner until its text has loaded. The
 * constructor builds the whole column with the preview box hidden and starts the load; when that
 * ends, showPreview() swaps the spinner for the box. showConfessionProofTextPreviewSheet() works
 * out the reader's location, hosts the sheet and waits until it closes. The load and the open
 * action use guarded pointers, since the widgets they need may be gone by the time they run.
 */
#include "features/confessions/presentation/widgets/confession_proof_text_sheet.h"

#include "features/confessions/domain/confession_proof_preview.h"
#include "services/bible/bible_text_source.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/filled_icon_button.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

} // namespace

// The sheet must exist on entry, as its fields are read before the first wait.
Task<> confessionLoadProofPreview(QPointer<ConfessionProofTextPreviewSheet> sheet, BibleTextSource *text)
{
    // Copied into the coroutine, so the proof and the translation outlive a sheet that closes
    // during the load.
    const ConfessionProofText proof = sheet->m_proof;
    const QString translationId = sheet->m_translationId;
    auto loading = confessionProofPreviewText(*text, proof, translationId);
    const QString preview = co_await loading;
    if (sheet)
        sheet->showPreview(preview);
}

ConfessionProofTextPreviewSheet::ConfessionProofTextPreviewSheet(
    ConfessionProofText proof, QString translationId, BibleTextSource &text, std::function<void()> onOpenInBible, QWidget *parent)
    : QWidget(parent)
    , m_proof(std::move(proof))
    , m_translationId(std::move(translationId))
{
    setObjectName(QStringLiteral("confession-proof-text-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 20);
    column->setSpacing(8);
    column->addWidget(plainTextLabel(QStringLiteral("Proof Text"), fontPx(12, QFont::Bold), AppColors::textMuted(), this, true));
    column->addWidget(plainTextLabel(m_proof.citation, fontPx(24, QFont::Bold), AppColors::text(), this, true));
    // Without a numbering line no label is made, and m_numbering stays null for callers of
    // numberingLine().
    if (const auto line = confessionProofNumberingLine(m_proof, m_translationId)) {
        m_numbering = plainTextLabel(*line, fontPx(13, QFont::Medium), AppColors::textSecondary(), this, true);
        column->addWidget(m_numbering);
    }
    column->addSpacing(6);
    m_spinner = new CircularProgress(28, 3, this);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    // The bordered box around the preview text.
    m_previewBox = new OutlinedPanel([] { return AppColors::surfaceLight(); }, 12, this);
    auto *boxColumn = new QVBoxLayout(m_previewBox);
    boxColumn->setContentsMargins(16, 14, 16, 14);
    m_preview = plainTextLabel(QString(), fontPx(16, QFont::Normal), AppColors::text(), m_previewBox, true);
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxColumn->addWidget(m_preview);
    // Hidden until showPreview(), so no empty bordered box stands under the spinner.
    m_previewBox->hide();
    column->addWidget(m_previewBox);

    column->addSpacing(10);
    m_open = openInBibleButton(QStringLiteral("confession-proof-open-in-bible"), Color::rgb(0xFFFFFF), onOpenInBible, this);
    column->addWidget(m_open);

    // Started last, because showPreview() uses the spinner, the label and the box, which must
    // exist even if the load ends without waiting.
    fireAndForget(
        confessionLoadProofPreview(QPointer<ConfessionProofTextPreviewSheet>(this), &text), QStringLiteral("[ConfessionProofPreview]"));
}

void ConfessionProofTextPreviewSheet::showPreview(const QString &text)
{
    m_loading = false;
    m_spinner->hide();
    m_preview->setText(text);
    m_previewBox->show();
    // The verse can need more height than the spinner did, so the surrounding layout is told to
    // ask for the size again.
    updateGeometry();
}

QString ConfessionProofTextPreviewSheet::previewText() const
{
    return m_loading ? QString() : m_preview->text();
}

Task<> showConfessionProofTextPreviewSheet(QWidget *context, ConfessionProofText proof, QString translationId)
{
    QPointer<QWidget> opener(context);
    // Worked out here because the proof is moved into the sheet below.
    const QString location = _openInBible(proof, translationId);
    // The open action is built before the sheet it has to close, so both share a slot that is
    // filled afterwards. The slot holds a QPointer, which turns null once the sheet is destroyed.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    auto *content = new ConfessionProofTextPreviewSheet(std::move(proof), translationId, BibleTextSource::app(), [opener, sheet, location] {
        // The sheet goes first; the reader then opens from the view that opened it.
        if (*sheet)
            closePopup(*sheet);
        // If the opener is gone or no router is found for it, the sheet just closes.
        if (AppRouter *router = opener ? routerOf(opener) : nullptr)
            router->go(location);
    });
    *sheet = content;
    auto showing = SheetHost::show<int>(context, content);
    co_await showing;
}
