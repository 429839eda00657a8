#include "features/lexicon/presentation/widgets/lexeme_forms_list.h"

#include "features/lexicon/domain/lexeme_parsing_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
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

namespace {

constexpr int kFormRowHeight = 44;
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

// The painted rows: the texts are cut once per width.
class LexemeFormsList::Rows : public QWidget
{
public:
    Rows(const QList<ParsingForm> &forms, QWidget *parent)
        : QWidget(parent)
        , m_forms(forms)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setSizePolicy(policy);
    }

    void setShown(int shown)
    {
        m_shown = shown;
        m_cutWidth = -1;
        setFixedHeight(shown * kFormRowHeight);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        cut();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int largest = m_forms.isEmpty() ? 0 : m_forms.first().count;
        const double formWidth = width() * kFormColumnShare;
        const double barLeft = formWidth + kFormGap;
        const double barWidth = std::max(0.0, width() - barLeft - kFormGap - kFormCountWidth);
        const Color primary = AppColors::primary();
        for (int i = 0; i < m_shown; ++i) {
            const ParsingForm &form = m_forms.at(i);
            const double top = i * kFormRowHeight;
            painter.setFont(formFont());
            painter.setPen(toQColor(AppColors::text()));
            painter.drawText(QRectF(0, top, formWidth, kFormRowHeight), Qt::AlignVCenter | Qt::AlignLeft, m_cutForms.at(i));
            const double barTop = top + (m_cutParses.at(i).isEmpty() ? (kFormRowHeight - kFormBarHeight) / 2 : 10);
            const QRectF track(barLeft, barTop, barWidth, kFormBarHeight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(AppColors::border()));
            painter.drawRoundedRect(track, kFormBarHeight / 2, kFormBarHeight / 2);
            painter.setBrush(toQColor(primary));
            painter.drawRoundedRect(
                QRectF(barLeft, barTop, barWidth * LexemeParsingViews::barFraction(form.count, largest), kFormBarHeight),
                kFormBarHeight / 2, kFormBarHeight / 2);
            if (!m_cutParses.at(i).isEmpty()) {
                painter.setFont(formParseFont());
                painter.setPen(toQColor(AppColors::textMuted()));
                painter.drawText(
                    QRectF(barLeft, barTop + kFormBarHeight + 3, barWidth, 16), Qt::AlignLeft | Qt::AlignTop, m_cutParses.at(i));
            }
            painter.setFont(formCountFont());
            painter.setPen(toQColor(AppColors::textSecondary()));
            painter.drawText(QRectF(width() - kFormCountWidth, top, kFormCountWidth, kFormRowHeight), Qt::AlignVCenter | Qt::AlignRight,
                QString::number(form.count));
        }
    }

private:
    void cut()
    {
        if (m_cutWidth == width()) {
            return;
        }
        m_cutWidth = width();
        m_cutForms.clear();
        m_cutParses.clear();
        const double formWidth = width() * kFormColumnShare;
        const double barWidth = std::max(0.0, width() - formWidth - 2 * kFormGap - kFormCountWidth);
        const QFontMetricsF forms(formFont());
        const QFontMetricsF parses(formParseFont());
        for (int i = 0; i < m_shown; ++i) {
            m_cutForms.append(forms.elidedText(m_forms.at(i).form, Qt::ElideRight, formWidth));
            m_cutParses.append(parses.elidedText(m_forms.at(i).parse, Qt::ElideRight, barWidth));
        }
    }

    QList<ParsingForm> m_forms;
    int m_shown = 0;
    int m_cutWidth = -1;
    QStringList m_cutForms;
    QStringList m_cutParses;
};

// "Show all" / "Show fewer" as a text button in the primary colour.
class LexemeFormsList::Toggle : public PaintedPressable
{
public:
    explicit Toggle(QWidget *parent)
        : PaintedPressable(parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }

    void setText(const QString &text)
    {
        m_text = text;
        markAsSemanticButton(this, text);
        updateGeometry();
        update();
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override
    {
        return QSize(int(std::ceil(QFontMetricsF(fontPx(13, QFont::DemiBold)).horizontalAdvance(m_text))) + 16, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (pressed()) {
            painter.fillRect(rect(), toQColor(AppColors::primary().withOpacity(0.12)));
        }
        painter.setFont(fontPx(13, QFont::DemiBold));
        painter.setPen(toQColor(AppColors::primary()));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

LexemeFormsList::LexemeFormsList(ParsingMatrix matrix, QWidget *parent)
    : QWidget(parent)
    , m_matrix(std::move(matrix))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (m_matrix.forms.isEmpty()) {
        auto *empty = new QLabel(LexemeParsingViews::noFormsText(), this);
        empty->setFont(fontPx(13));
        setTextColor(empty, AppColors::textMuted());
        column->addWidget(empty);
        return;
    }
    m_rows = new Rows(m_matrix.forms, this);
    column->addWidget(m_rows);
    m_footer = new QWidget(this);
    auto *footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(0, 0, 0, 0);
    m_footerLabel = new QLabel(m_footer);
    m_footerLabel->setFont(fontPx(12.5));
    setTextColor(m_footerLabel, AppColors::textMuted());
    m_toggle = new Toggle(m_footer);
    m_toggle->setOnTap([this] { setExpanded(!m_expanded); });
    footer->addWidget(m_footerLabel, 1);
    footer->addWidget(m_toggle);
    column->addWidget(m_footer);
    refresh();
}

int LexemeFormsList::shownForms() const
{
    return LexemeParsingViews::shownForms(int(m_matrix.forms.size()), m_expanded);
}

void LexemeFormsList::setExpanded(bool expanded)
{
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    refresh();
}

QString LexemeFormsList::footerText() const
{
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
    m_rows->setShown(shownForms());
    const auto footer = LexemeParsingViews::formsFooter(int(m_matrix.forms.size()), m_expanded);
    m_footer->setVisible(footer.has_value());
    if (footer) {
        m_footerLabel->setText(footer->text);
        static_cast<Toggle *>(m_toggle)->setText(footer->action);
    }
}
