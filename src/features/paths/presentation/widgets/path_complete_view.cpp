/*
 * Builds the closing page of a study path: a badge, the title and score, the next path if there is
 * one, and a reminder, with the buttons below. The texts are worked out first from the inputs and
 * the language, then the widgets are created once in the constructor. The middle part scrolls,
 * while the buttons stay outside the scroll area and so remain in view. Whether a next path exists
 * decides both the card and what the main button does.
 */
#include "features/paths/presentation/widgets/path_complete_view.h"

#include "features/paths/domain/path_complete_rules.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/quiz_complete_buttons.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr Color kDoneGreen = Color::argb(0xFF34C759);

// Plain text keeps markup characters in a title or score from being read as rich text. The label
// belongs to the parent passed in.
QLabel *textLabel(const QString &text, const QFont &font, Color color, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// A rounded box with a centred icon.
class IconBadge : public QWidget
{
public:
    // The size is fixed and the radius sets the shape: 72 px with radius 36 is a circle, 38 px
    // with radius 10 a rounded square.
    IconBadge(QSize size, double radius, Color fill, const QString &icon, double iconSize, Color ink, QWidget *parent)
        : QWidget(parent)
        , m_radius(radius)
        , m_fill(fill)
        , m_icon(icon)
        , m_iconSize(iconSize)
        , m_ink(ink)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // No pen, so the fill has no outline; the icon is painted last to lie on top of it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(m_fill));
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        MaterialIcons::paint(painter, rect(), m_icon, toQColor(m_ink), m_iconSize);
    }

private:
    double m_radius;
    Color m_fill;
    QString m_icon;
    double m_iconSize;
    Color m_ink;
};

} // namespace

PathCompleteView::PathCompleteView(PathCompleteViewInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    // The scope is looked up from the parent, or from the view itself when it has none.
    const StudyLanguage language = StudyLanguageScope::of(parent ? parent : this);
    // Reads m_inputs because inputs has been moved from. The pointer to the next path is null when
    // there is none, which lets the rules choose other texts.
    const PathCompleteTexts texts = pathCompleteTexts(
        m_inputs.path.index, m_inputs.correct, m_inputs.total, m_inputs.nextPath ? &*m_inputs.nextPath : nullptr, language);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 12);
    auto *host = new QWidget(this);
    host->setMaximumWidth(kQuizCompleteColumnMaxWidth);
    outer->addWidget(host, 1);
    auto *view = new QVBoxLayout(host);
    view->setContentsMargins(0, 0, 0, 0);
    view->setSpacing(0);

    QScrollArea *area = plainScrollArea(host);
    view->addWidget(area, 1);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    // Together with the stretch at the end, this centres short content vertically; content taller
    // than the area scrolls.
    column->addStretch(1);
    // The disc behind the tick is the same green at 16 percent opacity.
    m_badge = new IconBadge(QSize(72, 72), 36, kDoneGreen.withOpacity(0.16), QStringLiteral("check"), 38, kDoneGreen, content);
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    m_kicker = new PathsKicker(texts.kicker, std::nullopt, content);
    column->addWidget(m_kicker, 0, Qt::AlignHCenter);
    m_title = textLabel(m_inputs.path.title, fontPx(22, QFont::Bold), AppColors::text(), Qt::AlignHCenter, content);
    column->addWidget(m_title);
    m_score = textLabel(texts.score, fontPx(15), AppColors::textSecondary(), Qt::AlignHCenter, content);
    column->addWidget(m_score);
    if (m_inputs.nextPath) {
        // Comes on top of the column's own spacing of 8, so the card stands 26 px below the score.
        column->addSpacing(18);
        m_nextCard = buildNextCard(*m_inputs.nextPath, language);
        column->addWidget(m_nextCard);
    }
    m_reminder = textLabel(texts.reminder, fontPx(13), AppColors::textMuted(), Qt::AlignHCenter, content);
    column->addWidget(m_reminder);
    column->addStretch(1);
    setPlainScrollContent(area, content);

    QuizCompleteButton::Look filled;
    filled.fill = AppColors::primary();
    filled.text = AppColors::background();
    filled.padV = 16;
    // With a next path the button starts it; after the last one it goes back, just as the link
    // below does.
    m_primary = new QuizCompleteButton(texts.primary, filled, m_inputs.nextPath ? m_inputs.onStartNext : m_inputs.onBack, host);
    view->addWidget(m_primary);
    view->addSpacing(4);
    m_backLink = new QuietLinkButton(texts.back, AppColors::textSecondary(), std::nullopt, m_inputs.onBack, host);
    view->addWidget(m_backLink, 0, Qt::AlignHCenter);
}

// Called only when there is a next path. The kicker, title and meta labels are kept in members,
// which this function alone sets.
QWidget *PathCompleteView::buildNextCard(const StudyPath &next, StudyLanguage language)
{
    // The parent is provisional: adding the card to the column moves it into the scrolled content.
    auto *card = new OutlinedPanel([] { return AppColors::surface(); }, 14, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    // The accent is chosen for the card's surface colour and serves twice, at full strength for
    // the icon and at 14 percent for the box behind it.
    const Color accent = accentOn(AppColors::surface());
    // Aligned to the top, so the badge stays level with the first line when the title wraps.
    row->addWidget(new IconBadge(QSize(38, 38), 10, accent.withOpacity(0.14), QStringLiteral("route"), 20, accent, card), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    m_nextKicker = new PathsKicker(pathUnlockedKicker(next.index, language), std::nullopt, card);
    column->addWidget(m_nextKicker);
    m_nextTitle = textLabel(next.title, fontPx(15, QFont::Bold), AppColors::text(), Qt::AlignLeft, card);
    column->addWidget(m_nextTitle);
    m_nextMeta = textLabel(pathNextMeta(next, language), fontPx(13), AppColors::textSecondary(), Qt::AlignLeft, card);
    column->addWidget(m_nextMeta);
    // The texts take the width the badge leaves, and long titles wrap within it.
    row->addLayout(column, 1);
    return card;
}
