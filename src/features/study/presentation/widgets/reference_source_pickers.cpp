/*
 * Two pickers that each answer through a popup: a field for a Strong's number and a scrolling list
 * of commentary entries. Each show function builds its widget and hands it to a host, and the
 * widget ends the popup itself with closePopup(), passing a value when something was chosen and
 * none on cancel. The rows of the list draw their own text, so measuring and painting share one
 * layout routine and the height a row asks for matches what it paints.
 */
#include "features/study/presentation/widgets/reference_source_pickers.h"

#include "features/commentaries/domain/modernize_references.h"
#include "features/study/presentation/widgets/insert_reference_rows.h"
#include "models/commentary_category.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCommentaryRefTextLines = 3;
constexpr double kCommentaryRefPad = 12.0;

// One commentary entry: author and work, category, and at most three lines of its text.
class CommentaryRefRow : public PressableBase
{
public:
    explicit CommentaryRefRow(const CommentaryEntry &entry, QWidget *parent = nullptr)
        : PressableBase(parent)
    {
        // A missing or blank work leaves the author alone in the head line, without a trailing
        // separator.
        const QString work = entry.work.value_or(QString()).trimmed();
        m_head = work.isEmpty() ? entry.author : entry.author + QStringLiteral(" \u00b7 ") + work;
        m_category = commentaryCategoryToLabel(entry.category);
        m_text = modernizeReferences(entry.text).trimmed();
        markAsSemanticButton(this, m_head);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Rounded up because line heights can be fractional: 71.2 becomes 72, where 71 would eat into
    // the bottom padding.
    int heightForWidth(int width) const override { return int(std::ceil(layOut(width, nullptr))); }
    QSize sizeHint() const override { return QSize(360, heightForWidth(360)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), 12);
        layOut(width(), &painter);
    }

private:
    // The row's height; paints as it goes when a painter is given.
    double layOut(int width, QPainter *painter) const
    {
        // The padding comes off both sides, so a width of 360 leaves 336 for text. Below 64 the
        // floor of 40 takes over, which keeps the line width positive however narrow the row gets.
        const double inner = std::max(40.0, width - 2 * kCommentaryRefPad);
        double y = kCommentaryRefPad;
        // Lays out one text at the current y, then moves y down by the lines it kept; a maxLines
        // of 0 means no limit. y advances with or without a painter, so measuring and painting go
        // through the same positions.
        const auto block = [&](const QString &text, const QFont &font, Color color, int maxLines) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            QList<QTextLine> lines;
            double top = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width has to be set first: it decides how much text the line takes, and with
                // it the line's height and where the next line starts.
                line.setLineWidth(inner);
                line.setPosition(QPointF(0, top));
                top += line.height();
                lines.append(line);
                if (maxLines > 0 && lines.size() == maxLines) {
                    break;
                }
            }
            layout.endLayout();
            if (painter) {
                painter->setPen(toQColor(color));
                painter->setFont(font);
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    const QTextLine &line = lines.at(i);
                    // Only the last kept line can be cut, and only when text remains after it. If
                    // the third line starts at 80 and holds 38 characters, a text of 200 is cut
                    // (118 < 200), while one of 118 is drawn whole.
                    const bool cut = i + 1 == lines.size() && line.textStart() + line.textLength() < text.size();
                    if (cut) {
                        // Elides everything from the start of this line, not just the wrapped
                        // line: that part already fits the width, so eliding it alone would show
                        // no ellipsis.
                        const QString rest = text.mid(line.textStart());
                        const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, inner);
                        // drawText() wants a baseline, hence the ascent, while line.draw() below
                        // takes the layout's origin and adds the line's own position itself.
                        painter->drawText(QPointF(kCommentaryRefPad, y + line.y() + line.ascent()), elided);
                    } else {
                        line.draw(painter, QPointF(kCommentaryRefPad, y));
                    }
                }
            }
            y += top;
        };
        block(m_head, fontPx(14, QFont::Bold), AppColors::text(), 0);
        y += 2;
        block(m_category, fontPx(12), AppColors::primary(), 0);
        if (!m_text.isEmpty()) {
            y += 6;
            block(m_text, fontPx(13), AppColors::textSecondary(), kCommentaryRefTextLines);
        }
        return y + kCommentaryRefPad;
    }

    QString m_head;
    QString m_category;
    QString m_text;
};

} // namespace

LexiconRefDialog::LexiconRefDialog(QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit)
    , m_lookUp(new QPushButton(QStringLiteral("Look up")))
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    column->setSpacing(12);
    column->addWidget(insertReferenceLabel(QStringLiteral("Lexicon entry"), 20, QFont::Bold, AppColors::text()));
    m_field->setPlaceholderText(QStringLiteral("Strong\u2019s no. \u2014 e.g. G2316 or H0430"));
    m_field->setInputMethodHints(Qt::ImhUppercaseOnly);
    column->addWidget(m_field);
    column->addWidget(insertReferenceLabel(QStringLiteral("Greek (G) or Hebrew (H) Strong\u2019s number. Requires a connection."), 12.5,
        QFont::Normal, AppColors::textMuted()));
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_cancel);
    actions->addWidget(m_lookUp);
    column->addLayout(actions);
    m_lookUp->setDefault(true);

    // Every character capitalised as it is typed.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText() moves the cursor to the end, so it is put back: "g" typed in front of
            // "2316" leaves it at 1, not at 5. setText() does not emit textEdited, so this handler
            // does not call itself.
            const int cursor = m_field->cursorPosition();
            m_field->setText(upper);
            m_field->setCursorPosition(cursor);
        }
    });
    // An empty field passes an empty string, which is not the same as the cancel button's call
    // without a value. The G or H form of the number is not tested here, so that is left to the
    // caller.
    const auto submit = [this] { closePopup(this, QVariant(m_field->text().trimmed())); };
    connect(m_lookUp, &QPushButton::clicked, this, submit);
    connect(m_field, &QLineEdit::returnPressed, this, submit);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closePopup(this); });
    // Focus waits for the event loop because the dialog is not on screen yet while it is being
    // constructed. With the field as context, the call is dropped if the field is deleted first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

Task<std::optional<QString>> showLexiconRefDialog(QWidget *context)
{
    return DialogHost::show<QString>(context, new LexiconRefDialog);
}

CommentaryRefList::CommentaryRefList(QList<CommentaryEntry> entries, const QString &reference, QWidget *parent)
    : QWidget(parent)
    , m_entries(std::move(entries))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(12);
    column->addWidget(insertReferenceLabel(QStringLiteral("Commentaries \u00b7 ") + reference, 18, QFont::Bold, AppColors::text()));
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    for (int i = 0; i < m_entries.size(); ++i) {
        auto *row = new CommentaryRefRow(m_entries.at(i));
        // The tap keeps an index, not a copy of the entry. That holds because m_entries is not
        // changed after construction and m_rows is filled in the same order.
        row->setOnTap([this, i] { choose(i); });
        rows->addWidget(row);
        m_rows.append(row);
    }
    rows->addStretch();
    QScrollArea *scroll = plainScrollArea(this);
    setPlainScrollContent(scroll, list);
    column->addWidget(scroll, 1);
}

void CommentaryRefList::choose(int index)
{
    // An index outside the list is ignored and leaves the popup open.
    if (index >= 0 && index < m_entries.size()) {
        closePopup(this, QVariant::fromValue(m_entries.at(index)));
    }
}

Task<std::optional<CommentaryEntry>> showCommentaryRefSheet(QWidget *context, QList<CommentaryEntry> entries, QString reference)
{
    // The opening height equals the minimum, 0.6, which leaves room to grow up to 0.9 but none to
    // shrink.
    SheetShape shape;
    shape.heightFraction = 0.6;
    shape.minHeightFraction = 0.6;
    shape.maxHeightFraction = 0.9;
    return SheetHost::show<CommentaryEntry>(
        context, new CommentaryRefList(std::move(entries), reference), SheetHost::defaultOptions(), shape);
}
