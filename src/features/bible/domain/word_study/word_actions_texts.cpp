/*
 * Builds the copy message, the prompt and the chat context for a word that has no lexicon entry.
 * An empty selected text is a valid input to the prompt and the context: both then speak of the
 * verse reference alone.
 */
#include "features/bible/domain/word_study/word_actions_texts.h"

#include <QStringList>

QString copiedWordMessage(const QString &word)
{
    return QStringLiteral("Copied \"") + word + QLatin1Char('"');
}

QString wordActionsPrompt(const QString &reference, const QString &selectedText)
{
    if (selectedText.isEmpty()) {
        return QStringLiteral("Exegete ") + reference
            + QStringLiteral(". Give me the passage in its context, what the key terms carry in the original, what it teaches, and where I "
                             "can read further.");
    }
    return QStringLiteral("Exegete “") + selectedText + QStringLiteral("” in ") + reference
        + QStringLiteral(". My lexicon has no entry for it, so start from the text: what the form is in the original, its range of "
                         "meaning, how the context fixes the sense here, how translations differ, and which commentators or "
                         "confessional statements to read on it.");
}

// The summary carries the facts line by line, while label, description and hint are short texts
// around the same reference. Only the reference and the closing lexicon line are present for every
// input.
ScreenChatContext wordActionsChatContext(const WordActionsChatInputs &in)
{
    QStringList lines;
    if (!in.selectedText.isEmpty()) {
        lines.append(QStringLiteral("Selected text: ") + in.selectedText);
    }
    lines.append(QStringLiteral("Reference: ") + in.reference);
    // The verse is quoted only when its text is set; an empty but set text would still add the
    // line with empty quotes.
    if (in.verseText) {
        lines.append(in.assistantLabel + QStringLiteral(": \"") + *in.verseText + QLatin1Char('"'));
    }
    if (!in.provenanceNote.isEmpty()) {
        lines.append(in.provenanceNote);
    }
    lines.append(QStringLiteral(
        "No lexicon entry is available for the selected text, so the reader has no definition, Strong's number, or usage data on screen."));

    ScreenChatContext context;
    // "grace" in John 3:16 gives the label "grace · John 3:16"; without a selection the label is
    // "John 3:16".
    context.label = in.selectedText.isEmpty() ? in.reference : in.selectedText + QStringLiteral(" · ") + in.reference;
    context.description = QStringLiteral("the word drawer for the selected text in ") + in.reference
        + QStringLiteral(" in the Bible reader, opened on a word with no lexicon entry");
    // Joined last, once the optional lines are settled, so a left-out line leaves no blank one
    // behind.
    context.summary = lines.join(QLatin1Char('\n'));
    context.hint = in.selectedText.isEmpty() ? QStringLiteral("Ask about ") + in.reference + QStringLiteral("…")
                                             : QStringLiteral("Ask about “") + in.selectedText + QStringLiteral("”…");
    return context;
}
