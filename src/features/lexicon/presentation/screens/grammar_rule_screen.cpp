/*
 * Builds one rule's page as a column of widgets, made anew in full by each rebuild(). The
 * constructor settles the example place and, if the rule exists, lets changes of the places, the
 * reading preferences and the structure answer trigger rebuilds. The example's verse may still be
 * unread when the page is built; the page then goes up without it, and watchExample() rebuilds
 * once the reading has ended. Buttons and rows lead on through open(), for a place with its list,
 * or grammarOpen(), for another grammar page. Pointers to parts of the body hold only until the
 * next rebuild.
 */
#include "features/lexicon/presentation/screens/grammar_rule_screen.h"

#include "features/lexicon/application/grammar/grammar_example_places.h"
#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_rules.h"
#include "features/lexicon/application/source_text/original_text_labels.h"
#include "features/lexicon/domain/grammar_marks.h"
#include "features/lexicon/domain/grammar_view_texts.h"
#include "features/lexicon/presentation/grammar_navigation.h"
#include "features/lexicon/presentation/screens/grammar_page_parts.h"
#include "features/lexicon/presentation/widgets/grammar_library_views.h"
#include "features/lexicon/presentation/widgets/grammar_palette.h"
#include "features/lexicon/presentation/widgets/grammar_rule_body.h"
#include "features/lexicon/presentation/widgets/original_text_style.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The plain format is set before the text, so angle brackets in a rule's text show as they are.
// Callers that need bold pass an empty text, switch the label to rich text and escape their parts
// themselves.
QLabel *ruleScreenText(const QString &text, double px, Color color, int weight = 400)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(fontPx(px, QFont::Weight(weight)));
    setTextColor(label, color);
    label->setText(text);
    return label;
}

// The returned layout has no owner yet, so the caller must set it on a widget. The icon is held to
// the top to stay beside the first line when the text wraps.
QHBoxLayout *ruleScreenIconLine(QWidget *icon, QWidget *text)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    return line;
}

// A bordered card (radius 14) that stacks its children and clips them to its shape; the
// place rows it holds draw their own dividers.
class RuleScreenCard : public QWidget
{
public:
    RuleScreenCard()
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

    // The cast relies on the constructor's QVBoxLayout; with another kind of layout set on the
    // card it would be undefined.
    void add(QWidget *child) { static_cast<QVBoxLayout *>(layout())->addWidget(child); }
};

} // namespace

QList<GrammarLimit> grammarRuleLimits(const QString &ruleId)
{
    if (ruleId != QLatin1String("greek.sharp")) {
        return {};
    }
    return {
        {QStringLiteral("Plurals."), QStringLiteral("“The Pharisees and Sadducees” are two groups."), GrammarPlace{"matthew", 3, 7}},
        {QStringLiteral("Proper names."), QStringLiteral("“Peter and James and John” are three men."), GrammarPlace{"matthew", 17, 1}},
        {QStringLiteral("Things."), QStringLiteral("“The blessed hope and appearing” stay two, closely joined."),
            GrammarPlace{"titus", 2, 13}},
    };
}

GrammarRuleScreen::GrammarRuleScreen(QString ruleId, QString translationId, GrammarScreenDeps deps, QWidget *parent)
    : GrammarRulePage(std::move(ruleId), std::move(translationId), std::move(deps), parent)
{
    setObjectName(QStringLiteral("GrammarRuleScreen"));
    const auto &examples = grammarExamplePlaces();
    // A rule without an entry keeps m_example empty: its page has no example, and none of its
    // places is held back from the other places.
    if (const auto it = examples.constFind(m_ruleId); it != examples.cend()) {
        m_example = *it;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // rebuild() and open() dereference m_rule, so a page without a rule returns here, before
    // anything is connected that could call them.
    if (!m_rule) {
        m_frame = new GrammarPageFrame(QStringLiteral("GRAMMAR RULE"), m_deps.router, this);
        GrammarPageColumn page;
        page.text(kNoRule, GrammarPageColumn::body);
        m_frame->setBody(page.finish());
        layout->addWidget(m_frame);
        return;
    }
    const QString title = (m_hebrew ? QStringLiteral("HEBREW") : QStringLiteral("GREEK")) + QStringLiteral(" · ")
        + grammarFamilyCaption(m_rule->family).toUpper();
    m_frame = new GrammarPageFrame(title, m_deps.router, this);
    layout->addWidget(m_frame);
    // The watch must exist before the first rebuild(), which reads m_structure for the note on
    // missing structure data.
    watchStructure();
    connect(m_deps.places, &GrammarPlacesProvider::changed, this, &GrammarRuleScreen::rebuild);
    connect(m_deps.reading, &ReadingPreferencesStore::changed, this, &GrammarRuleScreen::rebuild);
    rebuild();
}

GrammarRuleScreen::~GrammarRuleScreen() = default;

// `index` is a position in `places`, and the whole list goes along for the trail: one place for
// the example and the limits, every verse of the rule for a row under the other places.
void GrammarRuleScreen::open(const QList<GrammarPlace> &places, int index)
{
    openGrammarPlace(this, *m_deps.trail, index, *m_rule, m_translationId, places, m_deps.router);
}

void GrammarRuleScreen::watchExample(GrammarPlaceReadings::Reading reading)
{
    // Preferences or places can change while the verse is being read, and each rebuild() that
    // finds it unread comes here again; the flag keeps it to one waiting task.
    if (m_waitingForExample) {
        return;
    }
    m_waitingForExample = true;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // parameters into its frame but not captures: those would die with `wait` when this method
    // returns, while the task may still be suspended.
    auto wait = [](QPointer<GrammarRuleScreen> self, GrammarPlaceReadings::Reading reading) -> Task<> {
        // A failed reading still leads to a rebuild, where hasError() leaves the example out.
        try {
            co_await reading;
        } catch (...) { }
        // The page may have closed while the verse was read.
        if (self) {
            self->m_waitingForExample = false;
            self->rebuild();
        }
    };
    fireAndForget(wait(this, std::move(reading)), QStringLiteral("GrammarRuleScreen"));
}

QStringList GrammarRuleScreen::shownTexts() const
{
    QStringList texts;
    if (!m_frame || !m_frame->body()) {
        return texts;
    }
    for (const QLabel *label : m_frame->body()->findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

void GrammarRuleScreen::rebuild()
{
    const GrammarRule &rule = *m_rule;
    const std::shared_ptr<const GrammarPlaces> index = m_deps.places->value();
    const OriginalTextStyle script = originalTextScriptStyle(*m_deps.reading, m_hebrew);
    const QList<GrammarPlace> verses = index && !index->isEmpty() ? index->versesOf(m_ruleId, m_lens) : QList<GrammarPlace>();
    // Places, not verses: with two matches in one verse this is larger than verses.size(). It is
    // the number on the button that opens the full list.
    const int total = index ? int(index->placesOf(m_ruleId, m_lens).size()) : 0;
    QList<GrammarPlace> others;
    // Takes the first four verses other than the example. If the example is the second of ten,
    // these are the first, third, fourth and fifth.
    for (const GrammarPlace &place : verses) {
        if (others.size() == 4) {
            break;
        }
        if (!m_example || place != *m_example) {
            others.append(place);
        }
    }

    GrammarPageColumn page;
    // The head: name, strength, explanation.
    page.add(new GrammarTitle(rule.name), 8);
    {
        auto *strength = new QWidget;
        auto *line = new QHBoxLayout(strength);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(new GrammarStrengthDot(rule.strength), 0, Qt::AlignVCenter);
        QLabel *text = ruleScreenText(QString(), 13.5, AppColors::textSecondary());
        text->setTextFormat(Qt::RichText);
        // Both values go into one arg() call, which fills the marks in a single pass, so a percent
        // sign followed by a digit in a caption is not taken for a mark.
        text->setText(QStringLiteral("<b>%1. </b>%2")
                          .arg(grammarStrengthCaption(rule.strength).toHtmlEscaped(),
                              GrammarStrengthLegend::sentenceOf(rule.strength).toHtmlEscaped()));
        line->addWidget(text, 1);
        page.add(strength, 12);
    }
    page.add(ruleScreenText(rule.explanation, 15, AppColors::text()), 20);

    // The example, once its verse has been read and the rule still holds there.
    m_exampleShown = false;
    // The old pattern is deleted with the old body, so the pointer is dropped before the cases
    // below that make no new one.
    m_pattern = nullptr;
    if (m_example) {
        const GrammarPlaceReadings::Reading reading = m_readings->of(*m_example);
        if (!reading.isReady()) {
            watchExample(reading);
        } else if (!reading.hasError() && *reading.state()->value && !(*reading.state()->value)->matches.isEmpty()) {
            // By now the reading is finished, has no error, carries a value and has at least one
            // match; the condition tests them in that order since each step reads through the one
            // before. A verse in which the rule matches nothing shows no example.
            const GrammarPlaceReading &read = **reading.state()->value;
            const GrammarMatch &match = read.matches.first();
            QStringList forms;
            for (const GrammarWord &word : read.verse.words) {
                forms.append(word.form);
            }
            auto *pattern = new GrammarRulePattern(match, forms, script.font, read.verse.isHebrew);
            m_pattern = pattern;
            page.add(pattern, 10);
            const GrammarPlace example = *m_example;
            page.add(new GrammarEnds(new GrammarKicker(QStringLiteral("IN ") + grammarPlaceLabel(example).toUpper()),
                         new GrammarTextButton(
                             QStringLiteral("Read it"), QStringLiteral("menu_book"), false, [this, example] { open({example}, 0); })),
                6);
            page.add(ruleScreenText(match.note, 15, AppColors::text()), 8);
            for (const GrammarCheck &check : match.checks) {
                auto *line = new QWidget;
                auto *row
                    = ruleScreenIconLine(new MaterialGlyph(check.ok ? QStringLiteral("check_circle") : QStringLiteral("highlight_off"),
                                             check.ok ? AppColors::textSecondary() : AppColors::textMuted(), 18),
                        ruleScreenText(check.text, 13.5, check.ok ? AppColors::text() : AppColors::textSecondary()));
                row->setContentsMargins(0, 0, 0, 0);
                line->setLayout(row);
                page.add(line, 4);
            }
            page.add(new QWidget, 16);
            m_exampleShown = true;
        }
    }

    // The notes: readings, limits, citation.
    if (!rule.readings.isEmpty()) {
        page.add(new GrammarKicker(QStringLiteral("THE FORM ALLOWS")), 6);
        for (const QString &reading : rule.readings) {
            page.text(QStringLiteral("•  ") + reading, GrammarPageColumn::body, 4);
        }
        page.add(new QWidget, 12);
    }
    const QList<GrammarLimit> limits = grammarRuleLimits(m_ruleId);
    if (!limits.isEmpty()) {
        page.add(new GrammarKicker(QStringLiteral("DOES NOT REACH")), 6);
        for (const GrammarLimit &limit : limits) {
            auto *line = new QWidget;
            auto *row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(8);
            row->addWidget(new MaterialGlyph(QStringLiteral("cancel"), AppColors::textMuted(), 18), 0, Qt::AlignTop);
            QLabel *text = ruleScreenText(QString(), 14, AppColors::text());
            text->setTextFormat(Qt::RichText);
            text->setText(QStringLiteral("<b>%1</b> %2").arg(limit.label.toHtmlEscaped(), limit.text.toHtmlEscaped()));
            row->addWidget(text, 1);
            // Copied for the button's callback, which runs after `limits` and the loop variable
            // are gone.
            const GrammarPlace place = limit.place;
            const QString where = grammarBookName(place.book) + QLatin1Char(' ') + QString::number(place.chapter) + QLatin1Char(':')
                + QString::number(place.verse);
            row->addWidget(new GrammarTextButton(where, QString(), false, [this, place] { open({place}, 0); }), 0, Qt::AlignTop);
            page.add(line, 6);
        }
        page.add(new QWidget, 10);
    }
    page.add(new GrammarKicker(QStringLiteral("STATED IN")), 4);
    page.text(rule.citation, GrammarPageColumn::note, 20);

    // Other places and the way to every one.
    m_others.clear();
    m_everyPlace = nullptr;
    if (!others.isEmpty()) {
        page.add(new GrammarKicker(QStringLiteral("OTHER PLACES")), 6);
        auto *card = new RuleScreenCard;
        const GrammarFormsStyle forms = GrammarFormsStyle::from(script.font, m_hebrew);
        for (qsizetype i = 0; i < others.size(); ++i) {
            const GrammarPlace place = others.at(i);
            // The row opens at its position in `verses`, not in `others`, so that the trail covers
            // all of them. With the example at position 1, the second row here has position 2.
            const int position = int(verses.indexOf(place));
            auto row = std::make_unique<GrammarPlaceRow>(
                place, m_readings->of(place), forms, [this, verses, position] { open(verses, position); }, i == 0, i == others.size() - 1);
            auto *view = new GrammarRowView(std::move(row));
            m_others.append(view);
            card->add(view);
        }
        page.add(card, 6);
        m_everyPlace = new GrammarTextButton(QStringLiteral("See every place (") + grammarCount(total) + QLatin1Char(')'),
            QStringLiteral("list"), false, [this] { grammarOpen(this, m_deps.router, grammarPlacesLocation(m_ruleId, m_translationId)); });
        page.add(m_everyPlace, 16);
    }
    // Null means the index is still loading, and then nothing is said about it; only a loaded,
    // empty one gets this note.
    if (index && index->isEmpty()) {
        page.text(QStringLiteral("Its other places come with the Lexicon indexes (Library → Lexicon), which are not on this device yet."),
            GrammarPageColumn::note, 16);
    } else if (m_structure && m_structure->onDevice(m_hebrew) == false) {
        // No place can be found without the structure: say why rather than list none.
        page.text(kGrammarStructureMissingNote, GrammarPageColumn::note, 16);
    }
    m_library = new GrammarTextButton(
        QStringLiteral("Every ") + (m_hebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek")) + QStringLiteral(" rule"),
        QStringLiteral("grid_view"), false,
        [this] { grammarOpen(this, m_deps.router, grammarLibraryLocation(m_hebrew, m_translationId)); });
    page.add(m_library, 20);
    page.text(grammarRulesCredit(m_hebrew), GrammarPageColumn::credit);
    // Set last: the old page stays up until the new one is whole, and its widgets then go with it.
    m_frame->setBody(page.finish());
}
