/*
 * Lays out the bar of the now-playing page, with a collapse button that calls the given callback
 * at the left and a centred title beside it.
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_top_bar.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>

HymnNowPlayingTopBar::HymnNowPlayingTopBar(std::function<void()> onCollapse, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 2);
    m_collapse = new HymnGlyphButton(
        QStringLiteral("keyboard_arrow_down"), 30, [] { return AppColors::text(); }, QStringLiteral("Collapse"), QSize(48, 48), this);
    connect(m_collapse, &QAbstractButton::clicked, this, [onCollapse] {
        // The callback may be left empty; calling an empty std::function would throw.
        if (onCollapse) {
            onCollapse();
        }
    });
    auto *title = new QLabel(QStringLiteral("Now Playing"), this);
    QFont font = fontPx(13, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    setTextColor(title, AppColors::textSecondary());
    row->addWidget(m_collapse);
    row->addWidget(title, 1);
    // As wide as the collapse button, so the title is centred on the whole bar and not just on the
    // room beside the button.
    row->addSpacing(48);
}
