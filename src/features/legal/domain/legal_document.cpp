/*
 * Builds the Terms of Service and the Privacy Policy as structured text and hands each out by
 * reference. Each is put together once, on first request, from fixed wording and a contact address
 * from the build configuration. The Terms also take in the publishers' notices, gathered from the
 * two translation tables, so their length follows the table data. A lookup by title chooses
 * between the two documents.
 */
#include "features/legal/domain/legal_document.h"

#include "config/build_config.h"
#include "constants/bible_translations.h"
#include "services/licensed_bible/licensed_audio_notice.h"

namespace {

// Both documents share this date, so moving it for a change in one also moves it on the other.
// Their texts say that the date above shows the latest version, so it has to change along with the
// wording. It is initialised at program start; another file's static initialisers must not request
// a document, as the date may not be set yet.
const QString kLegalDocumentsDate = QStringLiteral("November 20, 2026");

// The publishers' own notices of the licensed texts, each split into its paragraphs, in
// table order; then the ESV's copy limit and its publisher's use guidelines.
QStringList licensedTranslationParagraphs()
{
    // The opening paragraph is there even when no entry qualifies. Notices follow it: if the first
    // has two paragraphs, they take places 1 and 2 and the next notice starts at 3.
    QStringList paragraphs = {
        QStringLiteral("Some Bible translations in Vellumar are used under licence from their publishers. The notices and "
                       "limits below are the publishers' own and apply to every use of those texts in the app."),
    };
    // The tables are visited through pointers, so neither is copied. A licensed translation with a
    // notice added to either table appears in the Terms without a change here.
    for (const QList<BibleTranslation> *list : {&bibleReadingTranslations(), &bibleEditionTranslations()}) {
        for (const BibleTranslation &entry : *list) {
            // The notice is optional, so the second condition is what allows the dereference
            // below. The first leaves out notices of entries that are not licensed.
            if (entry.licensed && entry.rightsNotice) {
                // Splits at blank lines: "A\n\nB" becomes the paragraphs "A" and "B", while a
                // single line break stays inside its paragraph. Empty parts are kept, so four line
                // breaks in a row would put an empty paragraph between the texts.
                paragraphs.append(entry.rightsNotice->split(QStringLiteral("\n\n")));
            }
        }
    }
    // From here on nothing depends on the loop: the ESV texts are added whether or not the tables
    // hold a licensed ESV entry.
    paragraphs.append(esvCopyLimitSentence());
    paragraphs.append(esvStandardUseGuidelines());
    paragraphs.append(QStringLiteral("Licensed texts are for your personal reading and study. They reach your device from our "
                                     "backend and are not part of the app's built-in library; a publisher may withdraw a "
                                     "translation, and we will then stop offering it."));
    return paragraphs;
}

// The nested braces fill the document by position: title, date, introduction, sections. A section
// takes its heading, its paragraphs and then, as in "Acceptable use", a list of points; places at
// the end can be left out. Several neighbouring values are plain strings, so the compiler would
// not notice two of them swapped.
LegalDocument buildTermsOfService()
{
    const QString support = BuildConfig::supportEmail();
    // Some statements here are repeated in the privacy policy and need changing in both: the
    // minimum age of 16, use without an account, sign-in with Google or Apple, and deleting the
    // account from the account page.
    return LegalDocument{
        QStringLiteral("Terms of Service"),
        kLegalDocumentsDate,
        QStringLiteral("These Terms govern your use of Vellumar, a Bible-study app for the desktop. By creating an account or "
                       "using the app you agree to them. If you do not agree, please do not use Vellumar."),
        {
            {QStringLiteral("Eligibility"),
                {QStringLiteral("You must be at least 16 years old to create an account or use Vellumar. By using the app "
                                "you confirm that you meet this age.")}},
            {QStringLiteral("Your account"),
                {QStringLiteral("You can use Vellumar without an account; an account keeps your study data in sync across "
                                "devices. You may sign up with an e-mail address and password or with Google or Apple. You "
                                "are responsible for keeping your sign-in details safe and for what happens under your "
                                "account. You can delete your account at any time from the account page.")}},
            {QStringLiteral("Communications"),
                {QStringLiteral("We send e-mails that your account needs, such as sign-up codes and password resets. If "
                                "you subscribe to our optional newsletter we will also send it to you; you can unsubscribe "
                                "at any time.")}},
            {QStringLiteral("Your content"),
                {QStringLiteral("Your notes, highlights, topics, references, journal entries and other study data stay "
                                "yours. You give us only the permission we need to store them on your device, sync them "
                                "to our backend while you are signed in, and show them back to you.")}},
            {QStringLiteral("Recordings and links you submit"),
                {QStringLiteral("When you record a sermon or submit a link to one, the audio or video is sent to a "
                                "transcript service to produce a transcript and summary for your journal."),
                    QStringLiteral("Only submit recordings and links that you have the right to use. You remain "
                                   "responsible for what you submit.")}},
            {QStringLiteral("Acceptable use"), {QStringLiteral("You agree not to:")},
                {QStringLiteral("break the law or the rights of others while using Vellumar;"),
                    QStringLiteral("copy, resell or redistribute licensed Bible texts or other content beyond what their "
                                   "notices allow;"),
                    QStringLiteral("attempt to disrupt, probe or overload our backend or reach other users' data;"),
                    QStringLiteral("use the study assistant or AI analyses to produce abusive, hateful or unlawful "
                                   "material.")}},
            {QStringLiteral("Automated screening"),
                {QStringLiteral("Requests to the AI functions may be checked automatically to prevent abuse. A request "
                                "that breaks these Terms may be refused.")}},
            {QStringLiteral("Study content and third-party materials"),
                {QStringLiteral("Commentaries, confessions, hymnals, letters, lexicons and other materials in Vellumar "
                                "come from public-domain editions and open datasets, each named under About. They are "
                                "offered as they are, for study, and do not represent our own views.")}},
            {QStringLiteral("Licensed Bible translations"), licensedTranslationParagraphs()},
            {QStringLiteral("AI-generated content"),
                {QStringLiteral("The study assistant and AI passage analyses are produced by AI providers from your "
                                "request. Their answers can be incomplete or wrong and are no substitute for Scripture, "
                                "your own study or your church's teaching.")}},
            {QStringLiteral("Audio narration and safe listening"),
                {QStringLiteral("Some translations can be read aloud by recorded narration or by your device's speech "
                                "voice."),
                    QStringLiteral("Keep the volume at a safe level, and do not listen where you need your full attention, "
                                   "such as while driving.")}},
            {QStringLiteral("Disclaimers"),
                {QStringLiteral("Vellumar is provided as it is and as available. We do not promise that it will be free of "
                                "errors or always available, and features that need our backend stop while it cannot be "
                                "reached.")}},
            {QStringLiteral("Limitation of liability"),
                {QStringLiteral("To the extent the law allows, we are not liable for indirect or consequential loss arising "
                                "from your use of Vellumar, including lost study data.")}},
            {QStringLiteral("Termination"),
                {QStringLiteral("You may stop using Vellumar and delete your account at any time. We may suspend an "
                                "account that breaks these Terms.")}},
            {QStringLiteral("Changes to these Terms"),
                {QStringLiteral("We may update these Terms. The date above shows the latest version; continuing to use "
                                "Vellumar after a change means you accept it.")}},
            {QStringLiteral("Governing law"),
                {QStringLiteral("These Terms are governed by the laws of the place where the operator of Vellumar is "
                                "established, without regard to its rules on conflicts of law.")}},
            {QStringLiteral("Contact"), {QStringLiteral("Questions about these Terms can be sent to ") + support + QStringLiteral(".")}},
        },
    };
}

// Uses the same positional layout as the Terms, with two further shapes. "Information we collect"
// passes an empty paragraph list so that its points land in the third place; without those braces
// they would be taken as paragraphs. "How we share information" also fills a fourth place, with
// the text that follows its points.
LegalDocument buildPrivacyPolicy()
{
    // Goes into two sections, "Your rights and choices" and "Contact", which therefore give the
    // same address.
    const QString privacy = BuildConfig::privacyEmail();
    // Recorded sermons, assistant messages and the e-mail address appear first under what is
    // collected and again beside the provider that receives them. A change to one of these lists
    // usually needs a matching change in the other.
    return LegalDocument{
        QStringLiteral("Privacy Policy"),
        kLegalDocumentsDate,
        QStringLiteral("This policy explains what Vellumar collects, why, and the choices you have. Vellumar is a faith-based "
                       "app: your study data can reveal your religious beliefs, and we treat it with that care."),
        {
            {QStringLiteral("Information we collect"), {},
                {QStringLiteral("Account and profile: your e-mail address, display name and how you sign in."),
                    QStringLiteral("Study content: notes, highlights, topics, references, journal entries and reading "
                                   "progress, kept on your device and synced to our backend while you are signed in."),
                    QStringLiteral("Sermons you record or link, with the transcripts and summaries made from them."),
                    QStringLiteral("Messages you send to the study assistant and the passages you ask AI analyses about."),
                    QStringLiteral("Your e-mail address for the optional newsletter, only if you subscribe."),
                    QStringLiteral("Technical and diagnostic data: app version, operating system, a device identifier and "
                                   "usage events such as the pages and settings you use.")}},
            {QStringLiteral("How we use your information"),
                {QStringLiteral("We use it to run your account, sync your study data, answer your requests to the AI "
                                "functions, produce transcripts, send the e-mails you asked for, and understand which "
                                "features help readers. We do not sell your information or use it for advertising.")}},
            {QStringLiteral("Sign in with Google and Apple"),
                {QStringLiteral("When you sign in with Google or Apple, we receive your name and e-mail address from that "
                                "provider to create or open your account. We do not receive your password or access "
                                "anything else in that account.")}},
            {QStringLiteral("How we share information"),
                {QStringLiteral("We share information only with the service providers that run parts of Vellumar for us, "
                                "and only what each needs:")},
                {QStringLiteral("our backend host, which stores your account and synced study data;"),
                    QStringLiteral("AI providers, which receive the passages and messages of your AI requests;"),
                    QStringLiteral("a transcript service, which receives the sermons you record or link;"),
                    QStringLiteral("an e-mail provider, which sends sign-up codes, password resets and the newsletter;"),
                    QStringLiteral("Google and Apple, when you choose to sign in with them.")},
                {QStringLiteral("We may also disclose information when the law requires it.")}},
            {QStringLiteral("Storage, security, and international transfers"),
                {QStringLiteral("Your study data is kept on your device and, while you are signed in, on our backend over "
                                "encrypted connections. Our providers may process data in other countries, under "
                                "safeguards that protect it as this policy does.")}},
            {QStringLiteral("Retention and deletion"),
                {QStringLiteral("We keep your information while your account exists. Deleting your account from the account "
                                "page removes your account and synced study data from our backend; data kept on your "
                                "device stays until you remove it or uninstall the app.")}},
            {QStringLiteral("Your rights and choices"),
                {QStringLiteral("You can use Vellumar without an account, unsubscribe from the newsletter, delete your "
                                "account from the account page, and ask us to see, correct or delete your information by writing to ")
                    + privacy + QStringLiteral(".")}},
            {QStringLiteral("Children"),
                {QStringLiteral("Vellumar is not meant for anyone under 16, and you must be 16 or older to create an "
                                "account."),
                    QStringLiteral("If we learn that we hold information of someone under 16, we will delete it.")}},
            {QStringLiteral("Changes to this policy"),
                {QStringLiteral("We may update this policy. The date above shows the latest version, and we will tell you "
                                "in the app about important changes.")}},
            {QStringLiteral("Contact"),
                {QStringLiteral("Questions and requests about your privacy can be sent to ") + privacy + QStringLiteral(".")}},
        },
    };
}

} // namespace

// The first call builds the document and later calls return the same object, so table entries and
// the support address are read just once. The reference stays valid until static objects are
// destroyed at program exit. C++ guarantees a single construction even if several threads make the
// first call together.
const LegalDocument &termsOfService()
{
    static const LegalDocument document = buildTermsOfService();
    return document;
}

const LegalDocument &privacyPolicy()
{
    static const LegalDocument document = buildPrivacyPolicy();
    return document;
}

// Only the exact title "Privacy Policy" gives the policy. Any other string, such as an empty one
// or "privacy policy" in lower case, gives the Terms, so a caller cannot tell from the result
// alone that a title was unknown.
const LegalDocument &legalDocumentNamed(const QString &title)
{
    // Comparing with the document's own title means that renaming it in the builder needs no
    // change here. It also means that the first lookup builds the policy even when the answer is
    // the Terms.
    if (title == privacyPolicy().title) {
        return privacyPolicy();
    }
    return termsOfService();
}

// Defined outside the unnamed namespace, so code in other files can show the same sentence as the
// Terms. The limits, 500 verses or half a book, exist here only as words; this function counts
// nothing.
QString esvCopyLimitSentence()
{
    return QStringLiteral(
        "You may not copy or download more than 500 verses of the ESV, or more than one-half of any one book of the Bible, from Vellumar.");
}
