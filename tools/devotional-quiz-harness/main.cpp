// vellumar-devotional-quiz-harness [catechism|confession|lexicon|topic] [--doc ID] [--section ID]
//   [--translation ID] [--answers N] [--dark] [--size WxH]
//   One step of a devotional session in its read card, over the generated assets: the
//   catechism step of a section with its proof cards in the translation, or a quiz step
//   with its first N answers given (all right but the first when N is 3 or more; "3"
//   reaches the summary). The reader's translation is kept in memory; the review store
//   and telemetry are the app's, so run it with a throwaway profile.

#include "bootstrap/feature_views.h"
#include "constants/bible_theme_palettes.h"
#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/presentation/widgets/devotional_quiz_step_views.h"
#include "features/devotional/presentation/widgets/devotional_read_card.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/reading_font.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

DevotionalStep harnessStep(const QString &kind, const QString &doc, const QString &section)
{
    DevotionalStep step;
    if (kind == QLatin1String("confession")) {
        step.kind = DevotionalStepKind::confession;
        step.title = QStringLiteral("Confession quiz");
        step.route = QStringLiteral("/confessions/quiz?doc=") + doc;
    } else if (kind == QLatin1String("lexicon")) {
        step.kind = DevotionalStepKind::lexiconQuiz;
        step.title = QStringLiteral("Lexicon quiz");
        step.route = QStringLiteral("/lexicon/quiz?book=john&chapter=3&verse=16");
    } else if (kind == QLatin1String("topic")) {
        step.kind = DevotionalStepKind::topicQuiz;
        step.title = QStringLiteral("Topic quiz");
        step.route = QStringLiteral("/topics/quiz?book=john&chapter=3");
    } else {
        step.kind = DevotionalStepKind::catechism;
        step.title = QStringLiteral("Catechism");
        step.route = QStringLiteral("/confessions/") + doc + QStringLiteral("?section=") + section;
    }
    step.id = devotionalStepKindKey(step.kind);
    step.icon = QStringLiteral("school");
    return step;
}

// Gives the quiz its answers once its round is in.
void answerWhenLoaded(QPointer<DevotionalQuizStepView> quiz, int answers)
{
    if (!quiz || answers <= 0) {
        return;
    }
    if (quiz->state().isLoading()) {
        QTimer::singleShot(50, [quiz, answers] { answerWhenLoaded(quiz, answers); });
        return;
    }
    for (int n = 0; n < answers && quiz && quiz->state().showsQuestion(); ++n) {
        quiz->answer(answers < 3 || n != 0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumar"));
    warmFontDatabase();
    QCommandLineParser parser;
    QCommandLineOption docOption(
        QStringLiteral("doc"), QStringLiteral("The document's id."), QStringLiteral("ID"), QStringLiteral("westminster-shorter-catechism"));
    QCommandLineOption sectionOption(
        QStringLiteral("section"), QStringLiteral("The section's id."), QStringLiteral("ID"), QStringLiteral("wsc-1"));
    QCommandLineOption translationOption(
        QStringLiteral("translation"), QStringLiteral("The reader's translation."), QStringLiteral("ID"), QStringLiteral("kjv"));
    QCommandLineOption answersOption(
        QStringLiteral("answers"), QStringLiteral("Answers given to a quiz."), QStringLiteral("N"), QStringLiteral("0"));
    QCommandLineOption darkOption(QStringLiteral("dark"), QStringLiteral("The dark palette."));
    QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("The window's size."), QStringLiteral("WxH"), QStringLiteral("1400x900"));
    for (const QCommandLineOption &option : {docOption, sectionOption, translationOption, answersOption, darkOption, sizeOption}) {
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("kind"), QStringLiteral("catechism, confession, lexicon or topic"));
    parser.addHelpOption();
    parser.process(app);

    AppColors::applyPalette(BibleThemePalette::byId(parser.isSet(darkOption) ? QStringLiteral("midnight") : QStringLiteral("peach")));
    installFeatureViews();

    MemoryPreferenceStore prefs;
    // The review store and telemetry keep what they write in memory only.
    PreferenceStore::setInstance(&prefs);
    TranslationStore translations{prefs};
    translations.setTranslationId(parser.value(translationOption));
    ProviderOverrides overrides;
    overrides.translations = &translations;
    AppStores::instance().install(overrides);

    const QString kind = parser.positionalArguments().value(0, QStringLiteral("catechism"));
    QString doc = parser.value(docOption);
    if (kind == QLatin1String("confession") && !parser.isSet(docOption)) {
        doc = QStringLiteral("westminster-confession");
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Vellumar — devotional step"));
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(24, 24, 24, 24);
    auto *card = new DevotionalReadCard(harnessStep(kind, doc, parser.value(sectionOption)), DevotionalReadCardActions{}, &window);
    column->addWidget(card);
    const QStringList size = parser.value(sizeOption).split(QLatin1Char('x'));
    window.resize(size.value(0).toInt(), size.value(1).toInt());
    window.show();
    answerWhenLoaded(qobject_cast<DevotionalQuizStepView *>(card->kindView()), parser.value(answersOption).toInt());
    return app.exec();
}
