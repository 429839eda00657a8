/*
 * Shows a looked-up word, first as a header and then inside a sheet. showDevotionalLexemeSheet
 * starts the lookup, puts the sheet's content around it and waits for the sheet to close. The
 * content rebuilds its column whenever the fast or the full lookup settles or the profile store
 * changes. The fast result decides between spinner, header and message, while the full one can
 * only add the renderings below the header.
 */
#include "features/devotional/presentation/widgets/devotional_lexicon_header.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_word_study_rules.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "features/lexicon/domain/lexicon_text_cleanup.h"
#include "l10n/devotional_strings.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/feature_views/bible_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/view_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Text that is missing, empty or only spaces becomes an empty string, so callers need just
// isEmpty. Other text comes back untrimmed.
QString nonBlank(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? *text : QString();
}

constexpr double kSheetHeightFraction = 0.72;
constexpr double kSheetRadius = 24.0;
// 45 % black behind the sheet.
constexpr int kSheetBarrierAlpha = 115;
constexpr int kSheetPadding = 20;

} // namespace

DevotionalLexiconHeader::DevotionalLexiconHeader(const WordStudyResult &result, QWidget *parent)
    : QWidget(parent)
{
    const std::optional<LexiconEntryRecord> &entry = result.lexiconEntry;
    const QString lemma = entry ? nonBlank(entry->lemma) : QString();
    // The looked-up word stands in for a lemma that is missing or blank, so a result without an
    // entry still has a headword.
    const QString headword = lemma.isEmpty() ? result.word : lemma;
    const QString transliteration = entry ? nonBlank(entry->transliteration) : QString();
    m_definition = entry ? nonBlank(entry->definition) : QString();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_headword = plainTextLabel(headword, fontPx(26, QFont::Bold), AppColors::text(), this, true);
    row->addWidget(m_headword, 0, Qt::AlignVCenter);
    // The factory can answer null, and the row then goes without a button. A blank transliteration
    // is passed as none rather than as an empty string.
    if (QWidget *speak = ViewFactory<LexiconSpeakButtonView>::make(
            headword, transliteration.isEmpty() ? std::nullopt : std::optional<QString>(transliteration))) {
        speak->setParent(this);
        row->addWidget(speak, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    column->addLayout(row);
    if (!transliteration.isEmpty()) {
        QFont italic = fontPx(15);
        italic.setItalic(true);
        // The brackets become part of the label, so transliterationText returns them too: "logos"
        // reads "[logos]".
        m_transliteration
            = plainTextLabel(QLatin1Char('[') + transliteration + QLatin1Char(']'), italic, AppColors::textSecondary(), this, true);
        column->addWidget(m_transliteration);
    }
    if (!m_definition.isEmpty()) {
        LexiconTextStyle style{AppColors::text()};
        style.height = 1.45;
        // If the factory makes no view the definition is not shown, yet m_definition keeps its
        // text.
        if (QWidget *definition = ViewFactory<LexiconRichTextView>::make(m_definition, style, false)) {
            definition->setParent(this);
            column->addWidget(definition);
        }
    }
}

QString DevotionalLexiconHeader::headwordText() const
{
    return m_headword->text();
}

QString DevotionalLexiconHeader::transliterationText() const
{
    return m_transliteration ? m_transliteration->text() : QString();
}

QString DevotionalLexiconHeader::definitionText() const
{
    return m_definition;
}

// The profile store is held by reference and must outlive the content. Body and column are made
// once here, and later rebuilds change only what the column holds.
DevotionalLexemeSheetContent::DevotionalLexemeSheetContent(
    QString word, WordLookup lookup, DevotionalProfileStore &profiles, QWidget *parent)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(480), parent)
    , m_word(std::move(word))
    , m_lookup(std::move(lookup))
    , m_profiles(profiles)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The body scrolls once it is taller than the sheet may grow.
    QScrollArea *scroll = plainScrollArea(this);
    m_body = new QWidget;
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(kSheetPadding, 4, kSheetPadding, kSheetPadding);
    m_column->setSpacing(16);
    m_column->setAlignment(Qt::AlignTop);
    setPlainScrollContent(scroll, m_body);
    outer->addWidget(scroll);
    // A change of familiarity can show or hide the renderings while the sheet is open.
    connect(&m_profiles, &DevotionalProfileStore::changed, this, &DevotionalLexemeSheetContent::rebuild);
    // Each lookup step rebuilds when it settles, so the header need not wait for the slower full
    // result.
    whenSettled(this, m_lookup.fast, [this] { rebuild(); });
    whenSettled(this, m_lookup.full, [this] { rebuild(); });
    rebuild();
}

bool DevotionalLexemeSheetContent::isLoading() const
{
    // Only the fast lookup counts: once it has settled, the content is no longer loading, even if
    // the full one still runs.
    return !m_lookup.fast.isReady();
}

QString DevotionalLexemeSheetContent::messageText() const
{
    return m_message ? m_message->text() : QString();
}

void DevotionalLexemeSheetContent::rebuild()
{
    // The column is emptied before the pointers are reset, and the branches below set only those
    // of the widgets they build. The accessors therefore answer null for whatever is not shown.
    clearLayoutWidgets(m_column);
    m_spinner = nullptr;
    m_message = nullptr;
    m_header = nullptr;
    m_renderings = nullptr;
    if (!m_lookup.fast.isReady()) {
        m_spinner = new CircularProgress(32, 3, m_body);
        m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    } else if (const std::optional<WordStudyResult> quick = settledValue(m_lookup.fast)) {
        m_header = new DevotionalLexiconHeader(*quick, m_body);
        m_column->addWidget(m_header);
        const std::optional<WordStudyResult> full = settledValue(m_lookup.full);
        // All three must hold: a familiarity that shows renderings, a full result that has
        // arrived, and at least one rendering in it. Otherwise the header stands alone.
        if (devotionalShowsRenderings(m_profiles.profile().familiarity) && full && !full->renderings.isEmpty()) {
            m_renderings = ViewFactory<WordRenderingsGraphView>::make(*full);
            // The factory may have no view to give. The member then stays null, and nothing is
            // added.
            if (m_renderings) {
                m_renderings->setParent(m_body);
                m_column->addWidget(m_renderings);
            }
        }
    } else {
        // Reached when the fast lookup has settled without a value. The language is read at each
        // rebuild, not kept.
        m_message = plainTextLabel(devotionalNoLexiconEntryText(m_word, DevotionalStrings::of(this).isSpanish()), fontPx(15),
            AppColors::textMuted(), m_body, true);
        m_message->setAlignment(Qt::AlignCenter);
        m_column->addWidget(m_message);
    }
    // The new content usually differs in height from the old. This tells the enclosing layout to
    // ask for the size again, instead of keeping that of the spinner.
    updateGeometry();
    Q_EMIT rebuilt();
}

// Measures the column inside the scroll area, since a scroll area's own size hint does not follow
// the full height of its content. A negative width counts as 0, and a column without
// width-dependent height answers its plain size hint.
int DevotionalLexemeSheetContent::heightForWidth(int width) const
{
    return m_column->hasHeightForWidth() ? m_column->heightForWidth(std::max(0, width)) : m_column->sizeHint().height();
}

// The strings and deps are taken by value, so the coroutine owns them while it waits. The objects
// that deps points to must live until the sheet closes.
Task<> showDevotionalLexemeSheet(QWidget *context, QString bookId, int chapter, int verse, QString word, int occurrence,
    QString translationId, DevotionalWordStudyDeps deps)
{
    WordStudyService &service = deps.wordStudy ? *deps.wordStudy : WordStudyService::instance();
    DevotionalProfileStore &profiles = deps.profiles ? *deps.profiles : AppStores::instance().devotionalProfile();
    // Asked before the sheet shows, so the quick result is on its way while it opens.
    WordLookup lookup = service.lookupWord(bookId, chapter, word, occurrence, translationId, verse);
    QPointer<QWidget> opener(context);
    // With no context widget there is nothing to open the sheet from, so it ends here. The lookup
    // has already been started by then.
    if (!opener) {
        co_return;
    }
    // The content gets the same lookup that was started above, so whatever has settled by now is
    // shown in its first build.
    auto *content = makeDevotionalSheetContent<DevotionalLexemeSheetContent>(opener.data(), word, lookup, profiles);
    SheetShape shape;
    shape.maxHeightFraction = kSheetHeightFraction;
    shape.radius = kSheetRadius;
    shape.fill = AppColors::background();
    // Starts from the host's defaults and replaces only the barrier colour, so the other options
    // stay as for other sheets.
    PopupRoute::Options options = SheetHost::defaultOptions();
    options.barrierColor = QColor(0, 0, 0, kSheetBarrierAlpha);
    auto showing = SheetHost::show<bool>(opener.data(), content, options, shape);
    // The sheet's result is dropped. The wait only keeps the caller's task open until the sheet
    // has closed.
    co_await showing;
}
