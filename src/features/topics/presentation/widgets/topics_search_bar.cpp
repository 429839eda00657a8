/*
 * Lays a bare text field, a clear button and a small end slot in one row over a pill that
 * paintEvent() draws itself. Text flows one way, from the field to the callback given at
 * construction, while setSearching() only swaps what the end slot shows.
 */
#include "features/topics/presentation/widgets/topics_search_bar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/bare_line_edit.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/settings_switch_row.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

TopicsSearchBar::TopicsSearchBar(std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TopicsSearchBar"));
    setAttribute(Qt::WA_NoSystemBackground);
    // 56 for the pill and 24 of shadow above and below make 104; the row's margins add the same
    // 24, so its contents stay inside the pill.
    setFixedHeight(kPillHeight + 2 * kShadowReach);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowReach + 20, kShadowReach, kShadowReach + 14, kShadowReach);
    row->setSpacing(6);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("TopicsSearchField"));
    makeBareLineEdit(m_field);
    m_field->setPlaceholderText(kHint);
    m_field->setFont(fontPx(15));
    m_field->setAccessibleName(kHint);
    // The keyboard's action key reads "Search" where the platform offers one.
    m_field->setInputMethodHints(Qt::ImhNoPredictiveText);
    setBareFieldColors(m_field);
    row->addWidget(m_field, 1);
    // textChanged, unlike textEdited, also reports text set or cleared by code. An empty callback
    // is allowed.
    connect(m_field, &QLineEdit::textChanged, this, [onChanged = std::move(onChanged)](const QString &text) {
        if (onChanged) {
            onChanged(text);
        }
    });

    m_clear = new SearchClearButton(m_field, {}, 18, this);
    row->addWidget(m_clear, 0, Qt::AlignVCenter);

    m_end = new QWidget(this);
    // The slot's fixed size keeps the row from shifting when the 20 px icon and the 18 px spinner
    // change places.
    m_end->setFixedSize(20, 20);
    auto *end = new QHBoxLayout(m_end);
    end->setContentsMargins(0, 0, 0, 0);
    m_icon = new MaterialGlyph(QStringLiteral("search"), AppColors::textMuted(), 20, m_end);
    end->addWidget(m_icon, 0, Qt::AlignCenter);
    row->addWidget(m_end, 0, Qt::AlignVCenter);
}

void TopicsSearchBar::setSearching(bool searching)
{
    // Without this check a second `true` would add another spinner and lose the pointer to the
    // first.
    if (searching == m_searching) {
        return;
    }
    m_searching = searching;
    if (searching) {
        m_icon->hide();
        m_spinner = new CircularProgress(18, 2, m_end);
        m_spinner->setObjectName(QStringLiteral("TopicsSearchSpinner"));
        m_spinner->setFixedSize(18, 18);
        m_end->layout()->addWidget(m_spinner);
        // A child added to a parent already on screen stays hidden until it is shown.
        m_spinner->show();
    } else {
        delete m_spinner;
        m_spinner = nullptr;
        m_icon->show();
    }
}

void TopicsSearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(kShadowReach, kShadowReach, -kShadowReach, -kShadowReach);
    paintBoxShadow(painter, pill, kRadius, BoxShadowSpec{Color::argb(0x22000000), QPointF(0, 6), 16, 0});
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.setBrush(toQColor(AppColors::surface()));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the pill
    // and sharp.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}
