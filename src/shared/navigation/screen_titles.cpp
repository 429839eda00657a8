/*
 * Turns a screen's class name into the title shown to the user. A fixed table is asked first, and
 * a name it lacks is spelled out by dropping the "Screen" ending and putting spaces between its
 * words. Both ways end in a plain string, so a caller gets no sign of which one supplied the
 * title. The table is filled once and only read afterwards.
 */
#include "shared/navigation/screen_titles.h"

#include <QHash>

namespace {

// Maps class names to titles, built on the first call and shared by later ones. A row is needed
// where the spelled-out name would read wrongly: "ReadScreen" would give "Read" instead of
// "Studies", and "BibleAudioCatalogScreen" would give "Bible Audio Catalog" instead of "Bible
// Audio". Titles may repeat, as "Trivia" and "Grammar" do, so a title cannot be turned back into a
// class. Renaming a screen class means renaming its key too, or the title silently changes to the
// spelled-out form.
const QHash<QString, QString> &titles()
{
    // Tab roots carry their rail labels; drawer pages their own titles.
    static const QHash<QString, QString> table = {
        {QStringLiteral("ReadScreen"), QStringLiteral("Studies")},
        {QStringLiteral("DevotionalScreen"), QStringLiteral("Today")},
        {QStringLiteral("TopicsScreen"), QStringLiteral("Topics")},
        {QStringLiteral("BibleScreen"), QStringLiteral("Bible")},
        {QStringLiteral("HymnsScreen"), QStringLiteral("Hymns")},
        {QStringLiteral("AnalyzeScreen"), QStringLiteral("Analyze")},
        {QStringLiteral("DrawerLettersScreen"), QStringLiteral("Letters")},
        {QStringLiteral("LibraryScreen"), QStringLiteral("Library")},
        {QStringLiteral("ConfessionsScreen"), QStringLiteral("Creeds")},
        {QStringLiteral("CouncilsScreen"), QStringLiteral("Councils")},
        {QStringLiteral("PathsScreen"), QStringLiteral("Paths")},
        {QStringLiteral("JournalScreen"), QStringLiteral("Journal")},
        {QStringLiteral("LexiconScreen"), QStringLiteral("Lexicon")},
        {QStringLiteral("WelcomeScreen"), QStringLiteral("Welcome")},
        {QStringLiteral("ProfileSetupScreen"), QStringLiteral("Your Profile")},
        {QStringLiteral("DevotionalSetupScreen"), QStringLiteral("Personalize")},
        {QStringLiteral("HymnNowPlayingScreen"), QStringLiteral("Now Playing")},
        {QStringLiteral("LegalDocumentScreen"), QStringLiteral("Legal")},
        {QStringLiteral("FeatureTourScreen"), QStringLiteral("Tour")},
        {QStringLiteral("AnalyticsScreen"), QStringLiteral("Study Analytics")},
        {QStringLiteral("AnalyticsFocusScreen"), QStringLiteral("Study Analytics")},
        {QStringLiteral("DrawerAboutScreen"), QStringLiteral("About")},
        {QStringLiteral("AccountScreen"), QStringLiteral("Account")},
        {QStringLiteral("DevotionalSessionScreen"), QStringLiteral("Devotional")},
        {QStringLiteral("DevotionalSynthesisScreen"), QStringLiteral("Devotional")},
        {QStringLiteral("DrawerHistoryScreen"), QStringLiteral("History")},
        {QStringLiteral("DrawerNotesScreen"), QStringLiteral("Notes")},
        {QStringLiteral("DrawerHighlightsScreen"), QStringLiteral("Marks")},
        {QStringLiteral("DrawerSyncBackupScreen"), QStringLiteral("Sync & Backup")},
        {QStringLiteral("ExportScreen"), QStringLiteral("Export")},
        {QStringLiteral("HymnalCatalogScreen"), QStringLiteral("Hymnals")},
        {QStringLiteral("HymnSheetReaderScreen"), QStringLiteral("Hymn")},
        {QStringLiteral("HymnScoreDemoScreen"), QStringLiteral("Hymn Score")},
        {QStringLiteral("LetterCollectionCatalogScreen"), QStringLiteral("Letter Collections")},
        {QStringLiteral("LettersByAuthorScreen"), QStringLiteral("Letters")},
        {QStringLiteral("LetterReaderScreen"), QStringLiteral("Letter")},
        {QStringLiteral("BibleAudioCatalogScreen"), QStringLiteral("Bible Audio")},
        {QStringLiteral("BibleTranslationCatalogScreen"), QStringLiteral("Bible Translations")},
        {QStringLiteral("LexiconDataCatalogScreen"), QStringLiteral("Lexicon Data")},
        {QStringLiteral("IllustrationsCatalogScreen"), QStringLiteral("Illustrations")},
        {QStringLiteral("LibraryTimelineScreen"), QStringLiteral("Timeline")},
        {QStringLiteral("LibraryHistoryScreen"), QStringLiteral("History")},
        {QStringLiteral("AdminBillingScreen"), QStringLiteral("Admin")},
        {QStringLiteral("SettingsScreen"), QStringLiteral("Settings")},
        {QStringLiteral("SettingsReadingScreen"), QStringLiteral("Reading")},
        {QStringLiteral("SettingsNotificationsScreen"), QStringLiteral("Daily Reminders")},
        {QStringLiteral("LegalNoticesScreen"), QStringLiteral("Legal")},
        {QStringLiteral("SettingsBottomLinksScreen"), QStringLiteral("Navigation")},
        {QStringLiteral("AnalyzeStubScreen"), QStringLiteral("Coming soon")},
        {QStringLiteral("AnalyzeBrowseTopicsScreen"), QStringLiteral("Browse Topics")},
        {QStringLiteral("AnalyzeSeeAllScreen"), QStringLiteral("Analyses")},
        {QStringLiteral("AnalyzeMyAnalysesScreen"), QStringLiteral("My Analyses")},
        {QStringLiteral("AnalyzeAllThemesScreen"), QStringLiteral("Themes")},
        {QStringLiteral("EraScreen"), QStringLiteral("Chronology")},
        {QStringLiteral("CommentaryCatalogScreen"), QStringLiteral("Commentaries")},
        {QStringLiteral("InsightsScreen"), QStringLiteral("Book Insights")},
        {QStringLiteral("ChapterSummaryScreen"), QStringLiteral("Chapter Summary")},
        {QStringLiteral("ChapterCompareScreen"), QStringLiteral("Compare Commentaries")},
        {QStringLiteral("TheologianScreen"), QStringLiteral("Theologian")},
        {QStringLiteral("EditionScreen"), QStringLiteral("Edition")},
        {QStringLiteral("LexiconQuizScreen"), QStringLiteral("Lexicon Quiz")},
        {QStringLiteral("LexemeScreen"), QStringLiteral("Lexicon")},
        {QStringLiteral("ConfessionCatalogScreen"), QStringLiteral("Creeds & Confessions")},
        {QStringLiteral("ConfessionSavedScreen"), QStringLiteral("Saved")},
        {QStringLiteral("ConfessionCompareScreen"), QStringLiteral("Compare")},
        {QStringLiteral("ConfessionQuizScreen"), QStringLiteral("Quiz")},
        {QStringLiteral("ConfessionReaderScreen"), QStringLiteral("Creeds")},
        {QStringLiteral("TriviaBookJourneyScreen"), QStringLiteral("Trivia")},
        {QStringLiteral("TriviaSessionScreen"), QStringLiteral("Trivia")},
        {QStringLiteral("PathSessionScreen"), QStringLiteral("Paths")},
        {QStringLiteral("CouncilScreen"), QStringLiteral("Council")},
        {QStringLiteral("DiagramScreen"), QStringLiteral("Study")},
        {QStringLiteral("JournalEntryDetailScreen"), QStringLiteral("Journal")},
        {QStringLiteral("AddTopicScreen"), QStringLiteral("New Topic")},
        {QStringLiteral("TopicQuizScreen"), QStringLiteral("Topic Quiz")},
        {QStringLiteral("TopicDetailScreen"), QStringLiteral("Topic")},
        {QStringLiteral("AddNoteScreen"), QStringLiteral("New Note")},
        {QStringLiteral("SignInScreen"), QStringLiteral("Sign In")},
        {QStringLiteral("ForgotPasswordScreen"), QStringLiteral("Reset Password")},
        {QStringLiteral("SignUpScreen"), QStringLiteral("Create Account")},
        {QStringLiteral("VerifyEmailScreen"), QStringLiteral("Verify Email")},
        {QStringLiteral("AddReferenceScreen"), QStringLiteral("Add Reference")},
        {QStringLiteral("GrammarLibraryScreen"), QStringLiteral("Grammar")},
        {QStringLiteral("GrammarRuleScreen"), QStringLiteral("Grammar")},
        {QStringLiteral("GrammarPlacesScreen"), QStringLiteral("Grammar")},
    };
    return table;
}

} // namespace

// Expects the bare class name, matched exactly and with its case. An unknown name is no error: it
// comes back spelled out, and an empty one comes back empty.
QString screenTitle(const QString &screenClass)
{
    // Both calls to titles() return the same static table, which is what makes comparing this
    // iterator with its cend() valid.
    const auto it = titles().constFind(screenClass);
    if (it != titles().cend()) {
        return *it;
    }
    // A copy, because the ending is cut off in place and the parameter is const.
    QString name = screenClass;
    // The test guards the cut: without it "FooBar", which is six letters long, would be chopped to
    // nothing. Only the ending goes, so "ScreenSaverScreen" becomes "ScreenSaver" and then "Screen
    // Saver".
    if (name.endsWith(QLatin1String("Screen"))) {
        // Six is the length of "Screen"; the two must change together.
        name.chop(6);
    }
    QString spelled;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A space goes in only where a capital follows a character that is not one. In "FooBar"
        // that is at index 3, "B" after "o", giving "Foo Bar". A run of capitals stays together,
        // along with the word after it: "PDFView" is returned unchanged. A digit is not a capital,
        // so "Top10List" becomes "Top10 List". The test i > 0 keeps a leading space out and stops
        // name[i - 1] from reading before the start.
        if (i > 0 && name[i].isUpper() && !name[i - 1].isUpper()) {
            spelled += QLatin1Char(' ');
        }
        spelled += name[i];
    }
    return spelled;
}
