/*
 * Shows the result of a checked question and fetches its verses on demand. The constructor lays
 * out the verdict, the explanation and the read button; readVerses() then starts the loader,
 * disables the button and adds a spinner. Once the result settles, showVerses() puts the paragraph
 * or a message in the spinner's place. A set m_verses marks that the verses were asked for, and
 * m_versesText keeps a plain copy of what the area shows.
 */
#include "features/paths/presentation/widgets/trivia_answer_panel.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr double kTriviaPanelRadius = 12.0;

// Used when the panel got no loader: an empty result leads to the same message as a loader that
// found nothing, so no separate path is needed.
Task<TriviaAnswerVerses> noTriviaVerses()
{
    co_return TriviaAnswerVerses();
}

// Text with a line height, as plain text inside a paragraph of its own.
QLabel *triviaSpacedLabel(const QString &html, double px, Color color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The text is parsed as HTML, which is what allows a line height; callers must escape the text
    // they insert.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(fontPx(px));
    setTextColor(label, color);
    label->setText(html);
    return label;
}

} // namespace

// The text button under the answer: an open book and "<reference> · Read"; once pressed it
// shows the reference alone and takes no more presses.
class TriviaAnswerReadButton final : public PressableBase
{
public:
    TriviaAnswerReadButton(const QString &reference, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
        , m_reference(reference)
    {
        auto *row = new QHBoxLayout(this);
        // The left margin of 24 leaves room for the 18 px icon that paintEvent() draws, plus a gap
        // of 6.
        row->setContentsMargins(24, 6, 8, 6);
        m_label = plainTextLabel(QString(), fontPx(14, QFont::DemiBold), AppColors::primary(), this);
        row->addWidget(m_label);
        // The action is set before refresh(), which derives the wording, ink and enabled state
        // from whether there is one.
        setOnTap(std::move(onTap));
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        setFocusPolicy(Qt::StrongFocus);
        refresh();
    }

    QString text() const { return m_label->text(); }

    void disable()
    {
        setOnTap({});
        refresh();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        MaterialIcons::paint(painter, QRectF(0, (height() - 18) / 2.0, 18, 18), QStringLiteral("menu_book"), toQColor(ink()), 18);
    }

private:
    Color ink() const { return hasAction() ? AppColors::primary() : AppColors::textMuted(); }

    void refresh()
    {
        m_label->setText(hasAction() ? m_reference + QStringLiteral(" · Read") : m_reference);
        setTextColor(m_label, ink());
        setAccessibleName(m_label->text());
        setEnabled(hasAction());
        update();
    }

    QString m_reference;
    QLabel *m_label;
};

TriviaAnswerPanel::TriviaAnswerPanel(
    bool correct, QString answer, QString explanation, QString reference, TriviaAnswerVersesLoader versesLoader, QWidget *parent)
    : QWidget(parent)
    , m_correct(correct)
    , m_reference(std::move(reference))
    , m_loader(std::move(versesLoader))
{
    const Color tone = Color::argb(correct ? kCorrectColor : kWrongColor);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(14, 12, 14, 10);
    m_layout->setSpacing(6);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(
        new MaterialGlyph(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), tone, 18, this), 0, Qt::AlignTop);
    head->addWidget(plainTextLabel(correct ? QStringLiteral("Correct") : QStringLiteral("Answer: ") + answer, fontPx(15, QFont::ExtraBold),
                        tone, this, true),
        1);
    m_layout->addLayout(head);

    // An empty explanation gets no label, so the layout adds no blank gap for it.
    if (!explanation.isEmpty()) {
        m_layout->addWidget(triviaSpacedLabel(QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(explanation.toHtmlEscaped()),
            13.5, AppColors::textSecondary(), this));
    }
    // The lambda may hold the panel because the button is its child and cannot outlive it.
    m_read = new TriviaAnswerReadButton(
        m_reference, [this] { readVerses(); }, this);
    m_layout->addWidget(m_read, 0, Qt::AlignLeft);
}

QString TriviaAnswerPanel::readButtonText() const
{
    return m_read->text();
}

std::optional<QString> TriviaAnswerPanel::versesText() const
{
    // None means never asked; an empty string means asked and still loading.
    if (!m_verses) {
        return std::nullopt;
    }
    return m_versesText;
}

void TriviaAnswerPanel::readVerses()
{
    // Repeated calls stop here, so the loader runs at most once for each panel.
    if (m_verses) {
        return;
    }
    // Shared so that the settled value can still be read in showVerses() after the wait below.
    m_verses = share(m_loader ? m_loader() : noTriviaVerses());
    m_read->disable();
    auto *spinner = new CircularProgress(18, 2, this);
    // Set before the wait starts, because showVerses() replaces whatever m_versesView points to.
    m_versesView = spinner;
    m_layout->addWidget(spinner, 0, Qt::AlignLeft);
    whenSettled(this, *m_verses, [this] { showVerses(); });
}

void TriviaAnswerPanel::showVerses()
{
    const std::optional<TriviaAnswerVerses> verses = settledValue(*m_verses);
    QWidget *shown = nullptr;
    if (!verses || verses->isEmpty()) {
        // A loader that failed or found nothing: the message, never an error in the page.
        m_versesText = QStringLiteral("The verses could not be loaded.");
        shown = plainTextLabel(m_versesText, fontPx(13.5), AppColors::textMuted(), this, true);
    } else {
        // Each verse number small, bold and muted, then its text; each ends with a blank.
        const QString muted = toQColor(AppColors::textMuted()).name();
        QString html = QStringLiteral("<div style=\"line-height:155%\">");
        m_versesText.clear();
        for (const auto &[number, text] : *verses) {
            // All three values go in with one arg() call, so a percent sign followed by a digit in
            // a verse is not taken for a placeholder.
            html += QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2 </span>%3 ")
                        .arg(muted, QString::number(number), text.toHtmlEscaped());
            // Verse 16 with the text "For God" adds "16 For God " to the plain copy.
            m_versesText += QString::number(number) + QLatin1Char(' ') + text + QLatin1Char(' ');
        }
        html += QStringLiteral("</div>");
        shown = triviaSpacedLabel(html, 14.5, AppColors::text(), this);
    }
    // replaceWidget() hands back the old layout item, which the caller must delete; the spinner
    // itself is not deleted by this.
    delete m_layout->replaceWidget(m_versesView, shown);
    // The spinner sat at the left; the paragraph takes the whole width.
    m_layout->setAlignment(shown, Qt::Alignment());
    // Deletion waits for the event loop, so the spinner is hidden now to keep it from showing over
    // the new text.
    m_versesView->hide();
    m_versesView->deleteLater();
    m_versesView = shown;
    // A child added to a parent that is already visible stays hidden until it is shown.
    shown->show();
}

void TriviaAnswerPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the 1.5 px pen, so the whole stroke stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(toQColor(Color::argb(m_correct ? kCorrectColor : kWrongColor)), 1.5));
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawRoundedRect(box, kTriviaPanelRadius, kTriviaPanelRadius);
}
