/*
 * Builds the sheet that previews a letter, loads its text in the background and reports whether
 * the user asked to cite it. The constructor lays out spinner, message and list together, then
 * starts `letterPreviewLoadBody`, which awaits the data service and hands the outcome to
 * `showBody`. That step hides the spinner and reveals either the message or the list, whose rows
 * are built from `m_rows`. `showLetterPreviewSheet` puts the sheet on screen and awaits its popup
 * result, which the two buttons set through `closePopup`.
 */
#include "shared/widgets/letter_preview_sheet.h"

#include "models/letters/tradition_color.h"
#include "services/letters/letter_data_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/filled_icon_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <memory>

namespace {

constexpr double kPreviewHeightShare = 0.88;

QFont sectionLabelFont()
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

// One row of the text: a section's label (8 px below) or a paragraph at 1.55 lines (10 px
// below, 18 more after a section's last).
QWidget *textRow(const QString &text, bool label, bool lastOfSection, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *column = new QVBoxLayout(row);
    // The space below a row depends on both flags: a paragraph inside a section gets 10, the last
    // paragraph 10 + 18 = 28, and a label with no paragraphs after it 8 + 18 = 26.
    const int below = (label ? 8 : 10) + (lastOfSection ? 18 : 0);
    column->setContentsMargins(0, 0, 0, below);
    QWidget *face = label ? static_cast<QWidget *>(plainTextLabel(text, sectionLabelFont(), AppColors::textMuted(), row, true))
                          : new ElidedTextLabel(text, fontPx(15), toQColor(AppColors::text()), INT_MAX, 1.55, row);
    column->addWidget(face);
    return row;
}

} // namespace

// The sheet may be closed while the text loads, so it is held by QPointer and tested after the
// await. `letter` is taken by value and so lives in the coroutine's frame. Nothing here keeps
// `letters` alive; the caller must.
Task<> letterPreviewLoadBody(QPointer<_LetterPreviewSheetBody> sheet, LetterDataService *letters, Letter letter)
{
    // Stays empty both when the service has no body and when loading throws, so either case ends
    // in the same message.
    std::optional<LetterBody> body;
    try {
        auto loading = letters->loadBody(std::move(letter));
        body = co_await loading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterPreview] body failed: %1").arg(errorMessage(error)));
    }
    if (sheet) {
        sheet->showBody(body);
    }
}

_LetterPreviewSheetBody::_LetterPreviewSheetBody(Letter letter, LetterDataService &letters, QWidget *parent)
    : QWidget(parent)
    , m_letter(std::move(letter))
{
    setObjectName(QStringLiteral("LetterPreviewSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 8, 20, 16);
    column->setSpacing(0);

    // The header: bar, title over subtitle, close.
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new ColorBar(traditionColor(m_letter.tradition), 4, 44, this), 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel *title = plainTextLabel(m_letter.title, fontPx(17, QFont::Bold), AppColors::text(), this, true);
    title->setObjectName(QStringLiteral("LetterPreviewTitle"));
    titles->addWidget(title);
    QLabel *subtitle = plainTextLabel(letterPickerSubtitle(m_letter), fontPx(12), AppColors::textSecondary(), this, true);
    subtitle->setObjectName(QStringLiteral("LetterPreviewSubtitle"));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_close = new RoundIconButton(
        QStringLiteral("close"), QStringLiteral("Close"), 22, AppColors::textSecondary(), [this] { closePopup(this); }, this);
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(12);

    // Spinner, message and list share one place in the column with equal stretch. Hidden widgets
    // take no room in the layout, so whichever is visible fills the space above the button.
    m_spinner = new CircularProgress(28, 3, this);
    column->addWidget(m_spinner, 1, Qt::AlignCenter);
    m_message = plainTextLabel(kLetterNotInstalledLocally, fontPx(14), AppColors::textMuted(), this, true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setContentsMargins(24, 24, 24, 24);
    m_message->hide();
    column->addWidget(m_message, 1);
    m_list = new LazyRowList(this);
    m_list->setAlwaysScrolls(false);
    m_list->hide();
    column->addWidget(m_list, 1);

    column->addSpacing(12);
    FilledIconButtonLook look;
    look.label = QStringLiteral("Add as reference");
    look.icon = QStringLiteral("bookmark_add");
    look.ink = AppColors::background();
    look.radius = 14;
    look.fontPx = 15;
    look.weight = QFont::Bold;
    look.verticalPadding = 14;
    look.iconSize = 18;
    m_add = filledIconButton(
        QStringLiteral("LetterPreviewAdd"), look, [this] { closePopup(this, QVariant(true)); }, this);
    column->addWidget(m_add);

    // Started last because `showBody` uses the spinner, message and list, which must exist should
    // the load finish without suspending.
    fireAndForget(letterPreviewLoadBody(QPointer<_LetterPreviewSheetBody>(this), &letters, m_letter), QStringLiteral("[LetterPreview]"));
}

void _LetterPreviewSheetBody::showBody(const std::optional<LetterBody> &body)
{
    m_loading = false;
    m_spinner->hide();
    // Only a missing body brings up the message. A body without sections counts as loaded and
    // shows an empty list.
    if (!body) {
        m_message->show();
        return;
    }
    m_rows.clear();
    // A section labelled "I" with two paragraphs gives three rows: the label, the first paragraph,
    // and the second with `lastOfSection` set. An absent or empty label adds no row.
    for (const LetterSection &section : body->sections) {
        if (section.label && !section.label->isEmpty()) {
            m_rows.append({*section.label, true, section.paragraphs.isEmpty()});
        }
        for (qsizetype i = 0; i < section.paragraphs.size(); ++i) {
            m_rows.append({section.paragraphs.at(i), false, i + 1 == section.paragraphs.size()});
        }
    }
    // The builder looks its row up in `m_rows` by index whenever it is called, so `m_rows` must
    // not change without another `setRows`.
    m_list->setRows(
        int(m_rows.size()),
        [this](int index) { return textRow(m_rows.at(index).text, m_rows.at(index).label, m_rows.at(index).lastOfSection, m_list); }, 60,
        0);
    m_list->show();
}

QString _LetterPreviewSheetBody::messageText() const
{
    // `isVisibleTo` asks whether the message would show if the sheet did, so the answer also holds
    // before the sheet is on screen.
    return m_message->isVisibleTo(this) ? m_message->text() : QString();
}

int _LetterPreviewSheetBody::textRowCount() const
{
    return int(m_rows.size());
}

Task<std::optional<bool>> showLetterPreviewSheet(QWidget *context, Letter letter, LetterDataService *letters)
{
    auto *content = new _LetterPreviewSheetBody(std::move(letter), letters ? *letters : LetterDataService::instance());
    SheetShape shape;
    shape.heightFraction = kPreviewHeightShare;
    shape.fill = AppColors::background();
    auto showing = SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
    co_return co_await showing;
}
