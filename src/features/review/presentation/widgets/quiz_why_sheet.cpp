/*
 * Builds the sheet that explains a quiz answer: the answer itself, the verses behind it, matching
 * confession sections and commentary voices. QuizWhySheet starts four shared loads in its
 * constructor, lays out what is known at once, and hands the shared results to child views that
 * show a spinner until their load settles. A source with its own verses gets its evidence sections
 * straight away, while one with just a section waits for the verse references to arrive. Taps
 * travel outwards through QuizWhySheetCallbacks, which quizWhyNavigation fills with handlers that
 * close the sheet before navigating. showQuizWhySheet joins these pieces and shows the sheet in a
 * popup host.
 */
#include "features/review/presentation/widgets/quiz_why_sheet.h"

#include "l10n/quiz_strings.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/bible_route.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentary_portrait.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Worked out from the surface colour at the moment of the call; the widgets below store the result
// when built, so a later change of surface does not recolour them.
Color quizWhyAccent()
{
    return accentOn(AppColors::surface());
}

// An icon and a text on one line, in one colour; `iconFirst` puts the icon before it.
class QuizWhyIconLine final : public QWidget
{
public:
    QuizWhyIconLine(const QString &icon, const QString &text, const QFont &font, Color color, QWidget *parent)
        : QWidget(parent)
        , m_icon(icon)
        , m_color(toQColor(color))
    {
        auto *row = new QHBoxLayout(this);
        // The 26 px on the left are the strip paintEvent draws in: 18 px of icon and 8 px of gap.
        // The icon is not a child widget, so a change to its size has to be made here as well as
        // there.
        row->setContentsMargins(26, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(plainTextLabel(text, font, color, this, true), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Centred on the widget's full height, so beside a text that wraps to 40 px the icon
        // starts at y = 11, not level with the first line.
        MaterialIcons::paint(painter, QRectF(0, (height() - 18) / 2.0, 18, 18), m_icon, m_color, 18);
    }

private:
    QString m_icon;
    QColor m_color;
};

// A left-aligned text button with an icon, in the accent colour.
class QuizWhyTextButton final : public PressableBase
{
public:
    QuizWhyTextButton(const QString &icon, const QString &text, std::function<void()> onTap, QWidget *parent)
        : PressableBase(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 6, 8, 6);
        row->addWidget(new QuizWhyIconLine(icon, text, fontPx(14, QFont::DemiBold), quizWhyAccent(), this));
        setOnTap(std::move(onTap));
        setAccessibleName(text);
        // Maximum keeps the button from growing past its size hint, so the empty space to the
        // right of the words is not part of the tap area.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
};

} // namespace

// Both ids are percent-encoded so that they cannot break the route apart: document "a/b" with
// section "1 2" gives "/confessions/a%2Fb?section=1%202".
QString quizWhySectionRoute(const QString &documentId, const QString &sectionId)
{
    QUrlQuery query;
    // The id is encoded before QUrlQuery gets it, because QUrlQuery reads a %XX in its input as
    // already encoded; an id holding a literal "%20" would otherwise turn into a space.
    query.addQueryItem(QStringLiteral("section"), QString::fromUtf8(QUrl::toPercentEncoding(sectionId)));
    return QStringLiteral("/confessions/") + QString::fromUtf8(QUrl::toPercentEncoding(documentId)) + QLatin1Char('?')
        + query.toString(QUrl::FullyEncoded);
}

// Joins label and heading, dropping whichever adds nothing. Label "1.1" with heading "Of God"
// gives "1.1 · Of God"; equal label and heading give the text once; with no heading the label
// stands alone, and if that is blank too the result is empty.
QString quizWhyRowText(const ConfessionDocument &document, const ConfessionSection &section)
{
    const QString heading = document.headingFor(section).trimmed();
    const QString label = section.label.trimmed();
    if (heading.isEmpty()) {
        return label;
    }
    if (!label.isEmpty() && label != heading) {
        return label + QStringLiteral(" · ") + heading;
    }
    return heading;
}

// The category's label stands in when the voice has no source label at all; a source label that is
// present but empty is returned as it is.
QString quizWhySourceLine(const CommentaryVoice &voice)
{
    return voice.sourceLabel().value_or(commentaryCategoryToLabel(voice.category));
}

// Each store is fetched in its own try block, so one that throws becomes a null pointer without
// costing the loader the other. quizWhyLoaderFrom must therefore accept null for either or both.
QuizWhyLoader quizWhyLoaderOf(const QWidget *, const std::optional<QString> &translationId)
{
    AppStores &stores = AppStores::instance();
    const TranslationStore *translations = nullptr;
    const BibleStudyStore *study = nullptr;
    try {
        translations = &stores.translations();
    } catch (const std::exception &) {
        translations = nullptr;
    }
    try {
        study = &stores.study();
    } catch (const std::exception &) {
        study = nullptr;
    }
    return quizWhyLoaderFrom(translations, study, translationId);
}

QuizWhyHeading::QuizWhyHeading(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    QFont font = fontPx(11.5, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    // The capitals are made in the string itself, not by the font, so text() returns the
    // upper-cased form and not what the caller passed in.
    m_label = plainTextLabel(text.toUpper(), font, AppColors::textMuted(), this);
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 18, 0, 6);
    row->addWidget(m_label);
}

QString QuizWhyHeading::text() const
{
    return m_label->text();
}

QuizWhyNote::QuizWhyNote(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    m_label = plainTextLabel(text, fontPx(13.5), AppColors::textMuted(), this, true);
    auto *row = new QVBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(m_label);
}

QString QuizWhyNote::text() const
{
    return m_label->text();
}

QuizWhySpinner::QuizWhySpinner(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->addWidget(new CircularProgress(20, 2.5, this));
    // The stretch takes up the rest of the row, which keeps the progress ring at the left edge
    // where the text will appear.
    row->addStretch(1);
}

QWidget *makeQuizWhyPortrait(const std::optional<QString> &location, QWidget *parent)
{
    return new CommentaryPortrait(location, 38, 96, parent);
}

// The title and the button are there from the start; the verses between them begin as a spinner
// held in m_verses, which showLines later swaps for the text or a note.
QuizWhyPassageView::QuizWhyPassageView(
    const QuizWhyPassage &passage, const QString &translationLabel, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_passage(passage)
    , m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(0, 6, 0, 6);
    m_body->setSpacing(4);
    auto *title = new QLabel(this);
    title->setTextFormat(Qt::RichText);
    const QColor accent = toQColor(quizWhyAccent());
    const QColor muted = toQColor(AppColors::textMuted());
    // Label and translation name are escaped because the title is rich text. The four values go
    // into one arg() call, which fills the places in a single pass, so a "%1" inside a label is
    // not itself replaced.
    title->setText(
        QStringLiteral("<span style=\"font-weight:700; color:%1\">%2</span><span style=\"color:%3; font-size:12px\"> · %4</span>")
            .arg(accent.name(), passage.label.toHtmlEscaped(), muted.name(), translationLabel.toHtmlEscaped()));
    title->setFont(fontPx(15));
    m_body->addWidget(title);
    m_verses = new QuizWhySpinner(this);
    m_body->addWidget(m_verses);
    m_body->addWidget(
        new QuizWhyTextButton(QStringLiteral("menu_book_outlined"), QuizStrings::of(parent).whyOpenInBible, std::move(onTap), this), 0,
        Qt::AlignLeft);
    // Comes last because showLines replaces m_verses inside m_body, so both must be in place
    // before the callback can run.
    whenSettled(this, m_passage.lines, [this] { showLines(); });
}

// Empty until the lines settle; after that it holds either the numbered verses as plain text or
// the failure message, matching what is on screen.
QString QuizWhyPassageView::verseText() const
{
    return m_verseText;
}

// Runs when the passage's lines have settled. A load without a value and a load with no lines end
// the same way, in the failure note.
void QuizWhyPassageView::showLines()
{
    const QuizStrings &strings = QuizStrings::of(this);
    const std::optional<QuizWhyLines> lines = settledValue(m_passage.lines);
    QWidget *shown = nullptr;
    if (!lines || lines->isEmpty()) {
        m_verseText = strings.whyVersesFailed;
        shown = new QuizWhyNote(m_verseText, this);
    } else {
        // Verse numbers small and bold before each line; the texts stay plain text.
        QString html;
        m_verseText.clear();
        const QString muted = toQColor(AppColors::textMuted()).name();
        // Builds two forms side by side: html for the label and m_verseText without markup. Lines
        // (16, "For God") and (17, "God sent") leave m_verseText as "16 For God 17 God sent" once
        // the last space is trimmed.
        for (const auto &[number, text] : *lines) {
            html += QStringLiteral("<span style=\"font-size:11px; font-weight:700; color:%1\">%2 </span>%3 ")
                        .arg(muted, QString::number(number), text.toHtmlEscaped());
            m_verseText += QString::number(number) + QLatin1Char(' ') + text + QLatin1Char(' ');
        }
        m_verseText = m_verseText.trimmed();
        auto *label = new QLabel(this);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setFont(fontPx(15));
        setTextColor(label, AppColors::text());
        label->setText(html);
        shown = label;
    }
    // replaceWidget hands back the old layout item, which the caller must free; deleting it does
    // not delete the spinner widget. The spinner is therefore hidden at once, so that it does not
    // linger over the text, and deleted when control returns to the event loop.
    delete m_body->replaceWidget(m_verses, shown);
    m_verses->hide();
    m_verses->deleteLater();
    m_verses = shown;
}

QuizWhyScripture::QuizWhyScripture(const QuizWhyPassages &passages, const QString &translationLabel,
    std::function<void(const QuizVerseRef &)> onOpenVerse, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QuizStrings &strings = QuizStrings::of(parent);
    // With no passages the note is the whole content: the return also skips the left-over count
    // below, even when `given` is above zero.
    if (passages.passages.isEmpty()) {
        column->addWidget(new QuizWhyNote(strings.whyNoPassage, this));
        return;
    }
    for (const QuizWhyPassage &passage : passages.passages) {
        // Copied out because the tap handler runs long after this loop and must not hold a
        // reference to `passage`.
        const QuizVerseRef ref = passage.ref;
        column->addWidget(new QuizWhyPassageView(
            passage, translationLabel,
            [onOpenVerse, ref] {
                if (onOpenVerse) {
                    onOpenVerse(ref);
                }
            },
            this));
    }
    // `given` counts the references the passages were made from, and the list may be shorter: 5
    // given and 3 listed tells the reader that 2 more exist. Equal counts add no note.
    const int leftOver = passages.given - int(passages.passages.size());
    if (leftOver > 0) {
        column->addWidget(new QuizWhyNote(strings.whyLeftOver(leftOver), this));
    }
}

QuizWhyConfessions::QuizWhyConfessions(SharedFuture<QList<ConfessionDocumentMatch>> confessions,
    std::function<void(const QString &, const ConfessionSection &)> onOpenSection, QWidget *parent)
    : QWidget(parent)
    , m_confessions(std::move(confessions))
    , m_onOpenSection(std::move(onOpenSection))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    auto *spinner = new QuizWhySpinner(this);
    m_column->addWidget(spinner);
    // Uses the member, not the constructor argument, which was moved from above. The spinner goes
    // before showResult adds its rows, so the two are never laid out together.
    whenSettled(this, m_confessions, [this, spinner] {
        spinner->hide();
        spinner->deleteLater();
        showResult();
    });
}

void QuizWhyConfessions::showResult()
{
    const QuizStrings &strings = QuizStrings::of(this);
    // The error is tested first because value_or below turns a missing value into an empty list,
    // and a failed load would then read as "no confession found".
    if (m_confessions.hasError()) {
        m_column->addWidget(new QuizWhyNote(strings.whyLibraryFailed, this));
        return;
    }
    const QList<ConfessionDocumentMatch> matches = settledValue(m_confessions).value_or(QList<ConfessionDocumentMatch>());
    if (matches.isEmpty()) {
        m_column->addWidget(new QuizWhyNote(strings.whyNoConfession, this));
        return;
    }
    // One caption per document followed by its matching sections, in the order the load returned
    // them.
    for (const ConfessionDocumentMatch &match : matches) {
        auto *caption = plainTextLabel(match.document.meta.abbreviation + QStringLiteral(" · ") + match.document.meta.title, fontPx(12.5),
            AppColors::textMuted(), this);
        caption->setObjectName(QStringLiteral("documentCaption"));
        caption->setContentsMargins(0, 8, 0, 2);
        m_column->addWidget(caption);
        for (const ConfessionSection &section : match.sections) {
            auto *text = new ElidedTextLabel(quizWhyRowText(match.document, section), fontPx(14.5), toQColor(AppColors::text()), 2, 1.3);
            text->setObjectName(QStringLiteral("sectionRow"));
            PressableRow::Options options;
            options.insets = QMargins(10, 8, 10, 8);
            // The spoken name is shorter than the visible row: abbreviation "ABC" and label "1.2"
            // are read as "ABC 1.2", without the heading.
            options.semanticLabel = match.document.meta.abbreviation + QLatin1Char(' ') + section.label;
            // The handler keeps its own copies of the id and the section, since `matches` is gone
            // once this method returns.
            const QString documentId = match.document.meta.id;
            m_column->addWidget(new PressableRow(
                text,
                [this, documentId, section] {
                    if (m_onOpenSection) {
                        m_onOpenSection(documentId, section);
                    }
                },
                options, this));
        }
    }
}

// Follows the same course as the confessions view: spinner first, then a single showResult when
// the shared load settles.
QuizWhyTheologians::QuizWhyTheologians(
    SharedFuture<QuizWhyVoices> voices, std::function<void(const QuizVerseRef &, const CommentaryVoice &)> onOpen, QWidget *parent)
    : QWidget(parent)
    , m_voices(std::move(voices))
    , m_onOpen(std::move(onOpen))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
    auto *spinner = new QuizWhySpinner(this);
    m_column->addWidget(spinner);
    whenSettled(this, m_voices, [this, spinner] {
        spinner->hide();
        spinner->deleteLater();
        showResult();
    });
}

void QuizWhyTheologians::showResult()
{
    const QuizStrings &strings = QuizStrings::of(this);
    if (m_voices.hasError()) {
        m_column->addWidget(new QuizWhyNote(strings.whyCommentariesFailed, this));
        return;
    }
    const QuizWhyVoices found = settledValue(m_voices).value_or(QuizWhyVoices{});
    // A missing verse reference counts as nothing found even if voices came with it, because the
    // rows below need the verse to open.
    if (!found.ref || found.voices.isEmpty()) {
        m_column->addWidget(new QuizWhyNote(strings.whyNoCommentary, this));
        return;
    }
    // The rows share this one verse; a tap differs from its neighbours just in the voice it passes
    // on.
    const QuizVerseRef ref = *found.ref;
    // mid() stops at the end of the list, so fewer than kMaxVoices voices are simply all shown.
    for (const CommentaryVoice &voice : found.voices.mid(0, QuizWhyLoader::kMaxVoices)) {
        PressableRow::Options options;
        options.insets = QMargins(8, 8, 8, 8);
        options.semanticLabel = strings.whyReadVoice(voice.author);
        m_column->addWidget(new PressableRow(
            new QuizWhyVoiceRow(voice),
            [this, ref, voice] {
                if (m_onOpen) {
                    m_onOpen(ref, voice);
                }
            },
            options, this));
    }
}

QuizWhyVoiceRow::QuizWhyVoiceRow(const CommentaryVoice &voice, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(makeQuizWhyPortrait(voice.portrait, this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *name = new QLabel(this);
    name->setObjectName(QStringLiteral("author"));
    name->setTextFormat(Qt::RichText);
    name->setFont(fontPx(14.5));
    // An absent period and one made of spaces both end up empty here, and the author then stands
    // alone with no trailing gap.
    const QString period = voice.period.value_or(QString()).trimmed();
    QString html = QStringLiteral("<span style=\"font-weight:700; color:%1\">%2</span>")
                       .arg(toQColor(AppColors::text()).name(), voice.author.toHtmlEscaped());
    if (!period.isEmpty()) {
        // Non-breaking spaces make the gap, since rich text would collapse two ordinary spaces
        // into one.
        html += QStringLiteral("&nbsp;&nbsp;<span style=\"font-size:12px; color:%1\">%2</span>")
                    .arg(toQColor(AppColors::textMuted()).name(), period.toHtmlEscaped());
    }
    name->setText(html);
    // The label's own text is HTML, so the accessible name is set separately from the unescaped
    // author and period.
    name->setAccessibleName(period.isEmpty() ? voice.author : voice.author + QStringLiteral("  ") + period);
    column->addWidget(name);
    auto *source = new ElidedTextLabel(quizWhySourceLine(voice), fontPx(12), toQColor(AppColors::textMuted()), 1, 1.3, this);
    source->setObjectName(QStringLiteral("sourceLine"));
    column->addWidget(source);
    auto *snippet = new ElidedTextLabel(quizWhySnippet(voice), fontPx(13.5), toQColor(AppColors::textSecondary()), 3, 1.35, this);
    snippet->setObjectName(QStringLiteral("snippet"));
    column->addWidget(snippet);
    row->addLayout(column, 1);
}

QuizWhySheet::QuizWhySheet(QString answer, QWidget *extraView, QuizWhySource source, QuizWhyLoader loader, QuizWhySheetCallbacks callbacks,
    StudyLanguage language, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::current(420), parent)
    , m_source(std::move(source))
    , m_loader(std::move(loader))
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("QuizWhySheet"));
    // Has to precede the first lookup of strings and the building of the views, which take their
    // language from this scope.
    StudyLanguageScope::set(this, language);
    // The four loads, each started once: refs after the own section, confessions after both,
    // voices after refs.
    m_section = share(m_loader.section(m_source));
    // These coroutine lambdas capture nothing and take what they need by value. Parameters are
    // copied into the coroutine's frame and last across co_await, whereas captures would live in
    // the lambda object, which is gone when the constructor returns.
    auto refsOf = [](SharedFuture<std::optional<QuizWhyOwnSection>> section, QuizWhySource source) -> Task<QList<QuizVerseRef>> {
        co_return QuizWhyLoader::refs(source, co_await section);
    };
    m_refs = share(refsOf(m_section, m_source));
    auto confessionsOf = [](QuizWhyLoader loader, SharedFuture<std::optional<QuizWhyOwnSection>> section,
                             SharedFuture<QList<QuizVerseRef>> refs) -> Task<QList<ConfessionDocumentMatch>> {
        const std::optional<QuizWhyOwnSection> own = co_await section;
        const QList<QuizVerseRef> found = co_await refs;
        // The confession search gets both inputs: the verse references and the source's own
        // section, which may be absent.
        co_return co_await loader.confessions(found, own);
    };
    m_confessions = share(confessionsOf(m_loader, m_section, m_refs));
    auto voicesOf = [](QuizWhyLoader loader, SharedFuture<QList<QuizVerseRef>> refs) -> Task<QuizWhyVoices> {
        const QList<QuizVerseRef> found = co_await refs;
        co_return co_await loader.voices(found);
    };
    m_voices = share(voicesOf(m_loader, m_refs));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    outer->addWidget(scroll);
    // Parented at once, so that the views made below find the sheet's language.
    auto *content = new QWidget(this);
    m_content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 4, 20, 24);
    column->setSpacing(6);
    const QuizStrings &strings = QuizStrings::of(this);
    auto *title = plainTextLabel(strings.answerPrefix + answer, fontPx(19, QFont::Bold), AppColors::text(), content, true);
    title->setObjectName(QStringLiteral("answer"));
    column->addWidget(title);
    if (extraView) {
        // Reparenting makes the sheet's content the owner, so the view is deleted along with the
        // sheet. A null extraView adds no row.
        extraView->setParent(content);
        column->addWidget(extraView);
    }
    // The code below dereferences both `link` and `linkLabel` unchecked, so hasLink() must be true
    // only when both are set.
    if (m_source.hasLink()) {
        const QString link = *m_source.link;
        PressableRow::Options options;
        options.chevron = false;
        options.insets = QMargins(0, 8, 0, 8);
        options.semanticLabel = *m_source.linkLabel;
        auto *row = new PressableRow(
            new QuizWhyIconLine(
                QStringLiteral("translate_outlined"), *m_source.linkLabel, fontPx(14.5, QFont::DemiBold), quizWhyAccent(), nullptr),
            [this, link] {
                if (m_callbacks.onOpenLink) {
                    m_callbacks.onOpenLink(link);
                }
            },
            options, content);
        row->setObjectName(QStringLiteral("lexiconLink"));
        column->addWidget(row);
    }
    // Three cases: given verses show their evidence now; a section alone waits for m_refs; with
    // neither, the sheet ends after the answer, the extra view and the link, without even the
    // creeds.
    if (!m_source.verses.isEmpty()) {
        addEvidence(column, m_loader.passages(m_source.verses));
    } else if (m_source.hasSection()) {
        auto *waiting = new QuizWhySpinner(content);
        column->addWidget(waiting);
        // An empty holder takes the evidence's place in the column now, ahead of the stretch added
        // below. Adding the sections straight to `column` later would put them after that stretch.
        auto *evidence = new QWidget(content);
        auto *evidenceColumn = new QVBoxLayout(evidence);
        evidenceColumn->setContentsMargins(0, 0, 0, 0);
        evidenceColumn->setSpacing(6);
        evidence->hide();
        column->addWidget(evidence);
        whenSettled(this, m_refs, [this, waiting, evidence, evidenceColumn] {
            waiting->hide();
            const QList<QuizVerseRef> refs = settledValue(m_refs).value_or(QList<QuizVerseRef>());
            // No references, whether none were found or the load gave no value, becomes nullopt
            // and not an empty passage set; addEvidence then leaves out the scripture and
            // theologian sections.
            addEvidence(evidenceColumn, refs.isEmpty() ? std::nullopt : std::optional<QuizWhyPassages>(m_loader.passages(refs)));
            evidence->show();
        });
    }
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    content->installEventFilter(this);
}

// Measures the content's layout and not the scroll area around it, so the sheet can be as tall as
// its text needs at this width. The outer layout has no margins, so the width is passed on
// unchanged.
int QuizWhySheet::heightForWidth(int width) const
{
    QLayout *layout = m_content->layout();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

bool QuizWhySheet::eventFilter(QObject *watched, QEvent *event)
{
    // Sections that arrive later grow the content: the sheet is measured again.
    if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        // The event is merely observed: the call below returns false for it, so the content still
        // gets its own layout request.
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

// Adds headings and views to `into`, whose parent widget must already exist, as it becomes the
// parent of all that is added. Without passages just the creeds section appears; an empty but
// present set still gets its scripture heading, with a note under it.
void QuizWhySheet::addEvidence(QVBoxLayout *into, std::optional<QuizWhyPassages> passages)
{
    QWidget *host = into->parentWidget();
    const QuizStrings &strings = QuizStrings::of(host);
    // True when the verses came from the source's section and were not given directly; it changes
    // the first heading from scripture to proof texts.
    const bool proofMode = m_source.verses.isEmpty() && m_source.hasSection();
    if (passages) {
        into->addWidget(new QuizWhyHeading(proofMode ? strings.whyProofTexts : strings.whyScripture, host));
        into->addWidget(new QuizWhyScripture(*passages, m_loader.translationLabel, m_callbacks.onOpenVerse, host));
    }
    into->addWidget(new QuizWhyHeading(strings.whyCreeds, host));
    into->addWidget(new QuizWhyConfessions(m_confessions, m_callbacks.onOpenSection, host));
    if (passages) {
        into->addWidget(new QuizWhyHeading(strings.whyTheologians, host));
        into->addWidget(new QuizWhyTheologians(m_voices, m_callbacks.onOpenCommentaries, host));
    }
}

// Every handler calls `close` first and navigates second. `reader` is a function so that the
// navigator is looked up at the time of the tap; if it returns null the sheet closes and nothing
// else happens.
QuizWhySheetCallbacks quizWhyNavigation(
    std::function<void()> close, std::function<LocationNavigator *()> reader, std::function<void(const QString &route)> push)
{
    QuizWhySheetCallbacks callbacks;
    callbacks.onOpenVerse = [close, reader](const QuizVerseRef &ref) {
        close();
        if (LocationNavigator *to = reader()) {
            openBibleAt(*to, ref.book, ref.chapter, ref.verse);
        }
    };
    // Opens the same place as a verse tap, with the drawer open on its commentaries tab. The
    // tapped voice has no effect on the target.
    callbacks.onOpenCommentaries = [close, reader](const QuizVerseRef &ref, const CommentaryVoice &) {
        close();
        if (LocationNavigator *to = reader()) {
            BibleAtOptions options;
            options.openDrawer = true;
            options.drawerTab = QStringLiteral("commentaries");
            openBibleAt(*to, ref.book, ref.chapter, ref.verse, options);
        }
    };
    callbacks.onOpenSection = [close, push](const QString &documentId, const ConfessionSection &section) {
        close();
        push(quizWhySectionRoute(documentId, section.id));
    };
    // Unlike a section, the link is already a full route and is pushed unchanged.
    callbacks.onOpenLink = [close, push](const QString &route) {
        close();
        push(route);
    };
    return callbacks;
}

Task<> showQuizWhySheet(
    QWidget *context, QString answer, QWidget *extraView, QuizWhySource source, std::optional<QString> translationId)
{
    // A QPointer turns null when the router is destroyed, so a tap that comes after that closes
    // the sheet and goes nowhere.
    QPointer<AppRouter> router = routerOf(context);
    // Each row closes the sheet before it navigates; `sheet` is set right below.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    const QuizWhySheetCallbacks callbacks = quizWhyNavigation(
        [sheet] {
            if (*sheet) {
                closePopup(*sheet);
            }
        },
        [router]() -> LocationNavigator * { return router.data(); },
        [router](const QString &route) {
            if (router) {
                router->push(route);
            }
        });
    auto *content = new QuizWhySheet(std::move(answer), extraView, std::move(source), quizWhyLoaderOf(context, translationId), callbacks,
        StudyLanguageScope::of(context));
    *sheet = content;
    SheetShape shape;
    // Caps the sheet at 85 percent of the height available to it; longer content scrolls inside.
    shape.maxHeightFraction = 0.85;
    co_await SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
}
