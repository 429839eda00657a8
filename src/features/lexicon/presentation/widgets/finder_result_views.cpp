#include "features/lexicon/presentation/widgets/finder_result_views.h"

#include "features/bible/application/source_text/corpus_gloss.h"
#include "features/bible/presentation/widgets/original_text_breakdown.h"
#include "features/lexicon/domain/lexeme_usage_line.h"
#include "features/lexicon/domain/lexicon_finder_texts.h"
#include "features/lexicon/presentation/widgets/finder_step_chips.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/wrap_row.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *finderLabel(const QString &text, const QFont &font, Color color, bool wrap = false)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(color));
    label->setPalette(palette);
    return label;
}

QFrame *finderDivider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::border()));
    line->setPalette(palette);
    return line;
}

// A scrolling column on the page's own background.
QVBoxLayout *finderScrollColumn(QScrollArea *area)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(0);
    area->setWidget(content);
    // After setWidget, which turns the fill on.
    content->setAutoFillBackground(false);
    return column;
}

// A rounded card: outlined in the border colour, or tinted and outlined in primary.
class FinderNoticeCard : public QWidget
{
public:
    FinderNoticeCard(bool primary, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_primary(primary)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 14);
        column->setSpacing(6);
    }

    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor edge = toQColor(m_primary ? AppColors::primary() : AppColors::border());
        QColor fill = m_primary ? toQColor(AppColors::primary()) : QColor(Qt::transparent);
        fill.setAlphaF(m_primary ? 0.08 : 0);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_primary;
};

// The rows of one list of lemmas, a thin divider before all but the first.
void addFinderRows(QVBoxLayout *column, QList<FinderResultRow *> &rows, const QList<FinderResultRow::Inputs> &inputs)
{
    for (const FinderResultRow::Inputs &input : inputs) {
        if (&input != &inputs.first()) {
            column->addWidget(finderDivider());
        }
        auto *row = new FinderResultRow(input);
        rows.append(row);
        column->addWidget(row);
    }
}

FinderResultRow::Inputs finderRowInputs(const FinderLemma &lemma, const LexemeIndex &index, const LexemeCopy &copy,
    const FinderOpen &onOpen, std::optional<int> count, std::optional<QString> word)
{
    const QString id = lemma.id;
    return {lemma, FinderResultRow::labelFor(id, copy), FinderResultRow::usageFor(id, copy, index), count, std::move(word), [onOpen, id] {
                if (onOpen) {
                    onOpen(id);
                }
            }};
}

// The centred icon and lines of a view without results.
QWidget *finderEmptyView(const QString &icon, const QString &line, const std::optional<QString> &hint, QStringList *shown = nullptr)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 48, 24, 24);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *mark = new QLabel;
    mark->setPixmap(MaterialIcons::icon(icon, toQColor(AppColors::textMuted()), 40).pixmap(40, 40));
    mark->setAlignment(Qt::AlignHCenter);
    column->addWidget(mark);
    QLabel *text = finderLabel(line, fontPx(15, QFont::DemiBold), AppColors::text(), true);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    if (shown) {
        shown->append(line);
        if (hint) {
            shown->append(*hint);
        }
    }
    if (hint) {
        QLabel *under = finderLabel(*hint, fontPx(13), AppColors::textMuted(), true);
        under->setAlignment(Qt::AlignHCenter);
        column->addWidget(under);
    }
    return box;
}

} // namespace

FinderResultRow::FinderResultRow(Inputs inputs, QWidget *parent)
    : PaintedPressable(parent)
    , m_lemma(inputs.lemma)
{
    setObjectName(QStringLiteral("finder-result-row"));
    setOnTap(std::move(inputs.onTap));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 12, 4, 12);
    row->setSpacing(12);

    auto *identity = new QVBoxLayout;
    identity->setSpacing(3);
    identity->setAlignment(Qt::AlignTop);
    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    m_title = finderLabel(LexiconFinderTexts::rowTitle(m_lemma, inputs.label), fontPx(15, QFont::Bold), AppColors::text());
    first->addWidget(m_title, 1, Qt::AlignBaseline);
    const QString subtitle = LexiconFinderTexts::rowSubtitle(m_lemma, inputs.label);
    if (!subtitle.isEmpty()) {
        QLabel *sub = finderLabel(subtitle, fontPx(13), AppColors::textSecondary());
        sub->setObjectName(QStringLiteral("finder-row-subtitle"));
        first->addWidget(sub, 2, Qt::AlignBaseline);
    }
    identity->addLayout(first);
    if (const std::optional<QString> say = LexiconFinderTexts::sayLine(m_lemma)) {
        identity->addWidget(finderLabel(*say, fontPx(12), AppColors::textMuted()));
    }
    if (inputs.usage && !inputs.usage->isEmpty()) {
        identity->addWidget(finderLabel(*inputs.usage, fontPx(13), AppColors::textSecondary(), true));
    }
    row->addLayout(identity, 1);

    auto *original = new QWidget;
    original->setMaximumWidth(kOriginalWidth);
    auto *column = new QVBoxLayout(original);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_original = finderLabel(m_lemma.lemma, fontPx(18, QFont::DemiBold), AppColors::text());
    // Absolute: a right-to-left word still stands at the right edge.
    m_original->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    // Mixed scripts: only the Hebrew word runs right to left; the lines under it do not.
    m_original->setLayoutDirection(LexiconFinderTexts::isRightToLeft(m_lemma.id) ? Qt::RightToLeft : Qt::LeftToRight);
    column->addWidget(m_original);
    QLabel *id = finderLabel(LexiconFinderTexts::idLine(m_lemma), fontPx(12), AppColors::textMuted());
    id->setAlignment(Qt::AlignRight);
    column->addWidget(id);
    if (const std::optional<QString> rendered = LexiconFinderTexts::renderedLine(inputs.count, inputs.word)) {
        m_rendered = finderLabel(*rendered, fontPx(12, QFont::DemiBold), AppColors::primary(), true);
        m_rendered->setAlignment(Qt::AlignRight);
        m_rendered->setMaximumHeight(m_rendered->fontMetrics().lineSpacing() * 2 + 2);
        column->addWidget(m_rendered);
    }
    row->addWidget(original, 0, Qt::AlignTop);
}

QStringList FinderResultRow::shownTexts() const
{
    QStringList texts;
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

std::optional<QString> FinderResultRow::labelFor(const QString &strongId, const LexemeCopy &copy)
{
    const LexemeCopyEntry *entry = copy.forStrong(strongId);
    return entry ? std::optional<QString>(entry->label) : std::nullopt;
}

std::optional<QString> FinderResultRow::usageFor(const QString &strongId, const LexemeCopy &copy, const LexemeIndex &index)
{
    if (const LexemeCopyEntry *entry = copy.forStrong(strongId)) {
        return entry->usage;
    }
    return LexemeUsageLine::forStrong(strongId, index);
}

void FinderResultRow::paintEvent(QPaintEvent *)
{
    if (!pressed()) {
        return;
    }
    QPainter painter(this);
    QColor tint = toQColor(AppColors::primary());
    tint.setAlphaF(0.08);
    painter.fillRect(rect(), tint);
}

FinderEnglishView::FinderEnglishView(
    const FinderEnglishResult &result, const LexemeIndex &index, const LexemeCopy &copy, FinderOpen onOpen, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-english-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    const QString &word = result.query;
    if (result.isEmpty()) {
        column->addWidget(finderEmptyView(
            QStringLiteral("search_off"), LexiconFinderTexts::englishEmptyText(word), LexiconFinderTexts::englishEmptyHint(word)));
        column->addStretch(1);
        return;
    }
    column->addWidget(finderLabel(LexiconFinderTexts::headline(word, result.principalCount(), int(result.rare.size())),
        fontPx(17, QFont::Bold), AppColors::text(), true));
    column->addSpacing(4);
    column->addWidget(finderLabel(LexiconFinderTexts::rankedLine(), fontPx(13), AppColors::textMuted(), true));
    const struct
    {
        QString title;
        std::optional<QString> note;
        const QList<FinderEnglishHit> &hits;
    } sections[] = {
        {LexiconFinderTexts::greekHeading(), std::nullopt, result.greek},
        {LexiconFinderTexts::hebrewHeading(), std::nullopt, result.hebrew},
        {LexiconFinderTexts::rareHeading(), LexiconFinderTexts::rareNote(word), result.rare},
    };
    for (const auto &section : sections) {
        if (section.hits.isEmpty()) {
            continue;
        }
        column->addSpacing(20);
        const QString heading = section.title.toUpper();
        m_headings.append(heading);
        column->addWidget(finderLabel(heading, fontPx(12, QFont::DemiBold), AppColors::textMuted()));
        if (section.note) {
            column->addSpacing(4);
            column->addWidget(finderLabel(*section.note, fontPx(13), AppColors::textMuted(), true));
        }
        QList<FinderResultRow::Inputs> inputs;
        for (const FinderEnglishHit &hit : section.hits) {
            inputs.append(finderRowInputs(hit.lemma, index, copy, onOpen, hit.count, word));
        }
        addFinderRows(column, m_rows, inputs);
    }
    column->addStretch(1);
}

FinderOriginalView::FinderOriginalView(Inputs inputs, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-original-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    static const LexemeIndex noIndex;
    static const LexemeCopy noCopy;
    const LexemeIndex &index = inputs.index ? *inputs.index : noIndex;
    const LexemeCopy &copy = inputs.copy ? *inputs.copy : noCopy;
    if (inputs.query.isEmpty()) {
        m_reassurance = true;
        auto *card = new FinderNoticeCard(false);
        card->column()->addWidget(finderLabel(LexiconFinderTexts::reassuranceHeading(), fontPx(15, QFont::Bold), AppColors::text(), true));
        card->column()->addWidget(finderLabel(LexiconFinderTexts::reassuranceText(), fontPx(13), AppColors::textSecondary(), true));
        column->addWidget(card);
        column->addSpacing(12);
    } else if (inputs.hits.isEmpty()) {
        if (inputs.onSwitchToEnglish) {
            auto *card = new FinderNoticeCard(true);
            card->setObjectName(QStringLiteral("finder-wrong-tab"));
            card->column()->addWidget(finderLabel(LexiconFinderTexts::wrongTabHeading(), fontPx(15, QFont::Bold), AppColors::text(), true));
            card->column()->addWidget(
                finderLabel(LexiconFinderTexts::wrongTabText(inputs.query), fontPx(13), AppColors::textSecondary(), true));
            auto *button = new QPushButton(LexiconFinderTexts::wrongTabButton(inputs.query));
            button->setCursor(Qt::PointingHandCursor);
            button->setFont(fontPx(13, QFont::DemiBold));
            connect(button, &QPushButton::clicked, this, [onSwitch = inputs.onSwitchToEnglish] { onSwitch(); });
            m_english = button;
            card->column()->addSpacing(4);
            card->column()->addWidget(button, 0, Qt::AlignLeft);
            column->addWidget(card);
        } else {
            m_nothing = LexiconFinderTexts::nothingMatches(inputs.query);
            QLabel *line = finderLabel(m_nothing, fontPx(14), AppColors::textMuted(), true);
            line->setAlignment(Qt::AlignHCenter);
            column->addSpacing(32);
            column->addWidget(line);
        }
    }
    QList<FinderResultRow::Inputs> rows;
    for (const FinderLemma &lemma : inputs.hits) {
        rows.append(finderRowInputs(lemma, index, copy, inputs.onOpen, std::nullopt, std::nullopt));
    }
    addFinderRows(column, m_rows, rows);
    column->addStretch(1);
}

FinderVerseWordTile::Kind FinderVerseWordTile::kindOf(const FinderVerseWord &word)
{
    if (!word.isSignificant()) {
        return Kind::plain;
    }
    return CorpusGloss::isUntranslated(word.token.gloss) ? Kind::untranslated : Kind::glossed;
}

FinderVerseWordTile::FinderVerseWordTile(const FinderVerseWord &word, FinderOpen onOpen, QWidget *parent)
    : PaintedPressable(parent)
    , m_word(word)
    , m_kind(kindOf(word))
{
    setObjectName(QStringLiteral("finder-verse-word"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(2);
    const bool muted = m_kind != Kind::glossed;
    m_form = finderLabel(word.token.displayForm(), fontPx(24, QFont::Medium), muted ? AppColors::textMuted() : AppColors::text());
    m_form->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_form);
    if (m_kind == Kind::plain) {
        return;
    }
    const QString id = word.token.strong;
    setOnTap([onOpen, id] {
        if (onOpen) {
            onOpen(id);
        }
    });
    if (m_kind == Kind::untranslated) {
        setToolTip(LexiconFinderTexts::untranslatedTooltip());
        return;
    }
    const QString plain = CorpusGloss::plain(word.token.gloss);
    setToolTip(plain.isEmpty() ? word.token.text : plain);
    if (!plain.isEmpty()) {
        m_gloss = new CorpusGlossText(word.token.gloss, fontPx(12), AppColors::textMuted(), QString(), this);
        m_gloss->setAlignment(Qt::AlignHCenter);
        // A gloss runs left to right under a Hebrew word too.
        m_gloss->setLayoutDirection(Qt::LeftToRight);
        column->addWidget(m_gloss);
    }
}

void FinderVerseWordTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (pressed() && m_kind != Kind::plain) {
        QColor tint = toQColor(AppColors::primary());
        tint.setAlphaF(0.08);
        painter.fillRect(rect(), tint);
    }
    if (m_kind == Kind::glossed) {
        // The highlight the tap line speaks of, under the word itself.
        const QRect form = m_form->geometry();
        const int textWidth = std::min(form.width(), m_form->fontMetrics().horizontalAdvance(m_form->text()));
        const int left = form.center().x() - textWidth / 2;
        painter.fillRect(QRect(left, form.bottom() - 1, textWidth, 2), toQColor(AppColors::primary()));
    }
}

FinderVerseView::FinderVerseView(Inputs inputs, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("finder-verse-view"));
    QVBoxLayout *column = finderScrollColumn(this);
    if (!inputs.result) {
        const auto [line, hint] = LexiconFinderTexts::verseEmptyTexts(inputs.query, inputs.searched);
        column->addWidget(finderEmptyView(QStringLiteral("menu_book"), line, hint, &m_empty));
        column->addStretch(1);
        return;
    }
    const FinderVerseResult &verse = *inputs.result;
    column->addWidget(finderLabel(LexiconFinderTexts::verseReference(inputs.bookName, verse.chapter, verse.verse), fontPx(20, QFont::Bold),
        AppColors::primary(), true));
    column->addSpacing(4);
    column->addWidget(finderLabel(LexiconFinderTexts::verseTapLine(), fontPx(13), AppColors::textMuted(), true));
    column->addSpacing(16);
    auto *flow = new WrapRow(6, 10);
    m_flow = flow;
    const bool rightToLeft = std::any_of(verse.words.begin(), verse.words.end(),
        [](const FinderVerseWord &word) { return LexiconFinderTexts::isRightToLeft(word.token.strong); });
    flow->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    for (const FinderVerseWord &word : verse.words) {
        auto *tile = new FinderVerseWordTile(word, inputs.onOpen);
        m_words.append(tile);
        flow->add(tile);
    }
    column->addWidget(flow);
    if (!verse.text.isEmpty()) {
        column->addSpacing(16);
        column->addWidget(finderDivider());
        column->addSpacing(12);
        column->addWidget(finderLabel(verse.text, fontPx(15), AppColors::textSecondary(), true));
    }
    column->addStretch(1);
}

FinderReferenceStepsView::FinderReferenceStepsView(FinderReferenceStep step, Pick onPick, QWidget *parent, WordFinderVerseGrid::Load load)
    : QScrollArea(parent)
    , m_step(std::move(step))
    , m_onPick(std::move(onPick))
    , m_load(std::move(load))
{
    setObjectName(QStringLiteral("finder-reference-steps"));
    m_column = finderScrollColumn(this);
    m_column->setSpacing(12);
    rebuild();
}

void FinderReferenceStepsView::setStep(FinderReferenceStep step)
{
    if (step == m_step) {
        return;
    }
    m_step = std::move(step);
    rebuild();
}

void FinderReferenceStepsView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    const QMarginsF padding = shellContentPadding(this, 16, 12, 16, 24);
    m_column->setContentsMargins(int(padding.left()), int(padding.top()), int(padding.right()), int(padding.bottom()));
}

void FinderReferenceStepsView::rebuild()
{
    // A verse grid of the same book and chapter stays, with the load it runs.
    WordFinderVerseGrid *keptGrid = nullptr;
    if (m_grid) {
        m_column->removeWidget(m_grid);
        keptGrid = m_grid;
        m_grid = nullptr;
    }
    // Whatever handed in the pick may be among the widgets replaced: let them go later.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_heading = nullptr;
    m_picker = nullptr;
    m_or = nullptr;
    m_others = nullptr;

    m_heading = finderLabel(LexiconFinderTexts::stepHeading(m_step), fontPx(17, QFont::Bold), AppColors::primary(), true);
    m_column->addWidget(m_heading);
    const Pick pick = m_onPick;
    auto write = [pick](const QString &text, bool open = false) {
        if (pick) {
            pick(text, open);
        }
    };
    if (const auto *books = std::get_if<FinderPickBook>(&m_step)) {
        QStringList names;
        for (const CanonBook &book : books->books) {
            names.append(book.name);
        }
        m_picker = new FinderStepChips(
            names, [write, list = books->books](int i) { write(LexiconFinderTexts::pickBook(list.at(i))); }, false);
        m_column->addWidget(m_picker);
    } else if (const auto *chapter = std::get_if<FinderPickChapter>(&m_step)) {
        QStringList numbers;
        for (int i = 1; i <= chapter->book.chapterCount; ++i) {
            numbers.append(QString::number(i));
        }
        m_picker = new FinderStepChips(
            numbers, [write, book = chapter->book](int i) { write(LexiconFinderTexts::pickChapter(book, i + 1)); }, true);
        m_column->addWidget(m_picker);
    } else {
        const auto &verse = std::get<FinderPickVerse>(m_step);
        auto onVerse = [write, book = verse.book, chapter = verse.chapter](
                           int number) { write(LexiconFinderTexts::pickVerse(book, chapter, number), true); };
        if (keptGrid) {
            keptGrid->setInputs(verse.book, verse.chapter, onVerse);
            m_grid = keptGrid;
            keptGrid = nullptr;
        } else {
            m_grid = new WordFinderVerseGrid(verse.book, verse.chapter, onVerse, nullptr, m_load);
        }
        m_column->addWidget(m_grid);
    }
    if (keptGrid) {
        keptGrid->hide();
        keptGrid->deleteLater();
    }
    const QList<CanonBook> &others = othersOf(m_step);
    if (!others.isEmpty()) {
        m_column->addSpacing(8);
        m_or = finderLabel(LexiconFinderTexts::orLabel(), fontPx(13, QFont::DemiBold), AppColors::textMuted());
        m_column->addWidget(m_or);
        QStringList names;
        for (const CanonBook &book : others) {
            names.append(book.name);
        }
        m_others = new FinderStepChips(
            names, [write, others](int i) { write(LexiconFinderTexts::pickBook(others.at(i))); }, false);
        m_column->addWidget(m_others);
    }
    m_column->addStretch(1);
}
