/*
 * Lays out the agreement dialog: a title, a scrolling body with the edition, the licence sentence
 * and the notices, and a row of two buttons. The notices arrive as plain text and are turned into
 * escaped HTML to control their line spacing. The dialog stores no answer; each button closes the
 * popup holding it with a bool, which whoever opened the popup receives.
 */
#include "shared/widgets/licensed_audio_agreement_dialog.h"

#include "shared/state/app_colors.h"
// The route header reads its navigator's type in an inline member: include it first.
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The notices as paragraphs at a generous line spacing: blank lines part them.
QString noticesHtml(const QString &notices)
{
    QStringList paragraphs;
    for (const QString &paragraph : notices.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        // Escaping has to come before the line breaks are inserted, or the <br> tags would be
        // escaped as well and show as text. "A\nB\n\nC" becomes two paragraphs, the first holding
        // A<br>B.
        paragraphs.append(QStringLiteral("<p style=\"line-height:150%; margin:0 0 8px 0\">")
            + paragraph.trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>"));
    }
    return paragraphs.join(QString());
}

// The scroll area as tall as its text, up to the dialog's limit.
class BoundedScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    // Measures the body at the width left beside the vertical scroll bar, then caps the height: a
    // body 200 high asks for 202, one 500 high for 380 and scrolls. A heightForWidth of -1, Qt's
    // answer when height doesn't depend on width, counts as 0.
    QSize sizeHint() const override
    {
        const int width = LicensedAudioAgreementDialog::kMaxContentWidth;
        const int content = widget() ? widget()->heightForWidth(width - verticalScrollBar()->sizeHint().width()) : 0;
        return QSize(width, std::min(LicensedAudioAgreementDialog::kMaxContentHeight, std::max(content, 0) + 2));
    }
};

} // namespace

LicensedAudioAgreementDialog::LicensedAudioAgreementDialog(const BibleAudioCatalogEntry &entry, const QString &notices, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LicensedAudioAgreement"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 16);
    layout->setSpacing(14);
    QLabel *title = plainTextLabel(QStringLiteral("Before you download"), fontPx(20, QFont::DemiBold), AppColors::text(), this, true);
    title->setObjectName(QStringLiteral("LicensedAudioTitle"));
    layout->addWidget(title);

    m_scroll = new BoundedScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("LicensedAudioContent"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the viewport's width, so its labels wrap; that is why no horizontal bar is
    // needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size hint is only a wish; this maximum stops the layout from stretching the area past
    // the limits.
    m_scroll->setMaximumSize(kMaxContentWidth, kMaxContentHeight);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(12);
    QLabel *name = plainTextLabel(editionLine(entry), fontPx(15, QFont::DemiBold), AppColors::text(), body, true);
    name->setObjectName(QStringLiteral("LicensedAudioEdition"));
    column->addWidget(name);
    column->addWidget(plainTextLabel(kLicenceSentence, fontPx(14), AppColors::textSecondary(), body, true));
    auto *text = new QLabel(body);
    text->setObjectName(QStringLiteral("LicensedAudioNotices"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setText(noticesHtml(notices));
    text->setFont(fontPx(12));
    setTextColor(text, AppColors::textMuted());
    column->addWidget(text);
    // Takes up spare height, keeping the text together at the top when the body is taller than its
    // content.
    column->addStretch(1);
    // The scroll area takes ownership of the body, which was made without a parent.
    m_scroll->setWidget(body);
    layout->addWidget(m_scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Makes one button of the row. `answer` decides both the font weight and the value the dialog
    // closes with, and the visible label doubles as the object name, so changing the wording also
    // changes the name the button is found by.
    const auto button = [this](const QString &label, Color color, bool answer) {
        auto *made = new QPushButton(label, this);
        made->setObjectName(label);
        made->setFlat(true);
        made->setCursor(Qt::PointingHandCursor);
        made->setFont(fontPx(14, answer ? QFont::Bold : QFont::DemiBold));
        QPalette palette = made->palette();
        palette.setColor(QPalette::ButtonText, toQColor(color));
        made->setPalette(palette);
        connect(made, &QPushButton::clicked, this, [this, answer] { closePopup(this, QVariant::fromValue(answer)); });
        return made;
    };
    m_cancel = button(QStringLiteral("Cancel"), AppColors::textSecondary(), false);
    m_agree = button(QStringLiteral("Agree and download"), AppColors::primary(), true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_agree);
    layout->addLayout(buttons);
}

QString LicensedAudioAgreementDialog::editionLine(const BibleAudioCatalogEntry &entry)
{
    // An empty reader counts as none, so the line never ends in a bare "read by". A name "X" with
    // reader "Y" gives "X · read by Y".
    if (entry.reader && !entry.reader->isEmpty()) {
        return entry.name + QStringLiteral(" · read by ") + *entry.reader;
    }
    return entry.name;
}
