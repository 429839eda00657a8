/*
 * Supplies the pieces a word-study view is put together from: the scope toggle, icon buttons, the
 * verse count pill, notes, the parse line and the Latin forms panel. The pieces do not depend on
 * one shared state; a view creates them with their data and callbacks. Those that wait for a
 * future start hidden or in a loading state and hand applyWhenReady a guarded pointer to
 * themselves, so an answer that comes after the widget is gone is dropped. An answer without a
 * usable value leaves them counting or hidden.
 */
#include "features/bible/presentation/widgets/word_study/word_study_views.h"

#include "constants/bible_translations.h"
#include "features/bible/domain/word_study/word_study_texts.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/lexicon/domain/text_basis_texts.h"
#include "features/lexicon/presentation/widgets/lexicon_rich_text.h"
#include "features/lexicon/presentation/widgets/original_text_breakdown.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "services/word_study/lexicon_sources.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/snack_host.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/count_label.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One segment of the Word/Verse toggle.
class ToggleSegment final : public PressableBase
{
public:
    // The enabled flag affects the colour alone. Whether a tap does anything is decided by
    // WordVerseToggle, which sets the action or leaves it out.
    ToggleSegment(const QString &label, bool selected, bool enabled, bool dense, QWidget *parent)
        : PressableBase(parent)
        , m_label(label)
        , m_selected(selected)
        , m_enabled(enabled)
        , m_dense(dense)
    {
        setAccessibleName(label);
    }
    QSize sizeHint() const override
    {
        // Must be the font paintEvent uses, or the label would not fit. A label 30 wide gives 30 +
        // 2 * 8 = 46 when dense and 30 + 2 * 16 = 62 otherwise.
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        const double h = m_dense ? 8 : 16;
        return QSize(
            int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_label) + 2 * h)), int(std::ceil(QFontMetricsF(font).height() + 12)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The selected segment draws a raised pill; the other one paints its label alone and lets
        // the toggle's track show through.
        if (m_selected) {
            painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
            painter.setBrush(toQColor(AppColors::surface()));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
        }
        QFont font = fontPx(13);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        QColor color = m_selected ? toQColor(AppColors::text()) : toQColor(AppColors::textSecondary());
        // Dimming is for an unselected segment that cannot be chosen. The selected one keeps its
        // full colour even without a callback, since it has nothing to switch to.
        if (!m_selected && !m_enabled) {
            color = toQColor(AppColors::textMuted());
            color.setAlphaF(0.5);
        }
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    bool m_selected;
    bool m_enabled;
    bool m_dense;
};

class Spinner10 final : public CircularProgress
{
public:
    explicit Spinner10(QWidget *parent)
        : CircularProgress(10, 1.5, parent)
    {
        // The pill positions this spinner with move() and has no layout to size it, so the size is
        // fixed here.
        setFixedSize(12, 12);
    }
};

} // namespace

WordVerseToggle::WordVerseToggle(Scope scope, std::function<void()> onWord, std::function<void()> onVerse, bool dense, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    // The margin of 3 leaves a rim of the track visible around the selected pill.
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    // The callbacks are tested here, before they are moved from below; testing them afterwards
    // would give the wrong enabled state.
    auto *word = new ToggleSegment(QStringLiteral("Word"), scope == Scope::word, bool(onWord), dense, this);
    auto *verse = new ToggleSegment(QStringLiteral("Verse"), scope == Scope::verse, bool(onVerse), dense, this);
    // The segment of the current scope gets no action, so tapping it does not reload what is
    // already shown.
    if (scope != Scope::word && onWord) {
        word->setOnTap(std::move(onWord));
    }
    if (scope != Scope::verse && onVerse) {
        verse->setOnTap(std::move(onVerse));
    }
    row->addWidget(word);
    row->addWidget(verse);
    m_word = word;
    m_verse = verse;
}

void WordVerseToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

// A square icon button whose look follows its action: paintEvent dims the icon when there is none.
// The label serves as tooltip and as the name for assistive tools.
WordSheetIconButton::WordSheetIconButton(
    const QString &icon, const QString &label, std::function<void()> onTap, double size, QWidget *parent)
    : PressableBase(parent)
    , m_icon(icon)
    , m_size(size)
{
    setToolTip(label);
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
    // m_size is already set by the initialiser list. A virtual call in a constructor runs this
    // class's own sizeHint, not one from a derived class.
    setFixedSize(sizeHint());
}

QSize WordSheetIconButton::sizeHint() const
{
    return QSize(int(m_size), int(m_size));
}

void WordSheetIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = toQColor(AppColors::textSecondary());
    if (!hasAction()) {
        color.setAlphaF(0.4);
    }
    // The glyph takes 0.55 of the button, the rest being touch area: 17.6 in a button of 32, 19.8
    // in one of 36.
    MaterialIcons::paint(painter, QRectF(rect()), m_icon, color, m_size * 0.55);
}

WordDrawerActions::WordDrawerActions(const QString &word, std::function<void()> onMark, std::function<void()> onShare, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Guards the copy action, which is held by a button and shows its message through this widget.
    QPointer<QWidget> self(this);
    const auto copy = [self, word] {
        // The clipboard is written first and does not need the widget; just the message does. The
        // word is captured by value because the parameter is a reference that ends with the
        // constructor.
        QApplication::clipboard()->setText(word);
        if (self) {
            fireAndForget(SnackHost::show(self, SnackSpec{QStringLiteral("Copied “") + word + QStringLiteral("”"), SnackDuration::brief}),
                QStringLiteral("WordStudy"));
        }
    };
    // The list order is the order on screen: share, mark, copy. It differs from the parameters,
    // where mark comes before share.
    m_buttons = {new WordSheetIconButton(QStringLiteral("share"), QStringLiteral("Share"), std::move(onShare), 32, this),
        new WordSheetIconButton(QStringLiteral("edit"), QStringLiteral("Mark"), std::move(onMark), 32, this),
        new WordSheetIconButton(QStringLiteral("content_copy"), QStringLiteral("Copy"), copy, 32, this)};
    for (WordSheetIconButton *button : m_buttons) {
        row->addWidget(button);
    }
}

VerseCountPill::VerseCountPill(SharedFuture<WordStudyResult> full, std::function<void(const WordStudyResult &)> onOpen, QWidget *parent)
    : PressableBase(parent)
    , m_onOpen(std::move(onOpen))
    , m_text(QStringLiteral("Counting verses…"))
{
    // The spinner doubles as the state flag: while it exists the pill is counting, and setFull
    // deletes it once the result is there.
    m_spinner = new Spinner10(this);
    // A provisional place. paintEvent centres it once the pill has its real height.
    m_spinner->move(12, 0);
    setAccessibleName(m_text);
    // A result that is already there is applied at once, so the pill does not show the counting
    // state first. A pending or failed future takes the other branch, and setFull ignores an empty
    // value.
    if (full.isReady() && !full.hasError()) {
        setFull(full.state()->value);
    } else {
        std::function<void(std::optional<WordStudyResult>)> apply
            = [this](std::optional<WordStudyResult> value) { setFull(std::move(value)); };
        fireAndForget(applyWhenReady(full, QPointer<QObject>(this), apply), QStringLiteral("WordStudy"));
    }
}

void VerseCountPill::setFull(std::optional<WordStudyResult> full)
{
    if (!full) {
        // A failed count stays on counting and inert.
        return;
    }
    m_full = std::move(full);
    m_text = QStringLiteral("Found ") + countLabel(m_full->totalOccurrences, QStringLiteral("verse"));
    setAccessibleName(m_text);
    // Deleted and cleared together, because paintEvent and the layout of the text depend on the
    // pointer being null from now on.
    delete m_spinner;
    m_spinner = nullptr;
    // The action is set here and not in the constructor, so the pill cannot be tapped before it
    // has a result to hand over.
    setOnTap([this] {
        if (m_full && m_onOpen) {
            m_onOpen(*m_full);
        }
    });
    // The new text has another width, so the layout has to ask for the size hint again; update()
    // then repaints even if the size stays the same.
    updateGeometry();
    update();
}

QSize VerseCountPill::sizeHint() const
{
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    const double text = QFontMetricsF(font).horizontalAdvance(m_text);
    // Room for the text plus 40 in both states. A text 100 wide gives 140: while counting it
    // starts at 26 behind the spinner, later it runs from 12 to 112 and the arrow's box starts at
    // 116.
    return QSize(int(std::ceil(text + 24 + 16)), 28);
}

void VerseCountPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), height() / 2.0);
    QFont font = fontPx(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    if (m_spinner) {
        // Done while painting because the height is known by then: 28 high with a spinner of 12
        // puts it at 8. It ends at 10 + 12 = 22, which leaves 4 before the text.
        m_spinner->move(10, (height() - m_spinner->height()) / 2);
        painter.setPen(toQColor(AppColors::textMuted()));
        painter.drawText(QRectF(26, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
        return;
    }
    painter.setPen(toQColor(AppColors::text()));
    painter.drawText(QRectF(12, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
    MaterialIcons::paint(
        painter, QRectF(width() - 24, (height() - 16) / 2.0, 16, 16), QStringLiteral("arrow_forward"), toQColor(AppColors::text()), 14);
}

// A placeholder of the same kind as the graph that follows it. LatinFrequencyPanel shows it until
// its counts arrive and then deletes it.
WordStudyRenderingsLoadingCard::WordStudyRenderingsLoadingCard(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    column->addWidget(plainLabel(QStringLiteral("Top Renderings"), 15, toQColor(AppColors::text()), this, 700));
    auto *spinner = new CircularProgress(32, 3, this);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    auto *line = plainLabel(QStringLiteral("Counting occurrences across the canon…"), 13, toQColor(AppColors::textMuted()), this);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
}

void WordStudyRenderingsLoadingCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(AppColors::borderLight()), 1));
    painter.setBrush(toQColor(AppColors::surfaceLight()));
    // The inset of half a pixel keeps the one-pixel border within the widget, so it is not clipped
    // at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// Stacks the usage and the etymology, each under a small caption, and leaves out a part that is
// missing or empty. With neither, the caller still gets a widget, one without content or margins,
// and not a null pointer.
QWidget *wordStudyUsageEtymology(const LexiconEntryRecord &entry, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Changes a copy of the label's own font and sets it back, so the size and weight given by
    // plainLabel are kept. Capitals come from the font, which leaves the label's text as it was
    // passed.
    const auto caption = [box](const QString &text) {
        QLabel *label = plainLabel(text, 10, toQColor(AppColors::textMuted()), box, 700);
        QFont font = label->font();
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        label->setFont(font);
        return label;
    };
    if (entry.usage && !entry.usage->isEmpty()) {
        column->addWidget(caption(QStringLiteral("STRONG'S USAGE")));
        column->addWidget(new LexiconRichText(*entry.usage, LexiconTextStyle{AppColors::textSecondary(), 13, 400, false, 1.4}, false, box));
    }
    if (entry.etymology && !entry.etymology->isEmpty()) {
        // The extra gap separates two sections, so an etymology that stands alone does not start
        // lower.
        if (entry.usage && !entry.usage->isEmpty()) {
            column->addSpacing(6);
        }
        column->addWidget(caption(QStringLiteral("ETYMOLOGY")));
        column->addWidget(new LexiconRichText(*entry.etymology, LexiconTextStyle{AppColors::textMuted(), 12, 400, false, 1.4}, false, box));
    }
    return box;
}

namespace {

// A bordered box on the light surface with an information icon at its start.
class WordStudyCalloutBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOutlinedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surfaceLight()), 12);
        // The icon's box ends at 12 + 18 = 30, and the callout's layout starts its text at 40.
        // Moving one calls for moving the other.
        MaterialIcons::paint(painter, QRectF(12, 10, 18, 20), QStringLiteral("info_outline"), toQColor(AppColors::textSecondary()), 18);
    }
};

} // namespace

// Explains in place of a study that the word has no match in the original language. The icon and
// the border are painted by the box; the title and the message are labels in its layout.
QWidget *wordStudyAnchorCallout(const QString &translationId, const QString &anchorId, const QString &word, QWidget *parent)
{
    auto *card = new WordStudyCalloutBox(parent);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(40, 10, 14, 12);
    column->setSpacing(4);
    column->addWidget(plainLabel(QStringLiteral("No original-language match"), 14, toQColor(AppColors::text()), card, 700));
    QLabel *message
        = plainLabel(wordStudyAnchorCalloutText(translationId, anchorId, word), 12.5, toQColor(AppColors::textSecondary()), card);
    // The message is a sentence built from the word and the translation, so it has to wrap in a
    // narrow sheet.
    message->setWordWrap(true);
    column->addWidget(message);
    return card;
}

WordStudyTextBasisLine::WordStudyTextBasisLine(const QString &translationId, const QString &strongId, const QString &bookId, int chapter,
    int verse, QWidget *parent, std::optional<SharedFuture<BsbTextBasis>> basis)
    : QWidget(parent)
    , m_translationId(translationId)
    , m_strongId(strongId)
    , m_bookId(bookId)
    , m_chapter(chapter)
    , m_verse(verse)
    , m_label(plainLabel(QString(), 11.5, toQColor(AppColors::warning()), this))
{
    m_label->setWordWrap(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->addWidget(m_label, 1);
    // Hidden until showBasis finds a note, so a verse without one takes no space in the sheet.
    hide();
    // Only the BSB carries these notes: no load for any other translation.
    if (m_translationId.toLower() != QLatin1String("bsb")) {
        return;
    }
    // A future passed in is used as it is, which lets the caller share one load between lines;
    // otherwise the line starts its own.
    SharedFuture<BsbTextBasis> future = basis ? *basis : share(BsbTextBasis::load());
    // A failed load goes on as a default-constructed basis, so showBasis needs no separate error
    // path.
    applyWhenReady<BsbTextBasis>(
        future, QPointer<QObject>(this), [this](std::optional<BsbTextBasis> loaded) { showBasis(loaded ? *loaded : BsbTextBasis()); });
}

void WordStudyTextBasisLine::showBasis(const BsbTextBasis &basis)
{
    // Looked up by book, chapter, verse, translation and Strong's number together. Without a match
    // the method returns early and the line stays hidden.
    const std::optional<TextBasisNote> note = WordStudyTextBasis::noteFor(basis, m_bookId, m_chapter, m_translationId, m_strongId, m_verse);
    if (!note) {
        return;
    }
    m_sentence = WordStudyTextBasis::sentence(*note);
    m_label->setText(m_sentence);
    show();
}

void WordStudyTextBasisLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The icon's box is as high as one line of text, so it sits beside the first line when the
    // sentence wraps. It is 14 wide within the layout's left margin of 20, which leaves a gap of
    // 6.
    MaterialIcons::paint(painter, QRectF(0, 0, 14, QFontMetricsF(m_label->font()).height()), QStringLiteral("call_split"),
        toQColor(AppColors::warning()), 14);
}

WordParseLine::WordParseLine(
    SharedFuture<std::optional<WordParse>> parse, std::optional<LexicalGender> lexicalGender, bool lexiconReady, QWidget *parent)
    : QWidget(parent)
    , m_gender(lexicalGender)
    , m_lexiconReady(lexiconReady)
{
    // Starts hidden, and showParse reveals it only with something to show, so a word without a
    // parse leaves no gap.
    setVisible(false);
    // A finished future is handled right here, so a known parse is there from the start. One that
    // failed is treated like a word that has no parse.
    if (parse.isReady()) {
        showParse(parse.hasError() ? std::nullopt : *parse.state()->value);
        return;
    }
    // Two levels of optional: the outer one is empty when no value was delivered, the inner one
    // when the word has no parse. Both end as no parse.
    std::function<void(std::optional<std::optional<WordParse>>)> apply
        = [this](std::optional<std::optional<WordParse>> value) { showParse(value ? *value : std::nullopt); };
    fireAndForget(applyWhenReady(parse, QPointer<QObject>(this), apply), QStringLiteral("WordStudy"));
}

void WordParseLine::showParse(const std::optional<WordParse> &found)
{
    if (!found) {
        return;
    }
    // The gender from the lexicon is merged first, and the check below asks the merged parse
    // whether it still lacks something.
    const WordParse parse = found->withLexicalGender(m_gender);
    // A parse that still depends on the lexicon is not shown while that is not ready, so no
    // incomplete line appears.
    if (parse.needsLexicon() && !m_lexiconReady) {
        return;
    }
    m_line = parse.line();
    // The callback holds the local parse by reference, so it has to run within this call. It also
    // installs the widget's layout; the constructor reaches showParse by one of its two paths,
    // which keeps that to a single time.
    revealWithContent(*this, [this, &parse] {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto *lines = new OriginalTextParseLines(parse, this);
        m_note = lines->noteText();
        column->addWidget(lines);
    });
}

AskAssistantButton::AskAssistantButton(std::function<void()> onTap, const QString &tooltip, const QString &accessibleLabel, QWidget *parent)
    : WordSheetIconButton(QStringLiteral("auto_awesome"), tooltip, std::move(onTap), 36, parent)
{
    // The base constructor has already used the tooltip as the label, so the separate accessible
    // text has to be set after it.
    setAccessibleName(accessibleLabel);
}

// Shows how often the forms of a Latin lemma occur. It opens with the loading card, asks the
// reference index for the lemma's counts, and then puts a graph in the card's place or hides
// itself.
LatinFrequencyPanel::LatinFrequencyPanel(const QString &lemma, const QString &word, const std::optional<LexiconEntryRecord> &entry,
    WordStudyReferenceIndex &references, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *loading = new WordStudyRenderingsLoadingCard(this);
    column->addWidget(loading);
    SharedFuture<std::optional<LatinLemmaStats>> stats = share(references.latinStats(lemma));
    // Word and entry are captured by value because they come in as references and the answer may
    // arrive after the constructor has returned. The loading card and the layout belong to this
    // panel, so they are valid whenever the guarded callback runs.
    std::function<void(std::optional<std::optional<LatinLemmaStats>>)> apply
        = [this, loading, column, word, entry](std::optional<std::optional<LatinLemmaStats>> value) {
              // Removed before the outcome is checked, so the spinner goes in the failing case
              // too. Deleting the widget also takes it out of the layout.
              delete loading;
              // Three cases end here: the load gave no value, the lemma has no statistics, or the
              // statistics list no forms. The whole panel is hidden then, not left as an empty
              // frame.
              if (!value || !*value || (*value)->forms.isEmpty()) {
                  hide();
                  return;
              }
              const LatinLemmaStats &s = **value;
              // The Latin counts are put into the shape of an ordinary word study, so the
              // renderings graph can draw them: the forms stand where the renderings would be, and
              // the flag says there is no Strong's number.
              WordStudyResult study;
              study.word = word;
              study.lexiconEntry = entry;
              study.languageLabel = QStringLiteral("Latin");
              study.sourceId = QStringLiteral("vulgate");
              study.hasStrongNumber = false;
              study.totalOccurrences = s.verseCount;
              for (const LatinLemmaForm &form : s.forms) {
                  study.renderings.append({form.form, form.count});
              }
              // The split between the testaments comes straight from the statistics and is not
              // recomputed from the forms.
              study.testamentCounts = {{QStringLiteral("OT"), s.ot}, {QStringLiteral("NT"), s.nt}};
              column->addWidget(WordRenderingsGraph::fromWordStudy(study, true, QStringLiteral("Forms in the Vulgate")));
          };
    fireAndForget(applyWhenReady(stats, QPointer<QObject>(this), apply), QStringLiteral("WordStudy"));
}
