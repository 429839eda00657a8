/*
 * Lists a word's forms as painted rows with frequency bars, under them a footer that expands or
 * collapses the list. The constructor builds the row list and footer once, and refresh then brings
 * rows, label and button in line with the expanded flag, which the button flips through
 * setExpanded. How many forms to show and what the footer says come from LexemeParsingViews, so
 * the accessors and the display follow the same rules. A matrix without forms gets one line of
 * text and no rows or footer.
 */
#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"

#include "features/lexicon/domain/lexeme_parsing_views.h"
#include "features/lexicon/presentation/widgets/lexicon_show_more_button.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_row_list.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kFormRowHeight = 44;
// The form takes 32% of the width, the count a fixed 56, and the bar what is left after two gaps:
// at 300 wide the form has 96, the bar starts at 106 and is 300 - 106 - 10 - 56 = 128 wide.
constexpr double kFormColumnShare = 0.32;
constexpr double kFormCountWidth = 56;
constexpr double kFormBarHeight = 6;
constexpr double kFormGap = 10;

QFont formFont()
{
    return fontPx(15, QFont::DemiBold);
}

QFont formParseFont()
{
    return fontPx(11.5);
}

QFont formCountFont()
{
    return fontPx(13, QFont::DemiBold);
}

} // namespace

namespace {

// One form: its text, the bar against the most frequent form with the parse under it, and
// the count. Its texts are cut for a width when it is first painted at that width, so a
// list of hundreds costs the rows in view.
class FormCountRow final : public ReaderRow
{
public:
    FormCountRow(ParsingForm form, int largest)
        : m_form(std::move(form))
        , m_largest(largest)
    { }

    // The height is the same at any width, so laying out a row measures no text; that work waits
    // for paint.
    double layout(double) override { return kFormRowHeight; }

    void paint(QPainter &painter, const QRectF &rect) override
    {
        const double width = rect.width();
        const double formWidth = width * kFormColumnShare;
        const double barLeft = formWidth + kFormGap;
        // A very narrow row would make this negative: at 100 wide it is 100 - 42 - 10 - 56 = -8,
        // which becomes 0 and leaves no bar.
        const double barWidth = std::max(0.0, width - barLeft - kFormGap - kFormCountWidth);
        // The cut texts are kept until the width changes, so repainting while scrolling doesn't
        // measure again. Width is the sole key: anything else that affected the cut would have to
        // reset it.
        if (m_cutWidth != width) {
            m_cutWidth = width;
            m_cutForm = QFontMetricsF(formFont()).elidedText(m_form.form, Qt::ElideRight, formWidth);
            m_cutParse = QFontMetricsF(formParseFont()).elidedText(m_form.parse, Qt::ElideRight, barWidth);
        }
        painter.setFont(formFont());
        painter.setPen(toQColor(AppColors::text()));
        // Drawing starts at 0, 0 and takes just the width from the rectangle, so the painter has
        // to be moved to the row's corner beforehand.
        painter.drawText(QRectF(0, 0, formWidth, kFormRowHeight), Qt::AlignVCenter | Qt::AlignLeft, m_cutForm);
        // Without a parse the bar is centred, at (44 - 6) / 2 = 19. With one it moves up to 10,
        // and the parse starts at 10 + 6 + 3 = 19 below it.
        const double barTop = m_cutParse.isEmpty() ? (kFormRowHeight - kFormBarHeight) / 2 : 10;
        const QRectF track(barLeft, barTop, barWidth, kFormBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::border()));
        painter.drawRoundedRect(track, kFormBarHeight / 2, kFormBarHeight / 2);
        painter.setBrush(toQColor(AppColors::primary()));
        // Painted over the full-width track, so the uncovered part shows how far the form is
        // behind the largest: a fraction of 0.5 fills 64 of a 128 wide bar.
        painter.drawRoundedRect(
            QRectF(barLeft, barTop, barWidth * LexemeParsingViews::barFraction(m_form.count, m_largest), kFormBarHeight),
            kFormBarHeight / 2, kFormBarHeight / 2);
        if (!m_cutParse.isEmpty()) {
            painter.setFont(formParseFont());
            painter.setPen(toQColor(AppColors::textMuted()));
            painter.drawText(QRectF(barLeft, barTop + kFormBarHeight + 3, barWidth, 16), Qt::AlignLeft | Qt::AlignTop, m_cutParse);
        }
        painter.setFont(formCountFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(width - kFormCountWidth, 0, kFormCountWidth, kFormRowHeight), Qt::AlignVCenter | Qt::AlignRight,
            QString::number(m_form.count));
    }

    QList<RowAccessibleNode> accessibleNodes() const override
    {
        // Uses the full texts, not the ones cut for painting, so a reader hears the whole form
        // even where the row shows an ellipsis.
        QList<RowAccessibleNode> nodes{{m_form.form, {}}};
        if (!m_form.parse.isEmpty()) {
            nodes.append({m_form.parse, {}});
        }
        nodes.append({QString::number(m_form.count), {}});
        return nodes;
    }

private:
    ParsingForm m_form;
    int m_largest;
    // No real width is negative, so the first paint always cuts the texts.
    double m_cutWidth = -1;
    QString m_cutForm;
    QString m_cutParse;
};

} // namespace

LexemeFormsList::LexemeFormsList(ParsingMatrix matrix, QWidget *parent)
    : QWidget(parent)
    , m_matrix(std::move(matrix))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Returning here leaves the row list and footer null; refresh relies on the null row list to
    // stop before touching either.
    if (m_matrix.forms.isEmpty()) {
        auto *empty = new QLabel(LexemeParsingViews::noFormsText(), this);
        empty->setFont(fontPx(13));
        setTextColor(empty, AppColors::textMuted());
        column->addWidget(empty);
        return;
    }
    m_rows = new PaintedRowList(this);
    column->addWidget(m_rows);
    m_footer = new QWidget(this);
    auto *footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    m_footerLabel = new QLabel(m_footer);
    m_footerLabel->setFont(fontPx(12.5));
    setTextColor(m_footerLabel, AppColors::textMuted());
    // Created with no text, because refresh sets the label that fits the current state.
    m_toggle = new LexiconShowMoreButton(QString(), m_footer);
    m_toggle->setOnTap([this] { setExpanded(!m_expanded); });
    footer->addWidget(m_footerLabel, 1);
    footer->addWidget(m_toggle);
    column->addWidget(m_footer);
    // Comes last because it fills the rows and footer made above.
    refresh();
}

int LexemeFormsList::shownForms() const
{
    return LexemeParsingViews::shownForms(int(m_matrix.forms.size()), m_expanded);
}

void LexemeFormsList::setExpanded(bool expanded)
{
    // An unchanged value leaves rows and footer alone.
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    refresh();
}

QString LexemeFormsList::footerText() const
{
    // Asks for the footer afresh instead of reading the label, so it also works for a list without
    // forms, where no label exists.
    const auto footer = LexemeParsingViews::formsFooter(int(m_matrix.forms.size()), m_expanded);
    return footer ? footer->text : QString();
}

QString LexemeFormsList::footerAction() const
{
    const auto footer = LexemeParsingViews::formsFooter(int(m_matrix.forms.size()), m_expanded);
    return footer ? footer->action : QString();
}

void LexemeFormsList::refresh()
{
    if (!m_rows) {
        return;
    }
    // Rows shown once stay as they are: "Show all" adds the rest under them.
    const int shown = shownForms();
    // Collapsing drops the rows past the limit, so expanding again creates those anew while the
    // first ones keep their cut texts.
    if (shown < m_rows->rowCount()) {
        m_rows->truncate(shown);
    } else if (shown > m_rows->rowCount()) {
        // Takes the first form's count as the largest, so the bars depend on the forms being
        // ordered from most to least frequent.
        const int largest = m_matrix.forms.isEmpty() ? 0 : m_matrix.forms.first().count;
        PaintedRowList::Rows rows;
        // Starts after the rows already there: with 12 present and 40 to show, it creates those
        // for indexes 12 to 39 and appends them.
        for (int i = m_rows->rowCount(); i < shown; ++i) {
            rows.push_back(std::make_unique<FormCountRow>(m_matrix.forms.at(i), largest));
        }
        m_rows->appendRows(std::move(rows));
    }
    const auto footer = LexemeParsingViews::formsFooter(int(m_matrix.forms.size()), m_expanded);
    // With no footer for this number of forms the whole strip is hidden, and its old texts can
    // stay as they are.
    m_footer->setVisible(footer.has_value());
    if (footer) {
        m_footerLabel->setText(footer->text);
        // The cast holds because the constructor makes the toggle as this type.
        static_cast<LexiconShowMoreButton *>(m_toggle)->setText(footer->action);
    }
}
