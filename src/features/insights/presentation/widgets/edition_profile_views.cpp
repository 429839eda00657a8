/*
 * Lays out two blocks of an edition's profile: a table of three facts, and a card that credits the
 * text's source and can open it in the browser. Both read the profile only in their constructors,
 * so showing another edition takes a new view. Long values wrap instead of being cut. The facts
 * can be read back through the object name given to their labels, and the source block stays
 * empty, with null accessors, when the profile has no source.
 */
#include "features/insights/presentation/widgets/edition_profile_views.h"

#include "config/edition_profiles.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A fixed width for all three names makes their values start at the same x.
constexpr int kEditionFactLabelWidth = 74;
// Enough lines for any built-in text: these labels wrap, they are never cut.
constexpr int kEditionSourceWrappedLines = 200;

QFont editionFactLabelFont()
{
    QFont font = fontPx(11, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

// The compact "View the source" text button: an open-in-new icon and the label in the
// primary colour.
class EditionSourceButton : public QAbstractButton
{
public:
    // The text and the font are both set here because sizeHint() measures with them, and the fixed
    // policy makes a layout keep exactly that size.
    explicit EditionSourceButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(QStringLiteral("View the source"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        // Focus comes by the Tab key but not by a click, so the focus highlight drawn below does
        // not stay behind after a mouse press.
        setFocusPolicy(Qt::TabFocus);
        setFont(fontPx(13, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // Across: 6 px edge, 15 px icon, 6 px gap, the text, 6 px edge. The fixed parts add up to 33,
    // so a text 100 px wide gives a button 133 wide. paintEvent repeats these numbers when it
    // places the icon and the text.
    QSize sizeHint() const override { return QSize(6 + 15 + 6 + QFontMetrics(font()).horizontalAdvance(text()) + 6, 32); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor primary = toQColor(AppColors::primary());
        if (isDown() || underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            // A press is drawn stronger than hover or focus, and wins when several of them hold at
            // once.
            painter.setBrush(toQColor(AppColors::primary().withOpacity(isDown() ? 0.14 : 0.08)));
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
        }
        MaterialIcons::paint(painter, QRectF(6, (height() - 15) / 2.0, 15, 15), QStringLiteral("open_in_new"), primary, 15);
        painter.setFont(font());
        painter.setPen(primary);
        // The text starts at 6 + 15 + 6 = 27 and gets the width less 33, which at the hinted size
        // is exactly its measured advance.
        painter.drawText(QRectF(6 + 15 + 6, 0, width() - 33, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

} // namespace

EditionProfileFacts::EditionProfileFacts(const EditionProfile &profile, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The order here is both the order on screen and the order that values() returns.
    const std::pair<QString, QString> facts[] = {
        {QStringLiteral("Covers"), profile.covers},
        {QStringLiteral("Tradition"), profile.tradition},
        {QStringLiteral("Rests on"), profile.restsOn},
    };
    for (const auto &[label, value] : facts) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        QLabel *name = plainTextLabel(label, editionFactLabelFont(), AppColors::textMuted(), this);
        name->setFixedWidth(kEditionFactLabelWidth);
        // Name and value are both aligned to the top, so the name stays beside the first line when
        // the value wraps.
        row->addWidget(name, 0, Qt::AlignTop);
        auto *text = new ElidedTextLabel(value, fontPx(13), toQColor(AppColors::textSecondary()), kEditionSourceWrappedLines, 1.45, this);
        // values() finds the labels by this name, so the two strings must stay equal. The fact
        // names in the left column are not given it.
        text->setObjectName(QStringLiteral("EditionFactValue"));
        row->addWidget(text, 1, Qt::AlignTop);
        column->addLayout(row);
    }
}

QStringList EditionProfileFacts::values() const
{
    QStringList values;
    // The search needs both the type and the name to match. It returns the texts in fact order
    // because the labels were created in that order under this widget.
    for (const ElidedTextLabel *label : findChildren<ElidedTextLabel *>(QStringLiteral("EditionFactValue"))) {
        values << label->text();
    }
    return values;
}

EditionProfileSource::EditionProfileSource(const EditionProfile &profile, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const EditionSource *source = profile.source();
    // Without a source the layout stays empty and both members keep their null defaults, so
    // callers must check card() and viewSourceButton() before using them.
    if (!source) {
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // With no spacing of its own, the column shows exactly the gaps added by hand: 3 px under the
    // title and 8 px above the button.
    column->setSpacing(0);
    column->addWidget(new ElidedTextLabel(
        source->title, fontPx(13, QFont::DemiBold), toQColor(AppColors::text()), kEditionSourceWrappedLines, 1.4, body));
    column->addSpacing(3);
    column->addWidget(
        new ElidedTextLabel(source->provider, fontPx(12.5), toQColor(AppColors::textSecondary()), kEditionSourceWrappedLines, 1.4, body));
    column->addSpacing(8);
    m_button = new EditionSourceButton(body);
    // The handler runs long after this constructor, so it captures its own copy of the link and
    // not the source pointer.
    const QString link = source->link;
    // The button is also the context object, so the connection ends with it.
    connect(m_button, &QAbstractButton::clicked, m_button, [link] {
        // A link that is not http(s) with a host, or that cannot be opened, does nothing.
        fireAndForget(openWebLink(link), QStringLiteral("EditionProfileSource"));
    });
    column->addWidget(m_button, 0, Qt::AlignLeft);
    InsightsCardTexts texts;
    // The licence goes into the card's caption, apart from the title and provider in the body.
    texts.caption = source->licence;
    texts.hint = QStringLiteral("Opens in your browser");
    m_card = new InsightsCard(QStringLiteral("Where this text comes from"), body, texts, this);
    layout->addWidget(m_card);
}
